#include "programs/stakeout/StoCoordEntryDlgC.h"

#include <cmath>

#include "programs/stakeout/StakeOutApplC.h"
#include "programs/stakeout/StoMessageBoxes.h"
#include "shell/TeskWrappers.h"

namespace {
bool given(double value) { return value != HUGE_VAL; }
} // namespace

StoCoordEntryDlgC::StoCoordEntryDlgC(StakeOutApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      record_(program->getStakeoutRecord()),
      east_(HUGE_VAL),
      north_(HUGE_VAL),
      height_(HUGE_VAL),
      pointIdField_(4451, &pointId_, nullptr),
      eastField_(4452, &east_, nullptr, HUGE_VAL),
      northField_(4453, &north_, nullptr, HUGE_VAL),
      heightField_(4454, &height_, nullptr, HUGE_VAL)
{
    if (record_.coordinatesNeverEntered == 0) {
        pointId_ = record_.targetId;
        east_ = record_.targetEast;
        north_ = record_.targetNorth;
        height_ = record_.targetHeight;
    }
    softkeys_.addKey(kAcceptKey, &command_);
    softkeys_.addKey(kCancelKey, &command_);
    softkeys_.addKey(kZeroKey, &command_);
}

bool StoCoordEntryDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && eastField_.isValid() && northField_.isValid() &&
           heightField_.isValid() && softkeys_.isValid();
}

bool StoCoordEntryDlgC::isEntryValid() const
{
    return (given(east_) && given(north_)) || (given(height_) && !given(east_) && !given(north_));
}

void StoCoordEntryDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != StoCmdC::kCoordinateEntry) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    auto* issued = static_cast<StoCmdC*>(*command);
    if (issued->getTarget() != &softkeys_) {
        delete *command;
        *command = new NopCmdC(0);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kAcceptKey:
        if (!isEntryValid()) {
            teskBeepAlarm();
            StoErrorManualEntryDlgC box;
            box.doModal();
            delete *command;
            *command = new NopCmdC(0);
            return;
        }
        result_ = 2;
        record_.coordinatesNeverEntered = 0;
        record_.targetId = UIStringC(kTargetName);
        record_.targetSource = UIStringC();
        // A typed target has no record: the code and time of an earlier found point do not belong to it.
        record_.targetCode = UIStringC();
        record_.targetTime = DateTimeC();
        record_.targetEast = east_;
        record_.targetNorth = north_;
        record_.targetHeight = height_;
        break;
    case kCancelKey: result_ = 1; break;
    case kZeroKey:
        east_ = 0.0;
        north_ = 0.0;
        height_ = 0.0;
        delete *command;
        *command = new NopCmdC(0);
        return;
    default: break;
    }
    issued->result = result_;
    issued->setTarget(this);
}
