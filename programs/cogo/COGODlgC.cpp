/*
 * Turns a menu line or a soft key into the dialog that comes next. Lines and keys send the same
 * user command, so handleCommand recognises it by type and choose finds its origin by the target.
 * Three choices lead to a choice dialog, while the extension goes straight to its input dialog.
 */
#include "programs/cogo/COGODlgC.h"

#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/Recording.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGOChoiceDialogs.h"
#include "programs/cogo/COGODialogSupport.h"

COGODlgC::COGODlgC(COGOApplC& program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    resetDistance();
    // Quick coding stays off in COGO: no quick code left pending reaches its dialogs.
    clearQuickCodePending();
    inverseLine_.setText(kInverseLine);
    intersectionLine_.setText(kIntersectionLine);
    offsetLine_.setText(kOffsetLine);
    extensionLine_.setText(kExtensionLine);
    for (const std::int16_t key : {kInverseKey, kIntersectionKey, kOffsetKey, kExtensionKey}) {
        softkeys_.addKey(key, &choose_);
    }
}

bool COGODlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

void COGODlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // ESC is the program's: it goes back to the begin panel.
            if (*command == nullptr && cogo::isUserOrMeasuringKey(code)) {
                cogo::refuseKey(command);
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

void COGODlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        choose(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void COGODlgC::choose(CommandC** command)
{
    // The target is read before any answer is given, since the answer deletes the command that
    // holds it.
    const EventHandlerC* target = (*command)->getTarget();
    std::int16_t choice = 0;
    if (target == &softkeys_) {
        choice = softkeys_.getPressedKey();
    } else if (target == &inverseLine_) {
        choice = kInverseKey;
    } else if (target == &intersectionLine_) {
        choice = kIntersectionKey;
    } else if (target == &offsetLine_) {
        choice = kOffsetKey;
    } else if (target == &extensionLine_) {
        choice = kExtensionKey;
    }
    switch (choice) {
    case kInverseKey: cogo::replaceDialogBy(command, new InvTraDlgC(program_)); return;
    case kIntersectionKey: cogo::replaceDialogBy(command, new InterDlgC(program_)); return;
    case kOffsetKey: cogo::replaceDialogBy(command, new OffsetDlgC(program_)); return;
    case kExtensionKey:
        // No choice dialog stands between to clear the length. The inverse and the traverse use
        // distance1 too, so a value left by them would otherwise pass as the extension's.
        program_.getWorkArea().distance1 = COGOWorkAreaC::kNoValue;
        cogo::replaceDialogBy(command, program_.newInputDialog(COGOWorkAreaC::kExtension));
        return;
    // A target that is none of the lines or keys leaves choice at 0 and ends here.
    default: cogo::consumeKey(command); return;
    }
}
