/*
 * Keeps the invalid data box responsive to remote events while it is modal, turning a mode reset
 * or end into the result that showInvalidDataBox acts on.
 */
#include "programs/stakeout/RsoMessageBoxes.h"

#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

RsoInvDataErrorMsgBoxC::RsoInvDataErrorMsgBoxC() : UserMsgBoxC(kDialogId, kBarId, kCloseKey, kNoKey, nullptr) {}

void RsoInvDataErrorMsgBoxC::handleEvent(EventC* event, CommandC** command)
{
    // Keys and a null event get the ordinary message box handling.
    if (event == nullptr || event->getType() != EventC::Remote) {
        UserMsgBoxC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    switch (static_cast<RemoteEvtC*>(event)->getStatus()) {
    case RemoteStakeoutApplC::kModeReset:
        setResult(kModeReset);
        endModal(command);
        return;
    case RemoteStakeoutApplC::kModeEnded:
        setResult(kModeEnded);
        endModal(command);
        return;
    case RemoteStakeoutApplC::kInvalidLine: *command = consumed_.clone(); return;
    default:
        // The line is answered but not processed, and the box stays open.
        teskBeepAlarm();
        *command = new NopCmdC(0);
        return;
    }
}
