#pragma once
// Stand-in for the remote-height program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class RehApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2508;
    RehApplC() : FncStandInApplC(kNameTextId) {}
};
