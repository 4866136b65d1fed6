/*
 * Guides the telescope to the current backsight and takes its measurement into the orientation.
 * onOpened copies the current point into pointShown_, and refreshPoint derives from it the
 * bearing, distance and height difference used for the display. DIST measures and computes a
 * preview; the record keys go through record and accept to computeAndContinue, where the number of
 * usable points decides between setting the instrument at once and leaving for the results. The
 * readings lie in the base class and the measured points in orientation_, so the display has to be
 * computed again after a change in either.
 */
#include "programs/setup/SorMeasureDlgC.h"

#include <cmath>

#include "appsvc/CurrentJob.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/SystemMessageBoxes.h"
#include "platform/SightReduction.h"
#include "programs/setup/SorMessageBoxes.h"
#include "programs/setup/StationAdjustmentTypes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;
using station_adjustment::kPi;
using station_adjustment::kTwoPi;

constexpr std::int16_t kBusyIndicatorId = 21;

bool isSet(double value) { return value != kNoValue; }

// The face text of the counter: "I " for face I, "II" for face II, blanks for a face not measured.
void faceText(const SOR_TargetT* target, char (&text)[5])
{
    const bool faceI = target != nullptr && target->measurements.faceI.valid != 0;
    const bool faceII = target != nullptr && target->measurements.faceII.valid != 0;
    text[0] = faceI ? 'I' : ' ';
    text[1] = ' ';
    text[2] = faceII ? 'I' : ' ';
    text[3] = faceII ? 'I' : ' ';
    text[4] = '\0';
}

// The readings of now, with the distance reading latched and a distance measured the angles latched
// with it: the telescope may point elsewhere by now. False when a reading needed is missing.
bool readMeasurement(MeasurementC& measurement, bool distanceValid)
{
    if (!measurement.readFromInstrument()) {
        return false;
    }
    const bool latched = distanceValid && readStatus(status::distanceReading, 1) == 0;
    return !latched || measurement.takeAnglesOfDistance();
}
} // namespace

SorMeasureDlgC::SorMeasureDlgC(SOR_OrientationC* orientation)
    : MeasureDlgC(kDialogId),
      orientation_(orientation),
      coordinateBearing_(kNoValue),
      coordinateDistance_(kNoValue),
      coordinateHeightDifference_(kNoValue),
      measuredPointHeight_(kNoValue),
      turnAngle_(kNoValue),
      correctionShown_(kNoValue),
      bearingShown_(kNoValue),
      distanceDifference_(kNoValue),
      heightDifferenceShown_(kNoValue),
      popCommand_(kDialogId),
      turnAngleField_(kTurnAngle, &turnAngle_, nullptr, 0),
      correctionField_(kCorrection, &correctionShown_, nullptr, 0),
      bearingField_(kBearing, &bearingShown_, nullptr, 0),
      distanceDifferenceField_(kDistanceDifference, &distanceDifference_, nullptr, kNoValue),
      heightDifferenceField_(kHeightDifference, &heightDifferenceShown_, nullptr, kNoValue),
      counterField_(kCounter, &counter_, nullptr),
      pointIdField_(kPointId, &pointId_, nullptr)
{
    makePopCommand(popCommand_);
    for (const std::int16_t key :
         {kRecordCheckedKey, kMeasureDistanceKey, kRecordKey, kEdmKey, kHzZeroKey, kLeaveKey}) {
        getSoftkeys().addKey(key, &popCommand_);
    }
    LeafAdgC* const shown[] = {&turnAngleField_,          &correctionField_,      &bearingField_,
                               &distanceDifferenceField_, &heightDifferenceField_, &counterField_,
                               &pointIdField_};
    for (LeafAdgC* field : shown) {
        field->setReadOnly(true);
    }
    if (orientation_ != nullptr) {
        orientation_->computeOrientation();
        bearingShown_ = orientation_->bearingOfPoint(-1);
    }
    refreshReadings();
}

SorMeasureDlgC::~SorMeasureDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool SorMeasureDlgC::refresh() { return MeasureDlgC::refresh() && getKind() == kDialogKind && orientation_ != nullptr; }

