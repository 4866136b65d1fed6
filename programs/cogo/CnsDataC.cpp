/*
 * Computes a station from two measured base points, moves it into a system with its origin at the
 * line's start and North along the line, and derives layout and as-built differences there.
 * Measurements come from the system values into the start and end fields; computeStationAndLine
 * solves the station from them, and transformAndRecord converts it, sets the instrument and stores
 * the records. The line geometry runs through reference line functions that keep their line and
 * results between calls, so a line must be defined before offsets are computed and read. A missing
 * number is HUGE_VAL in the members and kMissing inside the solvers.
 */
#include "programs/cogo/CnsDataC.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementIteratorC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "platform/SightReduction.h"
#include "platform/Angles.h"
#include "programs/cogo/RLIStationC.h"
#include "programs/setup/HeightAdjustment.h"
#include "programs/setup/PlanAdjustment.h"
#include "programs/stakeout/RLICoordPointC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::int16_t kBusyIndicatorId = 21;
constexpr double kSolverFixedParameter = 0.025;
constexpr std::size_t kTextBufferSize = 64;

// NaN and negative infinity count as missing too, so a failed calculation is treated like a value
// that was never set.
bool isSet(double value) { return value != HUGE_VAL && std::isfinite(value); }

// The solvers have their own mark for a missing number, so values are translated on the way in
// here and on the way out in fromSolver.
double toSolver(double value) { return isSet(value) ? value : station_adjustment::kMissing; }
double fromSolver(double value) { return station_adjustment::isMissing(value) ? HUGE_VAL : value; }

// The no-value double when the entry cannot be read.
double readValue(unsigned short id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

// The flag is cleared on failure but not set on success, so one flag can gather a whole series of
// reads; the caller must start it as true.
double readValueWithRetry(unsigned short id, VALUE_RELATION relation, bool& ok)
{
    double value = HUGE_VAL;
    double second = HUGE_VAL;
    if (getSysValueWithRetry(id, relation, value, second) != 0) {
        ok = false;
        return HUGE_VAL;
    }
    return value;
}

UIStringC readText(unsigned short id)
{
    char text[kTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return UIStringC();
    }
    // A text that fills the whole buffer would otherwise have no terminator for the UIStringC
    // constructor to stop at.
    text[kTextBufferSize - 1] = '\0';
    return UIStringC(text);
}

// An id as ASCII of at most 17 characters; empty when it is no 8-bit text.
void asciiId(const UIStringC& id, char (&text)[RLICoordPointC::kTextSize])
{
    if (!id.toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
}

// An empty name stands for a job that cannot be read; the point searches test for it and then find
// nothing.
void readJobName(char (&job)[kTextBufferSize])
{
    if (teskGetSysAscii(systemText::currentJob, job) != 0) {
        job[0] = '\0';
    }
    job[kTextBufferSize - 1] = '\0';
}

// Gives station and orientation records the same job and application marks. The time is read at
// each call, so two records of one setup may differ in it.
void stampRecord(FSFieldbookItemC& record)
{
    char job[kTextBufferSize] = {};
    readJobName(job);
    record.setJobName(job);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(CnsDataC::kApplicationId);
    record.setApplicationSubId(CnsDataC::kApplicationSubId);
}

} // namespace

CnsDataC::CnsDataC() { reset(); }

// Clears measurements, design values and differences, but takes base line, station, heights and
// angles from the system values, so work continues with what was last stored there.
void CnsDataC::reset()
{
    startHd = startGridHd = startDh = startRefE = startRefN = startRefH = HUGE_VAL;
    startMeasE = startMeasN = startMeasH = startHz = HUGE_VAL;
    endHd = endGridHd = endDh = endRefE = endRefN = endRefH = HUGE_VAL;
    endMeasE = endMeasN = endMeasH = endHz = HUGE_VAL;
    // This also fills the reference ends that were cleared just above, so it has to come after
    // those assignments.
    loadBaseLine();
    measuredLength = givenLength = measuredHeightDifference = lengthDifference = HUGE_VAL;
    char id[kTextBufferSize] = {};
    if (teskGetSysAscii(systemText::stationPointId, id) != 0) {
        id[0] = '\0';
    }
    // The system text may be longer than stationId; snprintf cuts it to fit and still terminates
    // it.
    std::snprintf(stationId, sizeof stationId, "%s", id);
    stationE = readValue(systemValue::stationEast);
    stationN = readValue(systemValue::stationNorth);
    stationH = readValue(systemValue::stationHeight);
    orientation = 0.0;
    lineBearing = 0.0;
    keptStationE = keptStationN = keptStationH = HUGE_VAL;
    stationAlong = stationOffset = stationDh = HUGE_VAL;
    asBuiltId = UIStringC();
    layoutId = UIStringC();
    asBuiltAlong = asBuiltOffset = asBuiltDh = HUGE_VAL;
    // With both plan shifts unset shiftBaseLine leaves the line alone. resetBasePoints writes 0.0
    // instead, which counts as a shift that is set.
    shiftOffset = shiftAlong = shiftHeight = HUGE_VAL;
    designAlong = designOffset = designDh = turnAngle = HUGE_VAL;
    designE = designN = designH = HUGE_VAL;
    longitudinal = lateral = heightDiff = HUGE_VAL;
    keepIds = false;
    targetHeight = readValue(systemValue::targetHeight);
    instrumentHeight = readValue(systemValue::instrumentHeight);
    keptInstrumentHeight = HUGE_VAL;
    bool ok = true;
    hz = readValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, ok);
    v = readValueWithRetry(systemValue::verticalAngle, kRelationCurrent, ok);
    foundFixedE = foundFixedN = foundFixedH = HUGE_VAL;
    foundMeasE = foundMeasN = foundMeasH = HUGE_VAL;
}

