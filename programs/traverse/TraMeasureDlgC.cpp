/*
 * Runs the measuring screen for one measurement of a traverse set: it fills the fields from the
 * program data, lets the user measure, and stores the result. Key events are turned into commands,
 * and the measuring and recording keys go through a face check and prepareRecording before
 * anything is stored. The first backsight of set 1 takes its own path, recordOrientation, while
 * other measurements go through the base class's recording. A successful recording leaves a
 * command that carries the dialog's id and an outcome value. afterTargetSwitch must run before the
 * first recording, because it decides which fields may be edited and therefore written back.
 */
#include "programs/traverse/TraMeasureDlgC.h"

#include <cmath>

#include "appsvc/CodingStateC.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/FncDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSMeasurementC.h"
#include "platform/Angles.h"
#include "programs/setup/InitDlgC.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraProgramDataC.h"
#include "programs/traverse/TraverseApplC.h"
#include "programs/traverse/TraverseJob.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

constexpr std::int16_t kFncDialogId = 4000;
// The orientation of a station is recorded as the program's set-up (sub id 103).
constexpr int kSetupSubId = 103;
constexpr int kBacksightPurpose = 1;
constexpr int kForesightPurpose = 2;
constexpr int kOrientedCode = 1;

bool isDistanceValid() { return readStatus(status::distanceValid, 0) == 1; }

double poolValue(unsigned short id) { return traverse::readSystemValue(id); }

} // namespace

// The softkeys share command_, and the target and target height fields share fieldCommand_, so a
// command's id alone does not tell its source. onSoftkey asks the key bar which key was pressed,
// and handleCommand compares the command's target with the two fields. Ids are offsets from the
// dialog's id: for 17380 the first softkey and command_ both get 17380 + 25 = 17405.
TraMeasureDlgC::TraMeasureDlgC(std::int16_t dialogId)
    : CommonBaseMeasDlgC(dialogId),
      command_(CommandC::User, static_cast<std::uint16_t>(dialogId + kAllKeyOffset)),
      fieldCommand_(CommandC::User, static_cast<std::uint16_t>(dialogId + kTargetOffset)),
      setFaceField_(key(kSetFaceOffset), &setFaceText_, nullptr),
      stationField_(key(kStationOffset), &stationId_, nullptr),
      targetField_(key(kTargetOffset), &pointId_, &fieldCommand_),
      targetHeightField_(key(kTargetHeightOffset), &targetHeight_, &fieldCommand_, HUGE_VAL),
      hzField_(key(kHzOffset), &hz_, nullptr, 0),
      vField_(key(kVOffset), &v_, nullptr, AngleBaseAdgC::kVerticalAngleId),
      horizontalField_(key(kHorizontalOffset), &horizontalDistance_, nullptr, HUGE_VAL),
      slopeField_(key(kSlopeOffset), &slopeDistance_, nullptr, HUGE_VAL),
      heightDifferenceField_(key(kHeightDifferenceOffset), &heightDifference_, nullptr, HUGE_VAL),
      eastField_(key(kEastOffset), &east_, nullptr, HUGE_VAL),
      northField_(key(kNorthOffset), &north_, nullptr, HUGE_VAL),
      heightField_(key(kHeightOffset), &height_, nullptr, HUGE_VAL)
{
    // The target and its height are left out of this list because afterTargetSwitch decides for
    // each measurement whether they can be edited.
    for (LeafEdAdgC* shown : {static_cast<LeafEdAdgC*>(&setFaceField_), static_cast<LeafEdAdgC*>(&stationField_),
                              static_cast<LeafEdAdgC*>(&hzField_), static_cast<LeafEdAdgC*>(&vField_),
                              static_cast<LeafEdAdgC*>(&horizontalField_), static_cast<LeafEdAdgC*>(&slopeField_),
                              static_cast<LeafEdAdgC*>(&heightDifferenceField_), static_cast<LeafEdAdgC*>(&eastField_),
                              static_cast<LeafEdAdgC*>(&northField_), static_cast<LeafEdAdgC*>(&heightField_)}) {
        shown->setReadOnly(true);
    }
    for (OffsetT offset : {kAllKeyOffset, kDistKeyOffset, kRecordKeyOffset, kEdmKeyOffset, kCloseKeyOffset}) {
        getSoftkeys().addKey(key(offset), &command_);
    }
}

