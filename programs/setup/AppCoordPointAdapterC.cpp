/*
 * Starts a point with empty texts and unset coordinates; isSet asks the interface first, then
 * checks both texts.
 */
#include "programs/setup/AppCoordPointAdapterC.h"

#include "ui/adapters/FieldUnits.h"

AppCoordPointAdapterC::AppCoordPointAdapterC()
    : pointId_(), code_(), east_(field_units::kNoValue), north_(field_units::kNoValue), height_(field_units::kNoValue)
{
}

bool AppCoordPointAdapterC::isSet() const
{
    return CoordPointIC::isSet() && holdsSetupText(pointId_) && holdsSetupText(code_);
}
