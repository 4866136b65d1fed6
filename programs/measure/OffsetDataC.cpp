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
        const double h = measurements[0].horizontalDistance;
        second.horizontalDistance = h;
        double z = second.hz;
        double dh = 0.0;
        if (second.v <= angles::kTruncatedPi) {
            dh = h * std::tan(angles::kTruncatedHalfPi - second.v);
        } else {
            z = second.hz - angles::kTruncatedPi;
            if (z < 0.0) {
                z += angles::kTruncatedTwoPi;
            }
            dh = h * std::tan(second.v - angles::kThreeHalfPi);
        }
        result.north = station.north + h * std::cos(z);
        result.east = station.east + h * std::sin(z);
        second.heightDifference = dh;
        // Without a station height the target has a position but no height.
        result.height = isSet(station.height) && isSet(station.instrumentHeight)
                            ? (dh + station.instrumentHeight) + station.height
                            : HUGE_VAL;
        // Stored as the instrument has always stored it: the root in single precision.
        second.slopeDistance = static_cast<double>(std::sqrt(static_cast<float>(h * h + dh * dh)));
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

int DistanceOffsetDataC::apply(double east, double north, double height, double hz)
{
    if (!isSet(along_) || !isSet(across_) || !isSet(height_) || !isSet(east) || !isSet(north) || !isSet(hz)) {
        return 0;
    }
    const double bearing =
        std::fmod(std::atan2(across_, along_) + hz + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
    const double distance = std::sqrt(across_ * across_ + along_ * along_);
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
