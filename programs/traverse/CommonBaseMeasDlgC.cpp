/*
 * Measures, records and mirrors the instrument's current values in members, where HUGE_VAL stands
 * for a value that is not there. The operations that measure end by reading the values again, so
 * the members follow the instrument even after a failure. Recording runs through one shared path
 * that judges success by the job's newest measurement. Derived dialogs hook in through
 * afterDistance and afterTargetSwitch, and the command slot tells the caller whether the key was
 * used up.
 */
#include "programs/traverse/CommonBaseMeasDlgC.h"

#include <cmath>

#include "appsvc/CodingStateC.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraverseApplC.h"
#include "programs/traverse/TraverseJob.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

double measuredValue(unsigned short id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    // Any answer other than 1 counts as no value, whatever was written to value meanwhile.
    return readMeasurementValue(id, kRelationCurrent, display, value) == 1 ? value : HUGE_VAL;
}

bool isDistanceValid() { return readStatus(status::distanceValid, 0) == 1; }

} // namespace

CommonBaseMeasDlgC::CommonBaseMeasDlgC(std::int16_t dialogId)
    : LiteCodingDlgC(dialogId, dialogId),
      targetHeight_(HUGE_VAL),
      hz_(HUGE_VAL),
      v_(HUGE_VAL),
      slopeDistance_(HUGE_VAL),
      horizontalDistance_(HUGE_VAL),
      heightDifference_(HUGE_VAL),
      east_(HUGE_VAL),
      north_(HUGE_VAL),
      height_(HUGE_VAL)
{
}

TraProgramDataC* CommonBaseMeasDlgC::getProgramData() const
{
    return application_ != nullptr ? &application_->getProgramData() : nullptr;
}

void CommonBaseMeasDlgC::consume(CommandC** command) { replaceCommand(command, new NopCmdC(0)); }

void CommonBaseMeasDlgC::onOpened()
{
    teskMeasAngle();
    // The flag is only tested here; until a derived dialog calls clearFirstEnter, each opening
    // fetches the id and the target height again.
    if (firstEnter_ != 0) {
        traverse::prepareNextPointId(pointId_);
        traverse::readTargetHeight(targetHeight_);
    }
    LiteCodingDlgC::onOpened();
}

void CommonBaseMeasDlgC::readMeasuredValues()
{
    v_ = measuredValue(systemValue::verticalAngle);
    hz_ = measuredValue(systemValue::horizontalAngle);
    // Angles exist without a distance, but everything computed from the distance does not.
    // Clearing these six keeps the results of an earlier target from standing beside the new
    // angles.
    if (!isDistanceValid()) {
        slopeDistance_ = HUGE_VAL;
        horizontalDistance_ = HUGE_VAL;
        heightDifference_ = HUGE_VAL;
        east_ = HUGE_VAL;
        north_ = HUGE_VAL;
        height_ = HUGE_VAL;
        return;
    }
    slopeDistance_ = measuredValue(systemValue::slopeDistance);
    horizontalDistance_ = measuredValue(systemValue::horizontalDistance);
    heightDifference_ = measuredValue(systemValue::heightDifference);
    east_ = measuredValue(systemValue::pointEast);
    north_ = measuredValue(systemValue::pointNorth);
    height_ = measuredValue(systemValue::pointHeight);
}

bool CommonBaseMeasDlgC::recordWithService()
{
    // The key must be taken before the service runs, since success shows only as a difference
    // between the two keys.
    const FSRecordKeyT before = traverse::newestKeyOfType(FSMeasurementC::kItemType);
    recordMeasurement(traverse::kProgramId, 0, false, pointId_, CodingStateC::getInstance(), true, true);
    // The service tells its failures with its own boxes; a new newest measurement is the success.
    const FSRecordKeyT after = traverse::newestKeyOfType(FSMeasurementC::kItemType);
    // A job whose newest measurement is the same before and after stored nothing; a first
    // measurement in an empty job counts, because its key is valid and differs from the earlier
    // one.
    const bool recorded = after.isValid() && !(after == before);
    if (recorded) {
        if (readStatus(status::pointIdSeries, 0) == 0) {
            traverse::confirmPointId(pointId_, true, 1);
        }
        if (readStatus(status::measurementState, 0) == 0) {
            resetDistance();
        }
        distanceMeasured_ = 1;
    }
    // Read after the possible reset and also after a failure, so that the members match what the
    // instrument holds now.
    readMeasuredValues();
    return recorded;
}

bool CommonBaseMeasDlgC::recordValues(CommandC** command)
{
    if (checkCompensatorInRange(1) == 0) {
        consume(command);
        return false;
    }
    // A missing distance stops the recording only while a distance is required; with the
    // requirement off, an angle-only measurement goes on to the service.
    if (!isDistanceValid() && distanceRequired_ != 0) {
        teskBeepAlarm();
        TraNoDistMsgC box;
        box.doModal();
        distanceMeasured_ = 0;
        readMeasuredValues();
        return false;
    }
    return recordWithService();
}

void CommonBaseMeasDlgC::measureDistance(CommandC** command)
{
    ::measureDistance(0);
    readMeasuredValues();
    consume(command);
    afterDistance();
}

bool CommonBaseMeasDlgC::measureAndRecord(CommandC** command)
{
    // The result is kept until the values are read and afterDistance has run, because both happen
    // for a failed measurement too; only the recording depends on it.
    const bool measured = ::measureDistance(0) == 1;
    readMeasuredValues();
    consume(command);
    afterDistance();
    if (!measured) {
        distanceMeasured_ = 0;
        return false;
    }
    return recordWithService();
}

void CommonBaseMeasDlgC::openEdmSettings(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
    call->setTarget(this);
    replaceCommand(command, call);
}

void CommonBaseMeasDlgC::runUserKey(std::uint32_t userKey, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(userKey);
    // The target switch is done here because the dialog has to react to it through
    // afterTargetSwitch; other functions get the slot themselves and decide what goes into it.
    if (function == kFncEdmTarget) {
        switchEdmTarget(traverse::kProgramId, true, false);
        afterTargetSwitch();
        consume(command);
        return;
    }
    runFncFunction(function, traverse::kProgramId, command);
}

void CommonBaseMeasDlgC::refreshValues(CommandC** command)
{
    readMeasuredValues();
    // A command already in the slot stays, so a refresh never swallows a pending request.
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}