void SorMeasureDlgC::onOpened()
{
    // Stops a call that comes in while an earlier one is still running; it would copy and refresh
    // the point again.
    if (opening_ != 0) {
        return;
    }
    opening_ = 1;
    const SOR_CoordPointC* current = orientation_ != nullptr ? orientation_->getCurrentPoint() : nullptr;
    // A copy, so the dialog keeps showing this point even if the orientation moves on to another.
    // With no current point a default-constructed one stands in.
    pointShown_ = current != nullptr ? *current : SOR_CoordPointC();
    refreshPoint();
    MeasureDlgC::onOpened();
    opening_ = 0;
}

void SorMeasureDlgC::refreshPoint()
{
    pointId_ = UIStringC(pointShown_.pointId);
    if (orientation_ != nullptr) {
        orientation_->bearingDistanceHeight(coordinateBearing_, coordinateDistance_, coordinateHeightDifference_,
                                            pointShown_);
    }
    computeDisplayValues();
    writeCounter();
    // Every refresh ends the distance: a record without a new distance has angles only.
    clearDistance();
}

void SorMeasureDlgC::computeDisplayValues()
{
    // Cleared first, so a value that cannot be worked out this time is not left over from the last
    // reading.
    turnAngle_ = distanceDifference_ = heightDifferenceShown_ = kNoValue;
    if (orientation_ == nullptr) {
        return;
    }
    const double running = orientation_->runningOrientation;
    if (isSet(coordinateBearing_) && isSet(getHz()) && isSet(getV()) && isSet(running)) {
        double turn = coordinateBearing_ - getHz() - running;
        // In face II the Hz circle reads half a turn more. Taking off another half makes a full
        // turn, which fmod then removes.
        if (getV() > kPi) {
            turn -= kPi;
        }
        // A bearing of 0.5, a Hz of 6.0 and a running orientation of 0.2 give -5.7; two turns more
        // are 6.87, and fmod leaves 0.58. A remainder above half a turn becomes negative, 5.0
        // turning into -1.28, so the surveyor is sent the shorter way round.
        turn = std::fmod(turn + 4 * kPi, kTwoPi);
        turnAngle_ = turn > kPi ? turn - kTwoPi : turn;
    }
    const bool current = orientation_->getCurrentPoint() != nullptr;
    if (!current || !isDistanceValid()) {
        return;
    }
    if (isSet(coordinateDistance_) && isSet(getHorizontalDistance())) {
        // The measured distance is scaled to the grid before it is compared. With a scale of
        // 0.9998 a measured 100.00 counts as 99.98, and a coordinate distance of 100.00 then shows
        // 0.02. Both differences are coordinate value minus measurement.
        const double scale = sight_reduction::gridScale(orientation_->heightReductionPpm, orientation_->projectionPpm);
        distanceDifference_ = coordinateDistance_ - scale * getHorizontalDistance();
    }
    if (isSet(pointShown_.height) && isSet(measuredPointHeight_)) {
        heightDifferenceShown_ = pointShown_.height - measuredPointHeight_;
    }
}

void SorMeasureDlgC::writeCounter()
{
    char faces[5] = {};
    faceText(orientation_ != nullptr ? orientation_->getCurrentTarget() : nullptr, faces);
    // The faces take four characters whatever was measured: with two points and both faces of the
    // current one the text is "2/I II", with face II alone "2/  II".
    counter_.format("%1d/%4s", orientation_ != nullptr ? orientation_->numPoints : 0, faces);
}

void SorMeasureDlgC::readPointHeight()
{
    double display = 0.0;
    double height = kNoValue;
    measuredPointHeight_ =
        teskGetSysValue(systemValue::pointHeight, kRelationCurrent, display, height) == 0 ? height : kNoValue;
}

void SorMeasureDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Measurement) {
        // The order matters: the base class takes in the readings, then the point height is read,
        // and only then can the differences be computed.
        MeasureDlgC::handleEvent(event, command);
        readPointHeight();
        computeDisplayValues();
        return;
    }
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        MeasureDlgC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        // These keys return without passing handleCommand, which would hand their finished pop or
        // call on to the base class.
        switch (key->getKeyCode()) {
        // The dialog's own keys leave their command aimed at it, for the program.
        case ui_keys::kEsc:
            *command = new NopCmdC(0);
            leave(command);
            return;
        case ui_keys::kDistance:
            *command = new NopCmdC(0);
            onSoftkey(kMeasureDistanceKey, command);
            return;
        case ui_keys::kAll:
            *command = new NopCmdC(0);
            onSoftkey(kRecordCheckedKey, command);
            return;
        default: handleCodingKeys(event, command); break;
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void SorMeasureDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::Dlg &&
        (*command)->getId() == kDialogId && (*command)->getTarget() == &getSoftkeys()) {
        const std::int16_t key = getSoftkeys().getPressedKey();
        // A range test, so the enumerators from kRecordCheckedKey to kLeaveKey must stay in one
        // run; other keys of this softkey bar are left to the base class.
        if (key >= kRecordCheckedKey && key <= kLeaveKey) {
            onSoftkey(key, command);
            return;
        }
    }
    MeasureDlgC::handleCommand(command);
}

void SorMeasureDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    // Several of the handlers below use orientation_ untested and rely on this check; leave tests
    // for itself because Esc reaches it directly.
    if (orientation_ == nullptr) {
        replaceByNop(command, this);
        return;
    }
    switch (key) {
    case kRecordCheckedKey: recordWithChecks(command); return;
    case kMeasureDistanceKey:
        measureDistancePreview();
        replaceByNop(command, this);
        return;
    case kRecordKey: record(command); return;
    case kEdmKey: replaceByCall(command, new EdmSetupApplC(), this); return;
    case kHzZeroKey:
        setHzZero();
        replaceByNop(command, this);
        return;
    case kLeaveKey: leave(command); return;
    default: replaceByNop(command, this); return;
    }
}

bool SorMeasureDlgC::checkTarget()
{
    if (pointShown_.hasPlanPosition() && pointShown_.pointId[0] != '\0') {
        // With kMaxPoints points completed, a point passes only when findPoint returns more than 0
        // for its id; otherwise the alarm alone tells the surveyor.
        if (orientation_->numCompleted < SOR_OrientationC::kMaxPoints ||
            orientation_->findPoint(pointShown_.pointId) > 0) {
            return true;
        }
        teskBeepAlarm();
        return false;
    }
    teskBeepAlarm();
    SorInvalidTargetPtMsgBoxC box;
    box.doModal();
    return false;
}

void SorMeasureDlgC::measureDistancePreview()
{
    SOR_OrientationC& orientation = *orientation_;
    measureDistance(nullptr);
    orientation.reloadSettings();
    MeasurementC measurement;
    if (!readMeasurement(measurement, isDistanceValid())) {
        return;
    }
    SOR_MeasCondT conditions;
    readMeasConditions(conditions);
    orientation.reloadSettings();
    // The measurement enters the orientation in the same steps as in accept, so the correction
    // shown takes it into account. storeCurrentRecords is not called here, unlike there.
    orientation.storeMeasurement(true, measurement, conditions);
    orientation.completeCurrentPoint();
    orientation.updateRunningOrientation();
    orientation.computeOrientation();
    // A correction just below a full turn is a small negative one; it is shown with its sign.
    correctionShown_ = isSet(orientation.orientationCorrection) ? nearAngle(orientation.orientationCorrection, 0.0)
                                                                : kNoValue;
    readPointHeight();
    computeDisplayValues();
}

void SorMeasureDlgC::recordWithChecks(CommandC** command)
{
    // Adds a compensator test and a fresh reading of the angles to what record does; no distance
    // is measured here. readAngles stands last, so the angles are read only for a point that
    // checkTarget lets through.
    if (checkCompensatorInRange(1) != 1) {
        replaceByNop(command, this);
        return;
    }
    if (checkPointId(UIStringC(pointShown_.pointId), false) != 1) {
        SorInvalidTargetPtMsgBoxC box;
        box.doModal();
        replaceByNop(command, this);
        return;
    }
    if (!checkTarget() || !readAngles()) {
        replaceByNop(command, this);
        return;
    }
    record(command);
}

void SorMeasureDlgC::record(CommandC** command)
{
    bool recorded = false;
    if (checkPointId(UIStringC(pointShown_.pointId), false) != 1) {
        SorInvalidTargetPtMsgBoxC box;
        box.doModal();
    } else {
        // The busy indicator ends with this block, before the failure box or computeAndContinue
        // comes up.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        if (checkTarget()) {
            orientation_->reloadSettings();
            recorded = accept();
            if (recorded) {
                teskBeepLong();
            }
        }
        // Whether accepted or not, the distance is used up: the next record must not carry it. The
        // display is computed after that and so shows no distance or height difference.
        clearDistance();
        computeDisplayValues();
        computeDisplayValues();
        writeCounter();
    }
    if (!recorded) {
        ErrMeasFailedDlgC box;
        box.doModal();
        replaceByNop(command, this);
        return;
    }
    computeAndContinue(command);
}

