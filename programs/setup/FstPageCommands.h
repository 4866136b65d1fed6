#pragma once
// What the free-station pages share when they turn a key into a command: the
// command replaced by another for a target, the keys that only beep, and the
// instrument's current value of a measured quantity.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "shell/CommandC.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"

namespace fst {

// The two user keys, DIST, ALL and FNC, which the result pages refuse.
inline bool isRefusedKey(std::uint32_t key) { return key >= ui_keys::kUser1 && key <= ui_keys::kFnc; }

// No value when it cannot be read.
inline double currentValue(unsigned short id)
{
    double display = field_units::kNoValue;
    double value = field_units::kNoValue;
    readMeasurementValue(id, kRelationCurrent, display, value);
    return value;
}

} // namespace fst