// Setting the present state again changes nothing, so previousState keeps the last different one:
// going from 1 to 2 and then to 2 again still leaves 1 as the previous state.
void CnsDataC::setState(std::int32_t newState)
{
    if (newState != state) {
        previousState = state;
        state = newState;
    }
}

// Must run while the ends are still in job coordinates, before transformToLineSystem replaces
// them; loadBaseLine reads the same entries back.
void CnsDataC::saveBaseLine()
{
    char text[RLICoordPointC::kTextSize];
    asciiId(startId, text);
    teskSetSysAscii(systemText::baseLineStartId, text);
    asciiId(endId, text);
    teskSetSysAscii(systemText::baseLineEndId, text);
    teskSetSysValue(systemValue::baseLineStartEast, startE, false);
    teskSetSysValue(systemValue::baseLineStartNorth, startN, false);
    teskSetSysValue(systemValue::baseLineStartHeight, startH, false);
    teskSetSysValue(systemValue::baseLineEndEast, endE, false);
    teskSetSysValue(systemValue::baseLineEndNorth, endN, false);
    teskSetSysValue(systemValue::baseLineEndHeight, endH, false);
}

// Sets the working ends and the reference ends to the same values. The result is false only when
// the six coordinates are exactly 0.0; one that cannot be read is HUGE_VAL and gives true.
bool CnsDataC::loadBaseLine()
{
    startId = readText(systemText::baseLineStartId);
    endId = readText(systemText::baseLineEndId);
    startE = startRefE = readValue(systemValue::baseLineStartEast);
    startN = startRefN = readValue(systemValue::baseLineStartNorth);
    startH = startRefH = readValue(systemValue::baseLineStartHeight);
    endE = endRefE = readValue(systemValue::baseLineEndEast);
    endN = endRefN = readValue(systemValue::baseLineEndNorth);
    endH = endRefH = readValue(systemValue::baseLineEndHeight);
    return !(startE == 0.0 && startN == 0.0 && startH == 0.0 && endE == 0.0 && endN == 0.0 && endH == 0.0);
}

bool CnsDataC::readTargetHeight()
{
    double display = HUGE_VAL;
    targetHeight = HUGE_VAL;
    if (teskGetSysValue(systemValue::targetHeight, kRelationCurrent, display, targetHeight) != 0) {
        // The failed call may have written to the member, so it is cleared once more.
        targetHeight = HUGE_VAL;
        return false;
    }
    return true;
}

// Reads on after a failure, so each member ends up with its own value or HUGE_VAL; the result is
// false when one of the reads other than the two scale corrections failed. It overwrites hz and
// the measured point, also when it is reached through pointToLine.
bool CnsDataC::readMeasurement()
{
    bool ok = true;
    hz = readValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, ok);
    horizontalDistanceSecond = readValueWithRetry(systemValue::horizontalDistance, kRelationLastDistance, ok);
    horizontalDist = readValueWithRetry(systemValue::horizontalDistance, kRelationCurrent, ok);
    // Pools that cannot be read leave the distance as measured, as before there was a grid.
    bool scaleRead = true;
    // The corrections have a flag of their own, so a failure here changes the scale to 1.0 without
    // making the measurement count as failed.
    const double seaLevelPpm = readValueWithRetry(systemValue::seaLevelPpm, kRelationCurrent, scaleRead);
    const double projectionPpm = readValueWithRetry(systemValue::projectionPpm, kRelationCurrent, scaleRead);
    gridScale = scaleRead ? sight_reduction::gridScale(seaLevelPpm, projectionPpm) : 1.0;
    heightDifference = readValueWithRetry(systemValue::heightDifference, kRelationCurrent, ok);
    measE = readValueWithRetry(systemValue::pointEast, kRelationCurrent, ok);
    measN = readValueWithRetry(systemValue::pointNorth, kRelationCurrent, ok);
    measH = readValueWithRetry(systemValue::pointHeight, kRelationCurrent, ok);
    return ok;
}

// Freezes the current measurement as the one to the base line's start, before the next measurement
// replaces the shared members. A value that could not be read is carried over as HUGE_VAL.
void CnsDataC::takeStartMeasurement()
{
    readMeasurement();
    startHd = horizontalDist;
    // The solvers work with this distance, not with startHd: 100.0 m at a scale of 0.9999 becomes
    // 99.99 m.
    startGridHd = isSet(horizontalDist) ? horizontalDist * gridScale : HUGE_VAL;
    startDh = heightDifference;
    startMeasE = measE;
    startMeasN = measN;
    startMeasH = measH;
    startHz = hz;
}

