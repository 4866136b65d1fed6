/*
 * Works out where a stake-out target lies relative to the current measurement and keeps inputs and
 * results in one record. The read operations fill the record from system values, texts and
 * statuses, and loadFoundTarget takes the target from the point search. The compute operations
 * then turn these members into direction, distance, height and offset differences. Targets given
 * by coordinates and targets given by bearing and distance write the same difference members, so
 * the last computation decides what those hold. A value that cannot be read becomes HUGE_VAL and
 * travels on as a missing result instead of stopping the computation.
 */
#include "programs/stakeout/StakeoutCalcC.h"

#include <cmath>
#include <cstring>

#include "appsvc/Geometry.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "platform/Angles.h"
#include "platform/SightReduction.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
// The station-to-measured distance below which the line of sight has no direction.
constexpr double kShortestLine = 1e-9;


// System texts hold at most 17 characters; the buffer has room for the terminator.
constexpr std::size_t kTextBufferSize = 18;

// This is an exact comparison with positive infinity. A negative infinity or a NaN would pass as a
// value, so missing operands have to be caught before any arithmetic is done on them.
bool given(double value) { return value != kNoValue; }

// One read; a failed read gives no value.
bool readValue(unsigned short id, VALUE_RELATION relation, double& value)
{
    double display = kNoValue;
    double system = kNoValue;
    // teskGetSysValue takes the display value before the system value, while getSysValueWithRetry
    // takes them the other way round. Both are plain doubles, so the compiler would not notice a
    // swap.
    if (teskGetSysValue(id, relation, display, system) != 0) {
        value = kNoValue;
        return false;
    }
    value = system;
    return true;
}

// Up to ten reads; a failed read gives no value.
bool readValueRetried(unsigned short id, VALUE_RELATION relation, double& value)
{
    double system = kNoValue;
    double display = kNoValue;
    if (getSysValueWithRetry(id, relation, system, display) != 0) {
        value = kNoValue;
        return false;
    }
    value = system;
    return true;
}

// A system text; empty when it cannot be read.
UIStringC readText(unsigned short id)
{
    char text[kTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return UIStringC();
    }
    // Forces a terminator into the last byte, so the text ends inside the buffer even if the call
    // filled all 18 characters.
    text[sizeof text - 1] = '\0';
    return UIStringC(text);
}

// The job name; false (and empty) when it cannot be read.
bool readJobName(UIStringC& name)
{
    char text[kTextBufferSize] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        name = UIStringC();
        return false;
    }
    text[sizeof text - 1] = '\0';
    name = UIStringC(text);
    return true;
}

// 0 or an unreadable status means face I; 1 face II; other values leave the flag.
void readFaceFlag(unsigned short status, std::uint8_t& flag)
{
    short value = 0;
    if (teskGetStatus(status, value) != 0 || value == 0) {
        // The flag has the opposite sense of the status: status 0 stores 1, status 1 stores 0, and
        // a status of 2, say, keeps what the flag held before.
        flag = 1;
    } else if (value == 1) {
        flag = 0;
    }
}

// Tests both sides first because HUGE_VAL minus HUGE_VAL is NaN, which given() would accept as a
// value.
double differenceOf(double a, double b) { return given(a) && given(b) ? a - b : kNoValue; }

} // namespace

// The doubles have no initialisers in the class, so each one has to appear in this list. One left
// out would hold an indeterminate number that given() takes for a real value.
StakeoutCalcC::StakeoutCalcC()
{
    // The doubles are no value until the first reset.
    for (double* value :
         {&reflectorHeight, &instrumentHeight, &targetDistance, &directionDifference, &distanceDifference,
          &heightDifference, &alongOffset, &acrossOffset, &eastDifference, &northDifference, &hz, &hzAtDistance,
          &targetAzimuth, &polarBearing, &v, &vAtDistance, &horizontalDistance, &horizontalDistanceAtDistance,
          &horizontalDistanceCopy, &scaledDistance, &targetDistanceFromCoordinates,
          &polarDistance, &slopeDistanceAtDistance, &slopeDistanceCopy, &slopeDistance, &measuredHeightDifference,
          &measuredHeightDifferenceAtDistance, &measuredHeightDifferenceCopy, &stationEast, &stationNorth,
          &stationHeight, &targetEast, &targetNorth, &targetHeight, &polarEast, &polarNorth, &polarHeight,
          &measuredEast, &measuredNorth, &measuredHeight, &heightOffset, &atmosphericPpm, &heightReductionPpm,
          &projectionPpm, &prismConstant, &refractionCoefficient}) {
        *value = kNoValue;
    }
}