TraMeasureDlgC::~TraMeasureDlgC()
{
    // Closing happens while this destructor's body runs, so virtual calls made by close() still
    // reach this class's overrides and its fields still exist.
    close();
    if (pointIdLocked_ != 0) {
        teskSetStatus(status::pointIdSeries, 0);
    }
}

bool TraMeasureDlgC::refresh()
{
    return CommonBaseMeasDlgC::refresh() && setFaceField_.isValid() && stationField_.isValid() &&
           targetField_.isValid() && targetHeightField_.isValid() && hzField_.isValid() && vField_.isValid() &&
           horizontalField_.isValid() && slopeField_.isValid() && heightDifferenceField_.isValid() &&
           eastField_.isValid() && northField_.isValid() && heightField_.isValid();
}

int TraMeasureDlgC::currentIndex() const
{
    const TraProgramDataC* data = getProgramData();
    const TraStationSetsC* sets = data != nullptr ? data->getStationSets() : nullptr;
    return sets != nullptr ? sets->getCurrentSet().getCurrentIndex() : 0;
}

bool TraMeasureDlgC::isFirstBacksight() const
{
    const TraProgramDataC* data = getProgramData();
    const TraStationSetsC* sets = data != nullptr ? data->getStationSets() : nullptr;
    return sets != nullptr && sets->getCurrentSetNumber() == 1 &&
           sets->getCurrentSet().getCurrentIndex() == TraTargetSetC::kBacksightFace1;
}

// Returns a pointer into the program data, which keeps ownership; callers must check for null.
// Changes made through it are changes to the working point itself.
TraPointC* TraMeasureDlgC::currentTarget()
{
    TraProgramDataC* data = getProgramData();
    if (data == nullptr) {
        return nullptr;
    }
    return &data->getWorkingPoint(isBacksight() ? TraProgramDataC::kBacksightPoint : TraProgramDataC::kForesightPoint);
}

void TraMeasureDlgC::onOpened()
{
    CommonBaseMeasDlgC::onOpened();
    // The target state is set up on the first entry only, and before the status below is written,
    // because afterTargetSwitch is what gives pointIdLocked_ its value. On a later opening the
    // remembered flag restores the status that onClosing has cleared.
    if (isFirstEnter()) {
        afterTargetSwitch();
        clearFirstEnter();
    }
    if (pointIdLocked_ != 0) {
        teskSetStatus(status::pointIdSeries, 1);
    }
    readMeasuredValues();
}

void TraMeasureDlgC::onClosing()
{
    // The status is shared with code outside this dialog, so it is cleared on leaving;
    // pointIdLocked_ itself stays, so that onOpened can set the status again.
    if (pointIdLocked_ != 0) {
        teskSetStatus(status::pointIdSeries, 0);
    }
    CommonBaseMeasDlgC::onClosing();
}