void CnsDataC::takeEndMeasurement()
{
    readMeasurement();
    endHd = horizontalDist;
    endGridHd = isSet(horizontalDist) ? horizontalDist * gridScale : HUGE_VAL;
    endDh = heightDifference;
    endMeasE = measE;
    endMeasN = measN;
    endMeasH = measH;
    endHz = hz;
}

// The kept fields are shared with transformToLineSystem, which puts the job system station into
// them. After a transformation restoreInstrumentStation therefore writes that station and not the
// one saved here.
void CnsDataC::saveInstrumentStation()
{
    keptStationE = readValue(systemValue::stationEast);
    keptStationN = readValue(systemValue::stationNorth);
    keptStationH = readValue(systemValue::stationHeight);
}

// Only the system values become zero; stationE, stationN and stationH keep their contents. Call
// saveInstrumentStation first, or there is nothing to restore.
void CnsDataC::zeroInstrumentStation()
{
    teskSetSysValue(systemValue::stationEast, 0.0, false);
    teskSetSysValue(systemValue::stationNorth, 0.0, false);
    teskSetSysValue(systemValue::stationHeight, 0.0, false);
}

void CnsDataC::restoreInstrumentStation()
{
    teskSetSysValue(systemValue::stationEast, keptStationE, false);
    teskSetSysValue(systemValue::stationNorth, keptStationN, false);
    teskSetSysValue(systemValue::stationHeight, keptStationH, false);
}

// Needs restoreInstrumentHeight before it is called again: a second call in between would read the
// 0.0 written here and keep it as the real height.
void CnsDataC::suspendInstrumentHeight()
{
    instrumentHeight = readValue(systemValue::instrumentHeight);
    keptInstrumentHeight = instrumentHeight;
    instrumentHeight = 0.0;
    teskSetSysValue(systemValue::instrumentHeight, 0.0, false);
}

void CnsDataC::restoreInstrumentHeight()
{
    instrumentHeight = keptInstrumentHeight;
    teskSetSysValue(systemValue::instrumentHeight, instrumentHeight, false);
}

void CnsDataC::resetBasePoints()
{
    startE = startN = startH = HUGE_VAL;
    endE = endN = endH = HUGE_VAL;
    shiftOffset = shiftAlong = shiftHeight = 0.0;
}

// Undoes the station part of transformToLineSystem. Once the circle has been set to read from the
// line, the line's bearing alone leads back to job azimuths: a reading of 0.5 on a line with
// bearing 1.0 is azimuth 1.5.
void CnsDataC::restoreJobSystemStation()
{
    stationE = keptStationE;
    stationN = keptStationN;
    stationH = keptStationH;
    orientation = lineBearing;
}

// Refuses an empty id, one that does not convert to ASCII within the buffer, and one containing *
// or ?.
bool CnsDataC::isIdValid(const UIStringC& id)
{
    char text[RLICoordPointC::kTextSize] = {};
    if (!id.toAscii(text, sizeof text) || text[0] == '\0') {
        return false;
    }
    return std::strpbrk(text, "*?") == nullptr;
}

// Judges the measured ends, not the entered ones. A missing coordinate makes the length HUGE_VAL
// and the answer false, and a length exactly at the minimum is not enough.
bool CnsDataC::isBaseLineLongEnough() const
{
    const double length = horizontalDistance(startMeasE, startMeasN, endMeasE, endMeasN);
    return isSet(length) && length > kMinBaseLength;
}

double CnsDataC::horizontalDistance(double e1, double n1, double e2, double n2)
{
    if (!isSet(e1) || !isSet(n1) || !isSet(e2) || !isSet(n2)) {
        return HUGE_VAL;
    }
    return std::sqrt((n2 - n1) * (n2 - n1) + (e2 - e1) * (e2 - e1));
}

double CnsDataC::bearing(double e1, double n1, double e2, double n2)
{
    if (!isSet(e1) || !isSet(n1) || !isSet(e2) || !isSet(n2)) {
        return HUGE_VAL;
    }
    // East comes first, so the angle counts clockwise from North, in [−π, π]: a point due east
    // gives π/2, one due west −π/2. Coinciding points give 0, not a missing value.
    return std::atan2(e2 - e1, n2 - n1);
}

// The turn from a to b by the shorter way, within [−π, π] and positive clockwise.
double CnsDataC::angleDifference(double a, double b)
{
    if (!isSet(a) || !isSet(b)) {
        return HUGE_VAL;
    }
    // Adding 4π keeps the usual differences positive for fmod. From 6.0 to 0.2 the sum is −5.8 +
    // 12.566 = 6.766, which leaves 0.483; from 0.2 to 6.0 it leaves 5.8, which the next step turns
    // into −0.483.
    double d = std::fmod(b - a + 4.0 * angles::kPi, angles::kTwoPi);
    if (d > angles::kPi) {
        d -= angles::kTwoPi;
    } else if (d < -angles::kPi) {
        d += angles::kTwoPi;
    }
    return d;
}

