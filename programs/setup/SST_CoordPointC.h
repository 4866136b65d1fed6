#pragma once
// A point as the set-station program hands it on: id and code of at most 17
// characters, East, North and Height (no value until found).
#include <cstring>

#include "programs/setup/SetupTexts.h"
#include "ui/adapters/FieldUnits.h"

class SST_CoordPointC {
public:
    SST_CoordPointC() = default;
    SST_CoordPointC(const SST_CoordPointC&) = default;
    SST_CoordPointC& operator=(const SST_CoordPointC&) = default;
    virtual ~SST_CoordPointC() = default;

    void assign(const SST_CoordPointC& other) { *this = other; }
    bool isComplete() const
    {
        return east != field_units::kNoValue && north != field_units::kNoValue && height != field_units::kNoValue;
    }
    void clear() { *this = SST_CoordPointC(); }

    char pointId[kSetupTextSize] = {};
    char code[kSetupTextSize] = {};
    double east = field_units::kNoValue;
    double north = field_units::kNoValue;
    double height = field_units::kNoValue;
};
