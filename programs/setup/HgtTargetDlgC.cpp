/*
 * Runs the measuring step of the height transfer, from choosing a target to recording its
 * observation. Events become commands in handleEvent, and handleCommand hands them to onSoftkey or
 * onFieldCommand by the widget that sent them. The ALL and record keys meet in measureAndRecord,
 * which checks the target, keeps the observation in the model, records it, computes the height and
 * puts the result dialog in this one's place. The model is shared with the program's other
 * dialogs: its flags, such as remeasure and newTargetPending, tell this dialog whether it faces a
 * new target, a known one or a repeat.
 */
#include "programs/setup/HgtTargetDlgC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/setup/CoordViewDlgC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/HeightTransferModelC.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtFaceDlgC.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "programs/setup/HgtResultDlgC.h"
#include "programs/setup/HgtStationDlgC.h"
#include "programs/setup/SetupTexts.h"
#include "programs/setup/SstPtIdEntryDlgC.h"
#include "programs/setup/StationAdjustmentTypes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;

constexpr std::int16_t kEdmTargetFunction = 0;
constexpr std::int16_t kHeightTransferFunction = 4;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kSearchMode = 1;
constexpr std::uint8_t kCheckChosenId = 1;
constexpr std::int16_t kListPrompt = 8300;
// The item type of a fixed point.
constexpr int kFixedPointType = 18;

double readValue(unsigned short id, int relation)
{
    // The display value is dropped; the dialog works with the plain value, which stays no-value
    // when the call writes nothing.
    double display = kNoValue;
    double value = kNoValue;
    readMeasurementValue(id, relation, display, value);
    return value;
}

void replaceByDialog(CommandC** command, DialogAdgC* dialog, std::uint32_t operation, EventHandlerC* target)
{
    auto* request = new DlgCmdC(0);
    request->setRequest(dialog, operation);
    replaceCommand(command, request, target);
}

// With a null application and the Return operation this ends the running program, as onMeasurement
// uses it.
void replaceByApplication(CommandC** command, ApplicationC* application, std::uint32_t operation,
                          EventHandlerC* target)
{
    auto* request = new ApplCmdC(0);
    request->setRequest(application, operation);
    replaceCommand(command, request, target);
}

bool isSet(double value) { return value != kNoValue; }
} // namespace

HgtTargetDlgC::HgtTargetDlgC()
    : CodingDlgC(kDialogId, kProgramId, kDialogId),
      model_(topHeightTransferModel()),
      targetHeight_(kNoValue),
      horizDistLatched_(kNoValue),
      slopeDistLatched_(kNoValue),
      heightDiffLatched_(kNoValue),
      horizDistCurrent_(kNoValue),
      slopeDistCurrent_(kNoValue),
      heightDiffCurrent_(kNoValue),
      v_(kNoValue),
      hz_(kNoValue),
      east_(kNoValue),
      north_(kNoValue),
      height_(kNoValue),
      targetNumber_(1.0),
      projectionPpm_(kNoValue),
      heightReductionPpm_(kNoValue),
      refraction_(kNoValue),
      pointIdField_(kPointId, &targetId_, &fieldCommand_),
      targetHeightField_(kTargetHeight, &targetHeight_, &fieldCommand_, kNoValue),
      horizDistLatchedField_(kHorizDistLatched, &horizDistLatched_, nullptr, kNoValue),
      slopeDistLatchedField_(kSlopeDistLatched, &slopeDistLatched_, nullptr, kNoValue),
      heightDiffLatchedField_(kHeightDiffLatched, &heightDiffLatched_, nullptr, kNoValue),
      horizDistCurrentField_(kHorizDistCurrent, &horizDistCurrent_, nullptr, kNoValue),
      slopeDistCurrentField_(kSlopeDistCurrent, &slopeDistCurrent_, nullptr, kNoValue),
      heightDiffCurrentField_(kHeightDiffCurrent, &heightDiffCurrent_, nullptr, kNoValue),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      eastField_(kEast, &east_, nullptr, kNoValue),
      northField_(kNorth, &north_, nullptr, kNoValue),
      heightField_(kHeight, &height_, nullptr, kNoValue),
      targetNumberField_(kTargetNumber, &targetNumber_, nullptr)
{
    // The point id and the target height share fieldCommand_, so onFieldCommand has to tell them
    // apart by the command's target.
    pointIdField_.addOptions(1);
    targetNumberField_.setRange(1.0, 9.0);
    targetNumberField_.setDecimals(0);
    targetNumberField_.setNegativeAllowed(false);
    LeafAdgC* const shown[] = {&horizDistLatchedField_, &slopeDistLatchedField_, &heightDiffLatchedField_,
                               &horizDistCurrentField_, &slopeDistCurrentField_, &heightDiffCurrentField_,
                               &vField_,                &hzField_,              &eastField_,
                               &northField_,            &heightField_,          &targetNumberField_};
    for (LeafAdgC* field : shown) {
        field->setReadOnly(true);
    }
    // The loop relies on the key ids running without a gap from 5063 to 5071. handleCommand tests
    // the same range, so a new key belongs inside it and needs a case in onSoftkey.
    for (std::int16_t key = kListKey; key <= kViewKey; ++key) {
        getSoftkeys().addKey(key, &getSoftkeyCommand());
    }
    resetDistance();
    clearTargetFields();
}

