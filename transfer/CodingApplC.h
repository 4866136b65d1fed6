#pragma once
// Stand-in for the coding program until it is built: an application that remembers its mode and leaves on ESC.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

class CodingApplC : public UserApplicationC {
public:
    static constexpr std::uint32_t kKeyEsc = 14;

    // Mode 1 is the code selection, mode 2 the entry of attributes that need a value.
    explicit CodingApplC(int mode = 1) : mode_(mode) {}
    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }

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
    int mode_;
};
