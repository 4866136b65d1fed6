/*
 * Shows how far the measured point lies from a target on the arc and records it once a distance is
 * there. The constructor fixes the target in the shared model; after that updateDifferences
 * compares each reading with it and fills guidance_, which the display fields are bound to.
 * Measurements come in as soft-key commands or as routed events, and both end in the same methods.
 * A command replaced by a NopCmdC is used up here, while one left in place goes on to the program.
 * Recording needs a distance flagged in guidance_ and stores the stake record before the
 * measurement.
 */
#include "programs/stakeout/RArcStoMeaDlgC.h"

#include <cmath>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

// HUGE_VAL stands for a missing value and must not enter a calculation as a number.
constexpr double kNoValue = HUGE_VAL;

// At most 16 characters as 8-bit text; empty for text that is no 8-bit text.
void toRecordText(const UIStringC& text, char (&out)[RefLineModelC::kJobNameSize])
{
    if (!text.toAscii(out, sizeof out)) {
        // A failed conversion gives an empty text, whatever it left in the buffer.
        out[0] = '\0';
    }
    // Ends the text after indices 0 to 15, so kJobNameSize has to be at least 17.
    out[16] = '\0';
}

// Serves methods 2 to 4, whose records share the same setters and differ only in type and in which
// increment becomes the method value. The common values are the planned along and offset values of
// the model, not the measured ones.
template <class Record>
bool storeIncrementRecord(const char* pointId, const UIStringC& distribution, double increment,
                          const RefLineModelC& model)
{
    Record record;
    RefLineModelC::stampRecord(record);
    char text[RefLineModelC::kJobNameSize] = {};
    toRecordText(distribution, text);
    record.setPointId(pointId);
    record.setReferenceText(text);
    record.setMethodValue(increment);
    record.setCommonValue1(model.stakeAlong);
    record.setCommonValue2(model.stakeOffset);
    return record.store();
}

} // namespace

