/*
 * Turns measured targets into a station solution and passes that solution on to the instrument and
 * to job records. The processors read the shared target list and write into one solution object,
 * which the write and store methods later read. The plan position has to be computed before the
 * orientation reference is chosen, because the azimuth to the reference starts from the solved
 * station. The reference fields set there then feed the orientation write and the orientation
 * records. The job must be loaded before anything is stored, since each record is stamped with its
 * name. A missing number travels as kNoValue, and failures are reported as false.
 */
#include "programs/setup/FreeStationModelC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "platform/Angles.h"
#include "programs/setup/AppStationAdapterC.h"
#include "programs/setup/HRLJobAdapterC.h"
#include "programs/setup/HRLStationAdapterC.h"
#include "programs/setup/LeastSquaresRoutines.h"
#include "programs/setup/SetupTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;

// The lowest target height that the adjustment takes without a shift.
constexpr double kHighestStart = 5.0;
constexpr std::uint32_t kHeightFlags = kHeightCompute | kZeroHeightUnknown;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr KLV_MEASURE_PRG kClearDistance = 3;

std::int16_t statusOf(unsigned short id) { return readStatus(id, 0); }

double currentValue(unsigned short id)
{
    double display = kNoValue;
    double value = kNoValue;
    if (teskGetSysValue(id, kRelationCurrent, display, value) != 0) {
        return kNoValue;
    }
    return value;
}

// The key is filled only after a successful store, so a failed one leaves the caller's key as it
// was. Callers that don't need the key pass null.
bool storeAndKeep(FSFieldbookItemC& record, FSRecordKeyT* key)
{
    const bool stored = record.store();
    if (stored && key != nullptr) {
        *key = record.getKey();
    }
    return stored;
}

// The comparison is exact, so kNoValue must be handed around unaltered. Once it has gone through
// arithmetic it would pass as a real value, which is why callers test before they calculate.
bool isSet(double value) { return value != kNoValue; }
} // namespace

FreeStationModelC::FreeStationModelC() : refAzimuth(kNoValue)
{
    targets.setEntries(entries, kTargets);
    // The outputs stay null until a compute method points them at the solution just before it
    // runs.
    planProcessor.setOutput(nullptr);
    heightProcessor.setOutput(nullptr);
}

void FreeStationModelC::resetReference()
{
    refPointId = UIStringC();
    refCode = UIStringC();
    refIndex = 0;
    refAzimuth = kNoValue;
    anyFaceI = 1;
}

// The solution also carries the station id and instrument height, so these are dropped too and
// loadStationFromInstrument has to fill them again. The job, its name and the chosen processors
// are kept.
void FreeStationModelC::reset()
{
    currentTarget = 0;
    targetCount = 0;
    dataChanged = 0;
    solution = StationSolutionC();
    resetReference();
    targets.setEntries(entries, kTargets);
    for (TargetMeasEntryC& entry : entries) {
        entry = TargetMeasEntryC();
    }
}

// A null argument selects the model's own processor, so plan_ and height_ are usable after any
// call. A processor passed in is only borrowed and must live as long as the model uses it.
void FreeStationModelC::useProcessors(PlanPositionProcessorC* plan, HeightTransferProcessorC* height)
{
    plan_ = plan != nullptr ? plan : &planProcessor;
    height_ = height != nullptr ? height : &heightProcessor;
}

bool FreeStationModelC::computeTargetResult()
{
    targetProcessor.setOutput(&targetResult);
    const bool result = targetProcessor.compute(&targets, currentTarget, currentTarget, 0.0, 1);
    return result && currentTarget < kTargets;
}

bool FreeStationModelC::computePlanPosition()
{
    // A target left out keeps no residuals of an earlier computation.
    for (StationResidualsT& residual : solution.residuals) {
        residual = StationResidualsT();
    }
    plan_->setOutput(&solution);
    const bool result = plan_->compute(&targets, 0, targetCount, 0.0, 0);
    const int identified = targets.getNumOfIdentified();
    // A processor success is not enough: each counted target must also be identified. With
    // targetCount 3 and only 2 identified entries the result is false.
    return result && identified <= kTargets && targetCount <= identified;
}

