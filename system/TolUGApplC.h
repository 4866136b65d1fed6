#pragma once
// Stand-in for the tolerance-settings program until it is built: keeps its ids, shows the not-available notice.
#include <cstdint>

#include "system/FncStandInApplC.h"

class TolUGApplC : public FncStandInApplC {
public:
    // The begin panel's tolerance line names the program.
    static constexpr std::int16_t kNameTextId = 2420;

    // The lock request is only tested for presence.
    TolUGApplC(std::uint8_t programId, const void* lockRequest)
        : FncStandInApplC(kNameTextId), programId_(programId), withLockRequest_(lockRequest != nullptr)
    {
    }
    std::uint8_t getProgramId() const { return programId_; }
    bool hasLockRequest() const { return withLockRequest_; }

private:
    std::uint8_t programId_;
    bool withLockRequest_;
};