StakeoutCalcC::~StakeoutCalcC() = default;

// Clears, reads and then searches, in that order. The search uses the pattern set near the top,
// and loadFoundTarget can pick up a point only once the search has run.
void StakeoutCalcC::reset()
{
    readJobName(jobName);
    polarPointId = UIStringC();
    searchPattern = UIStringC("*");
    targetId = UIStringC();
    targetCode = UIStringC();
    for (double* value : {&targetAzimuth, &scaledDistance, &targetDistanceFromCoordinates, &directionDifference,
                          &distanceDifference, &targetDistance, &heightDifference, &alongOffset, &acrossOffset,
                          &eastDifference, &northDifference}) {
        *value = kNoValue;
    }
    readValueRetried(systemValue::horizontalAngle, kRelationCurrent, hz);
    readValue(systemValue::horizontalAngle, kRelationLastDistance, hzAtDistance);
    readValueRetried(systemValue::verticalAngle, kRelationCurrent, v);
    for (double* value : {&vAtDistance, &horizontalDistance, &horizontalDistanceAtDistance, &horizontalDistanceCopy,
                          &polarBearing, &polarDistance, &slopeDistanceAtDistance, &slopeDistanceCopy,
                          &slopeDistance, &measuredHeightDifference, &measuredHeightDifferenceAtDistance,
                          &measuredHeightDifferenceCopy}) {
        *value = kNoValue;
    }
    code = UIStringC();
    for (UIStringC& value : attributeValues) {
        value = UIStringC();
    }
    stationId = readText(systemText::stationPointId);
    readValue(systemValue::stationEast, kRelationCurrent, stationEast);
    readValue(systemValue::stationNorth, kRelationCurrent, stationNorth);
    readValue(systemValue::stationHeight, kRelationCurrent, stationHeight);
    readValue(systemValue::instrumentHeight, kRelationCurrent, instrumentHeight);
    for (double* value : {&targetEast, &targetNorth, &targetHeight, &polarEast, &polarNorth, &polarHeight}) {
        *value = kNoValue;
    }
    // Until a point is measured, the measured position is the station itself. The line from
    // station to measurement then has length 0, so a computation leaves the along and across
    // offsets without a value, while the East and North differences count from the station.
    measuredEast = stationEast;
    measuredNorth = stationNorth;
    measuredHeight = stationHeight;
    heightOffset = 0.0;
    readInstrumentSettings();
    pointSearch.searchNow(searchPattern, kSearchKind);
    pointSearch.updateCount();
    // This call also settles the target's time and source, which nothing above clears: it either
    // fills them from the record or empties them.
    targetFound = loadFoundTarget() ? 1 : 0;
}

bool StakeoutCalcC::readMeasurement()
{
    bool read = true;
    // The &= does not short-circuit, so every value is read even after one has failed. With && the
    // first failure would leave the later members at the numbers of an earlier measurement.
    read &= readValueRetried(systemValue::horizontalAngle, kRelationCurrent, hz);
    read &= readValue(systemValue::horizontalAngle, kRelationLastDistance, hzAtDistance);
    read &= readValueRetried(systemValue::verticalAngle, kRelationCurrent, v);
    read &= readValue(systemValue::verticalAngle, kRelationLastDistance, vAtDistance);
    read &= readValue(systemValue::slopeDistance, kRelationLastDistance, slopeDistanceAtDistance);
    slopeDistanceCopy = slopeDistanceAtDistance;
    read &= readValueRetried(systemValue::slopeDistance, kRelationCurrent, slopeDistance);
    read &= readValueRetried(systemValue::horizontalDistance, kRelationCurrent, horizontalDistance);
    read &= readValue(systemValue::horizontalDistance, kRelationLastDistance, horizontalDistanceAtDistance);
    horizontalDistanceCopy = horizontalDistanceAtDistance;
    read &= readValueRetried(systemValue::heightDifference, kRelationCurrent, measuredHeightDifference);
    read &= readValue(systemValue::heightDifference, kRelationLastDistance, measuredHeightDifferenceAtDistance);
    measuredHeightDifferenceCopy = measuredHeightDifferenceAtDistance;
    read &= readValueRetried(systemValue::pointEast, kRelationCurrent, measuredEast);
    read &= readValueRetried(systemValue::pointNorth, kRelationCurrent, measuredNorth);
    read &= readValueRetried(systemValue::pointHeight, kRelationCurrent, measuredHeight);
    return read;
}

