/*
 * Implements the dialogs that measure the reference point and settle the base for the remote
 * height. RehRefPtDlg1C records a reference with the reflector on the base and goes straight on to
 * RehRemPtDlgC. RehRefPtDlg2C records one without a reflector and hands over to RehBasePtDlgC,
 * where the base is aimed at with angles. The dialogs are replaced and not stacked, so shared
 * values travel through RehApplC: they are read on opening and handed back on closing or when the
 * base is taken. HUGE_VAL marks a missing value throughout.
 */
#include "programs/measure/RehRefPtDialogs.h"

#include <initializer_list>

#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSMeasurementIteratorC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/RehApplC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
// In these two EDM modes each measurement event also refreshes the distances; in other modes they
// stay as last read.
constexpr short kTrackingMode = 5;
constexpr short kReflectorlessTrackingMode = 9;

bool distanceValid() { return readStatus(status::distanceValid, 0) == 1; }
bool tracking()
{
    const short mode = readStatus(status::edmMode, 0);
    return mode == kTrackingMode || mode == kReflectorlessTrackingMode;
}
// Reads a value that depends on the distance, in relation to the last distance measured. Without a
// valid distance the result is HUGE_VAL, so an outdated reading does not reach the fields or the
// values handed to the program.
double latched(unsigned short id) { return distanceValid() ? readMeasured(id, kRelationLastDistance) : HUGE_VAL; }
// Both operands are checked because arithmetic on HUGE_VAL does not keep the mark reliably:
// infinity less infinity is not a number, and would no longer compare equal to HUGE_VAL.
double difference(double a, double b) { return hasValue(a) && hasValue(b) ? a - b : HUGE_VAL; }

bool allValid(std::initializer_list<LeafAdgC*> fields, bool valid)
{
    for (LeafAdgC* field : fields) {
        // The field is asked first, so all of them are checked even when the result is already
        // false.
        valid = field->isValid() && valid;
    }
    return valid;
}

// The reference measured (ALL) or from the distance held, recorded under the
// id; the id's successor kept for the remote point. False when nothing went.
bool recordReferencePoint(bool measureFirst, bool takeBase, RehApplC& application, const UIStringC& id,
                          UIStringC& nextPointId)
{
    // Measuring first needs a result of 1 from measureDistance. The other way needs a distance
    // already held, and a box tells the user when there is none. Both failures return before the
    // next id or the base is touched.
    if (measureFirst) {
        if (measureDistance(0) != 1) {
            return false;
        }
    } else if (!distanceValid()) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return false;
    }
    // Recording works on a copy, so the caller's id goes on naming the reference;
    // RehBasePtDlgC::takeBase later finds the measurement by it.
    nextPointId = id;
    // With the reflector standing on the base, the measured point is the base, so its coordinates
    // are taken from this same measurement.
    if (takeBase) {
        application.readBaseCoordinates();
    }
    const bool recorded = recordMeasurement(RehApplC::kProgramId, 0, false, nextPointId, nullptr, true, true);
    // This checks the id meant for the remote point, not the one just recorded, and its outcome
    // does not change the result returned.
    checkDoublePointId(nextPointId, 0, true, false);
    return recorded;
}
} // namespace

