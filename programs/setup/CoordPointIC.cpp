/*
 * Compares, checks and copies points and stations through their virtual getters and setters alone,
 * so the same code serves every class behind the two interfaces. A number counts as unset only
 * when it is exactly field_units::kNoValue.
 */
#include "programs/setup/CoordPointIC.h"

#include <cstring>

#include "ui/adapters/FieldUnits.h"

namespace {
// Lets a null id be copied and compared like an empty text, since strcmp must not be given null.
const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }
} // namespace

bool isEastSet(double east) { return east != field_units::kNoValue; }
bool isNorthSet(double north) { return north != field_units::kNoValue; }
bool isHeightSet(double height) { return height != field_units::kNoValue; }
bool isInstrumentHeightSet(double height) { return height != field_units::kNoValue; }
bool isPointIdAcceptable(const char* pointId) { return pointId != nullptr && std::strchr(pointId, '*') == nullptr; }

bool isCoordPointValid(double east, double north, double height, const char* pointId)
{
    return isEastSet(east) && isNorthSet(north) && isHeightSet(height) && isPointIdAcceptable(pointId);
}

// The null test runs first, so name[0] is read only from a real text.
bool isJobNameValid(const char* name) { return isPointIdAcceptable(name) && name[0] != '\0'; }

CoordPointIC& CoordPointIC::assign(const CoordPointIC& other)
{
    if (&other == this) {
        return *this;
    }
    setEast(other.getEast());
    setNorth(other.getNorth());
    setHeight(other.getHeight());
    setPointId(orEmpty(other.getPointId()));
    return *this;
}

bool CoordPointIC::isEqual(const CoordPointIC& other) const
{
    return getEast() == other.getEast() && getNorth() == other.getNorth() && getHeight() == other.getHeight() &&
           std::strcmp(orEmpty(getPointId()), orEmpty(other.getPointId())) == 0;
}

bool CoordPointIC::isValid() const { return isCoordPointValid(getEast(), getNorth(), getHeight(), getPointId()); }

bool StationIC::isEqual(const CoordPointIC& other) const
{
    // The result depends on which side is asked: a plain point can equal a station with the same
    // coordinates and id, while that station, asked about the point, returns false.
    const auto* station = dynamic_cast<const StationIC*>(&other);
    return station != nullptr && CoordPointIC::isEqual(other) &&
           getInstrumentHeight() == station->getInstrumentHeight();
}

bool StationIC::isValid() const { return CoordPointIC::isValid() && isInstrumentHeightSet(getInstrumentHeight()); }

StationIC& StationIC::assignStation(const StationIC& other)
{
    if (&other == this) {
        return *this;
    }
    assign(other);
    setInstrumentHeight(other.getInstrumentHeight());
    return *this;
}
