#pragma once
// The common part of the stand-ins for the programs that are not built yet
// (those the quick functions, the menus and the launcher start): the start
// shows that the program is not available and answers false, so that the
// shell deletes the application and starts the caller again.
#include <cstdint>

#include "shell/ApplicationC.h"

class FncStandInApplC : public UserApplicationC {
public:
    // The text id of the program's name.
    explicit FncStandInApplC(std::int16_t nameTextId) : nameTextId_(nameTextId) {}
    bool start() override;
    std::int16_t getNameTextId() const { return nameTextId_; }

private:
    std::int16_t nameTextId_;
};

// The notice that a program or function is not built yet; its name comes from the text id.
void showNotAvailableNotice(std::int16_t nameTextId);