RehRefPtDlg1C::RehRefPtDlg1C(RehApplC* application, int page)
    : RehDialogBaseC(kDialogId, application, kSoftkeys, false),
      page_(page),
      referenceIdField_(kReferenceId, &referenceId_, &prototype_),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, HUGE_VAL),
      horizontalField_(kHorizontal, &horizontal_, nullptr, HUGE_VAL),
      slopeField_(kSlope, &slope_, nullptr, HUGE_VAL),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle)
{
    referenceIdField_.addOptions(1);
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&horizontalField_, &slopeField_, &hzField_, &vField_}) {
        shown->setReadOnly(true);
    }
    // The loop adds every number from the first key to the last, so these ids must stay
    // consecutive and in this order in the enum.
    for (std::int16_t key = kWithoutReflectorKey; key <= kPage2Key; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool RehRefPtDlg1C::isValid()
{
    return allValid({&referenceIdField_, &reflectorHeightField_, &horizontalField_, &slopeField_, &hzField_, &vField_,
                     &softkeys_},
                    UserDialogAdgC::isValid());
}

void RehRefPtDlg1C::readDistances()
{
    horizontal_ = latched(systemValue::horizontalDistance);
    slope_ = latched(systemValue::slopeDistance);
}

void RehRefPtDlg1C::readOnOpening()
{
    referenceId_ = application_->getReferencePointId();
    reflectorHeight_ = readMeasured(systemValue::targetHeight);
    readDistances();
    v_ = readMeasured(systemValue::verticalAngle);
    hz_ = readMeasured(systemValue::horizontalAngle);
    // The page is chosen after the fields have their values; page 0 needs no call.
    if (page_ != 0) {
        showPage(static_cast<std::int16_t>(page_));
    }
}

// Hands the values on to the dialog that follows. RehApplC::onKey also calls this around the EDM
// target switch and then reopens the same dialog, so closing does not mean that the dialog is
// about to be deleted. The reference height is that of the ground point: a height difference of
// 0.200 with a reflector height of 1.500 gives -1.300, below the telescope. If either value is
// missing, HUGE_VAL is handed on.
void RehRefPtDlg1C::onClosing()
{
    application_->setReferencePointId(referenceId_);
    application_->setNextPointId(nextPointId_);
    // The height of the reflector's foot, the base, above the telescope.
    application_->setReferenceHeight(difference(latched(systemValue::heightDifference), reflectorHeight_));
    RehDialogBaseC::onClosing();
}

void RehRefPtDlg1C::onMeasurementEvent()
{
    v_ = readMeasured(systemValue::verticalAngle);
    hz_ = readMeasured(systemValue::horizontalAngle);
    if (tracking()) {
        readDistances();
    }
}

// The distances are read again even after a failure, since a measurement may have been made before
// the recording was refused.
bool RehRefPtDlg1C::recordReference(bool measureFirst)
{
    const bool recorded = recordReferencePoint(measureFirst, true, *application_, referenceId_, nextPointId_);
    readDistances();
    return recorded;
}

bool RehRefPtDlg1C::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc: askToLeave(command); return true;
    case measure_keys::kDistance:
        measureDistance(0);
        readDistances();
        consumeCommand(command);
        return true;
    // Measures, records and moves on in one step. If any part fails, the dialog stays open for
    // another try.
    case measure_keys::kAll:
        if (recordReference(true)) {
            replaceBy(new RehRemPtDlgC(application_, RehRemPtDlgC::kReflectorOnBase), command);
        } else {
            consumeCommand(command);
        }
        return true;
    default: return false;
    }
}

void RehRefPtDlg1C::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &referenceIdField_) {
        checkDoublePointId(referenceId_, 0, true, false);
    } else if (field == &reflectorHeightField_) {
        // The entered height has to reach the system value before the readings are fetched again,
        // so that they are read with the new height in force.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        readDistances();
        v_ = readMeasured(systemValue::verticalAngle);
        hz_ = readMeasured(systemValue::horizontalAngle);
    }
    consumeCommand(command);
}

void RehRefPtDlg1C::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kWithoutReflectorKey:
    case kWithoutReflector2Key: replaceBy(new RehRefPtDlg2C(application_), command); return;
    case kEdmKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    case kMeasureKey:
        consumeCommand(command);
        measureDistance(0);
        readDistances();
        // The page keys lead to pages 1, 0 and 2; page 3 comes up after measuring.
        showPage(3);
        return;
    case kRecordKey:
    case kRecord2Key:
        // Uses the distance already held and does not measure. The dialog is left only once the
        // reference is recorded, because the remote point builds on it.
        if (recordReference(false)) {
            replaceBy(new RehRemPtDlgC(application_, RehRemPtDlgC::kReflectorOnBase), command);
        } else {
            consumeCommand(command);
        }
        return;
    case kPage1Key:
    case kPage0Key:
    case kPage2Key:
        consumeCommand(command);
        showPage(key == kPage1Key ? 1 : key == kPage0Key ? 0 : 2);
        return;
    default: consumeCommand(command); return;
    }
}

