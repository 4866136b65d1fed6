#pragma once
// Stand-in for the remote stake-out program until it is built: it keeps the remote status that started it.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/EventC.h"

class RemoteStakeoutApplC : public UserApplicationC {
public:
    explicit RemoteStakeoutApplC(const RemoteEvtC& event) : remoteStatus_(event.getStatus()) {}
    std::uint32_t getRemoteStatus() const { return remoteStatus_; }

private:
    std::uint32_t remoteStatus_;
};
