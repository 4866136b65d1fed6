/*
 * Divides a line into segments and an arc into steps, and turns the results into chainages, labels
 * and positions along the arc. On the line side, refLineSegmentsFromLength yields the count that
 * refLineSegmentChainage expects. On the arc side, the angle from refArcAngle goes into
 * divideRefArc, and an accepted step drives the first, next and previous point functions through
 * RefArcStepsT. Nothing is kept here between calls: the caller holds the position and the
 * remembered last step.
 */
#include "programs/stakeout/RefLineStakeSteps.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Angles.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
// Lengths closer than this are one point.
constexpr double kSameLengthM = 0.001;
constexpr double kMaximumArcSteps = 10000.0;

// A plain equality test, so a NaN counts as known and has to be caught by later comparisons.
bool known(double value) { return value != kNoValue; }

double clockwiseBearing(double fromEast, double fromNorth, double toEast, double toNorth)
{
    // East comes first in atan2, which makes the angle run clockwise from North: a point due East
    // gives pi/2, one due West gives -pi/2 and is lifted by a full turn.
    const double bearing = std::atan2(toEast - fromEast, toNorth - fromNorth);
    return bearing < 0.0 ? bearing + angles::kTruncatedTwoPi : bearing;
}

double clockwiseFrom(double from, double to)
{
    // Both bearings lie within one turn, so a single correction is enough: from 350 to 10 degrees
    // is -340, which becomes 20.
    const double angle = to - from;
    return angle < 0.0 ? angle + angles::kTruncatedTwoPi : angle;
}

// snprintf into a bounded buffer; false when the text is longer than a label.
template <class... Args>
bool formatLabel(char (&label)[kRefLineLabelSize], const char* format, Args... args)
{
    // The text is built in a larger buffer so that its length can be tested first; a label that is
    // too long comes back empty, never cut short.
    char text[64] = {};
    const int length = std::snprintf(text, sizeof text, format, args...);
    if (length < 0 || static_cast<std::size_t>(length) >= kRefLineLabelSize) {
        label[0] = '\0';
        return false;
    }
    std::memcpy(label, text, static_cast<std::size_t>(length) + 1);
    return true;
}

} // namespace

double refLineSegmentTolerance(short distanceUnit)
{
    switch (distanceUnit) {
    case 3: return 0.0005;
    case 4: return 0.00005;
    default: return 0.001;
    }
}

RefLineSegmentsT refLineSegmentsFromLength(double lineLength, double segmentLength, bool equalSegments,
                                           double tolerance)
{
    if (!known(lineLength) || !known(segmentLength) || segmentLength == 0.0) {
        return {kNoValue, kNoValue};
    }
    const double s = segmentLength;
    // With a line of 105 and segments of 20, n is 5 and r is 5; unless the segments are to be
    // equal, that rest then raises n to 6.
    double n = (lineLength - std::fmod(lineLength, s)) / s;
    double r = lineLength - n * s;
    if (!equalSegments && r >= tolerance) {
        n += 1.0;
    }
    if (r >= lineLength) {
        r -= s;
    }
    return {n, r};
}

double refLineSegmentChainage(std::int32_t mode, double k, double lineLength, double segmentLength, double count,
                              double previous)
{
    const double L = lineLength;
    const double s = segmentLength;
    const double n = count;
    // The count is 0 for equal segments longer than the line; the test also protects the division
    // by n below.
    if (!known(L) || !known(s) || !known(n) || !known(k) || s == 0.0 || n == 0.0) {
        return previous;
    }
    switch (mode) {
    case kSegmentRemainderAtEnd:
        // With L = 105, s = 20 and n = 6, point 5 lies at 100 and point 6 at 105, the end of the
        // line and not 6 * 20.
        if (k < n) {
            return s * k;
        }
        return std::fabs(k - n) < 1e-5 ? L : previous;
    case kSegmentRemainderAtStart: {
        const double rest = std::fmod(L, s);
        // The same line with its rest first has point 1 at 5, point 2 at 25 and point 6 at 105.
        // The number k is a double, hence the tolerance.
        if (std::fabs(k - 1.0) < 1e-4) {
            return rest;
        }
        return k <= n ? (k - 1.0) * s + rest : previous;
    }
    case kSegmentEqual: return k <= n ? (L / n) * k : previous;
    case kSegmentHalfAtEachEnd: {
        const double rest = std::fmod(L, s);
        if (std::fabs(k - 1.0) < 1e-4) {
            return rest / 2.0;
        }
        if (k < n) {
            return (k - 1.0) * s + rest / 2.0;
        }
        return std::fabs(k - n) < 1e-5 ? L : previous;
    }
    default: return previous;
    }
}

