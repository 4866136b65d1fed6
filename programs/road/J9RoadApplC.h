#pragma once
// Stand-in for the road design program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class J9RoadApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2525;
    J9RoadApplC() : FncStandInApplC(kNameTextId) {}
};
