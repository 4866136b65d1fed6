#pragma once
// Stand-in for the missing-line program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class MlnApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2506;
    MlnApplC() : FncStandInApplC(kNameTextId) {}
};
