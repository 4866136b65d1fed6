/*
 * Puts two softkey questions between a COGO result and the next step. Each dialog gives both of
 * its keys one shared command, refuses some hard keys in handleEvent, and in handleCommand
 * replaces itself by the dialog that belongs to the answer. The calculation type in the program's
 * work area decides which input or result dialog the first query opens, while the second query
 * records through the program before it moves on to the stake-out dialog.
 */
#include "programs/cogo/COGOQueryDialogs.h"

#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/cogo/COGOStoDlgC.h"
#include "shell/TeskWrappers.h"

AskTerminalDlgC::AskTerminalDlgC(COGOApplC& program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    // Both keys send choose_, so handleCommand tells them apart by the pressed key.
    softkeys_.addKey(kNewKey, &choose_);
    softkeys_.addKey(kResultKey, &choose_);
}

bool AskTerminalDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

void AskTerminalDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // ESC does not leave the query.
            if (*command == nullptr && (code == ui_keys::kEsc || code == ui_keys::kUser1 ||
                                        code == ui_keys::kUser2 || code == ui_keys::kFnc)) {
                cogo::refuseKey(command);
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

// Commands that are not user commands go to the base class. A user command from anywhere but the
// two keys is consumed, which leaves the query open.
void AskTerminalDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int32_t type = program_.getWorkArea().calculationType;
    if ((*command)->getTarget() == &softkeys_ && softkeys_.getPressedKey() == kNewKey) {
        cogo::replaceDialogBy(command, program_.newInputDialog(type));
    } else if ((*command)->getTarget() == &softkeys_ && softkeys_.getPressedKey() == kResultKey) {
        // A type without a title text gives 0, and the title is then left empty instead of being
        // built from text id 0.
        const int titleId = COGOApplC::titleTextId(type);
        title_ = titleId != 0 ? UIStringC(titleId) : UIStringC();
        cogo::replaceDialogBy(command, program_.newResultDialog(type));
    } else {
        cogo::consumeKey(command);
    }
}

AskRecordDlgC::AskRecordDlgC(COGOApplC& program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    softkeys_.addKey(kYesKey, &choose_);
    softkeys_.addKey(kNoKey, &choose_);
}

bool AskRecordDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

// Answers true also when records go to the interface and nothing was stored in the job; the notice
// shown afterwards tells the two cases apart.
bool AskRecordDlgC::recordAll()
{
    return program_.recordCalculation();
}

void AskRecordDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // ESC goes on to the program, which returns to the begin panel.
            if (*command == nullptr && cogo::isUserOrMeasuringKey(code)) {
                cogo::refuseKey(command);
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

// Both answers lead to the stake-out dialog; yes records first. Only user commands from the
// softkeys count as an answer.
void AskRecordDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        cogo::consumeKey(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kYesKey:
        // If recording fails or the user declines to overwrite a point, the query stays open, so
        // another try or going on without recording remains possible.
        if (!recordAll()) {
            cogo::consumeKey(command);
            return;
        }
        // The notice is modal and comes before the replacement, so it is closed before the
        // stake-out dialog takes over.
        showRecordedNotice();
        cogo::replaceDialogBy(command, new COGOStoDlgC(program_));
        return;
    case kNoKey: cogo::replaceDialogBy(command, new COGOStoDlgC(program_)); return;
    default: cogo::consumeKey(command); return;
    }
}