void TraMeasureDlgC::afterTargetSwitch()
{
    TraProgramDataC* data = getProgramData();
    TraStationSetsC* sets = data != nullptr ? data->getStationSets() : nullptr;
    const int index = currentIndex();
    const int setNumber = sets != nullptr ? sets->getCurrentSetNumber() : 1;
    // Indexes 0 and 2 are face I, others face II: index 3 in set 2 shows "2/II".
    setFaceText_.format(index == 0 || index == 2 ? "%d/I" : "%d/II", setNumber);
    stationId_ = traverse::readSystemText(systemText::stationPointId);
    TraPointC* target = currentTarget();
    bool idEditable = true;
    if (isBacksight()) {
        if (target != nullptr) {
            targetHeight_ = target->getInstrumentOrTargetHeight();
            pointId_ = target->getPointId();
        }
        // A backsight point is already determined by the traverse, so its id is never open to
        // entry here.
        idEditable = false;
        // The backsight height can be entered just once per station, at index 0 of set 1, and only
        // when the traverse already has a station. For the other backsight measurements the height
        // of the working point stands.
        const bool heightEditable = traverse::countTraverseStations() >= 1 && index == 0 && setNumber == 1;
        targetHeightField_.setReadOnly(!heightEditable);
        if (!heightEditable) {
            excludeFromFocus(&targetHeightField_);
        }
    } else {
        // An unset height or an empty id in the working point does not overwrite the field, so the
        // value already in the dialog remains as the proposal for the new foresight.
        if (target != nullptr && target->getInstrumentOrTargetHeight() != HUGE_VAL) {
            targetHeight_ = target->getInstrumentOrTargetHeight();
        }
        if (target != nullptr && !target->getPointId().isEmpty()) {
            pointId_ = target->getPointId();
        }
        // Once the station has its first foresight, later measurements must go to the same point
        // at the same height, so both fields are locked.
        if (sets != nullptr && sets->hasFirstForesight()) {
            idEditable = false;
            targetHeightField_.setReadOnly(true);
            excludeFromFocus(&targetHeightField_);
        }
    }
    targetField_.setReadOnly(!idEditable);
    if (!idEditable) {
        excludeFromFocus(&targetField_);
    }
    // The height just chosen is passed on at once, so that measurements use it even if the user
    // never touches the field.
    traverse::writeTargetHeight(targetHeight_);
    // Closing the traverse is offered only before the station's first foresight, on the ordinary
    // foresight screen, and with at least one station counted. The closing foresight screen 17500
    // and the backsight screen fail the id test.
    const bool closeOffered = getId() == kForesightId && sets != nullptr && sets->isFirstForesightMissing() &&
                              traverse::countTraverseStations() >= 1;
    getSoftkeys().setKeyState(key(kCloseKeyOffset), closeOffered ? 0 : 2);
    // Remembered besides being written, because onOpened, onClosing and the destructor act on the
    // shared status only when this dialog has locked the id.
    pointIdLocked_ = idEditable ? 0 : 1;
    teskSetStatus(status::pointIdSeries, pointIdLocked_);
}

bool TraMeasureDlgC::checkFace()
{
    short face = 0;
    // When the face of the last measurement cannot be read, the measurement is let through instead
    // of blocking the user.
    if (teskGetStatus(status::lastMeasurementFace, face) != 0) {
        return true;
    }
    const int index = currentIndex();
    const bool faceTwoWanted = index == 1 || index == 3;
    // A status of 1 stands for face II. With index 3 and status 1 both sides are true and the
    // check passes; with index 1 and status 0 they differ, so the box appears and the caller must
    // not measure.
    if ((face == 1) == faceTwoWanted) {
        return true;
    }
    ErrChangeFaceMsgC box(face);
    box.doModal();
    return false;
}

void TraMeasureDlgC::prepareRecording()
{
    TraPointC* target = currentTarget();
    // Only editable fields are written back. A read-only field shows what the working point
    // already holds, so the point keeps its own value.
    if (target != nullptr && !targetHeightField_.isReadOnly()) {
        target->setInstrumentOrTargetHeight(targetHeight_);
    }
    if (target != nullptr && !targetField_.isReadOnly() && !isBacksight()) {
        target->setPointId(pointId_);
    }
    // The pool is emptied before the purpose and the set number are put in, otherwise entries of
    // an earlier measurement would remain beside them, and cleaning later would remove these two.
    teskCleanTempPool();
    const TraProgramDataC* data = getProgramData();
    const TraStationSetsC* sets = data != nullptr ? data->getStationSets() : nullptr;
    const int setNumber = sets != nullptr ? sets->getCurrentSetNumber() : 1;
    teskSetTempPoolData(tempEntry::measurementPurpose, nullptr, isBacksight() ? kBacksightPurpose : kForesightPurpose,
                        static_cast<SPL_UNIT>(3), 0, false);
    teskSetTempPoolData(tempEntry::setNumber, nullptr, setNumber, static_cast<SPL_UNIT>(3), 0, false);
    // Checked in the first set only, and skipped when a valid station record exists, so repeated
    // recordings do not add another one.
    if (setNumber == 1 && !isCurrentStationValid()) {
        saveCurrentStation(traverse::kProgramId, kSetupSubId, false);
    }
}

