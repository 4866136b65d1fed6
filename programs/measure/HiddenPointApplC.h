#pragma once
// Stand-in for the hidden-point program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "system/FncStandInApplC.h"

class HiddenPointApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 4028;
    HiddenPointApplC() : FncStandInApplC(kNameTextId) {}
};

// The hidden point cannot be started from this program.
class HipNotActiveDlgC : public SurveyBoxT<3260, kNone, kNone, kNone, false, 1600> {};
