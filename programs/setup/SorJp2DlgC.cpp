/*
 * Gives a backsight without coordinates the Hz direction the surveyor names. The way with a
 * distance (prepare) and the way with angles (setWithAngles) meet in recordAndSet, which writes
 * the records in one transaction and changes the instrument's Hz only after the commit.
 * leaveOnSuccess turns the outcome into a pop with exit code 1 or a no-op that keeps the dialog
 * open. hzDirection_ is held in the counting sense the surveyor works in, so the constructor and
 * recordAndSet convert it when that is counter-clockwise. kNoValue marks a value still missing,
 * which isComplete refuses.
 */
#include "programs/setup/SorJp2DlgC.h"

#include <cmath>

#include "appsvc/CurrentJob.h"
#include "appsvc/Geometry.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/SOR_OrientationC.h"
#include "programs/setup/SetupTexts.h"
#include "programs/setup/SorMessageBoxes.h"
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
using station_adjustment::kTwoPi;

constexpr std::int16_t kBusyIndicatorId = 21;
// Distances of this dialog are measured for set orientation.
constexpr int kMeasuringProgram = program_id::kSetOrientation;
constexpr std::uint32_t kPointIdOption = 1;

bool isSet(double value) { return value != kNoValue; }

bool counterClockwise() { return readStatus(status::hzCounterClockwise, 0) == 1; }

double readValue(unsigned short id, VALUE_RELATION relation)
{
    double display = 0.0;
    double value = kNoValue;
    return teskGetSysValue(id, relation, display, value) == 0 ? value : kNoValue;
}

// The Hz latched with the distance on the circle that the direction given is about to set: the direction
// plus the turn of the telescope since the distance. The direction itself when either reading is missing.
double latchedDirection(double direction)
{
    const double latched = readValue(systemValue::horizontalAngle, kRelationLastDistance);
    const double current = readValue(systemValue::horizontalAngle, kRelationCurrent);
    if (!isSet(latched) || !isSet(current)) {
        return direction;
    }
    // With a direction of 0.5, a latched Hz of 1.2 and a current one of 1.0 the result is 0.7. The
    // old zero of the circle cancels in the difference, which holds only while both readings are
    // on the same circle: call this before the new Hz is set.
    double hz = direction + latched - current;
    normalizeAngle(hz);
    return hz;
}
} // namespace

SorJp2DlgC::SorJp2DlgC(SOR_OrientationC* orientation)
    : LiteCodingDlgC(kDialogId, kDialogId),
      orientation_(orientation),
      targetHeight_(kNoValue),
      hzDirection_(kNoValue),
      popCommand_(kDialogId),
      pointIdField_(kPointId, &pointId_, nullptr),
      targetHeightField_(kTargetHeight, &targetHeight_, nullptr, kNoValue),
      hzDirectionField_(kHzDirection, &hzDirection_, nullptr, 0)
{
    makePopCommand(popCommand_);
    for (const std::int16_t key : {kMeasureKey, kAnglesKey, kEdmKey, kHzZeroKey, kBackKey}) {
        getSoftkeys().addKey(key, &popCommand_);
    }
    pointIdField_.addOptions(kPointIdOption);
    // The next backsight after the last one.
    char last[kSetupTextSize] = {};
    pointId_.format("%s", readSetupSystemText(systemText::targetPointId, last));
    incrementPointId(pointId_, true);
    double hz = kNoValue;
    double second = kNoValue;
    // When the read fails hzDirection_ stays at kNoValue, and nothing can be set until a direction
    // is typed or zeroed.
    if (getSysValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, hz, second) == 0) {
        if (counterClockwise()) {
            hz = kTwoPi - hz;
        }
        // Adding a turn lifts a small negative angle, as fmod keeps the sign: -0.1 becomes about
        // 6.18. A counter-clockwise Hz of 0 arrives as a full turn and comes out as 0.
        hzDirection_ = std::fmod(hz + kTwoPi, kTwoPi);
    }
    double display = kNoValue;
    readMeasurementValue(systemValue::targetHeight, kRelationCurrent, display, targetHeight_);
}

SorJp2DlgC::~SorJp2DlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool SorJp2DlgC::refresh()
{
    return LiteCodingDlgC::refresh() && orientation_ != nullptr && getKind() == kDialogKind;
}

void SorJp2DlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        LiteCodingDlgC::handleEvent(event, command);
        return;
    }
    // The next handler sees the key first; the dialog's own meaning of a key applies when no
    // command came back.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        switch (key->getKeyCode()) {
        case ui_keys::kEsc:
            exitCode_ = kBack;
            *command = popCommand_.clone();
            break;
        case ui_keys::kDistance:
            prepare();
            *command = new NopCmdC(0);
            break;
        case ui_keys::kAll: leaveOnSuccess(measureAndSet(), command); break;
        default: break;
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void SorJp2DlgC::leaveOnSuccess(bool set, CommandC** command)
{
    if (set) {
        exitCode_ = kOrientationSet;
        replaceByPop(command, popCommand_, this);
    } else {
        replaceByNop(command, this);
    }
}

void SorJp2DlgC::handleCommand(CommandC** command)
{
    // The pop made for Esc has the same type and id as the softkeys' command; the target alone
    // tells them apart. Without that test the Esc pop would be taken for a softkey press.
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::Dlg &&
        (*command)->getId() == kDialogId && (*command)->getTarget() == &getSoftkeys()) {
        onSoftkey(command);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}

