#pragma once
// Stand-in for the job-selection program until it is built: it keeps the calling program's id and leaves on ESC.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

class JseApplC : public UserApplicationC {
public:
    static constexpr std::uint32_t kKeyEsc = 14;

    explicit JseApplC(std::uint8_t callerProgram) : callerProgram_(callerProgram) {}
    std::uint8_t getCallerProgram() const { return callerProgram_; }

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
    std::uint8_t callerProgram_;
};
