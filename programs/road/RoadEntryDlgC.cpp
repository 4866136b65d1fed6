/*
 * Routes the keys and commands of the entry dialogs, leaving to the derived dialog the choice of
 * the dialog before it and the handling of commands of type User.
 */
#include "programs/road/RoadEntryDlgC.h"

#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "shell/EventC.h"

RoadEntryDlgC::RoadEntryDlgC(std::int16_t dialogId, RoadApplC& program) :
    UserDialogAdgC(dialogId, 0), program_(program), data_(program.getData())
{
}

void RoadEntryDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // A command already set, as by the focused field, wins: the key must not replace it.
        if (*command != nullptr) {
            return;
        }
        switch (key.getKeyCode()) {
        case ui_keys::kEsc: replaceDialogBy(command, newPreviousDialog()); return;
        case ui_keys::kUser1:
        case ui_keys::kUser2:
        case ui_keys::kFnc: refuseKey(command); return;
        default: return;
        }
    });
}

void RoadEntryDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        handleUserCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