bool StakeoutCalcC::readInstrumentSettings()
{
    readValue(systemValue::targetHeight, kRelationCurrent, reflectorHeight);
    readValue(systemValue::atmosphericPpm, kRelationCurrent, atmosphericPpm);
    readValue(systemValue::seaLevelPpm, kRelationCurrent, heightReductionPpm);
    readValue(systemValue::projectionPpm, kRelationCurrent, projectionPpm);
    readValue(systemValue::prismConstant, kRelationCurrent, prismConstant);
    readValue(systemValue::refractionCoefficient, kRelationCurrent, refractionCoefficient);
    short type = 0;
    // A type of -1 means that the status could not be read.
    reflectorType = teskGetStatus(status::reflectorType, type) == 0 ? type : static_cast<std::int16_t>(-1);
    readFaceFlag(status::lastMeasurementFace, faceOne);
    readFaceFlag(status::orientationFace, orientationFaceOne);
    return true;
}

bool StakeoutCalcC::readStation()
{
    stationId = readText(systemText::stationPointId);
    readValueRetried(systemValue::stationEast, kRelationCurrent, stationEast);
    readValueRetried(systemValue::stationNorth, kRelationCurrent, stationNorth);
    readValueRetried(systemValue::stationHeight, kRelationCurrent, stationHeight);
    readValue(systemValue::instrumentHeight, kRelationCurrent, instrumentHeight);
    return true;
}

bool StakeoutCalcC::readCodes()
{
    code = readText(systemText::userTexts);
    // The code's attribute values follow the code.
    for (int i = 0; i < kAttributeCount; ++i) {
        // Attribute i sits i + 1 ids after the code: the first at userTexts + 1, the eighth at
        // userTexts + 8.
        attributeValues[i] = readText(static_cast<unsigned short>(systemText::userTexts + 1 + i));
    }
    return true;
}

bool StakeoutCalcC::refreshAll()
{
    if (!readJobName(jobName)) {
        return false;
    }
    // The && stops at a failed measurement, and settings, station and codes then keep their
    // earlier values. The last three operations return true whatever they could read, so false
    // means that the job name or the measurement failed, and true does not promise that every
    // setting or station value is present.
    return readMeasurement() && readInstrumentSettings() && readStation() && readCodes();
}

bool StakeoutCalcC::loadFoundTarget()
{
    // The record is read into locals first, so the target members change together and a failed
    // read cannot leave a mix of old and new data.
    char pointId[kTextBufferSize] = {};
    char pointCode[kTextBufferSize] = {};
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    std::uint32_t stamp = DateTimeC::kInvalid;
    UIStringC source;
    const FSRecordKeyT key = pointSearch.getFoundKey();
    if (key.isValid() &&
        getPointDataFromRecord(key, pointId, &east, &north, &height, &stamp, pointCode, &source, true) == 1) {
        pointId[sizeof pointId - 1] = '\0';
        pointCode[sizeof pointCode - 1] = '\0';
        targetId = UIStringC(pointId);
        targetCode = UIStringC(pointCode);
        targetSource = source;
        targetEast = east;
        targetNorth = north;
        targetHeight = height;
        targetTime = DateTimeC(stamp);
        return true;
    }
    targetEast = kNoValue;
    targetNorth = kNoValue;
    targetHeight = kNoValue;
    targetTime = DateTimeC();
    targetId = UIStringC();
    targetCode = UIStringC();
    targetSource = UIStringC();
    return false;
}

