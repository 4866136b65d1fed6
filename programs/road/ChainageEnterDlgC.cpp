/*
 * Four entry fields are bound to values in the shared data_, and three softkeys choose the dialog
 * that follows. A key press arrives in handleUserCommand, which either clears the stake-out values
 * for a new element or stores the start chainage, and then replaces this dialog. What the element
 * is made of comes from data_, which is also what decides the way back.
 */
#include "programs/road/ChainageEnterDlgC.h"

#include "programs/road/CurveEnterDlgC.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMer1DlgC.h"
#include "programs/road/RoadMer2DlgC.h"
#include "programs/road/RoadMerEnterDlgC.h"
#include "programs/road/RoadValues.h"
#include "programs/road/SpiralEnterDlgC.h"
#include "programs/road/StOutEnterDlgC.h"

ChainageEnterDlgC::ChainageEnterDlgC(RoadApplC& program) :
    RoadEntryDlgC(kDialogId, program),
    startIdField_(kStartIdField, &data_.startId, nullptr),
    endIdField_(kEndIdField, &data_.endId, nullptr),
    lengthField_(kLengthField, &data_.elementLength, nullptr, road::kNoValue),
    startChainageField_(kStartChainageField, &data_.startChainage, nullptr, road::kNoValue)
{
    // The keys share the one confirm_ command, so the command alone does not tell which was
    // pressed; handleUserCommand asks softkeys_ for that.
    for (const std::int16_t key : {kNewElementKey, kMeasureKey, kStakeoutKey}) {
        softkeys_.addKey(key, &confirm_);
    }
}

bool ChainageEnterDlgC::isValid()
{
    return UserDialogAdgC::isValid() && startIdField_.isValid() && endIdField_.isValid() && lengthField_.isValid() &&
           startChainageField_.isValid() && softkeys_.isValid();
}

DialogAdgC* ChainageEnterDlgC::newPreviousDialog()
{
    switch (data_.elementType) {
    case RoadStoDataC::kCurve: return new CurveEnterDlgC(program_);
    case RoadStoDataC::kSpiral: return new SpiralEnterDlgC(program_);
    default: return new RoadMer2DlgC(program_);
    }
}

void ChainageEnterDlgC::storeChainage()
{
    // An empty id or an unset chainage skips the record without a message, and the caller still
    // moves on to its next dialog.
    if (!data_.startId.isEmpty() && !data_.endId.isEmpty() && road::isValue(data_.startChainage)) {
        data_.storeChainageRecord();
    }
}

void ChainageEnterDlgC::handleUserCommand(CommandC** command)
{
    // A command from one of the entry fields ends here, so confirming a field leaves the dialog
    // open.
    if ((*command)->getTarget() != &softkeys_) {
        consumeKey(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNewElementKey:
        data_.outOfRangeDialogFlag = 1;
        // These five values restart at 0.0, not at road::kNoValue, so they count as entered. The
        // ids and the chainage are left as they are, and no chainage record is stored on this way
        // out.
        for (double* value : {&data_.stakeStartChainage, &data_.leftOffset, &data_.rightOffset, &data_.chainageInterval,
                              &data_.designHeight}) {
            *value = 0.0;
        }
        replaceDialogBy(command, new RoadMer1DlgC(program_));
        return;
    case kMeasureKey:
        storeChainage();
        replaceDialogBy(command, new RoadMerEnterDlgC(program_));
        return;
    case kStakeoutKey:
        storeChainage();
        replaceDialogBy(command, new StOutEnterDlgC(program_));
        return;
    default: consumeKey(command); return;
    }
}
