/*
 * Guides the user to a target on or beside the reference line and records the point measured
 * there. A derived dialog places the target and says how to step; keys, softkeys and measuring
 * events lead to stepping, measuring or recording. updateDifferences() compares the measured point
 * with the target and leaves the outcome in guidance_, to which the display fields are bound. The
 * geometry functions hold the line, the results and the target as shared state, so a target must
 * have been computed before recordPoint() reads its coordinates.
 */
#include "programs/stakeout/RLiStoLinePointDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/StoDisplayTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

constexpr double kNoValue = HUGE_VAL;

} // namespace

// The field ids are formed with getId(), which is possible here because the base class is
// constructed first. Dialog 12890 gets its point id field as 12891 and its softkeys as 12905; for
// dialog 12850 these are 12851 and 12865.
RLiStoLinePointDlgC::RLiStoLinePointDlgC(std::int16_t dialogId)
    : UserDialogAdgC(dialogId, 0),
      model_(RefLineModelC::getInstance()),
      reflectorHeight_(kNoValue),
      pointIdField_(fieldId(kPointIdOffset), &pointId_, &prototype_),
      reflectorHeightField_(fieldId(kReflectorHeightOffset), &reflectorHeight_, &prototype_, kNoValue),
      heightField_(fieldId(kHeightOffset), &guidance_.heightDifference, nullptr, kNoValue),
      angleLabelField_(fieldId(kAngleLabelOffset), &guidance_.labels[RefStakeGuidanceC::kAngleLabel], nullptr),
      angleField_(fieldId(kAngleOffset), &guidance_.angleToTurn, nullptr, 0),
      distanceField_(fieldId(kDistanceOffset), &guidance_.distanceToGo, nullptr, kNoValue),
      alongField_(fieldId(kAlongOffset), &guidance_.alongDifference, nullptr, kNoValue),
      acrossField_(fieldId(kAcrossOffset), &guidance_.acrossDifference, nullptr, kNoValue),
      softkeys_(fieldId(kSoftkeysOffset)),
      distanceLabelField_(fieldId(kDistanceLabelOffset), &guidance_.labels[RefStakeGuidanceC::kDistanceLabel], nullptr),
      alongLabelField_(fieldId(kAlongLabelOffset), &guidance_.labels[RefStakeGuidanceC::kAlongLabel], nullptr),
      acrossLabelField_(fieldId(kAcrossLabelOffset), &guidance_.labels[RefStakeGuidanceC::kAcrossLabel], nullptr),
      heightLabelField_(fieldId(kHeightLabelOffset), &guidance_.labels[RefStakeGuidanceC::kHeightLabel], nullptr),
      firstList_(fieldId(kFirstListOffset)),
      secondList_(fieldId(kSecondListOffset))
{
    for (std::int16_t offset = kMeasureAndRecordKeyOffset; offset <= kEdmKeyOffset; ++offset) {
        softkeys_.addKey(fieldId(offset), &prototype_);
    }
    // Each list has a single item bound to a text member. Stepping changes that text and not the
    // selection.
    firstList_.addItem(&firstText_, nullptr);
    secondList_.addItem(&secondText_, nullptr);
    firstList_.selectInitial(0);
    secondList_.selectInitial(0);
    // Done here because the derived constructors call setTarget() next, which needs the current
    // station.
    model_.station.refresh();
}

bool RLiStoLinePointDlgC::isValid()
{
    LeafAdgC* const fields[] = {&pointIdField_,     &reflectorHeightField_, &heightField_,       &angleLabelField_,
                                &angleField_,       &distanceField_,        &alongField_,        &acrossField_,
                                &softkeys_,         &distanceLabelField_,   &alongLabelField_,   &acrossLabelField_,
                                &heightLabelField_, &firstList_,            &secondList_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return UserDialogAdgC::isValid();
}

void RLiStoLinePointDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readRefLineValue(systemValue::targetHeight);
    updateDifferences();
    teskMeasAngle();
    UserDialogAdgC::onOpened();
    // The step keys act on a point only when their command comes from one of the lists, so the
    // first list has the focus from the start.
    focusField(&firstList_);
}

void RLiStoLinePointDlgC::onClosing()
{
    storePointIdSetting(pointId_, 0);
    UserDialogAdgC::onClosing();
}

void RLiStoLinePointDlgC::setTarget(double offset, double chainage)
{
    defineRefLine(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2],
                  model_.station, model_.rotation, model_.shiftAlong, model_.shiftAcross, model_.heightShift);
    // The results serve as input here: 1 is the offset, 2 the chainage and 3 the height
    // difference, which is 0 because these points lie at the height of the line.
    setRefLineResult1(offset);
    setRefLineResult2(chainage);
    setRefLineResult3(0.0);
    computeRefLineStakeTarget(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2]);
    // Clearing the results leaves the computed target in place; recordPoint() reads it later.
    resetRefLineResults12();
    resetRefLineResult3();
}

bool RLiStoLinePointDlgC::isFromList(const CommandC* command) const
{
    return command != nullptr && (command->getTarget() == &firstList_ || command->getTarget() == &secondList_);
}