double StakeoutCalcC::computeTargetAzimuth() const
{
    if (!given(targetEast) || !given(stationEast) || !given(targetNorth) || !given(stationNorth)) {
        return kNoValue;
    }
    // With the East difference as first argument, atan2 gives an angle clockwise from North.
    // Directions west of North come out negative and are raised by one turn: a target 10 m due
    // west gives -pi/2, which becomes about 3/2 pi. A target exactly on the station gives 0, not a
    // missing value.
    const double azimuth = std::atan2(targetEast - stationEast, targetNorth - stationNorth);
    return azimuth < 0.0 ? azimuth + angles::kTruncatedTwoPi : azimuth;
}

double StakeoutCalcC::normaliseAngleDifference(double a, double b) { return angleDifference(a, b); }

double StakeoutCalcC::planeDistance(double east1, double north1, double east2, double north2)
{
    if (!given(east1) || !given(north1) || !given(east2) || !given(north2)) {
        return kNoValue;
    }
    return std::sqrt((north2 - north1) * (north2 - north1) + (east2 - east1) * (east2 - east1));
}

void StakeoutCalcC::computeScaledDistance()
{
    // The atmospheric ppm is already in the measured distance; only the reductions scale it.
    if (!given(horizontalDistance) || !given(projectionPpm) || !given(heightReductionPpm)) {
        // Cleared, not kept, so that a distance from an earlier measurement cannot enter
        // distanceDifference.
        scaledDistance = kNoValue;
        return;
    }
    scaledDistance = horizontalDistance * sight_reduction::gridScale(heightReductionPpm, projectionPpm);
}

// Gives hz as it would read in the face of the orientation, which makes it comparable with an
// azimuth. A missing v counts as face I.
double StakeoutCalcC::pointingDirection() const
{
    if (!given(hz)) {
        return kNoValue;
    }
    // In the other face than the orientation's (face II means v > pi) the telescope points the other way.
    const bool faceTwo = given(v) && v > gmp::kPi;
    // With hz 1.0, v 4.7 and an orientation in face I, the telescope is in face II, so half a turn
    // is added and the result is about 4.14. Had the orientation been in face II, hz would be
    // returned unchanged. The sum is not brought back below a full turn: hz 4.0 would give about
    // 7.14.
    const bool otherFace = (faceTwo && orientationFaceOne == 1) || (!faceTwo && orientationFaceOne == 0);
    return otherFace ? hz + gmp::kPi : hz;
}

void StakeoutCalcC::computeDifferencesTowards(double east, double north, double height)
{
    if (given(height) && given(measuredHeight)) {
        // Positive when the target is higher than the measured point: target 102.0, measured 101.5
        // and offset 0 give 0.5. A missing offset counts as 0.
        heightDifference = height - measuredHeight + (given(heightOffset) ? heightOffset : 0.0);
    } else {
        heightDifference = kNoValue;
    }
    // Both are cleared first, so they stay missing when a coordinate is missing or the line is too
    // short to divide by its length.
    alongOffset = kNoValue;
    acrossOffset = kNoValue;
    if (given(east) && given(north) && given(stationEast) && given(stationNorth) && given(measuredEast) &&
        given(measuredNorth)) {
        // a and b lead from the station to the measured point, c and d from the measured point to
        // the target, East before North in each pair.
        const double a = measuredEast - stationEast;
        const double b = measuredNorth - stationNorth;
        const double c = east - measuredEast;
        const double d = north - measuredNorth;
        const double length = std::sqrt(a * a + b * b);
        if (length >= kShortestLine) {
            // Splits the way to the target along and across the line of sight. Positive along lies
            // beyond the measured point as seen from the station, positive across to its right.
            // Station E 0 N 0, measured E 0 N 10 and target E 2 N 13 give a = 0, b = 10, c = 2, d
            // = 3, so along is 30 / 10 = 3 and across is 20 / 10 = 2.
            alongOffset = (d * b + c * a) / length;
            acrossOffset = (c * b - d * a) / length;
        }
    }
    eastDifference = differenceOf(east, measuredEast);
    northDifference = differenceOf(north, measuredNorth);
}

