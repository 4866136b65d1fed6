#pragma once
// Stand-in for the sets-of-angles program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class SoaApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2524;
    SoaApplC() : FncStandInApplC(kNameTextId) {}
};