void SorJp2DlgC::onSoftkey(CommandC** command)
{
    switch (getSoftkeys().getPressedKey()) {
    case kMeasureKey: leaveOnSuccess(measureAndSet(), command); return;
    case kAnglesKey: leaveOnSuccess(setWithAngles(), command); return;
    case kEdmKey: replaceByCall(command, new EdmSetupApplC(), this); return;
    case kHzZeroKey:
        // Changes the entry value alone; the instrument's Hz stays until one of the setting keys
        // is pressed.
        hzDirection_ = 0.0;
        replaceByNop(command, this);
        return;
    case kBackKey:
        exitCode_ = kBack;
        replaceByPop(command, popCommand_, this);
        return;
    default: replaceByNop(command, this); return;
    }
}

bool SorJp2DlgC::isComplete() const { return !pointId_.isEmpty() && isSet(targetHeight_) && isSet(hzDirection_); }

bool SorJp2DlgC::prepare()
{
    const bool complete = isComplete();
    teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // Each test stops the ones after it: no compensator check with a value missing, no distance
    // with the compensator out of range. The busy indicator lives until the return and so covers
    // the measurement.
    return complete && checkCompensatorInRange(1) == 1 && measureDistance(kMeasuringProgram) == 1;
}

bool SorJp2DlgC::measureAndSet() { return prepare() && recordAndSet(); }

bool SorJp2DlgC::setWithAngles()
{
    const bool complete = isComplete();
    teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (!complete || checkCompensatorInRange(1) != 1) {
        return false;
    }
    // Fresh angles take the place of a distance measurement. Whether the record still gets a
    // distance is decided in recordAndSet by the status, not by the key.
    teskMeasAngle();
    return recordAndSet();
}

bool SorJp2DlgC::recordAndSet()
{
    if (orientation_ == nullptr) {
        return false;
    }
    char id[kSetupTextSize] = {};
    UIStringC cut = pointId_;
    if (cut.getLength() > kSetupTextMax) {
        cut.extract(0, kSetupTextMax);
    }
    if (!cut.toAscii(id, sizeof id)) {
        return false;
    }
    char job[kSetupTextSize] = {};
    readSetupSystemText(systemText::currentJob, job);
    const short face = readStatus(status::lastMeasurementFace, 0);
    // From here on hz is the instrument's clockwise value: a counter-clockwise direction of 1.0
    // becomes about 5.28.
    const double hz = counterClockwise() ? kTwoPi - hzDirection_ : hzDirection_;
    const std::uint8_t application = orientation_->applicationId;

    StorageTransactionC transaction;
    bool stored = SOR_OrientationC::storeTargetPointRecord(id, "", kNoValue, kNoValue, kNoValue, job, application);
    // The measurement and its code block are stored only when recordTarget is 0; the target point
    // and the result do not depend on it.
    if (stored && readStatus(status::recordTarget, 0) == 0) {
        FSMeasurementC record;
        stampOrientationRecord(record, job, application);
        record.setPointId(id);
        const bool distance = readStatus(status::distanceValid, 0) == 1;
        const bool current = readStatus(status::distanceReading, 1) == 1;
        // The telescope may have turned since a latched distance, so Hz and V are then both taken
        // for the moment of the distance. Without a distance, or with current readings, the
        // present direction is the one being set and hz is used as it stands.
        record.setHz(distance && !current ? latchedDirection(hz) : hz);
        record.setDistanceFlag(distance);
        if (distance) {
            record.setV(readValue(systemValue::verticalAngle, current ? kRelationCurrent : kRelationLastDistance));
            record.setSlopeDistance(readValue(systemValue::slopeDistance, kRelationCurrent));
        } else {
            record.setV(readValue(systemValue::verticalAngle, kRelationCurrent));
            record.setSlopeDistance(kNoValue);
        }
        // The record counts the faces from 1.
        record.setFace(static_cast<std::int16_t>(face + 1));
        record.setTargetHeight(targetHeight_);
        record.setMode(0);
        SOR_MeasCondT conditions;
        readMeasConditions(conditions);
        applyMeasConditions(record, conditions);
        const UIStringC codeId(id);
        CodingStateC* coding = &getCodingState();
        // The status decides on which side of the measurement the code block is stored; 0 puts it
        // before. With && a failure of the first store skips the second and ends in the rollback.
        if (readStatus(status::codeAfterMeasurement, 0) == 0) {
            stored = saveCodeBlock(application, SOR_OrientationC::kSubId, codeId, coding, true) != 0 &&
                     record.store();
        } else {
            stored = record.store() &&
                     saveCodeBlock(application, SOR_OrientationC::kSubId, codeId, coding, true) != 0;
        }
    }
    // Face 0 gives the flag 1 here and the face number 1 in the measurement; face 1 gives the flag
    // 0 and the number 2.
    stored = stored && SOR_OrientationC::storeOrientationResultRecord(id, hzDirection_, 1, face == 0 ? 1 : 0, 1,
                                                                     kNoValue, kNoValue, job, application);
    // The commit comes last and counts like a store of its own: if it fails, the rollback below
    // runs as well.
    stored = stored && transaction.commit();
    if (!stored) {
        // None of the three stays: no target point or measurement without its result.
        transaction.rollback();
        FSFieldbookItemC::resetPreviousSearch();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // The instrument's Hz is changed only past this point, so a failed record leaves it as it was.
    // The distance goes first, because it belongs to the circle about to be replaced.
    resetDistance();
    teskSetStatus(status::orientationFace, face);
    teskSetSysValue(systemValue::horizontalAngle, hz, false);
    teskSetSysAscii(systemText::targetPointId, id);
    teskSetSysValue(systemValue::orientationAngle, hz, false);
    setStationCoordinates(kNoValue, kNoValue, kNoValue);
    teskSetSysAscii(systemText::targetPointId, id);
    return true;
}
