#pragma once
// Stand-in for the tolerance-settings program until it is built: it keeps the calling program's id and
// whether a lock request came with it, and leaves on ESC.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

class TolUGApplC : public UserApplicationC {
public:
    static constexpr std::uint32_t kKeyEsc = 14;

    // The lock request is only tested for presence.
    TolUGApplC(std::uint8_t programId, const void* lockRequest)
        : programId_(programId), withLockRequest_(lockRequest != nullptr)
    {
    }
    std::uint8_t getProgramId() const { return programId_; }
    bool hasLockRequest() const { return withLockRequest_; }

    void handleEvent(EventC* event, CommandC** command) override
    {
        UserApplicationC::handleEvent(event, command);
        KeyEvtC* key = KeyEvtC::fromEvent(event);
        if (*command == nullptr && key != nullptr && key->getKeyCode() == kKeyEsc) {
            auto* leave = new ApplCmdC(0);
            leave->setRequest(nullptr, ApplCmdC::Return);
            leave->setTarget(this);
            *command = leave;
        }
    }

private:
    std::uint8_t programId_;
    bool withLockRequest_;
};