// The fields receive pointers to pointId_, reflectorHeight_, guidance_ and prototype_, so these
// members are declared before them. Only the point id and the reflector height get the command
// prototype; they are the two inputs that handleCommand passes to takeArcFieldCommand.
RArcStoMeaDlgC::RArcStoMeaDlgC(RefLineApplC*)
    : UserDialogAdgC(kDialogId, 0),
      model_(RefLineModelC::getInstance()),
      reflectorHeight_(kNoValue),
      pointIdField_(kPointId, &pointId_, &prototype_),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, kNoValue),
      heightField_(kHeight, &guidance_.heightDifference, nullptr, kNoValue),
      angleLabelField_(kAngleLabel, &guidance_.labels[RefStakeGuidanceC::kAngleLabel], nullptr),
      angleField_(kAngle, &guidance_.angleToTurn, nullptr, 0),
      distanceField_(kDistance, &guidance_.distanceToGo, nullptr, kNoValue),
      alongField_(kAlong, &guidance_.alongDifference, nullptr, kNoValue),
      offsetField_(kOffset, &guidance_.acrossDifference, nullptr, kNoValue),
      distanceLabelField_(kDistanceLabel, &guidance_.labels[RefStakeGuidanceC::kDistanceLabel], nullptr),
      alongLabelField_(kAlongLabel, &guidance_.labels[RefStakeGuidanceC::kAlongLabel], nullptr),
      offsetLabelField_(kOffsetLabel, &guidance_.labels[RefStakeGuidanceC::kAcrossLabel], nullptr),
      heightLabelField_(kHeightLabel, &guidance_.labels[RefStakeGuidanceC::kHeightLabel], nullptr)
{
    for (std::int16_t key : {kMeasureKey, kRecordKey, kMeasureAndRecordKey, kEdmKey, kBackKey, kPage1Key,
                             kPage0Key, kEdmTargetKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    // The target is computed from the station, so the station has to be reloaded first.
    model_.station.refresh();
    // The planned height difference is zero, which makes the height guidance refer to the
    // reference height itself.
    model_.stakeHeightDifference = 0.0;
    computeRefArcStakeTarget(model_.points[RefLineModelC::kCentre], model_.points[RefLineModelC::kStartPoint],
                             model_.station, model_.arcRadius, model_.stakeAlong, model_.stakeOffset);
    resetRefLineResults12();
    resetRefLineResult3();
}

bool RArcStoMeaDlgC::isValid()
{
    LeafAdgC* const fields[] = {&pointIdField_,  &reflectorHeightField_, &heightField_,       &angleLabelField_,
                                &angleField_,    &distanceField_,        &alongField_,        &offsetField_,
                                &softkeys_,      &distanceLabelField_,   &alongLabelField_,   &offsetLabelField_,
                                &heightLabelField_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return UserDialogAdgC::isValid();
}

void RArcStoMeaDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readRefLineValue(systemValue::targetHeight);
    // A recorded distance is dropped on entry when no measurement state is set. One not yet
    // recorded survives a trip to another dialog, such as the EDM setup, and can still be recorded
    // afterwards.
    if (readStatus(status::measurementState, 0) == 0 && guidance_.recorded) {
        guidance_.distanceMeasured = false;
    }
    updateDifferences();
    teskMeasAngle();
    UserDialogAdgC::onOpened();
}

void RArcStoMeaDlgC::onClosing()
{
    storePointIdSetting(pointId_, 0);
    UserDialogAdgC::onClosing();
}

void RArcStoMeaDlgC::updateDifferences()
{
    const double hz = readRefLineValue(systemValue::horizontalAngle);
    // Both conditions count: the system must hold a valid distance, and it must have been measured
    // for this guidance. A valid distance left over from elsewhere gives no differences.
    const bool measured = readStatus(status::distanceValid, 0) == 1 && guidance_.distanceMeasured;
    double horizontalDistance = kNoValue;
    // Cleared before the test, so that without a distance no differences of an earlier point stay
    // on display.
    guidance_.clearDifferences();
    if (measured) {
        horizontalDistance = readRefLineValue(systemValue::horizontalDistance, kRelationLastDistance);
        // The results come back through getRefLineResult1 to 3 (across, along, height), so no
        // other reference line computation may run between this call and the three reads.
        computeRefArcOffsets(model_.points[RefLineModelC::kCentre], model_.points[RefLineModelC::kStartPoint],
                             model_.arcRadius, readRefLineValue(systemValue::pointEast), readRefLineValue(systemValue::pointNorth),
                             readRefLineValue(systemValue::pointHeight));
        guidance_.acrossDifference = refLineDifference(model_.stakeOffset, getRefLineResult1());
        guidance_.alongDifference = refLineDifference(model_.stakeAlong, getRefLineResult2());
        guidance_.heightDifference = refLineDifference(model_.stakeHeightDifference, getRefLineResult3());
    }
    // The direction is passed even without a distance, while horizontalDistance then still holds
    // kNoValue.
    guidance_.complete(horizontalDistance, hz, measured);
}

void RArcStoMeaDlgC::measureOnly()
{
    guidance_.measureDistanceOnly();
    updateDifferences();
}

void RArcStoMeaDlgC::measureAndRecord()
{
    guidance_.measureDistanceToRecord();
    // The outcome of the measurement is not tested here, because recordPoint checks the distance
    // flag itself and shows the message box when it is missing.
    recordPoint();
    updateDifferences();
}

bool RArcStoMeaDlgC::storeStakeRecord()
{
    char id[RefLineModelC::kJobNameSize] = {};
    toRecordText(pointId_, id);
    switch (model_.arcStakeMethod) {
    case 1: {
        FSRefArcStkPT record;
        RefLineModelC::stampRecord(record);
        record.setPointId(id);
        // Method 1 has no increment, so its method value is the reflector height of the point.
        record.setMethodValue(model_.pointReflectorHeight);
        record.setCommonValue1(model_.stakeAlong);
        record.setCommonValue2(model_.stakeOffset);
        return record.store();
    }
    case 2: return storeIncrementRecord<FSRefArcStkARC>(id, model_.distributionText, model_.arcIncrement, model_);
    case 3:
        return storeIncrementRecord<FSRefArcStkCHORD>(id, model_.distributionText, model_.chordIncrement, model_);
    case 4:
        return storeIncrementRecord<FSRefArcStkANGLE>(id, model_.distributionText, model_.angleIncrement, model_);
    // An unknown method stores nothing. recordPoint then shows its error box and does not record
    // the measurement either.
    default: return false;
    }
}

bool RArcStoMeaDlgC::recordPoint()
{
    // A compensator out of range ends the recording before anything is stored.
    if (checkCompensatorInRange(1) == 0) {
        return false;
    }
    if (!guidance_.distanceMeasured) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return false;
    }
    if (!storeStakeRecord()) {
        // Nothing recorded: the point id and the distance stay for another try.
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // Reached only with the stake record stored. The callback lets the guidance have the
    // differences recomputed during recording.
    guidance_.recordMeasurementAndResult(pointId_, reflectorHeight_, [this] { updateDifferences(); });
    return true;
}

void RArcStoMeaDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (!routeArcMeasuringEvent(
            *this, event, command, [this] { measureOnly(); }, [this] { measureAndRecord(); },
            [this] { updateDifferences(); })) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void RArcStoMeaDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The input fields get the first look at the command. What they do not take is handled below
    // only if it comes from the soft keys.
    if (takeArcFieldCommand(**command, pointIdField_, pointId_, reflectorHeightField_, reflectorHeight_,
                            [this] { updateDifferences(); }) ||
        (*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kMeasureKey:
        measureOnly();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kRecordKey:
        // A recording that went through leads the program back to the setting dialog.
        if (!recordPoint()) {
            // After a failed recording the command is used up, so the program does not see the
            // record key and this dialog stays.
            replaceCommand(command, new NopCmdC(0));
        }
        return;
    case kMeasureAndRecordKey: measureAndRecord(); return;
    case kEdmKey: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    case kPage1Key:
    case kPage0Key:
        showPage(softkeys_.getPressedKey() == kPage1Key ? 1 : 0);
        replaceCommand(command, new NopCmdC(0));
        return;
    case kEdmTargetKey:
        replaceCommand(command, new NopCmdC(0));
        switchEdmTarget(RefLineApplC::kProgramId, true, false);
        return;
    // The back key ends here too: its command stays unchanged for the program to answer.
    default: return;
    }
}