HgtTargetDlgC::~HgtTargetDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool HgtTargetDlgC::refresh() { return CodingDlgC::refresh() && getKind() == kDialogKind && model_ != nullptr; }

// Empties only what belongs to the chosen point and its distances. Angles, target height, target
// number and the model keep their values.
void HgtTargetDlgC::clearTargetFields()
{
    targetId_ = UIStringC();
    east_ = north_ = height_ = kNoValue;
    horizDistLatched_ = slopeDistLatched_ = heightDiffLatched_ = kNoValue;
    horizDistCurrent_ = slopeDistCurrent_ = heightDiffCurrent_ = kNoValue;
}

void HgtTargetDlgC::readCurrent()
{
    hz_ = readValue(systemValue::horizontalAngle, kRelationCurrent);
    v_ = readValue(systemValue::verticalAngle, kRelationCurrent);
    // The angles are read in either case, but distances only while the instrument reports a valid
    // one. Otherwise they go to no-value, so an old distance never stands beside new angles.
    if (readStatus(status::distanceValid, 0) == 1) {
        slopeDistCurrent_ = readValue(systemValue::slopeDistance, kRelationCurrent);
        horizDistCurrent_ = readValue(systemValue::horizontalDistance, kRelationCurrent);
        heightDiffCurrent_ = readValue(systemValue::heightDifference, kRelationCurrent);
    } else {
        slopeDistCurrent_ = horizDistCurrent_ = heightDiffCurrent_ = kNoValue;
    }
}

// Takes the distances of the last distance measurement rather than the current relation, then
// refreshes the current values too. The slope distance latched here is the one keepObservation and
// recordObservation use, so it must be called after each distance measurement that is to be
// recorded.
void HgtTargetDlgC::readLatched()
{
    if (readStatus(status::distanceValid, 0) == 1) {
        slopeDistLatched_ = readValue(systemValue::slopeDistance, kRelationLastDistance);
        horizDistLatched_ = readValue(systemValue::horizontalDistance, kRelationLastDistance);
        heightDiffLatched_ = readValue(systemValue::heightDifference, kRelationLastDistance);
    } else {
        slopeDistLatched_ = horizDistLatched_ = heightDiffLatched_ = kNoValue;
    }
    readCurrent();
}

