#pragma once
// Stand-in for the road stake-out program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class RoadApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2512;
    RoadApplC() : FncStandInApplC(kNameTextId) {}
};
