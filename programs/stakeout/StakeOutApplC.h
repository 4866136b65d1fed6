#pragma once
// Stand-in for the stake-out program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class StakeOutApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 2502;
    // False is stake-out mode 1, as is the constructor without argument.
    explicit StakeOutApplC(bool modeFlag = false) : FncStandInApplC(kNameTextId), modeFlag_(modeFlag) {}
    bool getModeFlag() const { return modeFlag_; }

private:
    bool modeFlag_;
};
