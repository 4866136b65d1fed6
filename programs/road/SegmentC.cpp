/*
 * Provides the basic behaviour of an element held as a start and an end point. Point computation
 * and projection return 0 here and leave their outputs untouched, while classification needs only
 * the two ends and their directions.
 */
#include "programs/road/SegmentC.h"

#include "programs/road/LineC.h"
#include "programs/road/RoadValues.h"

using road::isValue;

// Counts the difference in X alone, without the rise: X from 100 to 250 gives 150. Other modes or
// an unset X give the no-value double.
double SegmentC::getLength(int mode) const
{
    if (mode != kVertical || !road::areValues({start_.getX(), end_.getX()})) {
        return road::kNoValue;
    }
    return std::fabs(end_.getX() - start_.getX());
}

int SegmentC::computePoint(double, double, RoadPointC&, int) const { return 0; }

int SegmentC::projectPoint(const RoadPointC&, int, RoadPointC*, double*, double*, double*) const { return 0; }

int SegmentC::classifyPoint(const RoadPointC& point, double startDirection, double endDirection) const
{
    // The point lies on the far side of the normal through an end when it
    // projects forward onto a lead line running away from the element there.
    const auto alongLeadLine = [&point](const RoadPointC& from, double direction) {
        if (!isValue(direction)) {
            return road::kNoValue;
        }
        RoadPointC far;
        transformPoint(far, &from, direction, road::kLeadLineLength, 0.0);
        LineC lead;
        double along = road::kNoValue;
        if (lead.setFromPoints(from, far)) {
            lead.projectPoint(point, kHorizontal, nullptr, &along, nullptr, nullptr);
        }
        return along;
    };
    int result = 1;
    // Turning the start direction by pi makes this lead line run backwards, away from the element.
    const double beforeStart = alongLeadLine(start_, isValue(startDirection) ? startDirection - gmp::kPi : startDirection);
    if (isValue(beforeStart) && beforeStart > 0.0) {
        result = kBeforeStart;
    }
    const double afterEnd = alongLeadLine(end_, endDirection);
    // Zero counts here but not at the start, so a point exactly on a normal is past the end yet
    // not before the start.
    if (isValue(afterEnd) && afterEnd >= 0.0) {
        result = result == 1 ? kAfterEnd : kBeforeAndAfter;
    }
    return result;
}
