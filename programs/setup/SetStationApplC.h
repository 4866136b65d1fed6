#pragma once
// Stand-in for the set-station program until it is built: it keeps the calling program's id and leaves on ESC.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

class SetStationApplC : public UserApplicationC {
public:
    static constexpr std::uint32_t kKeyEsc = 14;

    explicit SetStationApplC(char applicationId) : applicationId_(static_cast<std::uint8_t>(applicationId)) {}
    std::uint8_t getApplicationId() const { return applicationId_; }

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
    std::uint8_t applicationId_;
};
