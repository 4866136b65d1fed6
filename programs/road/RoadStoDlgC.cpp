/*
 * Runs the staking dialog: the surveyor steps through the chainages, picks a side, measures, sees
 * the differences to the design point and records the result. All values live in the program's
 * data object, to which the fields are bound, so they outlast the dialog. Key presses and commands
 * arrive in handleEvent and handleCommand. Whatever changes the chainage, the side or the measured
 * position ends in computeStakePoint, which renews the design point before the differences.
 * Recording stores the measurement first, and only then the design point and the stake result.
 */
#include "programs/road/RoadStoDlgC.h"

#include <cstdio>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadValues.h"
#include "programs/road/StOutEnterDlgC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

using road::kNoValue;

namespace {
constexpr int kSysTextSize = 64;
constexpr std::size_t kRecordTextSize = 17;

double readValue(unsigned short id)
{
    double display = kNoValue;
    double value = kNoValue;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? road::valueOrNone(value) : kNoValue;
}
} // namespace

// The fields receive the addresses of members of the data object, which therefore has to outlive
// the dialog.
RoadStoDlgC::RoadStoDlgC(RoadApplC& program) :
    UserDialogAdgC(kDialogId, 0),
    program_(program),
    data_(program.getData()),
    stakePointIdField_(kStakePointIdField, &data_.stakePointId, &confirm_),
    targetHeightField_(kTargetHeightField, &data_.targetHeight, &confirm_, kNoValue),
    turnLabel_(kTurnLabel, &data_.turnLabel, nullptr),
    turnField_(kTurnField, &data_.turnAngle, nullptr, 0),
    distanceLabel_(kDistanceLabel, &data_.distanceLabel, nullptr),
    distanceField_(kDistanceField, &data_.shownDistance, nullptr, kNoValue),
    heightLabel_(kHeightLabel, &data_.heightLabel, nullptr),
    heightField_(kHeightField, &data_.heightDifference, nullptr, kNoValue),
    acrossLabel_(kAcrossLabel, &data_.acrossLabel, nullptr),
    acrossField_(kAcrossField, &data_.acrossDifference, nullptr, kNoValue),
    alongLabel_(kAlongLabel, &data_.alongLabel, nullptr),
    alongField_(kAlongField, &data_.alongDifference, nullptr, kNoValue)
{
    sideList_.addItemById(kCentreText, &confirm_);
    // A side is offered only with an offset that is set and not zero; at zero it would coincide
    // with the centre line.
    const auto offers = [](double offset) { return road::isValue(offset) && offset != 0.0; };
    if (offers(data_.leftOffset)) {
        sideList_.addItemById(kLeftText, &confirm_);
    }
    if (offers(data_.rightOffset)) {
        sideList_.addItemById(kRightText, &confirm_);
    }
    sideList_.selectInitial(0);
    // Side and index are put back to match the initial selections of the lists, as the data object
    // may still hold those of an earlier staking. The index has to be zero before the chainage
    // text is formatted.
    data_.side = RoadStoDataC::kCentreLine;
    data_.stakeIndex = 0;
    data_.formatStakeChainage();
    // The list has a single item, bound to the chainage text. Stepping rewrites that text instead
    // of moving through items, so thousands of chainages need no entries.
    chainageList_.addItem(&data_.chainageText, nullptr);
    chainageList_.selectInitial(0);
    resetDistance();
    // No quick code left pending reaches the staking.
    clearQuickCodePending();
    for (const std::int16_t key : {kMeasureRecordKey, kEdmKey, kEntryKey, kDistKey, kRecordKey, kDistKey}) {
        softkeys_.addKey(key, &confirm_);
    }
    data_.showStakeDistance = 1;
}

// The id reached by counting up is handed to the settings, so it is not lost with the dialog.
RoadStoDlgC::~RoadStoDlgC()
{
    close();
    storePointIdSetting(data_.stakePointId, 0);
}