// Computes the azimuth from the station to the backsight point, makes it the current horizontal
// angle, and stores the corrections, orientation, code and measurement records. Storage failures
// roll back or abandon the transaction, show a box and return false, so the caller must not move
// on to the next target.
bool TraMeasureDlgC::recordOrientation()
{
    if (isDistanceRequired() && !isDistanceValid()) {
        teskBeepAlarm();
        TraNoDistMsgC box;
        box.doModal();
        return false;
    }
    TraProgramDataC* data = getProgramData();
    if (data == nullptr) {
        return false;
    }
    const TraPointC& backsight = data->getWorkingPoint(TraProgramDataC::kBacksightPoint);
    FSMeasurementC record;
    // Taken once and reused to the end, so the record and the later distance marking agree on
    // whether a distance belongs to this measurement. The vertical angle and slope distance are
    // likewise read before the measuring system is touched below.
    const bool withDistance = isDistanceValid();
    if (withDistance) {
        record.setV(poolValue(systemValue::verticalAngle));
        record.setSlopeDistance(poolValue(systemValue::slopeDistance));
        record.setDistanceFlag(true);
    }
    // The orientation, its code and the measurement are kept together or not at all.
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    const double stationEast = poolValue(systemValue::stationEast);
    const double stationNorth = poolValue(systemValue::stationNorth);
    // East difference first and north second gives an angle clockwise from north. atan2 yields
    // negative values for western directions, so a full circle is added and fmod takes it off
    // again where it was not needed: 100 m due west gives -π/2, which becomes about 3π/2, while
    // π/4 stays about π/4.
    const double azimuth = std::fmod(
        std::atan2(backsight.getEast() - stationEast, backsight.getNorth() - stationNorth) + angles::kTruncatedTwoPi,
        angles::kTruncatedTwoPi);
    // Must be computed before the horizontal angle is overwritten with the azimuth; afterwards the
    // difference would be zero and the recorded correction would be lost. An azimuth of 2.0 with a
    // reading of 0.5 gives 1.5.
    double correction = azimuth - poolValue(systemValue::horizontalAngle);
    normalizeAngle(correction);
    teskMeasDist(3, true);
    teskSetSysValue(systemValue::horizontalAngle, azimuth, false);
    char id[FSItemC::kTextSize] = {};
    traverse::toRecordText(pointId_, id);
    teskSetSysAscii(systemText::targetPointId, id);
    setStationCoordinates(backsight.getEast(), backsight.getNorth(), backsight.getHeight());
    teskSetSysValue(systemValue::orientationAngle, azimuth, false);
    teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
    // The orientation records are written only if the corrections record is in place, since &&
    // stops at the first failure.
    bool stored = ensureCurrentCorrectionsRecord(traverse::kProgramId, 0) != 0 &&
                  writeOrientationRecords(traverse::kProgramId, 0, false, correction) != 0;
    if (stored) {
        double hz = HUGE_VAL;
        double display = HUGE_VAL;
        // The direction is read back from the system, now oriented, so the record holds the value
        // the instrument reports and not the computed azimuth. This exit has to roll back by
        // itself, as the records above are already in the transaction.
        if (getSysValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, hz, display) != 0) {
            transaction.rollback();
            TraNoDistMsgC box;
            box.doModal();
            return false;
        }
        // A failed stamp is only noted here; the setters below still run, and the test of stored
        // keeps the record from being written.
        stored = traverse::stampRecord(record);
        record.setApplicationSubId(0);
        record.setPointId(id);
        record.setHz(hz);
        record.setTargetHeight(backsight.getInstrumentOrTargetHeight());
        record.setMode(0);
        record.setCompensatorFlag(readStatus(status::compensatorOn, 0) != 0);
        record.setSecondCorrectionFlag(readStatus(status::secondCorrection, 0) != 0);
        record.setHzCorrectionFlag(readStatus(status::hzCorrection, 0) != 0);
        record.setThirdCorrectionFlag(readStatus(status::standingAxisCorrection, 0) != 0);
        // The flag is the inverse of the status: counterclockwise off means the angle counts to
        // the right.
        record.setHzRightFlag(readStatus(status::hzCounterClockwise, 0) == 0);
        record.setMeasureCode(kOrientedCode);
        short face = 0;
        // Records number the faces from 1: status 0 becomes 1, status 1 becomes 2, and 0 marks a
        // face that could not be read.
        record.setFace(teskGetStatus(status::lastMeasurementFace, face) == 0 ? static_cast<std::int16_t>(face + 1) : 0);
        record.setPrismType(readStatus(status::reflectorType, 0));
        record.setMeasureCount(1);
        if (stored) {
            // The setting decides whether the code block follows or precedes the measurement in
            // the job. In both orders the second write is skipped if the first fails, and the
            // rollback below then removes what was written.
            if (readStatus(status::codeAfterMeasurement, 0) != 0) {
                stored = record.store() &&
                         saveCodeBlock(traverse::kProgramId, 0, pointId_, CodingStateC::getInstance(), true) != 0;
            } else {
                stored = saveCodeBlock(traverse::kProgramId, 0, pointId_, CodingStateC::getInstance(), true) != 0 &&
                         record.store();
            }
        }
    }
    if (!stored) {
        transaction.rollback();
        FSFieldbookItemC::resetPreviousSearch();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    if (!transaction.commit()) {
        FSFieldbookItemC::resetPreviousSearch();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    if (withDistance && readStatus(status::measurementState, 0) == 0) {
        teskMeasDist(3, true);
    }
    markDistanceMeasured(withDistance);
    readMeasuredValues();
    teskBeepLong();
    return true;
}

void TraMeasureDlgC::record(CommandC** command)
{
    if (!checkFace()) {
        consume(command);
        return;
    }
    prepareRecording();
    bool recorded = false;
    if (isFirstBacksight()) {
        // The compensator is checked before orienting; a result of 0 leaves recorded false, so the
        // dialog stays on this measurement.
        if (checkCompensatorInRange(1) != 0) {
            recorded = recordOrientation();
        }
        consume(command);
    } else {
        recorded = recordValues(command);
    }
    // The outcome names this dialog as target and tells whoever handles it that the measurement is
    // stored. Without a recording an empty command is filled with a no-operation, so the key still
    // counts as handled.
    if (recorded) {
        auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), kRecorded);
        outcome->setTarget(this);
        replaceCommand(command, outcome);
    } else if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}