// Triggers a new angle measurement and renews hz and v as a side effect. The vertical angle does
// not enter the result, but without it the reading counts as failed.
double CnsDataC::orientedHz(double orientationCorrection)
{
    teskMeasAngle();
    bool ok = true;
    hz = readValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, ok);
    v = readValueWithRetry(systemValue::verticalAngle, kRelationCurrent, ok);
    if (!isSet(orientationCorrection) || !isSet(hz) || !isSet(v)) {
        return HUGE_VAL;
    }
    // A circle reading is never negative.
    const double oriented = std::fmod(hz + orientationCorrection, angles::kTwoPi);
    return oriented < 0.0 ? oriented + angles::kTwoPi : oriented;
}

// Expresses a point by its distance along the base line, its offset from it and its height against
// the start. It replaces the shared reference line and renews the measurement members; the point
// is passed by value, so measE and its neighbours may be given as arguments.
void CnsDataC::pointToLine(double e, double n, double h, double& along, double& offset, double& dH)
{
    readMeasurement();
    RLICoordPointC start;
    start.setPosition(startE, startN, startH);
    RLICoordPointC end;
    end.setPosition(endE, endN, endH);
    RLIStationC station;
    defineRefLine(start, end, station, 0.0, 0.0, 0.0, 0.0);
    computeRefLineOffsets(start, e, n);
    // Set before the height is worked out, so that dH refers to the line's start whatever mode an
    // earlier caller left behind.
    setRefLineHeightMode(kHeightToBasePoint1);
    computeRefLinePointOffsets(start, end, h);
    along = getRefLineResult2();
    offset = getRefLineResult1();
    dH = getRefLineResult3();
}

namespace {
// The reverse of pointToLine: the result slots serve as input here, 1 for the offset, 2 for the
// distance along and 3 for the height. They are filled after the line is defined and before the
// point is computed from them.
void lineToPoint(const RLICoordPointC& start, const RLICoordPointC& end, double offset, double along, double dH,
                 double& e, double& n, double& h)
{
    RLIStationC station;
    defineRefLine(start, end, station, 0.0, 0.0, 0.0, 0.0);
    setRefLineResult1(offset);
    setRefLineResult2(along);
    setRefLineResult3(dH);
    computeRefLineResults(start);
    setRefLineHeightMode(kHeightToBasePoint1);
    computeRefLineHeight(start, end);
    e = getRefLineAuxValue1();
    n = getRefLineAuxValue2();
    h = getRefLineHeightValue();
}
} // namespace

// Works from the present ends, so a shift made by shiftBaseLine is included.
void CnsDataC::pointFromLine(double offset, double along, double dH, double& e, double& n, double& h)
{
    RLICoordPointC start;
    start.setPosition(startE, startN, startH);
    RLICoordPointC end;
    end.setPosition(endE, endN, endH);
    lineToPoint(start, end, offset, along, dH, e, n, h);
}

// Works from the reference ends, which shiftBaseLine leaves untouched, so repeated shifts start
// from the same line.
void CnsDataC::pointFromReferenceLine(double offset, double along, double dH, double& e, double& n, double& h)
{
    RLICoordPointC start;
    start.setPosition(startRefE, startRefN, startRefH);
    RLICoordPointC end;
    end.setPosition(endRefE, endRefN, endRefH);
    lineToPoint(start, end, offset, along, dH, e, n, h);
}

// The length is horizontal; the height difference is end minus start, so it is positive when the
// line rises towards its end.
void CnsDataC::computeMeasuredBaseLine()
{
    measuredLength = horizontalDistance(startMeasE, startMeasN, endMeasE, endMeasN);
    measuredHeightDifference = isSet(startMeasH) && isSet(endMeasH) ? endMeasH - startMeasH : HUGE_VAL;
}

void CnsDataC::computeDesignBaseLine() { givenLength = horizontalDistance(startE, startN, endE, endN); }

// Only the size is kept, not which length is greater: 20.000 measured against 20.012 given makes
// 0.012.
void CnsDataC::computeLengthDifference()
{
    lengthDifference = isSet(measuredLength) && isSet(givenLength) ? std::fabs(measuredLength - givenLength) : HUGE_VAL;
}

// Invents the plan coordinates that were not entered by laying the line due North with its
// measured length, so computeMeasuredBaseLine must have run. A start at E 100, N 200 and a length
// of 25 put the end at E 100, N 225; if only the end is entered, the start goes the same length
// south of it. With both entered nothing changes.
void CnsDataC::completePlanCoordinates()
{
    const double length = isSet(measuredLength) ? measuredLength : HUGE_VAL;
    if (startEntered && !endEntered) {
        endE = startE;
        endN = isSet(startN) && isSet(length) ? startN + length : HUGE_VAL;
    } else if (!startEntered && endEntered) {
        startE = endE;
        startN = isSet(endN) && isSet(length) ? endN - length : HUGE_VAL;
    } else if (!startEntered && !endEntered) {
        startE = 0.0;
        startN = 0.0;
        endE = 0.0;
        endN = length;
    }
}