bool formatRefLineSegmentLabel(double segment, double chainage, char (&label)[kRefLineLabelSize])
{
    if (!known(segment) || !known(chainage) || segment >= 100000.0 || segment < 0.0 ||
        std::fabs(chainage) >= 1e6) {
        label[0] = '\0';
        return false;
    }
    // Segment 3 at 60 m gives 00003,000060.000, exactly 16 characters. A chainage of -100000
    // passes the range test above but needs one character more, so formatLabel refuses it.
    return formatLabel(label, "%05.0f,%010.3f", segment, chainage);
}

bool formatRefGridLabel(double chainage, double offset, char (&label)[kRefLineLabelSize])
{
    if (!known(chainage) || !known(offset) || std::fabs(chainage) >= 1e6 || std::fabs(offset) >= 1e6) {
        label[0] = '\0';
        return false;
    }
    // Chainage 125 and offset -3.5 give +012500-000350. Because of the modulo, chainages 100 km
    // apart can share a label.
    return formatLabel(label, "%+07.0f%+07.0f", std::fmod(chainage, 100000.0) * 100.0,
                       std::fmod(offset, 100000.0) * 100.0);
}

int refArcChoiceOfText(int textId)
{
    for (int i = 0; i < 4; ++i) {
        if (kArcChoiceTextIds[i] == textId) {
            return i;
        }
    }
    return -1;
}

int refArcNextChoice(int choice, bool forward)
{
    // 174, 176, 175, 287 as indices.
    static constexpr int kCycle[4] = {kArcRemainderAtEnd, kArcRemainderSpread, kArcRemainderAtStart,
                                      kArcRemainderHalfAtEachEnd};
    // A choice outside the cycle, such as the -1 of refArcChoiceOfText, is treated like the first
    // entry.
    int at = 0;
    for (int i = 0; i < 4; ++i) {
        if (kCycle[i] == choice) {
            at = i;
        }
    }
    // Three steps forward in a cycle of four are one step back, which avoids a negative index.
    return kCycle[(at + (forward ? 1 : 3)) % 4];
}

double refArcAngle(std::int32_t method, double centreEast, double centreNorth, double startEast, double startNorth,
                   double endEast, double endNorth, double middleEast, double middleNorth)
{
    // Decided before the tests for missing points, because the full circle needs none of them.
    if (method == 3) {
        return angles::kTruncatedTwoPi;
    }
    if (!known(centreEast) || !known(centreNorth) || !known(startEast) || !known(startNorth) || !known(endEast) ||
        !known(endNorth)) {
        return kNoValue;
    }
    const double start = clockwiseBearing(centreEast, centreNorth, startEast, startNorth);
    const double toEnd = clockwiseFrom(start, clockwiseBearing(centreEast, centreNorth, endEast, endNorth));
    if (method == 5) {
        return toEnd;
    }
    if (method != 6 || !known(middleEast) || !known(middleNorth)) {
        return kNoValue;
    }
    // The three-point arc runs from the start through the middle to the end point; stake-out lengths count
    // clockwise from the start, so an arc that turns the other way cannot be divided.
    const double toMiddle = clockwiseFrom(start, clockwiseBearing(centreEast, centreNorth, middleEast, middleNorth));
    // With the end 90 degrees clockwise from the start, a middle point at 45 degrees is accepted
    // and one at 200 is not.
    return toMiddle < toEnd ? toEnd : kNoValue;
}