void HgtTargetDlgC::onOpened()
{
    // The angles are measured before anything is read, so that readCurrent below finds fresh ones.
    teskMeasAngle();
    if (model_ != nullptr) {
        HeightTransferModelC& m = *model_;
        if (m.remeasure == 0) {
            // A known target keeps the number of the last one counted, a new one gets the next.
            // With targetCount 2 the field shows 2 for an existing target and 3 for a new one; the
            // count itself rises only in keepObservation.
            if (m.existingTarget != 0) {
                targetNumber_ = m.targetCount;
            } else if (m.newTargetNumbering != 0) {
                targetNumber_ = m.targetCount + 1;
            }
            // On the first opening for a new target the fields stay empty. On later openings, or
            // when the target is already known, the model holds the chosen point and the fields
            // follow it.
            if (firstEnter_ == 0 || m.existingTarget != 0) {
                targetId_ = m.targetId;
                east_ = m.targetPointEast;
                north_ = m.targetPointNorth;
                height_ = m.targetPointHeight;
            }
        } else {
            // A repeat takes its point from the stored entry, not from the search result.
            // remeasureExisting_ remembers the repeat for onMeasurement, because the model's flag
            // is cleared just below and would otherwise apply to the next opening as well.
            remeasureExisting_ = 1;
            targetNumber_ = m.targetCount;
            const AppCoordPointAdapterC& point = m.currentEntry().point;
            targetId_ = UIStringC(point.getPointId());
            east_ = point.getEast();
            north_ = point.getNorth();
            height_ = point.getHeight();
        }
        m.remeasure = 0;
    }
    if (targetId_.isEmpty()) {
        horizDistLatched_ = slopeDistLatched_ = heightDiffLatched_ = kNoValue;
        horizDistCurrent_ = slopeDistCurrent_ = heightDiffCurrent_ = kNoValue;
    }
    firstEnter_ = 0;
    // The target height comes from the instrument at every opening, which is why onFieldCommand
    // writes a changed height there at once.
    targetHeight_ = readValue(systemValue::targetHeight, kRelationCurrent);
    readCurrent();
    CodingDlgC::onOpened();
}

void HgtTargetDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Measurement) {
        // The next handler sees the measurement first; onMeasurement then decides the command that
        // results.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        onMeasurement(command);
        return;
    }
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        CodingDlgC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    const std::uint32_t code = key->getKeyCode();
    // A command made by the next handler wins; the program's own keys are looked at only when
    // there is none.
    if (*command == nullptr) {
        switch (code) {
        case ui_keys::kUser1:
        case ui_keys::kUser2: {
            const std::int16_t function = getUserKeyFunction(code);
            if (function == kEdmTargetFunction) {
                // After the switch the distances are read again, so that the fields show what the
                // instrument now holds.
                switchEdmTarget(kProgramId, true, false);
                readLatched();
                *command = new NopCmdC(0);
            } else if (function == kHeightTransferFunction) {
                *command = new NopCmdC(0);
            } else {
                runFncFunction(function, kProgramId, command);
            }
            break;
        }
        case ui_keys::kDistance:
            *command = new NopCmdC(0);
            // The placeholder gives onSoftkey a command to replace. The result is complete at that
            // point, so the method returns without passing it through handleCommand.
            onSoftkey(kDistKey, command);
            return;
        case ui_keys::kAll:
            *command = new NopCmdC(0);
            onSoftkey(kAllKey, command);
            return;
        case ui_keys::kFnc: {
            auto* request = new DlgCmdC(0);
            request->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
            *command = request;
            break;
        }
        case ui_keys::kEsc: {
            // Leaving the measuring dialog ends the program.
            auto* leave = new ApplCmdC(0);
            leave->setRequest(nullptr, ApplCmdC::Return);
            *command = leave;
            break;
        }
        default: break;
        }
        // The coding keys get only what no case above has taken.
        if (*command == nullptr) {
            handleCodingKeys(event, command);
        }
    }
    if (*command != nullptr) {
        // A command without a target would match no widget and have no receiver, so this dialog
        // becomes the target before it is handled.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void HgtTargetDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User) {
        const EventHandlerC* target = (*command)->getTarget();
        if (target == &getSoftkeys()) {
            const std::int16_t key = getSoftkeys().getPressedKey();
            // A pressed key outside the dialog's own range falls through to the base, as does a
            // command from any other widget.
            if (key >= kListKey && key <= kViewKey) {
                onSoftkey(key, command);
                return;
            }
        } else if (target == &pointIdField_ || target == &targetHeightField_) {
            onFieldCommand(command);
            return;
        }
    }
    CodingDlgC::handleCommand(command);
}

