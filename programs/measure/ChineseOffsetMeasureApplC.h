#pragma once
// Stand-in for the offset-measurement program until it is built: it says that it is not available and returns.
#include "system/FncStandInApplC.h"

class ChineseOffsetMeasureApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 4035;
    ChineseOffsetMeasureApplC() : FncStandInApplC(kNameTextId) {}
};
