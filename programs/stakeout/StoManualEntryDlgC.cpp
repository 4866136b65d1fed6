#include "programs/stakeout/StoManualEntryDlgC.h"

#include <cmath>

#include "programs/stakeout/StakeOutApplC.h"
#include "programs/stakeout/StoMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {
constexpr std::uint32_t kPointIdOption = 1;
constexpr std::uint32_t kFirstRefusedKey = ui_keys::kUser1;
constexpr std::uint32_t kLastRefusedKey = ui_keys::kFnc;
} // namespace

StoManualEntryDlgC::StoManualEntryDlgC(StakeOutApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      record_(program->getStakeoutRecord()),
      pointIdField_(kPointIdId, &record_.polarPointId, &command_),
      bearingField_(kBearingId, &record_.polarBearing, &command_, 0),
      distanceField_(kDistanceId, &record_.polarDistance, &command_, HUGE_VAL)
{
    record_.polarPointId = UIStringC();
    record_.polarBearing = HUGE_VAL;
    record_.polarDistance = HUGE_VAL;
    pointIdField_.addOptions(kPointIdOption);
    softkeys_.addKey(kLeaveKey, &command_);
    softkeys_.addKey(kStakeoutKey, &command_);
}

bool StoManualEntryDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && bearingField_.isValid() &&
           distanceField_.isValid() && softkeys_.isValid();
}

bool StoManualEntryDlgC::isPolarTargetValid() { return record_.isPolarTargetValid(); }

void StoManualEntryDlgC::onOpened()
{
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    record_.refreshAllAndCompute();
    UserDialogAdgC::onOpened();
    entering_ = 0;
}

void StoManualEntryDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // Neither measuring nor the FNC menu before the target is complete.
        if (*command == nullptr && key.getKeyCode() >= kFirstRefusedKey && key.getKeyCode() <= kLastRefusedKey) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void StoManualEntryDlgC::testCompletion(CommandC** command)
{
    if (record_.polarBearing != HUGE_VAL && record_.polarDistance != HUGE_VAL) {
        result_ = 2;
        auto* issued = static_cast<StoCmdC*>(*command);
        issued->result = result_;
        issued->setTarget(this);
        return;
    }
    delete *command;
    *command = new NopCmdC(0);
}

void StoManualEntryDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != StoCmdC::kBearingEntry) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* source = (*command)->getTarget();
    if (source == &pointIdField_) {
        testCompletion(command);
    } else if (source == &bearingField_) {
        record_.computePolarDifferences();
        testCompletion(command);
    } else if (source == &distanceField_) {
        if (record_.polarDistance != HUGE_VAL && record_.polarDistance < 0.0) {
            teskBeepAlarm();
            record_.polarDistance = 0.0;
        }
        record_.computePolarDifferences();
        testCompletion(command);
    } else if (source == &softkeys_) {
        if (softkeys_.getPressedKey() == kLeaveKey) {
            result_ = 1;
            auto* issued = static_cast<StoCmdC*>(*command);
            issued->result = result_;
            issued->setTarget(this);
        } else if (softkeys_.getPressedKey() == kStakeoutKey) {
            testCompletion(command);
            if ((*command)->getType() == CommandC::Nop) {
                StoErrorManualEntryDlgC box;
                box.doModal();
            }
        } else {
            delete *command;
            *command = new NopCmdC(0);
        }
    }
}