RehRefPtDlg2C::RehRefPtDlg2C(RehApplC* application)
    : RehDialogBaseC(kDialogId, application, kSoftkeys, true),
      referenceIdField_(kReferenceId, &referenceId_, &prototype_),
      horizontalField_(kHorizontal, &horizontal_, nullptr, HUGE_VAL),
      slopeField_(kSlope, &slope_, nullptr, HUGE_VAL),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      eastField_(kEast, &east_, nullptr, HUGE_VAL),
      northField_(kNorth, &north_, nullptr, HUGE_VAL),
      heightField_(kHeight, &height_, nullptr, HUGE_VAL)
{
    referenceIdField_.addOptions(1);
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&horizontalField_, &slopeField_, &hzField_, &vField_,
                                                            &eastField_, &northField_, &heightField_}) {
        shown->setReadOnly(true);
    }
    // As in RehRefPtDlg1C, the ids between the first and last key must be consecutive.
    for (std::int16_t key = kWithReflectorKey; key <= kRecord2Key; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool RehRefPtDlg2C::isValid()
{
    return allValid({&referenceIdField_, &horizontalField_, &slopeField_, &hzField_, &vField_, &eastField_,
                     &northField_, &heightField_, &softkeys_},
                    UserDialogAdgC::isValid());
}

void RehRefPtDlg2C::onReflectorHeightSaved() { resetDistance(); }

// Distances and coordinates go through latched() and become HUGE_VAL together when the distance is
// lost; the angles are read regardless.
void RehRefPtDlg2C::readAll()
{
    horizontal_ = latched(systemValue::horizontalDistance);
    slope_ = latched(systemValue::slopeDistance);
    v_ = readMeasured(systemValue::verticalAngle);
    hz_ = readMeasured(systemValue::horizontalAngle);
    east_ = latched(systemValue::pointEast);
    north_ = latched(systemValue::pointNorth);
    height_ = latched(systemValue::pointHeight);
}

void RehRefPtDlg2C::readOnOpening()
{
    referenceId_ = application_->getReferencePointId();
    readAll();
}

void RehRefPtDlg2C::onClosing()
{
    application_->setReferencePointId(referenceId_);
    application_->setNextPointId(nextPointId_);
    // No reflector height is taken off here, unlike in RehRefPtDlg1C: the point aimed at is itself
    // the reference.
    application_->setReferenceHeight(latched(systemValue::heightDifference));
    RehDialogBaseC::onClosing();
}

void RehRefPtDlg2C::onMeasurementEvent()
{
    v_ = readMeasured(systemValue::verticalAngle);
    hz_ = readMeasured(systemValue::horizontalAngle);
    // The coordinates are refreshed on every event while a distance is valid, the distances only
    // while tracking. Without this test latched() would replace the coordinates shown by HUGE_VAL
    // as soon as the distance is gone.
    if (distanceValid()) {
        east_ = latched(systemValue::pointEast);
        north_ = latched(systemValue::pointNorth);
        height_ = latched(systemValue::pointHeight);
    }
    if (tracking()) {
        horizontal_ = latched(systemValue::horizontalDistance);
        slope_ = latched(systemValue::slopeDistance);
    }
}

bool RehRefPtDlg2C::recordReference(bool measureFirst)
{
    // The base is not taken here, because the measured point is the reference and not the ground
    // point; RehBasePtDlgC::takeBase sets it later.
    const bool recorded = recordReferencePoint(measureFirst, false, *application_, referenceId_, nextPointId_);
    readAll();
    return recorded;
}

bool RehRefPtDlg2C::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc: askToLeave(command); return true;
    case measure_keys::kDistance:
        measureDistance(0);
        readAll();
        consumeCommand(command);
        return true;
    case measure_keys::kAll:
        // Recorded, the dialog stays: the base is taken by its soft keys.
        recordReference(true);
        consumeCommand(command);
        return true;
    default: return false;
    }
}

void RehRefPtDlg2C::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &referenceIdField_) {
        checkDoublePointId(referenceId_, 0, true, true);
    }
    consumeCommand(command);
}

void RehRefPtDlg2C::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kWithReflectorKey: replaceBy(new RehRefPtDlg1C(application_, 0), command); return;
    case kEdmKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    case kMeasureKey:
        consumeCommand(command);
        measureDistance(0);
        readAll();
        showPage(1);
        return;
    case kRecordKey:
    case kRecord2Key:
        if (recordReference(false)) {
            // The next dialog relies on what onClosing hands over, the reference's id and its
            // height above the telescope.
            replaceBy(new RehBasePtDlgC(application_), command);
        } else {
            consumeCommand(command);
        }
        return;
    default: consumeCommand(command); return;
    }
}

