/*
 * Collects the values for staking out one road element, checks them and leads on to the staking
 * dialog. The fields are bound to data_, and the start chainage, the interval and the soft keys
 * share confirm_, so handleUserCommand tells them apart by the command's target. Single values are
 * checked when they are entered, the values together in stake(), which stores the record before it
 * replaces this dialog.
 */
#include "programs/road/StOutEnterDlgC.h"

#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/road/ChainageEnterDlgC.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/road/RoadRangeInDlgC.h"
#include "programs/road/RoadStoDlgC.h"
#include "programs/road/RoadValues.h"

using road::isValue;
using road::kNoValue;

namespace {
constexpr double kIntervalTolerance = 0.0001;
constexpr double kEndTolerance = 0.001;
} // namespace

StOutEnterDlgC::StOutEnterDlgC(RoadApplC& program) :
    RoadEntryDlgC(kDialogId, program),
    stakeStartField_(kStakeStartField, &data_.stakeStartChainage, &confirm_, kNoValue),
    leftOffsetField_(kLeftOffsetField, &data_.leftOffset, nullptr, 0.0),
    rightOffsetField_(kRightOffsetField, &data_.rightOffset, nullptr, 0.0),
    intervalField_(kIntervalField, &data_.chainageInterval, &confirm_, kNoValue),
    designHeightField_(kDesignHeightField, &data_.designHeight, nullptr, kNoValue)
{
    for (const std::int16_t key : {kBackKey, kClearKey, kStakeKey}) {
        softkeys_.addKey(key, &confirm_);
    }
    data_.pointRole = RoadStoDataC::kStakeEntry;
}

bool StOutEnterDlgC::isValid()
{
    return UserDialogAdgC::isValid() && stakeStartField_.isValid() && leftOffsetField_.isValid() &&
           rightOffsetField_.isValid() && intervalField_.isValid() && designHeightField_.isValid() &&
           softkeys_.isValid();
}

void StOutEnterDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (data_.chainageInterval != 0.0) {
        focusField(&intervalField_);
    }
}

DialogAdgC* StOutEnterDlgC::newPreviousDialog()
{
    return new ChainageEnterDlgC(program_);
}

bool StOutEnterDlgC::askRange()
{
    RangeMDlgC box;
    // Only the answer 1 clears the chainage and moves the focus; after any other answer the value
    // stays as entered.
    if (box.doModal() != 1) {
        return false;
    }
    data_.stakeStartChainage = kNoValue;
    focusField(&stakeStartField_);
    return true;
}

void StOutEnterDlgC::stake(CommandC** command)
{
    // Every value the staking needs must be there; a missing one is entered again.
    if (!road::areValues({data_.stakeStartChainage, data_.chainageInterval, data_.leftOffset, data_.rightOffset,
                          data_.startChainage, data_.elementLength})) {
        // The design height is not among the values tested, so staking goes on without it. When an
        // offset is what is missing, the focus still goes to the interval.
        CheckInputDlgC box;
        box.doModal();
        if (isValue(data_.stakeStartChainage)) {
            focusField(&intervalField_);
        } else {
            focusField(&stakeStartField_);
        }
        return;
    }
    const double end = data_.startChainage + data_.elementLength;
    const double interval = data_.chainageInterval;
    // An interval of 0 skips this limit. An element from 100 with length 50 ends at 150; staked
    // from 100 at interval 0.5 it needs 100 steps, so the range dialog opens if kMaxChainageSteps
    // is 99 or less.
    if (interval != 0.0 &&
        end > interval * RoadStoDataC::kMaxChainageSteps + data_.stakeStartChainage + kIntervalTolerance) {
        replaceDialogBy(command, new RoadRangeInDlgC(program_));
        return;
    }
    // With the end at 150, a start of 150.0005 still passes, while 150.002 brings up the range
    // box.
    if (data_.stakeStartChainage > end + kEndTolerance) {
        askRange();
        return;
    }
    data_.storeStakeRecord();
    replaceDialogBy(command, new RoadStoDlgC(program_));
}

void StOutEnterDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    consumeKey(command);
    if (target == &stakeStartField_) {
        // Only the lower end of the element is checked on entry, and without a tolerance; the
        // upper end waits for stake().
        if (isValue(data_.stakeStartChainage) && isValue(data_.startChainage) &&
            data_.stakeStartChainage < data_.startChainage) {
            askRange();
        }
        return;
    }
    if (target == &intervalField_) {
        if (isValue(data_.chainageInterval) && data_.chainageInterval < 0.0) {
            CheckInputDlgC box;
            box.doModal();
            data_.chainageInterval = kNoValue;
            focusField(&intervalField_);
        }
        return;
    }
    if (target != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: replaceDialogBy(command, new ChainageEnterDlgC(program_)); return;
    case kClearKey:
        // Clear resets the five values edited here; startChainage and elementLength, which stake()
        // also needs, are kept.
        for (double* value : {&data_.stakeStartChainage, &data_.leftOffset, &data_.rightOffset, &data_.chainageInterval,
                              &data_.designHeight}) {
            *value = 0.0;
        }
        return;
    case kStakeKey: stake(command); return;
    default: return;
    }
}
