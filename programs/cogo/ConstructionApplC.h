#pragma once
// Stand-in for the construction layout program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class ConstructionApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2509;
    ConstructionApplC() : FncStandInApplC(kNameTextId) {}
};
