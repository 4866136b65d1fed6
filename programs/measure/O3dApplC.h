#pragma once
// Stand-in for the 3D-offset program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class O3dApplC : public FncStandInApplC {
public:
    static constexpr std::int16_t kNameTextId = 4025;
    explicit O3dApplC(int programNumber)
        : FncStandInApplC(kNameTextId), programNumber_(static_cast<std::uint8_t>(programNumber))
    {
    }
    std::uint8_t getProgramNumber() const { return programNumber_; }

private:
    std::uint8_t programNumber_;
};
