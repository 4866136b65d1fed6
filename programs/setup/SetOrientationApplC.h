#pragma once
// Stand-in for the set-orientation program until it is built: it keeps the calling program's id and the
// begin-panel flag, and leaves on ESC.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

class SetOrientationApplC : public UserApplicationC {
public:
    static constexpr std::uint32_t kKeyEsc = 14;

    explicit SetOrientationApplC(std::uint8_t callerProgram) : callerProgram_(callerProgram) {}
    std::uint8_t getCallerProgram() const { return callerProgram_; }
    // 1 when the begin panel of the calling program started it.
    void setBeginPanelFlag(std::uint8_t flag) { beginPanel_ = flag; }
    std::uint8_t getBeginPanelFlag() const { return beginPanel_; }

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
    std::uint8_t beginPanel_ = 0;
};
