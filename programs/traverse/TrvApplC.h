#pragma once
// Stand-in for the traverse-adjustment program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class TrvApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2523;
    TrvApplC() : FncStandInApplC(kNameTextId) {}
};
