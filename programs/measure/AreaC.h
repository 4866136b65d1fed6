#pragma once
// Stand-in for the area program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class AreaC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2507;
    AreaC() : FncStandInApplC(kNameTextId) {}
};
