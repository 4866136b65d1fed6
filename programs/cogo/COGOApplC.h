#pragma once
// Stand-in for the coordinate-geometry program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class COGOApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2511;
    COGOApplC() : FncStandInApplC(kNameTextId) {}
};