RehBasePtDlgC::RehBasePtDlgC(RehApplC* application)
    : RehDialogBaseC(kDialogId, application, kSoftkeys, true),
      referenceIdField_(kReferenceId, &referenceId_, nullptr),
      horizontalField_(kHorizontal, &horizontal_, nullptr, HUGE_VAL),
      differenceField_(kDifference, &difference_, nullptr, HUGE_VAL),
      slopeField_(kSlope, &slope_, nullptr, HUGE_VAL),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      eastField_(kEast, &east_, nullptr, HUGE_VAL),
      northField_(kNorth, &north_, nullptr, HUGE_VAL),
      heightField_(kHeight, &height_, nullptr, HUGE_VAL)
{
    // The point id is read-only too: takeBase looks up the recorded reference by it, so it must
    // not change here.
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&referenceIdField_, &horizontalField_, &differenceField_,
                                                            &slopeField_, &hzField_, &vField_, &eastField_,
                                                            &northField_, &heightField_}) {
        shown->setReadOnly(true);
    }
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kTakeBaseKey, &prototype_);
    // The reference's distance stays while the base is aimed at with angles.
    teskMeasDist(0, true);
}

bool RehBasePtDlgC::isValid()
{
    return allValid({&referenceIdField_, &horizontalField_, &differenceField_, &slopeField_, &hzField_, &vField_,
                     &eastField_, &northField_, &heightField_, &softkeys_},
                    UserDialogAdgC::isValid());
}

void RehBasePtDlgC::readOnOpening()
{
    referenceId_ = application_->getReferencePointId();
    referenceHeight_ = application_->getReferenceHeight();
    // Cleared before computeBase, which returns early without a distance and would otherwise leave
    // the value of an earlier opening in place.
    baseHeightDifference_ = HUGE_VAL;
    // This is the reference's horizontal distance; computeBase does not refresh it.
    horizontal_ = latched(systemValue::horizontalDistance);
    computeBase();
}

// Works out the point now aimed at from the current angles and the distance held from the
// reference. Without a valid distance only the angles are shown and the computed fields lose their
// values.
void RehBasePtDlgC::computeBase()
{
    v_ = readMeasured(systemValue::verticalAngle);
    hz_ = readMeasured(systemValue::horizontalAngle);
    if (!distanceValid()) {
        slope_ = east_ = north_ = height_ = difference_ = HUGE_VAL;
        return;
    }
    slope_ = readMeasured(systemValue::slopeDistance);
    east_ = readMeasured(systemValue::pointEast);
    north_ = readMeasured(systemValue::pointNorth);
    height_ = readMeasured(systemValue::pointHeight);
    baseHeightDifference_ = readMeasured(systemValue::heightDifference);
    // The height of the reference above the base. With the reference 0.500 above the telescope and
    // the base at -1.500, the difference is 2.000.
    difference_ = hasValue(referenceHeight_) && hasValue(baseHeightDifference_)
                      ? referenceHeight_ - baseHeightDifference_
                      : HUGE_VAL;
}

void RehBasePtDlgC::takeBase()
{
    // The program gets the base before anything that can fail. The early returns below only skip
    // the change to the stored measurement, and the remote point can still be computed from this
    // base.
    application_->setBaseHeightDifference(baseHeightDifference_);
    application_->setBase(east_, north_, height_);
    BusyStateAdgC busy(21);
    busy.start();
    char job[64] = {};
    // Zero means the job name was read; without it the measurement cannot be looked up.
    if (teskGetSysAscii(systemText::currentJob, job) != 0) {
        return;
    }
    // Ends the text in any case, even if the name fills the whole buffer.
    job[sizeof job - 1] = '\0';
    char id[kPointIdBufferSize] = {};
    if (!referenceId_.toAscii(id, sizeof id)) {
        return;
    }
    // The reference's newest measurement: its target height becomes the aim's height above the base.
    FSMeasurementIteratorC cursor;
    if (!cursor.firstInJobWithPointIdFrom(job, id, true)) {
        return;
    }
    FSMeasurementC measurement;
    // The stored measurement is loaded whole and written back with only its target height changed,
    // so its other values are kept.
    if (measurement.load(cursor.getKey())) {
        measurement.setTargetHeight(difference_);
        measurement.replace();
    }
}

// Esc does the same as the back key: it returns to RehRefPtDlg2C without running takeBase, so no
// new base is set. Other keys are reported as not handled.
bool RehBasePtDlgC::onKey(std::uint32_t key, CommandC** command)
{
    if (key != measure_keys::kEsc) {
        return false;
    }
    replaceBy(new RehRefPtDlg2C(application_), command);
    return true;
}

void RehBasePtDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kBackKey: replaceBy(new RehRefPtDlg2C(application_), command); return;
    case kTakeBaseKey:
        // Must come before the next dialog is built, so that the program already holds the new
        // base when RehRemPtDlgC receives it.
        takeBase();
        replaceBy(new RehRemPtDlgC(application_, RehRemPtDlgC::kBaseByAngles), command);
        return;
    default: consumeCommand(command); return;
    }
}
