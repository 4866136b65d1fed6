/*
 * Starts a station with empty texts and unset values; isSet checks the texts and leaves
 * coordinates and heights to isValid.
 */
#include "programs/setup/AppStationAdapterC.h"

#include "ui/adapters/FieldUnits.h"

AppStationAdapterC::AppStationAdapterC()
    : pointId_(), code_(), east_(field_units::kNoValue), north_(field_units::kNoValue),
      height_(field_units::kNoValue), instrumentHeight_(field_units::kNoValue)
{
}

bool AppStationAdapterC::isSet() const
{
    return StationIC::isSet() && holdsSetupText(pointId_) && holdsSetupText(code_);
}
