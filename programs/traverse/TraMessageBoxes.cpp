/*
 * Implements the boxes that need more than a constructor call: key filtering for guarded boxes,
 * and read-only fields for the values shown.
 */
#include "programs/traverse/TraMessageBoxes.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

void TraGuardedMsgBoxC::handleEvent(EventC* event, CommandC** command)
{
    if (KeyEvtC::fromEvent(event) == nullptr) {
        SurveyMsgBoxC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The box's own keys get their chance first; a key that yields no command becomes a
    // no-operation, so it never reaches SurveyMsgBoxC::handleEvent.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
    if ((*command)->getTarget() == nullptr) {
        (*command)->setTarget(this);
    }
    handleCommand(command);
}

// The fields point at the box's own copies, so the caller's values need not outlive the call.
TraSetTolExceededMsgC::TraSetTolExceededMsgC(double tolerance, double spread)
    : TraGuardedMsgBoxC(kDialogId, 17283, kNone, 17285, true, 0, 17284, 17286),
      tolerance_(tolerance),
      spread_(spread),
      toleranceField_(17281, &tolerance_, nullptr, 0),
      spreadField_(17282, &spread_, nullptr, 0)
{
    toleranceField_.setReadOnly(true);
    spreadField_.setReadOnly(true);
}

TraFreeMemoryMsgC::TraFreeMemoryMsgC(int percent) : SurveyMsgBoxC(kDialogId, 17372, 17373, 17374, false, 0)
{
    fieldText_.format("%d", percent);
    field_.setReadOnly(true);
}
