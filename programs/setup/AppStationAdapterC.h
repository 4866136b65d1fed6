#pragma once
// A station held by the program: a point with code and instrument height.
// Assigning one to the instrument's station adapter sets the instrument's station.
#include "programs/setup/AppCoordPointAdapterC.h"

class AppStationAdapterC : public AppPointFieldsT<StationIC> {
public:
    AppStationAdapterC() = default;
    AppStationAdapterC(const AppStationAdapterC& other) = default;
    AppStationAdapterC& operator=(const AppStationAdapterC& other) = default;

    double getInstrumentHeight() const override { return instrumentHeight_; }
    void setInstrumentHeight(double height) override { instrumentHeight_ = height; }

private:
    double instrumentHeight_ = field_units::kNoValue;
};
