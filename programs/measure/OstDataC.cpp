#include "programs/measure/OstDataC.h"

#include <initializer_list>

namespace {
// The circle constants as the cylinder computation has always written them.
constexpr double kP = 3.14159265358979;
constexpr double kHalfP = 1.570796326794895;
constexpr double kThreeHalvesP = 4.712388980384685;
constexpr double kTwoP = 6.28318530717958;
} // namespace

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
    const double half = m.getRightHz() > m.getLeftHz() ? (m.getRightHz() - m.getLeftHz()) * 0.5
                                                       : (m.getRightHz() + kTwoP - m.getLeftHz()) * 0.5;
    const double v = m.getMeasuredV();
    double horizontal = 0.0;
    double direction = m.getMeasuredHz();
    double rise = 0.0;
    if (v <= kP) {
        horizontal = m.getSlopeDistance() * std::cos(kHalfP - v);
        rise = m.getSlopeDistance() * std::sin(kHalfP - v);
    } else {
        horizontal = m.getSlopeDistance() * std::cos(v - kThreeHalvesP);
        direction = m.getMeasuredHz() - kP;
        if (direction < 0.0) {
            direction += kTwoP;
        }
        rise = m.getSlopeDistance() * std::sin(v - kThreeHalvesP);
    }
    // The sight touches the circle at the edges: sin(half) = R / (d_front + R).
    const double front = horizontal + m.getAdditionalDistance();
    const double sine = std::sin(half);
    radius_ = front * sine / (1.0 - sine);
    const double toCentre = front + radius_;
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