// Picks the target with the longest mean slope distance as reference and derives the azimuth to it
// from the solved station. Run it after computePlanPosition; without station coordinates
// refAzimuth stays kNoValue.
bool FreeStationModelC::chooseOrientationRef()
{
    int best = 0;
    double bestDistance = 0.0;
    bool faceI = false;
    for (int i = 0; i < targetCount && i < kTargets; ++i) {
        TargetFaceMeasC mean;
        computeFaceMean(entries[i], mean, 0);
        // The strict comparison keeps the first of equal distances: 40, 85 and 85 select index 1.
        // If no target has a distance, index 0 remains the choice.
        if (isSet(mean.slopeDistance) && mean.slopeDistance > bestDistance) {
            bestDistance = mean.slopeDistance;
            best = i;
        }
        faceI = faceI || entries[i].faceI.measured != 0;
    }
    refIndex = static_cast<std::uint16_t>(best);
    const AppCoordPointAdapterC& point = entries[best].point;
    refPointId = UIStringC(point.getPointId());
    refCode = UIStringC(point.getCode());
    refAzimuth = kNoValue;
    if (isSet(point.getEast()) && isSet(point.getNorth()) && isSet(solution.east) && isSet(solution.north)) {
        // Target minus station gives the direction from the station outwards. A target at east
        // 1100, north 2000 seen from a station at 1000, 2000 yields differences 100 and 0, a line
        // due east.
        refAzimuth = bearingFromDifferences(point.getEast() - solution.east, point.getNorth() - solution.north);
    }
    anyFaceI = faceI ? 1 : 0;
    const int identified = targets.getNumOfIdentified();
    return identified <= kTargets && targetCount <= identified;
}

bool FreeStationModelC::computeHeight()
{
    // Cleared first so that a height from an earlier computation can't be taken for the result of
    // this one.
    solution.height = kNoValue;
    solution.sigmaHeight = kNoValue;
    height_->setOutput(&solution);
    double lowest = kHighestStart;
    for (int i = 0; i < targetCount && i < kTargets; ++i) {
        const double height = entries[i].point.getHeight();
        if (isSet(height) && height < lowest) {
            lowest = height;
        }
    }
    // Only a lowest height of zero or less asks for an offset, chosen so that height plus offset
    // is 1. Heights of -3 and 12 give 1 - (-3) = 4, while 2 and 12 give 0. Without any known
    // height the start value remains and the offset is 0.
    const double offset = lowest <= 0.0 ? 1.0 - lowest : 0.0;
    const bool result = height_->compute(&targets, 0, targetCount, offset, kHeightFlags);
    const int identified = targets.getNumOfIdentified();
    return result && targetCount <= identified && identified <= kTargets;
}

// Takes over only the id and the instrument height; the coordinates in the solution are left to
// the computation.
bool FreeStationModelC::loadStationFromInstrument()
{
    HRLStationAdapterC instrument;
    solution.stationId = UIStringC(instrument.getPointId());
    solution.instrumentHeight = instrument.getInstrumentHeight();
    return true;
}

bool FreeStationModelC::loadJob()
{
    HRLJobAdapterC instrument;
    job.assign(instrument);
    // The name is taken even when the job turns out invalid, so callers must heed the return value
    // before storing.
    jobName = UIStringC(job.getName());
    return job.isValid();
}

// Position and height are passed on as the solution holds them, so a height that could not be
// computed goes out as kNoValue.
bool FreeStationModelC::writeStationToInstrument()
{
    AppStationAdapterC station;
    char text[kSetupTextSize] = {};
    copySetupText(text, solution.stationId);
    station.setPointId(text);
    copySetupText(text, solution.stationCode);
    station.setCode(text);
    station.setEast(solution.east);
    station.setNorth(solution.north);
    station.setHeight(solution.height);
    station.setInstrumentHeight(solution.instrumentHeight);
    HRLStationAdapterC instrument;
    instrument.assignStation(station);
    return true;
}

bool FreeStationModelC::writeOrientation()
{
    char text[kSetupTextSize] = {};
    copySetupText(text, refPointId);
    bool written = teskSetSysAscii(systemText::targetPointId, text) == 0;
    copySetupText(text, refCode);
    // The call stands before "&& written" so that it is carried out even if an earlier write
    // failed. The later writes keep the same order for the same reason.
    written = teskSetSysAscii(systemText::targetCode, text) == 0 && written;
    const AppCoordPointAdapterC& point = referenceEntry().point;
    setStationCoordinates(point.getEast(), point.getNorth(), point.getHeight());
    written = teskSetSysValue(systemValue::orientationAngle, refAzimuth, false) == 0 && written;
    return setInstrumentHz(solution.orientation, anyFaceI) && written;
}