// Carries a known height to the other end by the measured difference: a start at 50.0 and a
// difference of 0.3 put the end at 50.3. If a point was entered but neither has a height, both
// stay missing and the station gets no height.
void CnsDataC::completeHeights()
{
    const bool startSet = isSet(startH);
    const bool endSet = isSet(endH);
    const bool differenceSet = isSet(measuredHeightDifference);
    if (startSet && !endSet) {
        endH = differenceSet ? startH + measuredHeightDifference : HUGE_VAL;
    } else if (!startSet && endSet) {
        startH = differenceSet ? endH - measuredHeightDifference : HUGE_VAL;
    } else if (!startSet && !endSet && !startEntered && !endEntered) {
        // Without a measured difference the end stays missing, and computeStationHeight then works
        // from the start's 0.0 alone.
        endH = measuredHeightDifference;
        startH = 0.0;
    }
}

// Index 0 is the start and index 1 the end in both arrays; the solvers match observation and
// target by that index.
void CnsDataC::fillSolverTargets(ReducedObservationT (&reduced)[2], TargetPointT (&targets)[2]) const
{
    const double given[2][3] = {{startE, startN, startH}, {endE, endN, endH}};
    // The base points' coordinates are grid ones, the measured ones and any typed in alike, so the
    // solvers take the distances in the grid and hold the scale at 1.
    const double measured[2][3] = {{startHz, startGridHd, startDh}, {endHz, endGridHd, endDh}};
    for (int i = 0; i < 2; ++i) {
        targets[i].east = toSolver(given[i][0]);
        targets[i].north = toSolver(given[i][1]);
        targets[i].height = toSolver(given[i][2]);
        reduced[i].hz = toSolver(measured[i][0]);
        reduced[i].horizontalDistance = toSolver(measured[i][1]);
        reduced[i].heightDifference = toSolver(measured[i][2]);
    }
}

bool CnsDataC::computeStationPlan()
{
    RawObservationT raw[2];
    ReducedObservationT reduced[2];
    TargetPointT targets[2];
    fillSolverTargets(reduced, targets);
    EstimateT east;
    EstimateT north;
    EstimateT correction;
    EstimateT scale;
    scale.value = 1.0;
    double secondEast = station_adjustment::kMissing;
    double secondNorth = station_adjustment::kMissing;
    double secondOrientation = station_adjustment::kMissing;
    ResidualT directionResiduals[2];
    ResidualT distanceResiduals[2];
    // The observations go in already reduced, so the raw ones stay as constructed. The second
    // solution and the residuals are received but not used.
    const int result = computePlanPosition(1, raw, reduced, targets, 2, east, north, correction, secondEast,
                                           secondNorth, secondOrientation, scale, directionResiduals,
                                           distanceResiduals, kSolverFixedParameter, 1);
    if (result != kStationSolved) {
        return false;
    }
    // Members are written only after success, so a failed solution leaves the previous station in
    // place.
    stationE = fromSolver(east.value);
    stationN = fromSolver(north.value);
    orientation = fromSolver(correction.value);
    return true;
}

// Needs the plan position from computeStationPlan. Missing heights are no failure: the station is
// then set up in plan only, with HUGE_VAL as its height and true as the result.
bool CnsDataC::computeStationHeight()
{
    const bool startSet = isSet(startH);
    const bool endSet = isSet(endH);
    if (!startSet && !endSet) {
        stationH = HUGE_VAL;
        return true;
    }
    if (startSet != endSet) {
        // One base height: the station height follows from that point's height difference alone.
        const double height = startSet ? startH : endH;
        const double difference = startSet ? startDh : endDh;
        // The difference counts from the station up to the point, so it is subtracted: a base
        // height of 50.0 and a difference of 1.2 give a station at 48.8.
        stationH = isSet(difference) ? height - difference : HUGE_VAL;
        return true;
    }
    RawObservationT raw[2];
    ReducedObservationT reduced[2];
    TargetPointT targets[2];
    fillSolverTargets(reduced, targets);
    EstimateT height;
    ResidualT residuals[2];
    // The leading :: picks the solver function; without it the name would mean this method itself,
    // which takes no arguments.
    const int result = ::computeStationHeight(1, raw, reduced, targets, 2, toSolver(stationE), toSolver(stationN),
                                              height, residuals, kSolverFixedParameter, 1);
    // A station standing on a target is accepted for the height, whereas computeStationPlan
    // accepts only a solved result.
    if (result != kStationSolved && result != kStationAtTarget) {
        return false;
    }
    stationH = fromSolver(height.value);
    return true;
}

// Shortens the prefix as the id grows, so that the name stays within 16 characters: 10 characters
// still fit behind const_, 14 only behind c_. Longer ids lose characters at the front, and from 17
// on a fixed name is used.
void CnsDataC::stationNameFor(const char* pointId, char (&name)[kStationIdSize])
{
    const std::size_t n = std::strlen(pointId);
    if (n <= 10) {
        std::snprintf(name, sizeof name, "const_%s", pointId);
    } else if (n == 11) {
        std::snprintf(name, sizeof name, "cons_%s", pointId);
    } else if (n == 12) {
        std::snprintf(name, sizeof name, "con_%s", pointId);
    } else if (n == 13) {
        std::snprintf(name, sizeof name, "co_%s", pointId);
    } else if (n == 14) {
        std::snprintf(name, sizeof name, "c_%s", pointId);
    } else if (n == 15) {
        std::snprintf(name, sizeof name, "c_%s", pointId + 1);
    } else if (n == 16) {
        // For 16 characters the first two give way to the prefix: ABCDEFGHIJKLMNOP becomes
        // c_CDEFGHIJKLMNOP.
        std::snprintf(name, sizeof name, "c_%s", pointId + 2);
    } else {
        std::snprintf(name, sizeof name, "%s", "Construction");
    }
}

