/*
 * Keeps a dialog's own copy of the instrument's readings and passes it on to the fields, to
 * measurement records and, for Hz and target height, back to the instrument. refreshReadings
 * renews the copy on opening and after a measurement event, the distance part only while
 * distanceValid_ is set. That flag ties the methods together: measureDistance raises it,
 * clearDistance and a new Hz lower it, and the record writers read it. handleCommand sends user
 * commands to handleFieldCommand and leaves the others to the coding base.
 */
#include "programs/setup/MeasureDlgC.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "jobdb/FSMeasurementC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskStatusWrappers.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr KLV_MEASURE_PRG kClearProgram = 3;

// One attempt; false, with the value untouched, when it fails.
bool readValue(unsigned short id, VALUE_RELATION relation, double& value)
{
    double display = 0.0;
    double read = 0.0;
    if (teskGetSysValue(id, relation, display, read) != 0) {
        return false;
    }
    value = read;
    return true;
}

double readValueOrNone(unsigned short id, VALUE_RELATION relation)
{
    double value = kNoValue;
    return readValue(id, relation, value) ? value : kNoValue;
}

// getSysValueWithRetry takes the value before the display value, the other way round from
// teskGetSysValue in readValue.
double readWithRetry(unsigned short id)
{
    double value = kNoValue;
    double display = kNoValue;
    return getSysValueWithRetry(id, kRelationCurrent, value, display) == 0 ? value : kNoValue;
}

std::uint8_t isStatusSet(unsigned short id) { return readStatus(id, 0) != 0 ? 1 : 0; }
} // namespace

