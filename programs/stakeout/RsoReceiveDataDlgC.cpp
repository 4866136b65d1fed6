/*
 * Waits for a target with a dialog whose only way out by key is to end the program. ESC and the
 * end key share one return command, which the program addresses to itself and answers by ending
 * its state.
 */
#include "programs/stakeout/RsoReceiveDataDlgC.h"

#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {
// Both limits are compared as numbers, so the refused keys are whatever codes lie between them.
constexpr std::uint32_t kFirstRefusedKey = ui_keys::kUser1;
constexpr std::uint32_t kLastRefusedKey = ui_keys::kFnc;
} // namespace

RsoReceiveDataDlgC::RsoReceiveDataDlgC(RemoteStakeoutApplC* program)
    : UserDialogAdgC(kDialogId, 0), program_(program), record_(&program->getStakeoutRecord())
{
    endCommand_.setRequest(nullptr, ApplCmdC::Return);
    softkeys_.addKey(kEndKey, &endCommand_);
}

bool RsoReceiveDataDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind && program_ != nullptr &&
           record_ != nullptr;
}

void RsoReceiveDataDlgC::onOpened()
{
    // The flag spans the angle measurement and the base opening, so a nested open or close during
    // either does nothing.
    if (inOpen_ != 0) {
        return;
    }
    inOpen_ = 1;
    teskMeasAngle();
    UserDialogAdgC::onOpened();
    inOpen_ = 0;
}

void RsoReceiveDataDlgC::onClosing()
{
    if (inOpen_ == 0) {
        UserDialogAdgC::onClosing();
    }
}

void RsoReceiveDataDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // A command already set takes precedence over ESC and the refused keys.
        if (*command != nullptr) {
            return;
        }
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            *command = endCommand_.clone();
        } else if (code >= kFirstRefusedKey && code <= kLastRefusedKey) {
            // Neither measuring nor the FNC menu while no target is there.
            teskBeepAlarm();
            *command = consumedCommand_.clone();
        }
    });
}