// Names the station after the next free point id. It has to run before transformAndRecord, which
// puts stationId on the instrument and into the station record.
void CnsDataC::makeStationName()
{
    char pointId[kTextBufferSize] = {};
    advanceToFreePointId(pointId, 0, false);
    pointId[kTextBufferSize - 1] = '\0';
    stationNameFor(pointId, stationId);
}

// Station and base line must be in the same system here, so this comes before
// transformToLineSystem replaces any of them.
void CnsDataC::computeStationInLine()
{
    pointToLine(stationE, stationN, stationH, stationAlong, stationOffset, stationDh);
    if (!isSet(stationH)) {
        stationDh = HUGE_VAL;
    }
}

void CnsDataC::transformToLineSystem()
{
    const double b = bearing(startE, startN, endE, endN);
    // Brings a negative bearing into [0, 2π), so −0.5 becomes 5.783. A line with missing ends
    // counts as bearing 0.0.
    lineBearing = isSet(b) ? std::fmod(b + angles::kTwoPi, angles::kTwoPi) : 0.0;
    // Takes the line's bearing off the orientation, so directions count from the line: 1.0 on a
    // line with bearing 0.5 becomes 0.5.
    orientation = std::fmod(angles::kTwoPi - lineBearing + orientation, angles::kTwoPi);
    computeStationInLine();
    // The job system station has to be kept before the next lines overwrite it;
    // restoreJobSystemStation brings it back.
    keptStationE = stationE;
    keptStationN = stationN;
    keptStationH = stationH;
    stationE = stationOffset;
    stationN = stationAlong;
    stationH = stationDh;
    double along = HUGE_VAL;
    double offset = HUGE_VAL;
    double dH = HUGE_VAL;
    pointToLine(endE, endN, endH, along, offset, dH);
    endE = offset;
    endN = along;
    endH = dH;
    startE = 0.0;
    startN = 0.0;
    startH = 0.0;
}

// Makes the instrument work in the line system, with the station and orientation that
// transformToLineSystem left in the members.
bool CnsDataC::applyStationToInstrument()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    resetDistance();
    // The angle is measured before the station is written, so a failed reading returns with the
    // station's system values unchanged.
    const double oriented = orientedHz(orientation);
    if (!isSet(oriented)) {
        return false;
    }
    char text[RLICoordPointC::kTextSize];
    asciiId(endId, text);
    teskSetSysAscii(systemText::targetPointId, text);
    teskSetSysAscii(systemText::targetCode, "");
    setStationCoordinates(endE, endN, endH);
    // From here on the circle itself reads directions from the line; storeOrientation later takes
    // the recorded orientation from this entry.
    teskSetSysValue(systemValue::horizontalAngle, oriented, false);
    teskSetSysValue(systemValue::orientationAngle, oriented, false);
    teskSetSysAscii(systemText::stationPointId, stationId);
    teskSetSysAscii(systemText::stationDescription, "");
    teskSetSysValue(systemValue::stationEast, stationE, false);
    teskSetSysValue(systemValue::stationNorth, stationN, false);
    teskSetSysValue(systemValue::stationHeight, stationH, false);
    return true;
}

// Records the station as the members hold it, which after transformToLineSystem means line
// coordinates: East is the offset and North the distance along the line.
bool CnsDataC::storeStation()
{
    FSStationC record;
    stampRecord(record);
    record.setStationNr(stationId);
    record.setDescription("");
    record.setEast(stationE);
    record.setNorth(stationN);
    record.setHeight(stationH);
    record.setInstrumentHeight(instrumentHeight);
    return record.store();
}

// Must follow applyStationToInstrument, because the orientation recorded is the horizontal angle
// set there.
bool CnsDataC::storeOrientation()
{
    FSOrientationResultC record;
    stampRecord(record);
    char text[RLICoordPointC::kTextSize];
    asciiId(endId, text);
    // A record's id holds at most 16 characters.
    text[kStationIdSize - 1] = '\0';
    record.setPointId(text);
    bool ok = true;
    record.setOrientation(readValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, ok));
    record.setNumOfPoints(2);
    record.setStatus(1);
    record.setMethod(1);
    record.setValue1(HUGE_VAL);
    record.setValue2(HUGE_VAL);
    return record.store();
}

// Keeps the two records together: if either cannot be stored or the commit fails, both are rolled
// back. The orientation is not attempted when the station has failed.
bool CnsDataC::storeStationAndOrientation()
{
    StorageTransactionC transaction;
    const bool stored = storeStation() && storeOrientation() && transaction.commit();
    if (!stored) {
        transaction.rollback();
    }
    return stored;
}