bool RoadStoDlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !softkeys_.isValid()) {
        return false;
    }
    for (AdgetC* field :
         std::initializer_list<AdgetC*>{&stakePointIdField_, &targetHeightField_, &chainageList_, &sideList_,
                                        &turnLabel_, &turnField_, &distanceLabel_, &distanceField_, &heightLabel_,
                                        &heightField_, &acrossLabel_, &acrossField_, &alongLabel_, &alongField_}) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void RoadStoDlgC::onOpened()
{
    getNextFreePointId(data_.stakePointId, 0, false);
    data_.designHeightCopy = kNoValue;
    // The instrument's values are fetched before the stake point is computed, so the first
    // differences shown do not rest on those of an earlier dialog.
    data_.targetHeight = readValue(systemValue::targetHeight);
    data_.scalePpmA = readValue(systemValue::seaLevelPpm);
    data_.scalePpmB = readValue(systemValue::projectionPpm);
    // Status 121 tells the face of the orientation; unreadable counts as face I.
    data_.faceFlag = readStatus(status::orientationFace, 0) == 1 ? 0 : 1;
    computeStakePoint();
    UserDialogAdgC::onOpened();
}

// The order matters: the differences are taken against the design point, which must already belong
// to the present chainage and side.
void RoadStoDlgC::computeStakePoint()
{
    data_.computeDesignPoint();
    data_.updateDifferences();
}

std::int32_t RoadStoDlgC::selectedSide() const
{
    // The choice is read by text id and not by position, because positions shift: with no left
    // offset, the right side is the second item instead of the third.
    switch (sideList_.getSelectedTextId()) {
    case kLeftText: return RoadStoDataC::kLeftSide;
    case kRightText: return RoadStoDataC::kRightSide;
    default: return RoadStoDataC::kCentreLine;
    }
}

void RoadStoDlgC::stepChainage(bool forward)
{
    // The count is the highest index, not the number of stakes. With 4, stepping forward from 4
    // leads to 0 and back from 0 to 4; with 0 the index stays at the first stake.
    const auto count = static_cast<std::int32_t>(data_.countChainageSteps());
    if (forward) {
        data_.stakeIndex = data_.stakeIndex + 1 > count ? 0 : data_.stakeIndex + 1;
    } else {
        data_.stakeIndex = data_.stakeIndex - 1 < 0 ? count : data_.stakeIndex - 1;
    }
    // The chainage has to be formatted before the point is computed, since formatting is what
    // turns the new index into stakeChainage.
    data_.formatStakeChainage();
    computeStakePoint();
}

bool RoadStoDlgC::recordStakeResult()
{
    short target = 0;
    // Records that go elsewhere than the job count as done, so the caller still sees success.
    if (teskGetStatus(status::recordTarget, target) == 0 && target != 0) {
        return true;
    }
    char designId[kRecordTextSize] = {};
    char stakeId[kRecordTextSize] = {};
    // Both names are settled before anything is written: the design point is stored under chainage
    // and side, the result under the stake point id. If either does not fit, neither record is
    // made.
    if (!data_.buildDesignPointId(selectedSide(), designId) || data_.stakePointId.getLength() >= kRecordTextSize ||
        !data_.stakePointId.toAscii(stakeId, sizeof stakeId)) {
        CheckInputDlgC box;
        box.doModal();
        return false;
    }
    char text[kSysTextSize] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    text[kSysTextSize - 1] = '\0';
    char job[kRecordTextSize] = {};
    std::snprintf(job, sizeof job, "%.16s", text);

    // A fixed point that cannot be stored is reported by its saver; the result is stored all the same.
    FSRecordKeyT key;
    saveFixedPoint(key, UIStringC(designId), UIStringC(job), data_.designEast, data_.designNorth,
                   data_.designHeightCopy, UIStringC(""));

    FSR2dStakeResultC result;
    result.setDateTime(getInstrumentDateTime());
    result.setApplicationId(RoadStoDataC::kProgramId);
    result.setApplicationSubId(0);
    result.setFlag(false);
    result.setJobName(job);
    result.setPointId(stakeId);
    // The record already holds its own copy of the id, so counting up does not change it. The
    // count also advances when the store below fails; the measurement has by then been recorded
    // under the old id.
    incrementPointId(data_.stakePointId, true);
    // The setters are told apart only by number and all take doubles here, so two exchanged values
    // would be stored without any complaint.
    result.setValue1(data_.targetHeight);
    result.setValue2(data_.acrossDifference);
    result.setValue3(data_.turnAngle);
    result.setValue4(data_.distanceDifference);
    result.setValue5(data_.alongDifference);
    result.setValue6(data_.heightDifference);
    if (!result.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    return true;
}

bool RoadStoDlgC::record()
{
    // The check and the measurement record work on a copy, so the member stays as it is until
    // recordStakeResult has used it and counted it up.
    UIStringC pointId = data_.stakePointId;
    if (checkPointId(pointId, true) != 1 ||
        !recordMeasurement(RoadStoDataC::kProgramId, 0, false, pointId, nullptr, true, true)) {
        return false;
    }
    return recordStakeResult();
}

void RoadStoDlgC::measureAndRecord()
{
    data_.showStakeDistance = 0;
    if (checkPointId(data_.stakePointId, true) != 1 || measureDistance(0) != 1) {
        return;
    }
    // The result record holds the differences of this very measurement.
    computeStakePoint();
    record();
    // An unreadable state is taken as 0 and also clears the distance.
    if (readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
    // Recording has counted the id up, so this looks at the id of the next point, before the
    // surveyor measures it.
    checkDoublePointId(data_.stakePointId, 0, true, false);
}

void RoadStoDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc: replaceDialogBy(command, new StOutEnterDlgC(program_)); return;
    case ui_keys::kUser1:
    case ui_keys::kUser2: {
        const std::int16_t function = getUserKeyFunction(key);
        // This function is handled here and not passed on, because the differences have to be
        // computed again after the target is switched.
        if (function == kFncEdmTarget) {
            switchEdmTarget(RoadStoDataC::kProgramId, true, false);
            consumeKey(command);
            data_.updateDifferences();
            return;
        }
        runFncFunction(function, RoadStoDataC::kProgramId, command);
        return;
    }
    case ui_keys::kFnc:
        pushDialogBy(command, new FncDlgC(RoadStoDataC::kProgramId, RoadStoDataC::kProgramId));
        return;
    default: return;
    }
}

void RoadStoDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kMeasureRecordKey:
            consumeKey(command);
            measureAndRecord();
            return;
        case kRecordKey:
            consumeKey(command);
            // The long beep confirms a complete recording; after a failure it stays silent.
            if (record()) {
                teskBeepLong();
            }
            return;
        case kEntryKey: replaceDialogBy(command, new StOutEnterDlgC(program_)); return;
        case kDistKey:
            consumeKey(command);
            // From here on the field shows the measured difference instead of the distance to the
            // stake point. This key measures without storing anything.
            data_.showStakeDistance = 0;
            measureDistance(0);
            return;
        case kEdmKey: {
            auto* call = new ApplCmdC(0);
            call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
            // The old command is released before the pointer is overwritten, otherwise it would
            // leak. The caller then finds the call of the EDM settings in its place.
            delete *command;
            *command = call;
            return;
        }
        default: consumeKey(command); return;
        }
    }
    // The target was taken from the command beforehand, so the comparisons below do not depend on
    // the command any more.
    consumeKey(command);
    if (target == &stakePointIdField_) {
        checkDoublePointId(data_.stakePointId, 0, true, true);
    } else if (target == &targetHeightField_) {
        // A missing height is caught before it reaches the instrument. If the instrument refuses
        // the value, the field is emptied too, so the dialog does not show a height that is not in
        // use.
        if (!road::isValue(data_.targetHeight) ||
            teskSetSysValue(systemValue::targetHeight, data_.targetHeight, false) != 0) {
            data_.targetHeight = kNoValue;
            ErrInvalidEntryDlgC box;
            box.doModal();
        }
        data_.updateDifferences();
    } else if (target == &sideList_) {
        // The side has to be in the data object before computing, because the design point is
        // found from there and not from the list.
        data_.side = selectedSide();
        computeStakePoint();
    }
}

void RoadStoDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::User) {
        handleUserCommand(command);
        return;
    }
    DialogAdgC::handleCommand(command);
}

void RoadStoDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeMeasuringEvent(
        *this, event, command,
        [&](std::uint32_t key) {
            // Left and right step the chainage only when the command comes from the chainage list.
            // Other keys reach handleKey only while no command is pending, so a key already
            // answered by a field is not handled twice.
            if ((key == ui_keys::kLeft || key == ui_keys::kRight) && *command != nullptr &&
                (*command)->getTarget() == &chainageList_) {
                stepChainage(key == ui_keys::kRight);
                consumeKey(command);
            } else if (*command == nullptr) {
                handleKey(key, command);
            }
        },
        [&] {
            // The point is not recomputed while a command is waiting to be carried out.
            if (*command == nullptr) {
                computeStakePoint();
            }
        });
}