RefArcDivisionT divideRefArc(std::int32_t kind, double increment, double radius, double arcAngle)
{
    RefArcDivisionT division{false, kNoValue, kNoValue, kNoValue, 0, kNoValue};
    const double R = radius;
    if (!known(increment) || !known(R) || !known(arcAngle) || !(R > 0.0)) {
        return division;
    }
    // A refusal from here on leaves some fields filled, so a caller must go by accepted and not by
    // the numbers.
    division.arcLength = R * arcAngle;
    double theta = kNoValue;
    switch (kind) {
    case kArcByAngle:
        theta = increment;
        division.stepLength = theta * R;
        break;
    case kArcByChord:
        if (!(increment > 0.0) || increment > 2.0 * R) {
            return division;
        }
        // Law of cosines in the triangle of two radii and the chord: a chord as long as R gives 60
        // degrees. The limit of 2R above keeps the argument from falling below -1, where acos has
        // no result.
        theta = std::acos((2.0 * R * R - increment * increment) / (2.0 * R * R));
        division.stepLength = theta * R;
        break;
    case kArcByLength:
        theta = increment / (R + 1e-16);
        division.stepLength = increment;
        break;
    default: return division;
    }
    const double L = division.stepLength;
    // The negated comparisons refuse a NaN as well as zero and negative steps.
    if (!std::isfinite(theta) || !(theta > 0.0) || !(L > 0.0) || L > division.arcLength || L < 0.001) {
        return division;
    }
    double steps = std::trunc(arcAngle / theta);
    double remainder = std::fmod(arcAngle, theta);
    if (std::fabs(L - remainder * R) < kSameLengthM) {
        // What is left is one step but for rounding.
        remainder = 0.0;
        steps += 1.0;
    }
    // Tested while the count is still a double, which keeps the conversion to 32 bits below in
    // range.
    if (steps > kMaximumArcSteps || steps < 1.0) {
        return division;
    }
    division.accepted = true;
    division.stepAngle = theta;
    division.stepCount = static_cast<std::int32_t>(steps);
    division.remainder = remainder;
    return division;
}

double refArcFirstPoint(const RefArcStepsT& steps, int choice)
{
    // The formulas use n * q as the whole remainder, so remainderShare must be the angle left over
    // per step. With R = 100, q = 0.01, n = 5 and a step of 20 m, the first point lies at 25 for
    // the remainder at the start, 21 spread, 22.5 halved and 20 otherwise.
    const double q = steps.remainderShare;
    const double n = steps.stepCount;
    const double R = steps.radius;
    if (steps.kind == kArcByLength) {
        const double a = steps.stepLength;
        switch (choice) {
        case kArcRemainderAtStart: return n * q * R + a;
        case kArcRemainderSpread: return q * R + a;
        case kArcRemainderHalfAtEachEnd: return n * q * R / 2.0 + a;
        default: return a;
        }
    }
    const double theta = steps.stepAngle;
    switch (choice) {
    case kArcRemainderAtStart: return (n * q + theta) * R;
    case kArcRemainderSpread: return (q + theta) * R;
    case kArcRemainderHalfAtEachEnd: return (n * q / 2.0 + theta) * R;
    default: return theta * R;
    }
}

double refArcStep(const RefArcStepsT& steps, int choice)
{
    const double plain = steps.kind == kArcByLength ? steps.stepLength : steps.stepAngle * steps.radius;
    return choice == kArcRemainderSpread ? steps.remainderShare * steps.radius + plain : plain;
}

double refArcNextPoint(const RefArcStepsT& steps, int choice, double along, double& lastStepAlong)
{
    if (!(along < steps.arcLength)) {
        return along;
    }
    const double s = refArcStep(steps, choice);
    along += s;
    // On an arc of 105 with steps of 20, going on from 100 would give 120, so the position becomes
    // 105 and 100 is remembered. The arc length itself is assigned because refArcPreviousPoint
    // tests for it with exact equality.
    if (steps.arcLength - along < kSameLengthM || along > steps.arcLength) {
        lastStepAlong = along - s;
        along = steps.arcLength;
    }
    return along;
}

double refArcPreviousPoint(const RefArcStepsT& steps, int choice, double along, double lastStepAlong)
{
    if (!(along > 1e-5)) {
        return along;
    }
    // The last gap can be shorter than a step: 105 - 20 = 85 is no point, so the remembered 100 is
    // returned. The caller must hand back the value that refArcNextPoint wrote.
    if (along == steps.arcLength) {
        return lastStepAlong;
    }
    const double back = along - refArcStep(steps, choice);
    // The tolerance lets a rounded value still reach the first point; a step that would land
    // before it leaves the position unchanged.
    return back < refArcFirstPoint(steps, choice) - kSameLengthM ? along : back;
}
