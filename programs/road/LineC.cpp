/*
 * Computes points, directions and projections on a straight element from its two end points. In
 * the horizontal plane the work rests on getDirection, whose missing value also tells computePoint
 * and projectPoint that an end point is unset. In the vertical plane computePoint interpolates y
 * over x instead, and projectPoint does no geometry.
 */
#include "programs/road/LineC.h"

#include "programs/road/RoadValues.h"

using road::areValues;
using road::isValue;
using road::kNoValue;

namespace {
constexpr double kStartTolerance = 0.0001;

bool hasPosition(const RoadPointC& point) { return areValues({point.getX(), point.getY()}); }
} // namespace

// Both checks come before the first assignment, which is what leaves a refused line as it was. The
// length is stored here and not derived again on request.
bool LineC::setFromPoints(const RoadPointC& start, const RoadPointC& end)
{
    if (!hasPosition(start) || !hasPosition(end) ||
        positionsEqual(start.getX(), start.getY(), end.getX(), end.getY())) {
        return false;
    }
    start_ = start;
    end_ = end;
    length_ = computeDistance(start.getX(), start.getY(), end.getX(), end.getY());
    return true;
}

double LineC::getDirection() const
{
    if (!hasPosition(start_) || !hasPosition(end_)) {
        return kNoValue;
    }
    double direction = kNoValue;
    // The far point goes first and the origin second, the same order as in projectPoint; swapping
    // them would turn the direction by half a circle.
    computeBearingDistance(end_, start_, &direction, nullptr);
    return direction;
}

// Zero and sense differ from getDirection: a line along the first axis has direction 0 but an
// azimuth of a quarter circle.
double LineC::getAzimuth() const
{
    double azimuth = kNoValue;
    double distance = kNoValue;
    computeBearingAndDistance(start_.getX(), start_.getY(), end_.getX(), end_.getY(), azimuth, distance);
    return azimuth;
}

double LineC::getLength(int mode) const { return mode == kVertical ? SegmentC::getLength(mode) : length_; }

int LineC::computePoint(double along, double offset, RoadPointC& out, int mode) const
{
    if (mode == kHorizontal) {
        const double direction = getDirection();
        // An unset end point shows up as a direction without a value, so this one test covers it.
        // A failure resets the output point here, while the vertical branch leaves it untouched.
        if (!areValues({along, offset, direction})) {
            out.reset();
            return kFailed;
        }
        transformPoint(out, &start_, direction, along, offset);
        return 0;
    }
    if (mode == kVertical) {
        // Equal x values would divide by zero below. The offset is added to y, not set off at a
        // right angle: from (100, 50) to (200, 52), along 25 with offset 0.5 gives (125, 51).
        if (!areValues({along, offset, start_.getX(), start_.getY(), end_.getX(), end_.getY()}) ||
            start_.getX() == end_.getX()) {
            return kFailed;
        }
        out.setX(start_.getX() + along);
        out.setY(start_.getY() + along * (start_.getY() - end_.getY()) / (start_.getX() - end_.getX()) + offset);
        return 0;
    }
    return kFailed;
}

int LineC::projectPoint(const RoadPointC& point, int mode, RoadPointC* foot, double* along, double* offset,
                        double* direction) const
{
    if (mode == kVertical) {
        for (double* output : {along, offset, direction}) {
            if (output != nullptr) {
                *output = 0.0;
            }
        }
        return kBeside;
    }
    // The outputs are cleared first so that no failing return leaves old values in them; each
    // pointer may be null.
    for (double* output : {along, offset, direction}) {
        if (output != nullptr) {
            *output = kNoValue;
        }
    }
    if (foot != nullptr) {
        foot->reset();
    }
    const double alpha = getDirection();
    if (mode != kHorizontal || !isValue(alpha) || !hasPosition(point)) {
        return kFailed;
    }
    double beta = 0.0;
    double distance = 0.0;
    computeBearingDistance(point, start_, &beta, &distance);
    // Turns the polar position seen from the start into along and offset, positive to the right.
    // With alpha 0 and a point 3 along and 4 to the left, distance 5 gives a = 3 and o = -4.
    const double a = distance * std::cos(beta - alpha);
    const double o = -distance * std::sin(beta - alpha);
    if (!areValues({a, o})) {
        return kFailed;
    }
    if (along != nullptr) {
        *along = a;
    }
    if (offset != nullptr) {
        *offset = o;
    }
    if (direction != nullptr) {
        *direction = alpha;
    }
    if (foot != nullptr) {
        transformPoint(*foot, &start_, alpha, a, 0.0);
    }
    // The tolerance applies at the start only. With length 10, -0.00005 is beside, -0.0002 is
    // before the start and 10 is after the end.
    if ((a > 0.0 && a < length_) || (a > -kStartTolerance && a < kStartTolerance)) {
        return kBeside;
    }
    return a < 0.0 ? kBeforeStart : kAfterEnd;
}
