#pragma once
// A station held by the program: a point with code and instrument height.
// Assigning one to the instrument's station adapter sets the instrument's station.
#include "programs/setup/CoordPointIC.h"
#include "programs/setup/SetupTexts.h"

class AppStationAdapterC : public StationIC {
public:
    AppStationAdapterC();
    AppStationAdapterC(const AppStationAdapterC& other) = default;
    AppStationAdapterC& operator=(const AppStationAdapterC& other) = default;

    double getEast() const override { return east_; }
    double getNorth() const override { return north_; }
    double getHeight() const override { return height_; }
    const char* getPointId() const override { return pointId_; }
    void setEast(double east) override { east_ = east; }
    void setNorth(double north) override { north_ = north; }
    void setHeight(double height) override { height_ = height; }
    void setPointId(const char* pointId) override { copySetupText(pointId_, pointId); }
    bool isSet() const override;
    double getInstrumentHeight() const override { return instrumentHeight_; }
    void setInstrumentHeight(double height) override { instrumentHeight_ = height; }
    const char* getCode() const { return code_; }
    void setCode(const char* code) { copySetupText(code_, code); }

private:
    char pointId_[kSetupTextSize];
    char code_[kSetupTextSize];
    double east_;
    double north_;
    double height_;
    double instrumentHeight_;
};
