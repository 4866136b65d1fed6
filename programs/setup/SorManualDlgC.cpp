/*
 * Lets the bearing shown turn with the telescope until it is set as the new Hz. difference_ is the
 * Hz reading minus the bearing: setDirection fixes it for a typed or zero bearing, and follow
 * works the bearing back out after each measurement event. orientation_->recordsPending ties
 * setDirection to set: it is raised when a bearing is given, and set writes the target point and
 * the measurement only while it is raised. The result record follows after the instrument has been
 * set, outside their transaction.
 */
#include "programs/setup/SorManualDlgC.h"

#include <cmath>

#include "appsvc/MeasureService.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/setup/SOR_OrientationC.h"
#include "programs/setup/SetupTexts.h"
#include "programs/setup/SorMessageBoxes.h"
#include "programs/setup/StationAdjustmentTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;
using station_adjustment::kPi;
using station_adjustment::kTwoPi;

bool isRecordingIntoJob() { return readStatus(status::recordTarget, 0) == 0; }

// The keys that do something elsewhere (the EDM target, DIST, ALL, FNC) only beep here.
bool isRefusedKey(std::uint32_t key) { return key >= ui_keys::kUser1 && key <= ui_keys::kFnc; }

} // namespace

SorManualDlgC::SorManualDlgC(SOR_OrientationC* orientation)
    : MeasureDlgC(kDialogId, kCodingBaseId),
      orientation_(orientation),
      bearing_(kNoValue),
      difference_(kNoValue),
      popCommand_(kDialogId),
      bearingField_(kBearing, &bearing_, &getUserCommand(), systemValue::horizontalAngle),
      differenceField_(kDifference, &difference_, nullptr, 0),
      softkeys_(kSoftkeys)
{
    makePopCommand(popCommand_);
    for (const std::int16_t key : {kHzZeroKey, kBackKey, kSetKey}) {
        softkeys_.addKey(key, &popCommand_);
    }
    differenceField_.setReadOnly(true);
    char text[kSetupTextSize] = {};
    pointId_ = UIStringC(readSetupSystemText(systemText::targetPointId, text));
    code_ = UIStringC(readSetupSystemText(systemText::targetCode, text));
    refreshReadings();
    bearing_ = getHz();
    difference_ = 0.0;
    // The bearing equals the last reading here, so the difference comes out near 0. setDirection
    // also raises recordsPending, which is why the reset below has to come after it; set then
    // writes the result record alone unless a bearing is given first.
    setDirection(bearing_);
    // Opening alone records nothing.
    if (orientation_ != nullptr) {
        orientation_->recordsPending = 0;
    }
}

SorManualDlgC::~SorManualDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool SorManualDlgC::refresh() { return MeasureDlgC::refresh() && softkeys_.isValid() && getKind() == kDialogKind; }

void SorManualDlgC::onOpened()
{
    MeasureDlgC::onOpened();
    follow();
}

void SorManualDlgC::follow()
{
    if (getHz() != kNoValue && difference_ != kNoValue) {
        // With a reading of 1.0 and a typed bearing of 3.0 the difference is -2.0; with the
        // telescope turned to 1.5 the bearing shown is 3.5. The added turn lifts a negative
        // result: a reading of 0.5 and a difference of 1.0 give about 5.78.
        bearing_ = std::fmod(getHz() - difference_ + kTwoPi, kTwoPi);
    }
}

void SorManualDlgC::setDirection(double v)
{
    // The angle is measured first, so that the difference belongs to where the telescope points
    // now. v comes by value, since follow writes bearing_, which callers pass in.
    teskMeasAngle();
    readAngles();
    if (getHz() != kNoValue && v != kNoValue) {
        difference_ = getHz() - v;
        follow();
    }
    if (orientation_ != nullptr) {
        orientation_->recordsPending = 1;
        orientation_->setOrientationSet(false);
    }
}

void SorManualDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Measurement) {
        MeasureDlgC::handleEvent(event, command);
        follow();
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
    // isRefusedKey compares a range of key codes and so depends on their order in ui_keys. The
    // no-op marks the key as dealt with.
    if (*command == nullptr && isRefusedKey(key->getKeyCode())) {
        teskBeepAlarm();
        *command = new NopCmdC(0);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void SorManualDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    CommandC& incoming = **command;
    if (incoming.getType() == CommandC::Dlg && incoming.getId() == kDialogId && incoming.getTarget() == &softkeys_) {
        onSoftkey(command);
        return;
    }
    if (incoming.getType() == CommandC::User && incoming.getId() == kDialogId &&
        incoming.getTarget() == &bearingField_) {
        // The field has already written the typed value into bearing_. With the compensator out of
        // range the difference stays as it was, and the next measurement event works the bearing
        // out from that old difference again.
        if (checkCompensatorInRange(1) == 1) {
            setDirection(bearing_);
        }
        replaceByNop(command, this);
        return;
    }
    MeasureDlgC::handleCommand(command);
}

void SorManualDlgC::onSoftkey(CommandC** command)
{
    switch (softkeys_.getPressedKey()) {
    case kHzZeroKey:
        setHzZero();
        replaceByNop(command, this);
        return;
    case kBackKey:
        exitCode_ = kBack;
        replaceByPop(command, popCommand_, this);
        return;
    case kSetKey:
        if (set()) {
            exitCode_ = kOrientationSet;
            replaceByPop(command, popCommand_, this);
        } else {
            replaceByNop(command, this);
        }
        return;
    default: replaceByNop(command, this); return;
    }
}

void SorManualDlgC::setHzZero()
{
    if (checkCompensatorInRange(1) != 1 || orientation_ == nullptr) {
        return;
    }
    ConfirmHz0DlgC question;
    if (question.doModal() != 1) {
        return;
    }
    // Zeroing goes through the same set as the set key, but the dialog stays open, as onSoftkey
    // answers with a no-op.
    setDirection(0.0);
    orientation_->recordsPending = 1;
    orientation_->setOrientationSet(false);
    orientation_->faceFlag = getV() <= kPi ? 1 : 0;
    set();
}

bool SorManualDlgC::storeBacksightRecords(const char* id, const char* code)
{
    // Needs orientation_ and its jobName, both seen to by set before the call.
    StorageTransactionC transaction;
    bool stored = SOR_OrientationC::storeTargetPointRecord(id, code, kNoValue, kNoValue, kNoValue,
                                                           orientation_->jobName, orientation_->applicationId);
    if (stored && isRecordingIntoJob()) {
        FSMeasurementC record;
        record.setPointId(id);
        writeAngles(&record);
        writeSettings(&record);
        // Written after writeAngles so that the record ends up with the bearing as its Hz.
        record.setHz(bearing_);
        stampOrientationRecord(record, orientation_->jobName, orientation_->applicationId);
        stored = record.store();
    }
    // The target point goes again with a measurement that could not be stored.
    stored = stored && transaction.commit();
    if (!stored) {
        transaction.rollback();
        FSFieldbookItemC::resetPreviousSearch();
    }
    return stored;
}

bool SorManualDlgC::set()
{
    if (orientation_ == nullptr || checkCompensatorInRange(1) != 1) {
        return false;
    }
    SOR_OrientationC& orientation = *orientation_;
    // A fresh reading followed by follow makes bearing_ belong to the telescope's present
    // direction before it is written anywhere. A V up to half a turn, such as 1.57, gives the face
    // flag 1; 4.71 gives 0.
    teskMeasAngle();
    readAngles();
    orientation.faceFlag = getV() <= kPi ? 1 : 0;
    follow();
    readSetupSystemText(systemText::currentJob, orientation.jobName);
    char id[kSetupTextSize] = {};
    char code[kSetupTextSize] = {};
    copySetupText(id, pointId_);
    copySetupText(code, code_);
    // The flag is lowered before storing and raised again on failure, so pressing set once more
    // tries the backsight records again.
    if (orientation.recordsPending != 0) {
        SOR_OrientationC::setHzFaceStatus(orientation.faceFlag);
        SOR_OrientationC::writeBacksightToInstrument(id, code, kNoValue, kNoValue, kNoValue);
        orientation.recordsPending = 0;
        orientation.setOrientationSet(false);
        if (!storeBacksightRecords(id, code)) {
            // Nothing of the backsight stays in the job; the instrument keeps its orientation.
            orientation.recordsPending = 1;
            ErrNoInsertInFldDlgC box;
            box.doModal();
            return false;
        }
    } else {
        teskMeasAngle();
        readAngles();
    }
    SOR_OrientationC::setManualOrientation(id, bearing_, orientation.faceFlag);
    const bool stored = SOR_OrientationC::storeOrientationResultRecord(
        id, bearing_, 1, orientation.faceFlag, 1, std::fabs(difference_), kNoValue, orientation.jobName,
        orientation.applicationId);
    // recordsPending is already 0 here, so another press of set stores the result without a second
    // target point.
    if (!stored) {
        // The instrument is oriented; the surveyor is told that its record is missing.
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    orientation.setOrientationSet(true);
    return true;
}
