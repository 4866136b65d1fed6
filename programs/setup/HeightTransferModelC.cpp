/*
 * Holds the targets and the solution of a height transfer. addTarget selects a known entry or
 * prepares the next free one, the two compute methods hand the list to their processors, which
 * report into targetResult and solution, and the store methods turn entries and solution into job
 * records. A useful record thus needs a successful computeHeight first. currentTarget, targetCount
 * and the pending flags tie these steps together, and entries and residuals share the same index.
 */
#include "programs/setup/HeightTransferModelC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/SetupTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

std::uint8_t targetRecordPending = 0;

namespace {
using field_units::kNoValue;

// The lowest target height that the adjustment takes without a shift.
constexpr double kHighestStart = 5.0;

// The job's name, at most 16 characters.
void currentJobName(char (&job)[17])
{
    char text[64] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    // Ends the text even if the system text fills the whole array, so the formatting below cannot
    // run past it.
    text[sizeof text - 1] = '\0';
    std::snprintf(job, sizeof job, "%.16s", text);
}

// Fills the fields common to all records. The job name and time are read at this moment, so it is
// called just before the record is stored.
void stamp(FSFieldbookItemC& record, std::uint8_t applicationId, std::uint8_t subId)
{
    char job[17] = {};
    currentJobName(job);
    record.setJobName(job);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(applicationId);
    record.setApplicationSubId(subId);
    record.setFlag(false);
}

// The id goes through the same conversion that addTarget uses when it stores an id, so the two
// texts compare like with like.
bool isIdOf(const AppCoordPointAdapterC& point, const UIStringC& id)
{
    char text[kSetupTextSize] = {};
    copySetupText(text, id);
    return std::strcmp(point.getPointId(), text) == 0;
}
} // namespace

HeightTransferModelC::HeightTransferModelC()
    : stationPointEast(kNoValue),
      stationPointNorth(kNoValue),
      stationPointHeight(kNoValue),
      targetPointEast(kNoValue),
      targetPointNorth(kNoValue),
      targetPointHeight(kNoValue)
{
    targets.setEntries(entries, kTargets);
}

void HeightTransferModelC::reset()
{
    currentTarget = 0;
    targetCount = 0;
    solution = StationSolutionC();
    targets.setEntries(entries, kTargets);
    for (TargetMeasEntryC& entry : entries) {
        entry = TargetMeasEntryC();
    }
}

bool HeightTransferModelC::computeTargetResult()
{
    targetProcessor.setOutput(&targetResult);
    const bool result = targetProcessor.compute(&targets, currentTarget, currentTarget, 0.0, 1);
    return result && currentTarget < kTargets;
}

bool HeightTransferModelC::computeHeight()
{
    // Clears the last height first, so that it cannot pass for the result of this run.
    solution.height = kNoValue;
    heightProcessor.setOutput(&solution);
    double lowest = kHighestStart;
    for (int i = 0; i < targetCount && i < kTargets; ++i) {
        const double height = entries[i].point.getHeight();
        if (height != kNoValue && height < lowest) {
            lowest = height;
        }
    }
    // A lowest height of zero or less gets the offset that would bring it to 1.0: for -3.2 the
    // offset is 4.2, for 0.0 it is 1.0. For 1.5, or with no known height below the starting value,
    // it stays 0.0.
    const double offset = lowest <= 0.0 ? 1.0 - lowest : 0.0;
    const bool result = heightProcessor.compute(&targets, 0, targetCount, offset, kHeightCompute);
    const int identified = targets.getNumOfIdentified();
    // Success also needs at least as many identified targets as were taken, so a partly recognised
    // list does not count as solved.
    return result && targetCount <= identified && identified <= kTargets;
}

bool HeightTransferModelC::isStationValid() const
{
    return checkPointId(solution.stationId, false) == 1 && solution.instrumentHeight != kNoValue &&
           solution.instrumentHeight >= 0.0;
}

// The target height is the instrument's current one, not a value kept with the entry, so the
// answer can change without a change to the list. The point needs a Height, but East and North may
// be missing.
bool HeightTransferModelC::isCurrentTargetValid() const
{
    const TargetMeasEntryC& entry = entries[boundedCurrentTarget()];
    double display = kNoValue;
    double targetHeight = kNoValue;
    readMeasurementValue(systemValue::targetHeight, kRelationCurrent, display, targetHeight);
    return checkPointId(UIStringC(entry.point.getPointId()), false) == 1 && entry.point.getHeight() != kNoValue &&
           targetHeight != kNoValue && targetHeight >= 0.0;
}

