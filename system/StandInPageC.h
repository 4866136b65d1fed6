#pragma once
// A page of a program that is not built yet: its layout (a title and a line
// saying so), or an empty page; ESC or ENTER closes it, or leaves the program
// when the page is the program's only one.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

class StandInPageC : public UserDialogAdgC {
public:
    enum LeaveT : std::uint8_t { kPopPage = 0, kReturnFromProgram = 1 };

    explicit StandInPageC(std::int16_t id, LeaveT leave = kPopPage) : UserDialogAdgC(id, 0), leave_(leave) {}
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;

protected:
    // The command that ESC or ENTER leaves the page with.
    virtual CommandC* leaveCommand();

private:
    LeaveT leave_;
};