void RLiStoLinePointDlgC::updateDifferences()
{
    const double hz = readRefLineValue(systemValue::horizontalAngle);
    // A valid distance in the system is not enough; guidance_ must also have it marked as
    // measured.
    const bool measured = readStatus(status::distanceValid, 0) == 1 && guidance_.distanceMeasured;
    double horizontalDistance = kNoValue;
    // Cleared first, so that without a measurement no differences of an earlier point stay on
    // display.
    guidance_.clearDifferences();
    if (measured) {
        horizontalDistance = readRefLineValue(systemValue::horizontalDistance, kRelationLastDistance);
        const double east = readRefLineValue(systemValue::pointEast);
        const double north = readRefLineValue(systemValue::pointNorth);
        const double height = readRefLineValue(systemValue::pointHeight);
        // After these two calls result 1 holds the measured point's offset, result 2 its chainage
        // and result 3 its height difference to the line. The target's height difference is 0,
        // hence the 0.0 below.
        computeRefLineOffsets(model_.points[RefLineModelC::kBasePoint1], east, north);
        computeRefLinePointOffsets(model_.points[RefLineModelC::kBasePoint1],
                                   model_.points[RefLineModelC::kBasePoint2], height);
        guidance_.acrossDifference = refLineDifference(targetOffset(), getRefLineResult1());
        guidance_.alongDifference = refLineDifference(targetChainage(), getRefLineResult2());
        guidance_.heightDifference = refLineDifference(0.0, getRefLineResult3());
    }
    // Runs without a distance too; it then gets the direction and no distance value.
    guidance_.complete(horizontalDistance, hz, measured);
}

bool RLiStoLinePointDlgC::recordPoint()
{
    FSRefLineTargetPointC target;
    RefLineModelC::stampRecord(target);
    // Label, compensator and distance are checked in turn before anything is stored, so a refusal
    // at any of them leaves no record behind.
    if (!fillTarget(target)) {
        RliMsgLongEntryDlgC box;
        box.doModal();
        return false;
    }
    if (checkCompensatorInRange(1) == 0) {
        return false;
    }
    if (!guidance_.distanceMeasured) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return false;
    }
    // These are the coordinates of the computed target, not of the measured point.
    target.setValue1(getRefLineTargetEast());
    target.setValue2(getRefLineTargetNorth());
    target.setValue3(getRefLineTargetHeight());
    if (!target.store()) {
        // Nothing recorded: the point id and the distance stay for another try.
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // Reached only once the target record is stored, so a measurement is not recorded without its
    // target.
    guidance_.recordMeasurementAndResult(pointId_, reflectorHeight_, [this] { updateDifferences(); });
    return true;
}

void RLiStoLinePointDlgC::measureOnly()
{
    guidance_.measureDistanceOnly();
    updateDifferences();
}

void RLiStoLinePointDlgC::measureAndRecord()
{
    guidance_.measureDistanceToRecord();
    // recordPoint() checks for the distance itself, so a measurement that brought none ends in its
    // message box. The differences are renewed whether or not the point was recorded.
    recordPoint();
    updateDifferences();
}

void RLiStoLinePointDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kLeft:
    // The command is handed on because its target shows which list had the key; it is not replaced
    // here.
    case ui_keys::kRight: stepPoint(key == ui_keys::kRight, *command); return;
    case ui_keys::kDistance:
        measureOnly();
        replaceCommand(command, new NopCmdC(0));
        return;
    case ui_keys::kAll:
        measureAndRecord();
        replaceCommand(command, new NopCmdC(0));
        return;
    default: return;
    }
}

void RLiStoLinePointDlgC::handleEvent(EventC* event, CommandC** command)
{
    const auto ownKey = [&](const KeyEvtC& key) { onKey(key.getKeyCode(), command); };
    // Events that the measuring route does not take go to the base class.
    if (!routeMeasuringEvent(*this, event, command, ownKey, [this] { updateDifferences(); })) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void RLiStoLinePointDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &pointIdField_) {
        checkDoublePointId(pointId_, 0, true, true);
    } else if (target == &reflectorHeightField_) {
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        // The height of the measured point depends on the reflector height, so the differences are
        // renewed, and only after the system value is set, since the point's height is read from
        // the system.
        updateDifferences();
    } else if (target == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
    }
}

void RLiStoLinePointDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    // Subtracting the dialog id lets one switch serve both dialogs: key 12906 of dialog 12890 and
    // key 12866 of dialog 12850 both give 16, measure and record.
    const std::int16_t offset = static_cast<std::int16_t>(key - getId());
    switch (offset) {
    case kMeasureAndRecordKeyOffset: measureAndRecord(); return;
    case kMeasureKeyOffset:
        measureOnly();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kRecordKeyOffset:
        // The key's command is left in place after a successful recording and replaced by an empty
        // one after a refusal.
        if (!recordPoint()) {
            replaceCommand(command, new NopCmdC(0));
        }
        return;
    case kEdmKeyOffset: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    default: return;
    }
}