// The fields are given the addresses of the values and of userCommand_, so these have to stay
// declared before them. Target height and Hz are the two fields with a command; the other five get
// none.
MeasureDlgC::MeasureDlgC(std::int16_t dialogId, std::int16_t codingBaseId)
    : LiteCodingDlgC(dialogId, codingBaseId != 0 ? codingBaseId : dialogId),
      hzAtDistance_(kNoValue),
      vAtDistance_(kNoValue),
      slopeDistance_(kNoValue),
      horizontalDistance_(kNoValue),
      heightDifference_(kNoValue),
      userCommand_(CommandC::User, static_cast<std::uint16_t>(dialogId)),
      targetHeightField_(kTargetHeight, &targetHeight_, &userCommand_, kNoValue),
      hzField_(kHz, &hz_, &userCommand_, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      vAtDistanceField_(kVAtDistance, &vAtDistance_, nullptr, 0),
      slopeDistanceField_(kSlopeDistance, &slopeDistance_, nullptr, kNoValue),
      horizontalDistanceField_(kHorizontalDistance, &horizontalDistance_, nullptr, kNoValue),
      heightDifferenceField_(kHeightDifference, &heightDifference_, nullptr, kNoValue)
{
}

MeasureDlgC::~MeasureDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool MeasureDlgC::refresh() { return UserDialogAdgC::isValid() && getKind() == kDialogKind; }

void MeasureDlgC::onOpened()
{
    teskMeasAngle();
    refreshReadings();
    LiteCodingDlgC::onOpened();
}

bool MeasureDlgC::readAngles()
{
    // A target height that cannot be read keeps its last value, whereas a failed Hz or V becomes
    // no value and makes the angles invalid.
    readValue(systemValue::targetHeight, kRelationCurrent, targetHeight_);
    hz_ = readWithRetry(systemValue::horizontalAngle);
    v_ = readWithRetry(systemValue::verticalAngle);
    anglesValid_ = hz_ != kNoValue && v_ != kNoValue ? 1 : 0;
    return anglesValid_ != 0;
}

void MeasureDlgC::clearDistanceValues()
{
    slopeDistance_ = horizontalDistance_ = heightDifference_ = hzAtDistance_ = vAtDistance_ = kNoValue;
}

bool MeasureDlgC::readDistances()
{
    double slope = kNoValue;
    // The slope distance decides: without it the other four values are dropped as well, while each
    // of those can be missing by itself.
    if (!readValue(systemValue::slopeDistance, kRelationLastDistance, slope)) {
        distanceValid_ = 0;
        clearDistanceValues();
        return false;
    }
    slopeDistance_ = slope;
    horizontalDistance_ = readValueOrNone(systemValue::horizontalDistance, kRelationLastDistance);
    heightDifference_ = readValueOrNone(systemValue::heightDifference, kRelationLastDistance);
    hzAtDistance_ = readValueOrNone(systemValue::horizontalAngle, kRelationLastDistance);
    vAtDistance_ = readValueOrNone(systemValue::verticalAngle, kRelationLastDistance);
    return distanceValid_ != 0;
}

bool MeasureDlgC::readSettings()
{
    hzRight_ = readStatus(status::hzCounterClockwise, 0) == 0 ? 1 : 0;
    collimation_ = isStatusSet(status::secondCorrection);
    compensator_ = isStatusSet(status::compensatorOn);
    hzCorrection_ = isStatusSet(status::hzCorrection);
    standingAxis_ = isStatusSet(status::standingAxisCorrection);
    readValue(systemValue::prismConstant, kRelationCurrent, prismConstant_);
    edmMode_ = readStatus(status::edmMode, edmMode_);
    prismType_ = readStatus(status::reflectorType, prismType_);
    return true;
}

void MeasureDlgC::refreshReadings()
{
    readAngles();
    // Without this test a refresh could bring back a distance that clearDistance or a new Hz has
    // dropped, as readDistances fills the values whatever the flag says.
    if (distanceValid_ != 0) {
        readDistances();
    }
    readSettings();
}

bool MeasureDlgC::clearDistance()
{
    teskMeasDist(kClearProgram, true);
    readAngles();
    // This may fill the distance values again, which is why the flag and the values are cleared
    // after it and not before.
    readDistances();
    readSettings();
    // The instrument's distance is gone: no value here may stand for it any more.
    distanceValid_ = 0;
    clearDistanceValues();
    return true;
}

bool MeasureDlgC::measureDistance(FSMeasurementC* record)
{
    clearDistanceValues();
    // Has to be set before readDistances, which returns this flag: a failed measurement stays
    // invalid even if an older slope distance can still be read.
    distanceValid_ = ::measureDistance(0) == 1 ? 1 : 0;
    distanceValid_ = readDistances() ? 1 : 0;
    // The record is written after a failure too, with its distance flag false; takeDistance leaves
    // it untouched in that case.
    if (record != nullptr) {
        record->setMode(0);
        record->setDistanceFlag(distanceValid_ != 0);
        record->setSlopeDistance(slopeDistance_);
    }
    return distanceValid_ != 0;
}

bool MeasureDlgC::takeDistance(FSMeasurementC* record)
{
    distanceValid_ = readDistances() ? 1 : 0;
    if (record != nullptr && distanceValid_ != 0) {
        record->setMode(0);
        record->setDistanceFlag(true);
        record->setSlopeDistance(slopeDistance_);
    }
    return distanceValid_ != 0;
}

bool MeasureDlgC::writeAngles(FSMeasurementC* record)
{
    const short distanceReading = readStatus(status::distanceReading, 1);
    readAngles();
    if (record != nullptr) {
        // Latched, the distance goes with both angles of its own moment; current, with the direction of now.
        const bool latched = distanceValid_ != 0 && distanceReading == 0;
        // With a valid distance and a distanceReading of 0 the record gets the angles of the
        // distance's moment; with another reading, or without a valid distance, it gets the angles
        // just read.
        record->setMode(0);
        record->setTargetHeight(targetHeight_);
        record->setHz(latched ? hzAtDistance_ : hz_);
        record->setV(latched ? vAtDistance_ : v_);
        record->setDistanceFlag(distanceValid_ != 0);
        record->setSlopeDistance(slopeDistance_);
    }
    return anglesValid_ != 0;
}

void MeasureDlgC::writeSettings(FSMeasurementC* record)
{
    if (record == nullptr) {
        return;
    }
    readSettings();
    record->setHzRightFlag(hzRight_ != 0);
    record->setHzCorrectionFlag(hzCorrection_ != 0);
    record->setSecondCorrectionFlag(collimation_ != 0);
    record->setCompensatorFlag(compensator_ != 0);
    record->setThirdCorrectionFlag(standingAxis_ != 0);
    record->setPrismConstant(prismConstant_);
    record->setEdmMode(edmMode_);
    record->setPrismType(prismType_);
}

void MeasureDlgC::handleFieldCommand(CommandC** command)
{
    // userCommand_ carries the dialog's id as its own, so commands with another id are ignored
    // here.
    if (command == nullptr || *command == nullptr || (*command)->getId() != static_cast<std::uint16_t>(getId())) {
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &hzField_) {
        // A new Hz ends the distance: the instrument's and the one kept here.
        resetDistance();
        distanceValid_ = 0;
        clearDistanceValues();
        // A refusal sounds the alarm and ends here: the distance is already dropped by then, and
        // the face and orientation values below stay as they were.
        if (teskSetSysValue(systemValue::horizontalAngle, hz_, false) != 0) {
            teskBeepAlarm();
            return;
        }
        teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
        teskSetSysValue(systemValue::orientationAngle, hz_, false);
    } else if (target == &targetHeightField_) {
        teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
    } else {
        handleCodingCommand(command);
    }
}

// Leaves a command in place in every case, which handleEvent relies on when it asks for the target
// right after. The pointer to it must not be null.
void MeasureDlgC::refreshAndConsume(CommandC** command)
{
    refreshReadings();
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}

void MeasureDlgC::handleEvent(EventC* event, CommandC** command)
{
    // A measurement event does not reach the base's handleEvent: the next handler sees it first,
    // then the readings are renewed, and the resulting command goes through handleCommand.
    if (event == nullptr || event->getType() != EventC::Measurement) {
        LiteCodingDlgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    refreshAndConsume(command);
    if ((*command)->getTarget() == nullptr) {
        (*command)->setTarget(this);
    }
    handleCommand(command);
}

void MeasureDlgC::handleCommand(CommandC** command)
{
    // User commands do not go on to the base's handleCommand; those that come from neither Hz nor
    // target height reach the coding base through handleCodingCommand.
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User) {
        handleFieldCommand(command);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}
