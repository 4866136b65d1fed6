/*
 * Lets the user edit the grid's start chainage and its two increments on private copies of the
 * model's values. Commands made from the shared prototype come back through handleCommand, which
 * restarts a grid-line count as soon as the confirmed value differs from the model's. The model's
 * three grid values are written only in accept, after the entries pass its check, so the back key
 * leaves them as they were.
 */
#include "programs/stakeout/RLiGridDefDlgC.h"

#include <cmath>

#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

constexpr double kNoValue = HUGE_VAL;

} // namespace

RLiGridDefDlgC::RLiGridDefDlgC(RefLineModelC& model)
    : UserDialogAdgC(kDialogId, 0),
      startChainage_(model.gridStartChainage),
      chainageIncrement_(model.gridChainageIncrement),
      offsetIncrement_(model.gridOffsetIncrement),
      startChainageField_(kStartChainage, &startChainage_, &prototype_, kNoValue),
      chainageIncrementField_(kChainageIncrement, &chainageIncrement_, nullptr, kNoValue),
      offsetIncrementField_(kOffsetIncrement, &offsetIncrement_, &prototype_, kNoValue),
      model_(model)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kAcceptKey, &prototype_);
}

bool RLiGridDefDlgC::isValid()
{
    return UserDialogAdgC::isValid() && startChainageField_.isValid() && chainageIncrementField_.isValid() &&
           offsetIncrementField_.isValid() && softkeys_.isValid();
}

void RLiGridDefDlgC::accept(CommandC** command)
{
    // A start chainage and at least one increment are required. Start 100, chainage increment 5
    // and an empty offset increment pass, and the loop below turns the empty one into 0; start 100
    // alone is refused.
    if (startChainage_ == kNoValue || (chainageIncrement_ == kNoValue && offsetIncrement_ == kNoValue)) {
        RLiMsgNoEntryDlgC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    for (double* value : {&startChainage_, &chainageIncrement_, &offsetIncrement_}) {
        if (*value == kNoValue) {
            *value = 0.0;
        }
    }
    model_.gridStartChainage = startChainage_;
    model_.gridChainageIncrement = chainageIncrement_;
    model_.gridOffsetIncrement = offsetIncrement_;
}

void RLiGridDefDlgC::handleEvent(EventC* event, CommandC** command)
{
    // These keys are refused with a beep only while no command exists yet, so a command already
    // made is not overwritten and lost.
    routeKey(event, command, [command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr && (code == ui_keys::kUser1 || code == ui_keys::kUser2 || code == ui_keys::kFnc)) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void RLiGridDefDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &startChainageField_) {
        // The model still holds the last accepted value at this point, so confirming the field
        // unchanged keeps the count.
        if (startChainage_ != model_.gridStartChainage) {
            resetRefGridAlongCount();
        }
    } else if (target == &offsetIncrementField_) {
        if (offsetIncrement_ != model_.gridOffsetIncrement) {
            resetRefGridAcrossCount();
        }
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kAcceptKey) {
        accept(command);
    }
}