void TraMeasureDlgC::measureAllAndRecord(CommandC** command)
{
    if (!checkFace()) {
        consume(command);
        return;
    }
    prepareRecording();
    bool recorded = false;
    if (isFirstBacksight()) {
        // The global function is meant here, not the member of the same name that takes a command.
        // Fields are refreshed and afterDistance runs whatever the result, but only a successful
        // measurement is recorded.
        const bool measured = ::measureDistance(0) == 1;
        readMeasuredValues();
        consume(command);
        afterDistance();
        recorded = measured && recordOrientation();
    } else {
        recorded = measureAndRecord(command);
    }
    // Reports a different value from record(), so the receiver can tell a combined measurement
    // from a plain recording.
    if (recorded) {
        auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), kRecordedWithAll);
        outcome->setTarget(this);
        replaceCommand(command, outcome);
    }
}

void TraMeasureDlgC::pushFncMenu(CommandC** command)
{
    auto* push = new DlgCmdC(kFncDialogId);
    push->setRequest(new FncDlgC(traverse::kProgramId, traverse::kProgramId), DlgCmdC::Push);
    push->setTarget(this);
    replaceCommand(command, push);
}

void TraMeasureDlgC::onKey(std::uint32_t uiKey, CommandC** command)
{
    switch (uiKey) {
    case ui_keys::kUser1:
    case ui_keys::kUser2:
        // This function is handled here so that the switch runs with the traverse's program id;
        // other user key functions take the common route.
        if (getUserKeyFunction(uiKey) == kFncEdmTarget) {
            switchEdmTarget(traverse::kProgramId, true, true);
            consume(command);
            return;
        }
        runUserKey(uiKey, command);
        return;
    case ui_keys::kDistance:
        // The face is checked before measuring, so no distance is taken in the wrong face.
        // measureAllAndRecord makes the same check itself.
        if (checkFace()) {
            measureDistance(command);
        } else {
            consume(command);
        }
        return;
    case ui_keys::kAll: measureAllAndRecord(command); return;
    case ui_keys::kFnc: pushFncMenu(command); return;
    default: return;
    }
}

void TraMeasureDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        // A measurement event only refreshes the shown values; it never reaches the key handling
        // below.
        if (event != nullptr && event->getType() == EventC::Measurement) {
            *command = nullptr;
            refreshValues(command);
            return;
        }
        CommonBaseMeasDlgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The next handler sees the key first, so an entry field can use it. onKey acts only if
    // neither that handler nor the coding keys produced a command; otherwise one key press could
    // trigger two actions.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleCodingKeys(event, command);
    if (*command == nullptr) {
        onKey(key->getKeyCode(), command);
    }
    if (*command != nullptr) {
        // A command that already has a target keeps it, because handleCommand uses the target to
        // recognise the softkeys and the entry fields.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void TraMeasureDlgC::onSoftkey(CommandC** command)
{
    const std::int16_t pressed = getSoftkeys().getPressedKey();
    if (pressed == key(kAllKeyOffset)) {
        measureAllAndRecord(command);
    } else if (pressed == key(kDistKeyOffset)) {
        // Goes through onKey so that the softkey gets the same face check as the hard key.
        onKey(ui_keys::kDistance, command);
    } else if (pressed == key(kRecordKeyOffset)) {
        record(command);
    } else if (pressed == key(kEdmKeyOffset)) {
        openEdmSettings(command);
    } else if (pressed == key(kCloseKeyOffset)) {
        // The request is stored in the program data before the outcome is issued, so it is already
        // set when the outcome is handled.
        if (TraProgramDataC* data = getProgramData()) {
            data->setClosingRequested(true);
        }
        auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), kClose);
        outcome->setTarget(this);
        replaceCommand(command, outcome);
    } else {
        consume(command);
    }
}

void TraMeasureDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued != nullptr && issued->getType() == CommandC::User) {
        // Both id and target have to match, which keeps outcome commands of this dialog, whose
        // target is the dialog itself, from being taken for softkeys.
        if (issued->getId() == command_.getId() && issued->getTarget() == &getSoftkeys()) {
            onSoftkey(command);
            return;
        }
        if (issued->getTarget() == &targetField_) {
            traverse::confirmPointId(pointId_, true, 1);
            consume(command);
            return;
        }
        if (issued->getTarget() == &targetHeightField_) {
            // A changed height takes effect as soon as it is entered; the working point receives
            // it later, in prepareRecording.
            traverse::writeTargetHeight(targetHeight_);
            consume(command);
            return;
        }
    }
    CommonBaseMeasDlgC::handleCommand(command);
}
