#pragma once
// What the element entry dialogs share: a key goes to the focused field
// first; ESC then goes back to the dialog before, and the user keys and FNC
// only sound the alarm; confirmed fields and soft keys come to the dialog's
// own handling.
#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"

class RoadApplC;
class RoadStoDataC;

class RoadEntryDlgC : public UserDialogAdgC {
public:
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

protected:
    RoadEntryDlgC(std::int16_t dialogId, RoadApplC& program);

    // The dialog that ESC goes back to, new.
    virtual DialogAdgC* newPreviousDialog() = 0;
    // A confirmed field or a soft key of the dialog (a command of type 1000).
    virtual void handleUserCommand(CommandC** command) = 0;

    RoadApplC& program_;
    RoadStoDataC& data_;
    // Bound to the fields with a confirm command and to the soft keys.
    UserCmdC confirm_{CommandC::User, 0};
};
