#pragma once
// The shell's scripted services with the unit conversions the survey services
// ask for: distances by the distance unit (status 41), temperatures to
// Fahrenheit, pressures to mmHg, inHg or mbar by status 43.
#include <cmath>

#include "shell/FakeTeskServices.h"

namespace appsvctest {

class AppsvcFake : public shelltest::FakeTeskServices {
public:
    static constexpr double kUsFeetPerMetre = 3937.0 / 1200.0;
    static constexpr double kFeetPerMetre = 1.0 / 0.3048;

    short statusOr(unsigned short id, short fallback) const
    {
        const auto found = statuses.find(id);
        return found == statuses.end() ? fallback : found->second;
    }

    static double feetFactor(short unit)
    {
        switch (unit) {
        case 1:
        case 3: return kUsFeetPerMetre;
        case 2:
        case 4: return kFeetPerMetre;
        default: return 1.0;
        }
    }

    std::vector<unsigned short> mmiIds;
    bool conversionFails = false;

    short convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out) override
    {
        mmiIds.push_back(id);
        if (conversionFails) {
            return 1;
        }
        switch (unit) {
        case SPL_UNIT_DISTANCE: out = value * feetFactor(statusOr(41, 0)); return 0;
        case SPL_UNIT_TEMPERATURE: out = statusOr(42, 0) == 1 ? value * 1.8 + 32.0 : value; return 0;
        case SPL_UNIT_PRESSURE:
            switch (statusOr(43, 0)) {
            case 1: out = value * 0.750062; return 0;
            case 4: out = value * 0.0295300; return 0;
            default: out = value; return 0;
            }
        default: out = value; return 0;
        }
    }
    short convertSystemToUnit(unsigned short, double value, SPL_UNIT unit, short target, double& out) override
    {
        if (unit != SPL_UNIT_DISTANCE_2 || target < 0 || target > 4) {
            return 1;
        }
        out = value * feetFactor(target);
        return 0;
    }
};

} // namespace appsvctest
