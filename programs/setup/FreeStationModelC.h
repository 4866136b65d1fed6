#pragma once
// Stand-in until the free-station program is built: the current target point that its coordinate view shows.
// The free-station program's data, as far as its dialogs show the target point being measured.
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/FieldUnits.h"

class FreeStationModelC {
public:
    UIStringC targetId;
    UIStringC targetCode;
    double targetPointEast = field_units::kNoValue;
    double targetPointNorth = field_units::kNoValue;
    double targetPointHeight = field_units::kNoValue;
    DateTimeC timeStamp;
};
