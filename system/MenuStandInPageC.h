#pragma once
// The common part of the stand-ins for the pages of the menus that are not
// built yet: the page shows its title and a line saying that it is not
// available; ESC or ENTER puts the menu it came from back (the tools menu when
// the menu application's tools flag is set, else the settings menu), or
// leaves the program when no menu application is on top.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

class MenuStandInPageC : public UserDialogAdgC {
public:
    explicit MenuStandInPageC(std::int16_t id) : UserDialogAdgC(id, 0) {}
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
};
