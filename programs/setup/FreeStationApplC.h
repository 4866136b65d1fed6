#pragma once
// Stand-in for the free-station program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class FreeStationApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2503;
    FreeStationApplC() : FncStandInApplC(kNameTextId) {}
};