// The return value tells whether the instrument was set, the optional flag whether the records
// were stored, so a caller can tell a storage failure from a failed setup.
bool CnsDataC::transformAndRecord(bool* recordsStored)
{
    transformToLineSystem();
    const bool applied = applyStationToInstrument();
    // A station that was not set on the instrument is not recorded.
    const bool stored = applied && storeStationAndOrientation();
    if (recordsStored != nullptr) {
        *recordsStored = stored;
    }
    // The reference ends follow into the line system, even when the instrument could not be set,
    // because the working ends have already been converted and shiftBaseLine needs both in one
    // system.
    startRefE = startE;
    startRefN = startN;
    startRefH = startH;
    endRefE = endE;
    endRefN = endN;
    endRefH = endH;
    return applied;
}

// Runs the whole setup after both base points are measured: fills in missing coordinates, solves
// the station, saves the line and moves everything into the line system. Plan coordinates are
// completed only if at least one point was not entered.
bool CnsDataC::computeStationAndLine(bool* recordsStored)
{
    if (!areBothPointsEntered()) {
        computeMeasuredBaseLine();
        completePlanCoordinates();
    }
    completeHeights();
    // The plan solution may succeed and write the station before the height solution fails, so the
    // old values are kept to put back as a set.
    const double keptE = stationE;
    const double keptN = stationN;
    const double keptH = stationH;
    const double keptOrientation = orientation;
    if (!computeStationPlan() || !computeStationHeight()) {
        stationE = keptE;
        stationN = keptN;
        stationH = keptH;
        orientation = keptOrientation;
        return false;
    }
    // Saved while still in job coordinates, so that continueWithStoredBaseLine can load the line
    // and transform it afresh.
    saveBaseLine();
    makeStationName();
    return transformAndRecord(recordsStored);
}

// Expects station and orientation in the job system, as restoreJobSystemStation leaves them; in
// the line system the bearing would be taken off a second time. The station keeps its name, since
// no new one is made.
bool CnsDataC::continueWithStoredBaseLine(bool* recordsStored)
{
    loadBaseLine();
    return transformAndRecord(recordsStored);
}

// Works from the present base line, including any shift. Without a design height difference the
// plan position is still computed and only the height is missing.
void CnsDataC::computeDesignPoint()
{
    pointFromLine(designOffset, designAlong, designDh, designE, designN, designH);
    if (!isSet(designDh)) {
        designH = HUGE_VAL;
    }
}

// Lays the reference line from the station through the measured point, so offsets come out as seen
// along the line of sight. It replaces the line that computeDesignPoint uses, so the design point
// must be computed first.
void CnsDataC::defineSightLine()
{
    RLICoordPointC from;
    from.setPosition(stationE, stationN, stationH);
    RLICoordPointC to;
    to.setPosition(readValue(systemValue::pointEast), readValue(systemValue::pointNorth),
                   readValue(systemValue::pointHeight));
    RLIStationC station;
    defineRefLine(from, to, station, 0.0, 0.0, 0.0, 0.0);
    setRefLineHeightMode(kHeightToBasePoint1);
    resetRefLineResults12();
    resetRefLineResult3();
}

double CnsDataC::bearingToDesignPoint() const { return bearing(stationE, stationN, designE, designN); }

// Compares the measured point with the design point along and across the line of sight. A mode
// other than 0 gives only the angle to turn and marks the three differences as missing.
void CnsDataC::computeLayout(int mode)
{
    readMeasurement();
    computeDesignPoint();
    defineSightLine();
    if (!isSet(designOffset) || !isSet(designAlong)) {
        longitudinal = lateral = heightDiff = HUGE_VAL;
        return;
    }
    readMeasurement();
    // Positive means turning clockwise: a reading of 1.0 and a design bearing of 1.2 give 0.2. The
    // bearing may be negative, which angleDifference evens out.
    turnAngle = angleDifference(hz, bearingToDesignPoint());
    if (mode != 0) {
        longitudinal = lateral = heightDiff = HUGE_VAL;
        return;
    }
    RLICoordPointC from;
    from.setPosition(stationE, stationN, stationH);
    RLICoordPointC to;
    to.setPosition(measE, measN, measH);
    // The design point is set against the line of sight here, giving its distance from the station
    // along that line and its offset from it.
    computeRefLineOffsets(from, designE, designN);
    computeRefLinePointOffsets(from, to, designH);
    const double alongD = getRefLineResult2();
    const double offsetD = getRefLineResult1();
    const double dHD = getRefLineResult3();
    const double hd = horizontalDistance(stationE, stationN, measE, measN);
    const double dh = isSet(measH) && isSet(stationH) ? measH - stationH : HUGE_VAL;
    // Measured minus design: 20.0 m measured and a design point at 19.5 m give 0.5, so a positive
    // value means the measured point lies beyond the design point.
    longitudinal = isSet(hd) && isSet(alongD) ? hd - alongD : HUGE_VAL;
    // The measured point lies on the line of sight itself, so its offset from the design point is
    // the design point's offset with the sign turned.
    lateral = isSet(offsetD) ? -offsetD : HUGE_VAL;
    // Both heights count from the station: 1.5 measured against 1.2 designed gives 0.3, the
    // measured point being too high.
    heightDiff = isSet(dh) && isSet(dHD) && isSet(designDh) ? dh - dHD : HUGE_VAL;
}