void HgtTargetDlgC::onFieldCommand(CommandC** command)
{
    if ((*command)->getTarget() == &pointIdField_) {
        // The coordinates in the model belong to the old id. Once another id is typed, the model's
        // height goes to no-value and measureAndRecord refuses the target. For example, with P1
        // chosen and P2 typed, ALL leads to refuseTarget until P2 has been searched or entered.
        if (model_ != nullptr && !(targetId_ == model_->targetId) && isSet(height_)) {
            model_->targetPointHeight = kNoValue;
        }
    } else {
        teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
    }
    replaceCommand(command, new NopCmdC(0), this);
}

void HgtTargetDlgC::onMeasurement(CommandC** command)
{
    readCurrent();
    const short mode = readStatus(status::edmMode, 0);
    // In these EDM modes the latched distances follow every measurement event, not just the
    // distance key.
    if (mode == 5 || mode == 9) {
        readLatched();
    }
    if (model_ == nullptr) {
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    if (model_->checkStationPending != 0) {
        // The flag is cleared before the check, so the station is tested once, at the first
        // measurement. If it is not valid, the program ends after the notice, and no target can be
        // observed from it.
        model_->checkStationPending = 0;
        if (!model_->isStationValid()) {
            HgtWarning1DlgC box;
            box.doModal();
            replaceByApplication(command, nullptr, ApplCmdC::Return, this);
            return;
        }
    } else if (remeasureExisting_ != 0 && readStatus(status::lastMeasurementFace, 0) == model_->remeasureFace) {
        replaceByDialog(command, new HgtFaceDlgC(), DlgCmdC::Replace, this);
        return;
    }
    replaceCommand(command, new NopCmdC(0), this);
}

// Turns the command into an application call that the point search fills in. The list form
// searches with a wildcard, the other with the id in the field. The model must not be null;
// onSoftkey has checked that.
void HgtTargetDlgC::startSearch(CommandC** command, bool list)
{
    auto* call = new ApplCmdC(0);
    replaceCommand(command, call, this);
    // The search gets a pointer to the call that already stands in *command, so what it sets there
    // is what the caller sends on.
    ApplCmdC* request = call;
    if (list) {
        model_->pointSearch.startSearch(&request, UIStringC("*"), kProgramId, kCheckChosenId, kSearchMode,
                                        kListPrompt, 0);
    } else {
        model_->pointSearch.start(&request, targetId_, kProgramId, kCheckChosenId, kSearchMode, 0, 0);
    }
    model_->searchPending = 1;
}

void HgtTargetDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    if (model_ == nullptr) {
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    switch (key) {
    case kListKey:
        // The wildcard search does not need the typed id, so the fields can be cleared first.
        clearTargetFields();
        startSearch(command, true);
        return;
    case kEdmKey: replaceByApplication(command, new EdmSetupApplC(), ApplCmdC::Call, this); return;
    case kAllKey: measureAndRecord(true, command); return;
    case kNewPointKey: {
        char id[kSetupTextSize] = {};
        copySetupText(id, targetId_);
        SST_CoordPointC fixed;
        int count = 0;
        // A new point needs a usable id that the job does not yet hold as a fixed point, and no
        // repeat may be waiting: a repeat is bound to the target already measured. In any other
        // case the key only sounds the alarm.
        if (checkPointId(targetId_, false) == 1 && !findPointInJob(kFixedPointType, id, fixed, count) &&
            model_->remeasure == 0) {
            auto* call = new ApplCmdC(0);
            replaceCommand(command, call, this);
            ApplCmdC* request = call;
            model_->pointSearch.startSearch(&request, targetId_, kProgramId, kCheckChosenId, kSearchMode,
                                            PointSearchRequestC::kCoordinateEntryDialog, 0);
            model_->searchPending = 1;
            return;
        }
        teskBeepAlarm();
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    case kDistKey:
        measureDistance(kProgramId);
        readLatched();
        replaceCommand(command, new NopCmdC(0), this);
        return;
    case kSearchKey:
        // The order matters here: the search starts with the id in the field, which
        // clearTargetFields then empties.
        startSearch(command, false);
        clearTargetFields();
        return;
    case kStationKey:
        // The station dialog can change the instrument height, so it opens only while no target
        // has been measured. Afterwards a notice appears instead.
        if (model_->anyMeasured == 0) {
            replaceByDialog(command, new HgtStationDlgC(), DlgCmdC::Push, this);
            return;
        }
        {
            HgtFncInvalidDlgC box;
            box.doModal();
        }
        clearTargetFields();
        replaceCommand(command, new NopCmdC(0), this);
        return;
    case kRecordKey: measureAndRecord(false, command); return;
    case kViewKey: replaceByDialog(command, new HgtCoordViewDlgC(targetId_, model_), DlgCmdC::Push, this); return;
    default: replaceCommand(command, new NopCmdC(0), this); return;
    }
}

// Drops the target in the model, so that a further try is refused too until another point is
// chosen. The dialog's own fields stay as they are.
void HgtTargetDlgC::refuseTarget()
{
    model_->targetId = UIStringC();
    model_->targetPointEast = model_->targetPointNorth = model_->targetPointHeight = kNoValue;
    HgtWarning2DlgC box;
    box.doModal();
}

void HgtTargetDlgC::measureAndRecord(bool measure, CommandC** command)
{
    // The empty command goes in first, so every early return below leaves the dialog open with the
    // key used up. Only the last step replaces it.
    replaceCommand(command, new NopCmdC(0), this);
    // The model must hold a valid target with a height, since the station height is derived from
    // it, and the id in the field must be usable as well.
    if (!model_->isCurrentTargetValid() || !isSet(model_->targetPointHeight) || checkPointId(targetId_, false) != 1) {
        refuseTarget();
        return;
    }
    if (checkCompensatorInRange(1) != 1) {
        return;
    }
    if (measure) {
        if (measureDistance(kProgramId) != 1) {
            ErrMeasFailedDlgC box;
            box.doModal();
            return;
        }
        // Without this the observation would still carry the distance latched before the
        // measurement.
        readLatched();
    } else if (readStatus(status::distanceValid, 0) != 1 || !isSet(slopeDistLatched_)) {
        ErrMeasFailedDlgC box;
        box.doModal();
        return;
    }
    // Keeping comes first because it compares the faces; when they differ too much, nothing is
    // recorded.
    if (!keepObservation() || !recordObservation()) {
        return;
    }
    // A failed computation is reported, but the result dialog opens all the same, as the
    // observation is already recorded.
    if (!model_->computeHeight()) {
        FstInvHeightMsgBoxC box;
        box.doModal();
    }
    replaceByDialog(command, new HgtResultDlgC(), DlgCmdC::Replace, this);
}

// Puts the observation into the current target's entry and compares its faces. Returns false when
// the comparison asks for a new measurement; the caller must then record nothing.
bool HgtTargetDlgC::keepObservation()
{
    HeightTransferModelC& m = *model_;
    TargetFaceMeasC observation(0);
    observation.hz = hz_;
    observation.v = v_;
    observation.slopeDistance = slopeDistLatched_;
    observation.targetHeight = targetHeight_;
    projectionPpm_ = readValue(systemValue::projectionPpm, kRelationCurrent);
    heightReductionPpm_ = readValue(systemValue::seaLevelPpm, kRelationCurrent);
    refraction_ = readValue(systemValue::refractionCoefficient, kRelationCurrent);
    observation.projectionPpm = projectionPpm_;
    observation.heightReductionPpm = heightReductionPpm_;
    observation.refraction = refraction_;
    observation.measured = 1;
    TargetMeasEntryC& entry = m.currentEntry();
    (v_ < station_adjustment::kPi ? entry.faceI : entry.faceII) = observation;
    m.anyMeasured = 1;
    // The count rises with the first observation of a new target only. With one target counted,
    // the first face of the next makes it 2 and the second face leaves it at 2.
    if (m.newTargetPending != 0) {
        ++m.targetCount;
        m.newTargetPending = 0;
        targetRecordPending = 1;
    }
    // checkFaceDifferences reads the result computed here, so this call has to come before it.
    m.computeTargetResult();
    if (checkFaceDifferences(m.targetResult, targetId_) != 0) {
        // With the latched distance gone, the record key is refused until a new distance is
        // measured. The remeasure flag also makes the next opening show the stored target again
        // and blocks the new-point key meanwhile.
        horizDistLatched_ = slopeDistLatched_ = heightDiffLatched_ = kNoValue;
        horizDistCurrent_ = slopeDistCurrent_ = heightDiffCurrent_ = kNoValue;
        m.remeasure = 1;
        return false;
    }
    return true;
}

bool HgtTargetDlgC::recordObservation()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    bool recorded = false;
    char pointId[kSetupTextSize] = {};
    copySetupText(pointId, targetId_);
    // A status of 0 sends the records to the job; otherwise the measurement goes out through
    // outputMeasurementRecord, which reports success with 1.
    if (readStatus(status::recordTarget, 0) == 0) {
        // The target point is stored ahead of its first measurement and once per target; a second
        // face adds only a measurement record.
        if (targetRecordPending != 0) {
            model_->storeTargetPoint(model_->currentTarget, kProgramId, 0);
            targetRecordPending = 0;
        }
        FSMeasurementC record;
        record.setMode(0);
        record.setTargetHeight(targetHeight_);
        record.setHz(hz_);
        record.setV(v_);
        record.setSlopeDistance(slopeDistLatched_);
        record.setDistanceFlag(true);
        record.setHzRightFlag(readStatus(status::hzCounterClockwise, 0) == 0);
        record.setHzCorrectionFlag(readStatus(status::hzCorrection, 0) != 0);
        // One compensator status fills both flags, so the record cannot show them differently.
        const bool compensator = readStatus(status::compensatorOn, 0) != 0;
        record.setSecondCorrectionFlag(compensator);
        record.setCompensatorFlag(compensator);
        record.setThirdCorrectionFlag(readStatus(status::standingAxisCorrection, 0) != 0);
        record.setPrismConstant(readValue(systemValue::prismConstant, kRelationCurrent));
        record.setEdmMode(readStatus(status::edmMode, 0));
        record.setPrismType(readStatus(status::reflectorType, 0));
        record.setPointId(pointId);
        record.setApplicationId(kProgramId);
        record.setApplicationSubId(0);
        record.setDateTime(getInstrumentDateTime());
        record.setFlag(false);
        char job[kSetupTextSize] = {};
        record.setJobName(readSetupSystemText(systemText::currentJob, job));
        recorded = record.store();
    } else {
        recorded = outputMeasurementRecord(pointId) == 1;
    }
    // On failure the distance is not reset and the latched values stay, so the record key can be
    // pressed again without a new measurement.
    if (!recorded) {
        teskBeepAlarm();
        return false;
    }
    teskBeepLong();
    // A recorded distance must not serve a second record. It is reset first and the current values
    // read afterwards, so the fields show the state after the reset.
    resetDistance();
    readCurrent();
    return true;
}