// Works on the members as they stand, reads no measurement itself and returns true whatever is
// missing. For a target with a height alone, heightDifference is still computed while direction,
// distance and offsets stay missing.
bool StakeoutCalcC::computeDifferences()
{
    targetAzimuth = computeTargetAzimuth();
    computeScaledDistance();
    targetDistanceFromCoordinates = planeDistance(stationEast, stationNorth, targetEast, targetNorth);
    directionDifference = normaliseAngleDifference(pointingDirection(), targetAzimuth);
    // Positive when the target is farther from the station than the measured point: 50.0 to the
    // target and 48.5 scaled give 1.5. Both operands have to be renewed above first, or the
    // difference would belong to an earlier target or measurement.
    distanceDifference = differenceOf(targetDistanceFromCoordinates, scaledDistance);
    targetDistance = planeDistance(stationEast, stationNorth, targetEast, targetNorth);
    computeDifferencesTowards(targetEast, targetNorth, targetHeight);
    return true;
}

// Overwrites the differences that computeDifferences writes, but leaves targetAzimuth and
// targetDistanceFromCoordinates alone.
void StakeoutCalcC::computePolarDifferences()
{
    const bool polarGiven = given(polarDistance) && given(polarBearing);
    // The bearing counts from North, so the sine belongs to East and the cosine to North: distance
    // 10 at bearing pi/2 gives a point 10 east of the station.
    polarEast = polarGiven && given(stationEast) ? polarDistance * std::sin(polarBearing) + stationEast : kNoValue;
    polarNorth = polarGiven && given(stationNorth) ? polarDistance * std::cos(polarBearing) + stationNorth : kNoValue;
    computeScaledDistance();
    const bool counterClockwise = readStatus(status::hzCounterClockwise, 0) == 1;
    double bearing = polarBearing;
    if (counterClockwise && given(bearing)) {
        bearing = angles::kTruncatedTwoPi - polarBearing;
    }
    directionDifference = normaliseAngleDifference(pointingDirection(), bearing);
    // Negating a missing value would give negative infinity, which given() no longer recognises as
    // missing.
    if (counterClockwise && given(directionDifference)) {
        directionDifference = -directionDifference;
    }
    distanceDifference = differenceOf(polarDistance, scaledDistance);
    targetDistance = planeDistance(stationEast, stationNorth, polarEast, polarNorth);
    computeDifferencesTowards(polarEast, polarNorth, polarHeight);
}

bool StakeoutCalcC::updateFromMeasurement()
{
    // The result of the reading is not passed on. Values that failed are missing by now, and so
    // are the differences that need them.
    readMeasurement();
    return computeDifferences();
}

void StakeoutCalcC::updatePolarFromMeasurement()
{
    readMeasurement();
    computePolarDifferences();
}

bool StakeoutCalcC::refreshAllAndCompute()
{
    const bool refreshed = refreshAll();
    // Runs after a failed refresh too, so the differences match whatever was read; the caller
    // learns of the failure from the result.
    computeDifferences();
    return refreshed;
}

bool StakeoutCalcC::refreshAllAndComputePolar()
{
    const bool refreshed = refreshAll();
    computePolarDifferences();
    return refreshed;
}

void StakeoutCalcC::refreshAllAndComputeBoth()
{
    refreshAll();
    computeDifferences();
    // Comes last, so the shared difference members end up describing the polar target.
    computePolarDifferences();
}

bool StakeoutCalcC::loadFoundTargetAndCompute()
{
    // A failure here shows up as a cleared target, not in the return value, which stays true.
    // Callers have to ask isTargetValid.
    loadFoundTarget();
    targetDistanceFromCoordinates = planeDistance(stationEast, stationNorth, targetEast, targetNorth);
    return computeDifferences();
}

bool StakeoutCalcC::isRecordablePointId(const UIStringC& pointId)
{
    char text[kTextBufferSize] = {};
    if (pointId.isEmpty() || !pointId.toAscii(text, sizeof text)) {
        return false;
    }
    return std::strchr(text, '*') == nullptr && std::strchr(text, '?') == nullptr;
}

bool StakeoutCalcC::isTargetValid() const
{
    if (!isRecordablePointId(targetId)) {
        return false;
    }
    const bool position = given(targetEast) && given(targetNorth);
    // An East without a North, or the reverse, passes neither test even with a height, so a
    // half-entered position is not taken for a target with a height alone.
    const bool heightOnly = given(targetHeight) && !given(targetEast) && !given(targetNorth);
    return position || heightOnly;
}

bool StakeoutCalcC::isPolarTargetValid() const
{
    // The height is optional: without polarHeight just heightDifference stays missing.
    return isRecordablePointId(polarPointId) && given(polarDistance) && given(polarBearing);
}
