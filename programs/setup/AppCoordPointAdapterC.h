#pragma once
// A coordinate point held by the program: point id and code of at most 17
// characters, East, North and Height (unset when constructed). Free station
// and height transfer keep their target points in these.
#include "programs/setup/CoordPointIC.h"
#include "programs/setup/SetupTexts.h"
#include "ui/adapters/FieldUnits.h"

// The point part of the program's points and stations, over either interface.
template <class PointInterface>
class AppPointFieldsT : public PointInterface {
public:
    double getEast() const override { return east_; }
    double getNorth() const override { return north_; }
    double getHeight() const override { return height_; }
    const char* getPointId() const override { return pointId_; }
    void setEast(double east) override { east_ = east; }
    void setNorth(double north) override { north_ = north; }
    void setHeight(double height) override { height_ = height; }
    // A null text clears the id; a longer one keeps its first 17 characters.
    void setPointId(const char* pointId) override { copySetupText(pointId_, pointId); }
    // The interface's test, and point id and code of at most 17 characters.
    bool isSet() const override
    {
        return PointInterface::isSet() && holdsSetupText(pointId_) && holdsSetupText(code_);
    }
    const char* getCode() const { return code_; }
    void setCode(const char* code) { copySetupText(code_, code); }

protected:
    AppPointFieldsT() = default;
    AppPointFieldsT(const AppPointFieldsT&) = default;
    AppPointFieldsT& operator=(const AppPointFieldsT&) = default;

private:
    char pointId_[kSetupTextSize] = {};
    char code_[kSetupTextSize] = {};
    double east_ = field_units::kNoValue;
    double north_ = field_units::kNoValue;
    double height_ = field_units::kNoValue;
};

class AppCoordPointAdapterC : public AppPointFieldsT<CoordPointIC> {
public:
    AppCoordPointAdapterC() = default;
    AppCoordPointAdapterC(const AppCoordPointAdapterC& other) = default;
    AppCoordPointAdapterC& operator=(const AppCoordPointAdapterC& other) = default;
};