bool FreeStationModelC::setInstrumentHz(double orientation, std::uint8_t anyFace)
{
    // This check and the ones on the angle come before the first write, so a missing orientation
    // or an unusable reading leaves the instrument's angle and face status unchanged.
    if (!isSet(orientation)) {
        return false;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    double hz = kNoValue;
    double display = kNoValue;
    if (getSysValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, hz, display) != 0 || !isSet(hz)) {
        return false;
    }
    // Four half turns change nothing after the reduction but lift a negative sum above zero; three
    // do the same and add a half turn for a reference without face I. With hz 0.5 and orientation
    // 1.0 the result is about 1.5 in the first case and about 4.64 in the second.
    const double sum = hz + orientation + (anyFace == 1 ? 4 * angles::kTruncatedPi : 3 * angles::kTruncatedPi);
    const double turned = std::fmod(sum, angles::kTruncatedTwoPi);
    // fmod keeps the sign of its dividend, so a negative result means the sum was below zero
    // despite the added turns.
    if (!std::isfinite(turned) || turned < 0.0) {
        return false;
    }
    teskMeasDist(kClearDistance, true);
    const bool hzWritten = teskSetSysValue(systemValue::horizontalAngle, turned, false) == 0;
    // The status is the inverse of the argument: 1 when no target was measured in face I,
    // otherwise 0.
    const bool faceWritten = teskSetStatus(status::orientationFace, anyFace == 0 ? 1 : 0) == 0;
    return hzWritten && faceWritten;
}

// Moves excluded entries behind the others and keeps the order within both groups. With A, B
// excluded, C and current target 2, the list becomes A, C, B and the current target 1. Only
// currentTarget is carried along; refIndex and the residuals also go by position, so compute them
// after a move.
void FreeStationModelC::moveExcludedLast()
{
    const int identified = targets.getNumOfIdentified();
    TargetMeasEntryC ordered[kTargets];
    int next = 0;
    int current = currentTarget;
    for (const bool excluded : {false, true}) {
        // currentTarget must keep its old value through both passes because it is compared with
        // old positions; the new one waits in current.
        for (int i = 0; i < identified && i < kTargets; ++i) {
            if ((entries[i].excluded != 0) == excluded) {
                if (i == currentTarget) {
                    current = next;
                }
                ordered[next++] = entries[i];
            }
        }
    }
    for (int i = 0; i < next; ++i) {
        entries[i] = ordered[i];
    }
    // The current target stays the entry it was, wherever that moved.
    currentTarget = static_cast<std::uint16_t>(current);
}

bool FreeStationModelC::isComplete() const
{
    // Asks the processors selected through useProcessors, which need not be the model's own.
    return targets.isValid() && targetProcessor.isReady() && plan_->isReady() && height_->isReady();
}

// The common last step before each store. The time is read for each record, so records of one
// set-up may differ in it.
void FreeStationModelC::stamp(FSFieldbookItemC& record, std::uint8_t applicationId, std::uint8_t subId) const
{
    char job[kSetupTextSize] = {};
    copySetupText(job, jobName);
    record.setJobName(job);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(applicationId);
    record.setApplicationSubId(subId);
    record.setFlag(false);
}

bool FreeStationModelC::storeStation(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key)
{
    FSStationC record;
    char text[kSetupTextSize] = {};
    copySetupText(text, solution.stationId);
    record.setStationNr(text);
    copySetupText(text, solution.stationCode);
    record.setDescription(text);
    record.setEast(solution.east);
    record.setNorth(solution.north);
    record.setHeight(solution.height);
    record.setInstrumentHeight(solution.instrumentHeight);
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}

