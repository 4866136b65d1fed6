/*
 * Turns a press of either soft key into an exit code and hands the pop command on, so that the
 * choice can be read from the dialog afterwards.
 */
#include "programs/setup/SorSelectDlgC.h"

#include "programs/setup/SorMessageBoxes.h"

SorSelectDlgC::SorSelectDlgC() : UserDialogAdgC(kDialogId, 0), popCommand_(kDialogId), softkeys_(kSoftkeys)
{
    makePopCommand(popCommand_);
    softkeys_.addKey(kBacksightKey, &popCommand_);
    softkeys_.addKey(kDirectionKey, &popCommand_);
}

SorSelectDlgC::~SorSelectDlgC()
{
    // The widgets go before the fields they show.
    close();
}

void SorSelectDlgC::handleEvent(EventC* event, CommandC** command) { UserDialogAdgC::handleEvent(event, command); }

void SorSelectDlgC::handleCommand(CommandC** command)
{
    // Commands with another type, id or target go to the base class and leave the exit code alone.
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::Dlg &&
        (*command)->getId() == kDialogId && (*command)->getTarget() == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kBacksightKey: exitCode_ = kBacksightPoints; break;
        case kDirectionKey: exitCode_ = kDirectionEntry; break;
        default: break;
        }
        // A key outside the two cases still pops, with the exit code as it was.
        replaceByPop(command, popCommand_, this);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool SorSelectDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind; }