bool SorMeasureDlgC::accept()
{
    SOR_OrientationC& orientation = *orientation_;
    MeasurementC measurement;
    if (!checkTarget() || !readMeasurement(measurement, isDistanceValid())) {
        return false;
    }
    if (!isDistanceValid()) {
        // No distance since the last refresh: the record has angles only.
        measurement.setSlopeDistance(kNoValue);
        measurement.setHorizontalDistance(kNoValue);
        measurement.setHeightDifference(kNoValue);
    }
    SOR_MeasCondT conditions;
    readMeasConditions(conditions);
    orientation.reloadSettings();
    orientation.storeMeasurement(true, measurement, conditions);
    orientation.completeCurrentPoint();
    const bool accepted = orientation.updateRunningOrientation();
    if (readStatus(status::recordTarget, 0) != 0) {
        outputMeasurementRecord(pointShown_.pointId);
    } else {
        orientation.storeCurrentRecords();
    }
    SOR_TargetT* target = orientation.getCurrentTarget();
    SOR_FaceMeasT difference;
    if (target != nullptr) {
        // The faces are compared only after the records were written, so a mismatch has to take
        // back the records as well as both faces.
        faceDifferences(difference, target->measurements.faceI, target->measurements.faceII);
    }
    if (target == nullptr || !facesAgree(difference)) {
        // Faces that disagree are both discarded, with their records; the point stays current.
        orientation.clearFace(0, 0);
        orientation.clearFace(1, 0);
        orientation.removeCurrentRecords();
        return false;
    }
    return accepted;
}

void SorMeasureDlgC::computeAndContinue(CommandC** command)
{
    SOR_OrientationC& orientation = *orientation_;
    // The measurement has been accepted by now; these tests hold back only the computation, and
    // the point stays in the orientation.
    if (checkCompensatorInRange(1) != 1 || checkPointId(UIStringC(pointShown_.pointId), true) != 1) {
        replaceByNop(command, this);
        return;
    }
    const bool computed = orientation.computeOrientation();
    const int usable = orientation.countUsablePoints();
    if (usable >= 1) {
        orientation.faceFlag = orientation.countFaceIPoints() != 0 ? 1 : 0;
    }
    if (!computed || usable < 1) {
        SorNoDataMeasMsgBoxC box;
        box.doModal();
        replaceByNop(command, this);
        return;
    }
    // A single usable point goes on to set the instrument directly; from the second on the program
    // is sent to the results instead.
    if (usable > 1) {
        exitCode_ = kShowResults;
        replaceByPop(command, popCommand_, this);
        return;
    }
    // The results are stored first: if that fails, setInstrumentOrientation is not called and the
    // dialog stays open.
    if (orientation.storeResults() && orientation.setInstrumentOrientation()) {
        exitCode_ = kOrientationSet;
        replaceByPop(command, popCommand_, this);
        return;
    }
    replaceByNop(command, this);
}

void SorMeasureDlgC::setHzZero()
{
    ConfirmHz0DlgC question;
    if (question.doModal() != 1) {
        return;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // Dropped before the circle is set, because the angles latched with it belong to the old zero.
    resetDistance();
    // Face and orientation angle follow only when the instrument took the new Hz; otherwise both
    // stay and the alarm sounds. orientation_ is not changed here.
    if (teskSetSysValue(systemValue::horizontalAngle, 0.0, false) == 0) {
        teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
        teskSetSysValue(systemValue::orientationAngle, 0.0, false);
    } else {
        teskBeepAlarm();
    }
}

void SorMeasureDlgC::leave(CommandC** command)
{
    // The question comes only when usable points have been measured. Any answer but 1 keeps the
    // dialog open and leaves the exit code alone.
    if (orientation_ != nullptr && orientation_->countUsablePoints() > 0) {
        SorExitMsgBoxC box;
        if (box.doModal() != 1) {
            replaceByNop(command, this);
            return;
        }
    }
    exitCode_ = kBack;
    replaceByPop(command, popCommand_, this);
}
