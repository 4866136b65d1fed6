#pragma once
// A coordinate point held by the program: point id and code of at most 17
// characters, East, North and Height (unset when constructed). Free station
// and height transfer keep their target points in these.
#include "programs/setup/CoordPointIC.h"
#include "programs/setup/SetupTexts.h"

class AppCoordPointAdapterC : public CoordPointIC {
public:
    AppCoordPointAdapterC();
    AppCoordPointAdapterC(const AppCoordPointAdapterC& other) = default;
    AppCoordPointAdapterC& operator=(const AppCoordPointAdapterC& other) = default;

    double getEast() const override { return east_; }
    double getNorth() const override { return north_; }
    double getHeight() const override { return height_; }
    const char* getPointId() const override { return pointId_; }
    void setEast(double east) override { east_ = east; }
    void setNorth(double north) override { north_ = north; }
    void setHeight(double height) override { height_ = height; }
    // A null text clears the id; a longer one keeps its first 17 characters.
    void setPointId(const char* pointId) override { copySetupText(pointId_, pointId); }
    bool isSet() const override;
    const char* getCode() const { return code_; }
    void setCode(const char* code) { copySetupText(code_, code); }

private:
    char pointId_[kSetupTextSize];
    char code_[kSetupTextSize];
    double east_;
    double north_;
    double height_;
};