bool FreeStationModelC::storeTargetPoint(int index, std::uint8_t applicationId, std::uint8_t subId,
                                         FSRecordKeyT* key)
{
    // The bound is the array size, not targetCount, so an unused slot is accepted and the caller
    // has to limit the loop.
    if (index < 0 || index >= kTargets) {
        return false;
    }
    const AppCoordPointAdapterC& point = entries[index].point;
    FSFreeStationTargetPointC record;
    record.setPointId(point.getPointId());
    record.setCode(point.getCode());
    char station[kSetupTextSize] = {};
    copySetupText(station, solution.stationId);
    // The station id links the target record to the set-up it was used in.
    record.setSetupText(station);
    record.setEast(point.getEast());
    record.setNorth(point.getNorth());
    record.setHeight(point.getHeight());
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}

bool FreeStationModelC::storeStationResult(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key)
{
    FSStationResultC record;
    record.setValue1(solution.sigmaEast);
    record.setValue2(solution.sigmaNorth);
    record.setValue3(solution.sigmaHeight);
    // The fourth value is the combined plan deviation: 0.003 east and 0.004 north give 0.005. Both
    // parts are tested first, since squaring kNoValue would produce a number that no longer reads
    // as missing.
    record.setValue4(isSet(solution.sigmaEast) && isSet(solution.sigmaNorth)
                         ? std::sqrt(solution.sigmaEast * solution.sigmaEast + solution.sigmaNorth * solution.sigmaNorth)
                         : kNoValue);
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}

bool FreeStationModelC::storeResidual(int index, std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key)
{
    if (index < 0 || index >= kTargets) {
        return false;
    }
    // Residual and entry are matched by index alone, so the entries must not be reordered between
    // the computation and this store.
    const StationResidualsT& residual = solution.residuals[index];
    FSStationResidualC record;
    record.setValue1(residual.residualHz);
    record.setValue2(residual.residualDist);
    record.setValue3(residual.residualHeight);
    record.setValue4(kNoValue);
    record.setValue5(kNoValue);
    record.setValue6(kNoValue);
    record.setPointId(entries[index].point.getPointId());
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}

bool FreeStationModelC::storeOrientationTarget(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key)
{
    // The id and code come from the copies made by chooseOrientationRef but the coordinates from
    // the entry, so both must still mean the same target.
    const AppCoordPointAdapterC& point = referenceEntry().point;
    FSOrientationTargetPointC record;
    char text[kSetupTextSize] = {};
    copySetupText(text, refPointId);
    record.setPointId(text);
    copySetupText(text, refCode);
    record.setCode(text);
    record.setEast(point.getEast());
    record.setNorth(point.getNorth());
    record.setHeight(point.getHeight());
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}

bool FreeStationModelC::storeOrientationMeasurement(std::uint8_t applicationId, std::uint8_t subId,
                                                    FSRecordKeyT* key)
{
    // Kept as measured: a reference seen only in face II stays a face II reading.
    TargetFaceMeasC mean;
    computeFaceMean(referenceEntry(), mean, 1);
    FSMeasurementC record;
    char text[kSetupTextSize] = {};
    copySetupText(text, refPointId);
    record.setPointId(text);
    record.setHz(mean.hz);
    record.setV(mean.v);
    record.setSlopeDistance(mean.slopeDistance);
    record.setTargetHeight(mean.targetHeight);
    // An angles-only reference has no slope distance, and the flag marks its record accordingly.
    record.setDistanceFlag(isSet(mean.slopeDistance));
    record.setMode(0);
    // Prism and distance meter settings are read now, as the record is built, and not from the
    // target entry.
    record.setPrismConstant(currentValue(systemValue::prismConstant));
    record.setEdmMode(statusOf(status::edmMode));
    record.setPrismType(statusOf(status::reflectorType));
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}

bool FreeStationModelC::storeOrientationResult(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key)
{
    FSOrientationResultC record;
    char text[kSetupTextSize] = {};
    copySetupText(text, refPointId);
    record.setPointId(text);
    // Two different angles are kept: the azimuth from station to reference here, and the computed
    // orientation as the first value.
    record.setOrientation(refAzimuth);
    record.setValue1(solution.orientation);
    record.setValue2(solution.sigmaOrientation);
    // The same face indicator that writeOrientation hands to setInstrumentHz, so the record shows
    // which case was applied.
    record.setStatus(anyFaceI);
    record.setMethod(FSOrientationResultC::kResection);
    record.setNumOfPoints(targets.getNumOfIdentified());
    stamp(record, applicationId, subId);
    return storeAndKeep(record, key);
}
