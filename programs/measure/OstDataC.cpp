#include "programs/measure/OstDataC.h"

#include <initializer_list>

#include "platform/Angles.h"

void CylinderMeasDataC::reset()
{
    pointId_[0] = '\0';
    measuredHz_ = leftHz_ = rightHz_ = measuredV_ = slopeDistance_ = additionalDistance_ = HUGE_VAL;
}

bool CylinderMeasDataC::isComplete() const
{
    for (const double value : {measuredHz_, leftHz_, rightHz_, measuredV_, slopeDistance_, additionalDistance_}) {
        if (value == HUGE_VAL) {
            return false;
        }
    }
    return true;
}

void OSTCoordPointC::reset()
{
    pointId[0] = '\0';
    east = north = height = instrumentHeight = HUGE_VAL;
}

OstDataC::OstDataC() { reset(); }

void OstDataC::reset()
{
    measurement_.reset();
    station_.reset();
    centre_.reset();
    radius_ = HUGE_VAL;
}

bool OstDataC::setMeasurement(const CylinderMeasDataC& measurement)
{
    measurement_ = measurement;
    return measurement_.isComplete();
}

bool OstDataC::setStation(const OSTCoordPointC& station)
{
    station_ = station;
    return station_.isPositionValid();
}

bool OstDataC::computeCentre()
{
    if (!measurement_.isComplete()) {
        return false;
    }
    const CylinderMeasDataC& m = measurement_;
    // Half the angle between the two tangent directions, clockwise from the left edge.
    const double half = m.getRightHz() > m.getLeftHz()
                            ? (m.getRightHz() - m.getLeftHz()) * 0.5
                            : (m.getRightHz() + angles::kTruncatedTwoPi - m.getLeftHz()) * 0.5;
    const double v = m.getMeasuredV();
    // The face sight reduced as the instrument reduces it live: the ground distance to the face and its
    // height; the cylinder's size is a ground length, only the plan distance to the centre takes the grid scale.
    const sight_reduction::ReducedSightT sight =
        sight_reduction::reduceSight(m.getSlopeDistance(), v, corrections_.refraction, corrections_.earthRadiusM);
    const double horizontal = sight.horizontalDistanceM;
    const double rise = sight.heightDifferenceM;
    double direction = m.getMeasuredHz();
    if (v > angles::kTruncatedPi) {
        direction = m.getMeasuredHz() - angles::kTruncatedPi;
        if (direction < 0.0) {
            direction += angles::kTruncatedTwoPi;
        }
    }
    // The sight touches the circle at the edges: sin(half) = R / (d_front + R).
    const double front = horizontal + m.getAdditionalDistance();
    const double sine = std::sin(half);
    radius_ = front * sine / (1.0 - sine);
    const double toCentre = (front + radius_) * corrections_.gridScale;
    centre_.reset();
    if (station_.isPositionValid()) {
        centre_.north = toCentre * std::cos(direction) + station_.north;
        centre_.east = toCentre * std::sin(direction) + station_.east;
    }
    if (station_.height != HUGE_VAL && station_.instrumentHeight != HUGE_VAL) {
        centre_.height = rise + station_.instrumentHeight + station_.height;
    }
    return centre_.isPositionValid();
}
