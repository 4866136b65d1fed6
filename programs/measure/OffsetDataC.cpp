#include "programs/measure/OffsetDataC.h"

#include <cmath>

#include "platform/Angles.h"

namespace {

bool isSet(double value) { return value != HUGE_VAL; }
} // namespace

void OCNAngMeasDataC::reset()
{
    pointId_[0] = '\0';
    hz = v = horizontalDistance = slopeDistance = heightDifference = HUGE_VAL;
}

bool OCNAngMeasDataC::isComplete() const { return isSet(hz) && isSet(v) && isSet(horizontalDistance); }

void SingleDisMeasDataC::reset()
{
    pointId_[0] = '\0';
    hz = v = east = north = offsetAngle = offsetDistance = HUGE_VAL;
}

bool SingleDisMeasDataC::isComplete() const
{
    return isSet(hz) && isSet(v) && isSet(east) && isSet(north) && isSet(offsetAngle) && isSet(offsetDistance);
}

void ChineseOstPlaneMeasDataC::reset()
{
    pointId_[0] = '\0';
    hz = v = HUGE_VAL;
}

bool OCNAngOffsetDataC::setMeasurement(int index, const OCNAngMeasDataC& measurement)
{
    if (index != 0 && index != 1) {
        return false;
    }
    measurements[index] = measurement;
    return measurements[index].isComplete();
}

bool OCNAngOffsetDataC::setStation(const ChineseOSTCoordPointC& point)
{
    station = point;
    return station.isPositionValid();
}

bool OCNAngOffsetDataC::compute()
{
    OCNAngMeasDataC& second = measurements[1];
    if (measurements[0].isComplete() && station.isPositionValid() && isSet(second.hz) && isSet(second.v)) {
        // The target stands on the vertical of the first point: its horizontal distance on the ground is held,
        // its height and slope follow from the bent sight over the curved earth, as the instrument computes
        // them live, and only the plan distance of the coordinates takes the grid scale.
        const double h = measurements[0].horizontalDistance;
        second.horizontalDistance = h;
        const sight_reduction::HeldSightT sight =
            sight_reduction::reduceHeldSight(h, second.v, corrections.refraction, corrections.earthRadiusM);
        double z = second.hz;
        if (second.v > angles::kTruncatedPi) {
            z = second.hz - angles::kTruncatedPi;
            if (z < 0.0) {
                z += angles::kTruncatedTwoPi;
            }
        }
        const double grid = h * corrections.gridScale;
        result.north = station.north + grid * std::cos(z);
        result.east = station.east + grid * std::sin(z);
        second.heightDifference = sight.heightDifferenceM;
        // Without a station height the target has a position but no height.
        result.height = isSet(station.height) && isSet(station.instrumentHeight)
                            ? (sight.heightDifferenceM + station.instrumentHeight) + station.height
                            : HUGE_VAL;
        // The stored sight reduces back to the same ground distance and height.
        second.slopeDistance = sight.slopeDistanceM;
    }
    return result.isPositionValid();
}

bool SingleDisOffsetDataC::setMeasurement(const SingleDisMeasDataC& values)
{
    measurement = values;
    return measurement.isComplete();
}

bool SingleDisOffsetDataC::compute()
{
    const SingleDisMeasDataC& m = measurement;
    if (m.isComplete()) {
        double a = m.v <= angles::kTruncatedPi ? (m.offsetAngle + m.hz) + angles::kTruncatedPi : m.offsetAngle + m.hz;
        if (a > angles::kTruncatedTwoPi) {
            a -= angles::kTruncatedTwoPi;
        } else if (a < 0.0) {
            a += angles::kTruncatedTwoPi;
        }
        result.north = m.north + m.offsetDistance * std::cos(a);
        result.east = m.east + m.offsetDistance * std::sin(a);
    }
    return result.isPositionValid();
}

DistanceOffsetDataC& DistanceOffsetDataC::getInstance()
{
    // Never freed: dialogs of any program may still hold it at exit.
    static DistanceOffsetDataC* instance = new DistanceOffsetDataC();
    return *instance;
}

void DistanceOffsetDataC::setOffsets(double along, double across, double height)
{
    along_ = along;
    across_ = across;
    height_ = height;
}

int DistanceOffsetDataC::apply(double east, double north, double height, double hz, double gridScale)
{
    if (!isSet(along_) || !isSet(across_) || !isSet(height_) || !isSet(east) || !isSet(north) || !isSet(hz)) {
        return 0;
    }
    const double bearing =
        std::fmod(std::atan2(across_, along_) + hz + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
    const double distance = std::sqrt(across_ * across_ + along_ * along_) * gridScale;
    result_.east = east + distance * std::sin(bearing);
    result_.north = north + distance * std::cos(bearing);
    result_.height = isSet(height) ? height + height_ : HUGE_VAL;
    return 1;
}

void DistanceOffsetDataC::reset()
{
    along_ = across_ = height_ = HUGE_VAL;
    result_.reset();
}