int HeightTransferModelC::addTarget(const UIStringC& id, double east, double north, double height)
{
    // Refused before any member changes, so the current target stays selected. The station cannot
    // serve as a target for its own height.
    if (id == stationPointId && east == stationPointEast && north == stationPointNorth &&
        height == stationPointHeight) {
        return kStationPoint;
    }
    auto takeTarget = [&] {
        targetId = id;
        targetPointEast = east;
        targetPointNorth = north;
        targetPointHeight = height;
    };
    newTargetPending = 1;
    // A match needs the id and all three coordinates to be exactly equal. The same id with a
    // Height of 100.001 instead of 100.000 counts as another target and takes its own entry.
    for (int i = 0; i < targetCount && i < kTargets; ++i) {
        const AppCoordPointAdapterC& point = entries[i].point;
        if (isIdOf(point, id) && point.getEast() == east && point.getNorth() == north && point.getHeight() == height) {
            takeTarget();
            currentTarget = static_cast<std::uint16_t>(i);
            newTargetPending = 0;
            existingTarget = 1;
            // A known target without a measurement in either face is reported as new, so the
            // caller can tell only measured ones apart.
            return entries[i].faceI.measured != 0 || entries[i].faceII.measured != 0 ? kMeasuredTarget : kNewTarget;
        }
    }
    // Tested after the search, so a target already in the list can still be selected when the list
    // is full.
    if (targetCount >= kTargets) {
        newTargetPending = 0;
        existingTarget = 1;
        return kListFull;
    }
    existingTarget = 0;
    // targetCount is not raised here. Until it is, the next new target takes this same entry and
    // replaces its point.
    currentTarget = targetCount;
    TargetMeasEntryC& entry = entries[currentTarget];
    // The entry may still carry the marks of an earlier target, which would make the new point
    // look measured.
    setFaceMeasured(entry.faceI, 0);
    setFaceMeasured(entry.faceII, 0);
    char text[kSetupTextSize] = {};
    copySetupText(text, id);
    entry.point.setPointId(text);
    entry.point.setEast(east);
    entry.point.setNorth(north);
    entry.point.setHeight(height);
    takeTarget();
    return kNewTarget;
}

bool HeightTransferModelC::storeResult(std::uint8_t applicationId, std::uint8_t subId)
{
    double display = kNoValue;
    double instrumentStationHeight = kNoValue;
    teskGetSysValue(systemValue::stationHeight, kRelationCurrent, display, instrumentStationHeight);
    FSHeightTransferResultC result;
    result.setValue1(solution.sigmaHeight);
    // The second value is the change against the height the instrument holds now: 101.250 solved
    // and 101.200 set give 0.050. Stored after the new height has been set on the instrument, it
    // would come out as zero.
    result.setValue2(solution.height == kNoValue || instrumentStationHeight == kNoValue
                         ? kNoValue
                         : solution.height - instrumentStationHeight);
    stamp(result, applicationId, subId);
    const bool stored = result.store();
    countApplicationUse(applicationId);
    return stored;
}

bool HeightTransferModelC::storeTargetPoint(int index, std::uint8_t applicationId, std::uint8_t subId)
{
    if (index < 0 || index >= kTargets) {
        return false;
    }
    const AppCoordPointAdapterC& point = entries[index].point;
    FSHeightTransferTargetPointC record;
    record.setPointId(point.getPointId());
    record.setCode(point.getCode());
    char station[kSetupTextSize] = {};
    copySetupText(station, solution.stationId);
    // The station id goes into the setup text, which ties the target record to the station it was
    // used from.
    record.setSetupText(station);
    record.setEast(point.getEast());
    record.setNorth(point.getNorth());
    record.setHeight(point.getHeight());
    stamp(record, applicationId, subId);
    return record.store();
}

bool HeightTransferModelC::storeResidual(int index, std::uint8_t applicationId, std::uint8_t subId)
{
    if (index < 0 || index >= kTargets) {
        return false;
    }
    FSHeightTransferResidualC residual;
    residual.setValue1(solution.residuals[index].residualHeight);
    // There is only a height residual here, so the second value is marked missing instead of zero,
    // which would read as a perfect fit.
    residual.setValue2(kNoValue);
    residual.setPointId(entries[index].point.getPointId());
    stamp(residual, applicationId, subId);
    return residual.store();
}

bool HeightTransferModelC::storeAll()
{
    bool stored = storeResult(kProgramId, 0);
    for (int i = 0; i < targetCount && i < kTargets; ++i) {
        // The call stands before the &&, so a failed record does not keep the remaining residuals
        // from being stored; the result still reports the failure.
        stored = storeResidual(i, kProgramId, 0) && stored;
    }
    return stored;
}
