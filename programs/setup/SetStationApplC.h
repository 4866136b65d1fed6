#pragma once
// Stand-in for the set-station program until it is built: keeps the caller's id, shows the not-available notice.
#include <cstdint>

#include "system/FncStandInApplC.h"

class SetStationApplC : public FncStandInApplC {
public:
    // The begin panel's station line names the program.
    static constexpr std::int16_t kNameTextId = 2417;

    explicit SetStationApplC(char applicationId)
        : FncStandInApplC(kNameTextId), applicationId_(static_cast<std::uint8_t>(applicationId))
    {
    }
    std::uint8_t getApplicationId() const { return applicationId_; }

private:
    std::uint8_t applicationId_;
};