// Refers to the present base line, so after shiftBaseLine the values count from the shifted one.
void CnsDataC::computeAsBuilt()
{
    readMeasurement();
    pointToLine(measE, measN, measH, asBuiltAlong, asBuiltOffset, asBuiltDh);
    if (!isSet(measH)) {
        asBuiltDh = HUGE_VAL;
    }
}

void CnsDataC::shiftBaseLine()
{
    if (!isSet(shiftOffset) && !isSet(shiftAlong)) {
        return;
    }
    const double o = isSet(shiftOffset) ? shiftOffset : 0.0;
    const double s = isSet(shiftAlong) ? shiftAlong : 0.0;
    const double h = isSet(shiftHeight) ? shiftHeight : HUGE_VAL;
    double pE = HUGE_VAL;
    double pN = HUGE_VAL;
    double pH = HUGE_VAL;
    pointFromReferenceLine(o, s, h, pE, pN, pH);
    // Taken from the present ends before they are overwritten, so the shifted line keeps its
    // length.
    const double length = horizontalDistance(startE, startN, endE, endN);
    givenLength = length;
    double qE = HUGE_VAL;
    double qN = HUGE_VAL;
    double qH = HUGE_VAL;
    // The end lies one line length beyond the shifted start: in the line system, 50 m long with
    // offset 1 and shift 2 along, the start comes to E 1, N 2 and the end to E 1, N 52.
    pointFromReferenceLine(o, isSet(length) ? length + s : HUGE_VAL, h, qE, qN, qH);
    startE = pE;
    startN = pN;
    startH = pH;
    endE = qE;
    endN = qN;
    endH = qH;
}

// A usable record has a valid key, readable data, both plan coordinates and an id that passes
// checkPointId; a missing height does not rule it out.
bool CnsDataC::isUsablePointRecord(const FSRecordKeyT& key)
{
    if (!key.isValid()) {
        return false;
    }
    char pointId[kPointIdBufferSize] = {};
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    if (getPointDataFromRecord(key, pointId, &east, &north, nullptr, nullptr, nullptr, nullptr, false) != 1) {
        return false;
    }
    return isSet(east) && isSet(north) && checkPointId(UIStringC(pointId), false) == 1;
}

namespace {

// The keys of the walk, oldest first.
template <class Iterator> std::vector<FSRecordKeyT> collectKeys(Iterator& cursor, bool found)
{
    std::vector<FSRecordKeyT> keys;
    if (!found) {
        return keys;
    }
    // The count limits the walk and isLast can end it sooner, tested before next so that the
    // cursor does not step past the last record.
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        keys.push_back(cursor.getKey());
        if (cursor.isLast()) {
            break;
        }
        cursor.next();
    }
    return keys;
}

// The newest usable record's coordinates.
bool takeNewestUsable(const std::vector<FSRecordKeyT>& keys, double& e, double& n, double& h)
{
    // Cleared first, so a false result leaves no coordinates of an earlier search behind.
    e = n = h = HUGE_VAL;
    // The keys are in ascending order, so walking backwards meets the newest record first and
    // falls back to older ones.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (!CnsDataC::isUsablePointRecord(*key)) {
            continue;
        }
        if (getPointDataFromRecord(*key, nullptr, &e, &n, &h, nullptr, nullptr, nullptr, false) == 1) {
            return true;
        }
        // A failed read may have filled some of the outputs, which must not mix with those of an
        // older record.
        e = n = h = HUGE_VAL;
    }
    return false;
}

} // namespace

// Leaves the newest usable fixed point in the foundFixed members; the height there may be missing
// even when the result is true.
bool CnsDataC::findFixedPoint(const UIStringC& id)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    char job[kTextBufferSize] = {};
    readJobName(job);
    char text[RLICoordPointC::kTextSize];
    asciiId(id, text);
    FSFixedPointIteratorC cursor;
    cursor.setWrapAround(false);
    cursor.setFlagFilter(1);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    // The conditions are tested from left to right, so without a job name or a convertible id the
    // cursor is not asked and the key list stays empty.
    const std::vector<FSRecordKeyT> keys =
        collectKeys(cursor, job[0] != '\0' && text[0] != '\0' && cursor.firstOfJobByPointId(job, text));
    return takeNewestUsable(keys, foundFixedE, foundFixedN, foundFixedH);
}

// The same search over the measurement records, with its result in the foundMeas members, so it
// does not disturb what findFixedPoint found.
bool CnsDataC::findMeasuredPoint(const UIStringC& id)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    char job[kTextBufferSize] = {};
    readJobName(job);
    char text[RLICoordPointC::kTextSize];
    asciiId(id, text);
    FSMeasurementIteratorC cursor;
    cursor.setWrapAround(false);
    cursor.setFlagFilter(1);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    const std::vector<FSRecordKeyT> keys = collectKeys(
        cursor, job[0] != '\0' && text[0] != '\0' && cursor.firstInJobWithPointIdFrom(job, text, false));
    return takeNewestUsable(keys, foundMeasE, foundMeasN, foundMeasH);
}
