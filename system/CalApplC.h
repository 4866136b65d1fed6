#pragma once
// Stand-in for the calibration program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class CalApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 806;
    CalApplC() : FncStandInApplC(kNameTextId) {}
};
