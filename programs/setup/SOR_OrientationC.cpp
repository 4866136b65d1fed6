#include "programs/setup/SOR_OrientationC.h"

#include <cmath>
#include <cstring>

#include "appsvc/Geometry.h"
#include "appsvc/InstrumentSettings.h"
#include "platform/Angles.h"
#include "platform/SightReduction.h"
#include "programs/setup/LeastSquaresRoutines.h"
#include "programs/setup/StationAdjustmentTypes.h"
#include "programs/setup/TargMeasSetC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;
using station_adjustment::kPi;
using station_adjustment::kTwoPi;

// Infinity and NaN count as missing too: NaN compares unequal to kNoValue, so the first test alone
// would let it through.
bool isSet(double value) { return value != kNoValue && std::isfinite(value); }

double readWithRetry(unsigned short id)
{
    double value = kNoValue;
    double second = kNoValue;
    return getSysValueWithRetry(id, kRelationCurrent, value, second) == 0 ? value : kNoValue;
}

// The relation chooses between the current value and the one belonging to the last distance; a
// failed read gives kNoValue, so callers test with isSet instead of a return code.
double readOrNone(unsigned short id, VALUE_RELATION relation)
{
    double display = 0.0;
    double value = 0.0;
    return teskGetSysValue(id, relation, display, value) == 0 ? value : kNoValue;
}

void readIfThere(unsigned short id, double& value)
{
    const double read = readOrNone(id, kRelationCurrent);
    if (isSet(read)) {
        value = read;
    }
}

std::uint8_t isOn(unsigned short id) { return readStatus(id, 1) == 1 ? 1 : 0; }

// The mean of both values when both are there, else the one that is.
double meanOfPresent(double a, double b)
{
    if (isSet(a) && isSet(b)) {
        return (a + b) / 2.0;
    }
    return isSet(a) ? a : (isSet(b) ? b : kNoValue);
}

// Leaves recordKey and conditions untouched, so the record identity survives a mean that cannot be
// formed.
void invalidate(SOR_FaceMeasT& face)
{
    face.valid = 0;
    face.distanceValid = 0;
    face.targetHeight = face.hz = face.v = kNoValue;
    face.slopeDistance = face.horizontalDistance = face.heightDifference = kNoValue;
}

// A face-II reading as the face-I reading it stands for.
void turnToFaceI(SOR_FaceMeasT& face)
{
    face.hz = faceIDirection(face.hz);
    face.v = kTwoPi - face.v;
}

// Keeps a NaN or infinite result out of the residuals by storing it as missing.
double orNone(double value) { return isSet(value) ? value : kNoValue; }

// The orientation correction of one pointing: the grid bearing minus the Hz reading.
double correctionOf(double bearing, double hz) { return std::fmod(bearing - hz + 6 * kPi, kTwoPi); }
} // namespace

SOR_CoordPointC::SOR_CoordPointC() : pointId(), code(), east(kNoValue), north(kNoValue), height(kNoValue) {}

bool SOR_CoordPointC::hasPlanPosition() const { return isSet(east) && isSet(north); }

StationPointC::StationPointC() : instrumentHeight(kNoValue) {}

MeasurementC::MeasurementC()
    : hz_(kNoValue), v_(kNoValue), distanceHz_(kNoValue), distanceV_(kNoValue), slopeDistance_(kNoValue),
      horizontalDistance_(kNoValue), heightDifference_(kNoValue), targetHeight_(kNoValue)
{
}

// Takes the live angles and, separately, the angles, distances and target height that belong to
// the last distance. The result is true without any distance, because an angle-only pointing is
// enough for an orientation; only the two live angles and the target height are required.
bool MeasurementC::readFromInstrument()
{
    hz_ = readWithRetry(systemValue::horizontalAngle);
    v_ = readWithRetry(systemValue::verticalAngle);
    distanceHz_ = readOrNone(systemValue::horizontalAngle, kRelationLastDistance);
    distanceV_ = readOrNone(systemValue::verticalAngle, kRelationLastDistance);
    slopeDistance_ = readOrNone(systemValue::slopeDistance, kRelationLastDistance);
    horizontalDistance_ = readOrNone(systemValue::horizontalDistance, kRelationLastDistance);
    heightDifference_ = readOrNone(systemValue::heightDifference, kRelationLastDistance);
    targetHeight_ = readOrNone(systemValue::targetHeight, kRelationLastDistance);
    return isSet(hz_) && isSet(v_) && isSet(targetHeight_);
}

// Replaces the live angles by those read with the distance, so that angles and distance describe
// the same pointing. Both are replaced or neither, which avoids a mixed direction. Call it after
// readFromInstrument.
bool MeasurementC::takeAnglesOfDistance()
{
    if (!isSet(distanceHz_) || !isSet(distanceV_)) {
        return false;
    }
    hz_ = distanceHz_;
    v_ = distanceV_;
    return true;
}

double gridBearing(double dE, double dN) { return bearingFromDifferences(dE, dN); }

// Brings a to within half a turn of reference, so that angles on both sides of North can be
// averaged. With a = 359 degrees and reference = 1 degree the gap is 358, so the result is -1
// degree. It may therefore be negative or exceed a full turn. One shift suffices as long as a,
// after the fmod, and reference are less than one and a half turns apart.
double nearAngle(double a, double reference)
{
    a = std::fmod(a, kTwoPi);
    if (std::fabs(a - reference) > kPi) {
        a = a > reference ? a - kTwoPi : a + kTwoPi;
    }
    return a;
}

bool meanOfFaces(SOR_FaceMeasT& mean, const SOR_FaceMeasT& faceI, const SOR_FaceMeasT& faceII)
{
    // The assignments of a whole face below would overwrite the key of the mean's own record, so
    // it is saved here and put back at the end.
    const FSRecordKeyT ownKey = mean.recordKey;
    if (faceI.valid == 0 && faceII.valid == 0) {
        invalidate(mean);
        return false;
    }
    if (faceII.valid == 0) {
        mean = faceI;
    } else if (faceI.valid == 0) {
        mean = faceII;
        turnToFaceI(mean);
    } else {
        mean = faceI;
        mean.targetHeight = (faceI.targetHeight + faceII.targetHeight) / 2.0;
        mean.hz = faceMeanDirection(faceI.hz, faceII.hz);
        mean.v = (faceI.v + kTwoPi - faceII.v) / 2.0;
        // A distance measured in one face only is taken as it is; halving or dropping it would
        // lose a usable value.
        mean.slopeDistance = meanOfPresent(faceI.slopeDistance, faceII.slopeDistance);
        mean.horizontalDistance = meanOfPresent(faceI.horizontalDistance, faceII.horizontalDistance);
        mean.heightDifference = meanOfPresent(faceI.heightDifference, faceII.heightDifference);
        mean.valid = 1;
        mean.distanceValid = faceI.distanceValid != 0 || faceII.distanceValid != 0 ? 1 : 0;
    }
    mean.recordKey = ownKey;
    return true;
}

// Fills the differences that facesAgree tests. Whatever cannot be compared stays 0.0, so a target
// measured in one face passes the check. The faces are not const because their distance flags may
// be cleared below.
void faceDifferences(SOR_FaceMeasT& difference, SOR_FaceMeasT& faceI, SOR_FaceMeasT& faceII)
{
    difference.valid = faceI.valid != 0 || faceII.valid != 0 ? 1 : 0;
    difference.distanceValid = faceI.distanceValid != 0 || faceII.distanceValid != 0 ? 1 : 0;
    difference.targetHeight = difference.hz = difference.v = 0.0;
    if (faceI.valid != 0 && faceII.valid != 0) {
        difference.targetHeight = std::fabs(faceI.targetHeight - faceII.targetHeight);
        difference.hz = hzFaceDeviation(faceI.hz, faceII.hz);
        // The two vertical readings of a perfect pointing add up to a full turn: 90.01 and 270.01
        // degrees leave a difference of 0.02.
        difference.v = std::fabs(faceI.v + faceII.v - kTwoPi);
    }
    difference.slopeDistance = difference.horizontalDistance = difference.heightDifference = 0.0;
    if (faceI.distanceValid == 0 || faceII.distanceValid == 0) {
        return;
    }
    double SOR_FaceMeasT::*const distances[] = {&SOR_FaceMeasT::slopeDistance, &SOR_FaceMeasT::horizontalDistance,
                                                &SOR_FaceMeasT::heightDifference};
    for (const auto value : distances) {
        if (isSet(faceI.*value) && isSet(faceII.*value)) {
            difference.*value = std::fabs(faceI.*value - faceII.*value);
        } else {
            // One missing value among the three withdraws the distance from both faces. A mean
            // formed afterwards has distanceValid 0, and computeOrientation then leaves the
            // distance, lateral and height residuals missing.
            faceI.distanceValid = faceII.distanceValid = 0;
        }
    }
}

// The limits are inclusive. Horizontal distance and height difference are computed by
// faceDifferences but do not take part in the decision.
bool facesAgree(const SOR_FaceMeasT& difference)
{
    constexpr double kSlopeDistanceLimit = 0.2;
    constexpr double kTargetHeightLimit = 0.0002;
    return difference.hz <= angles::kFaceCheckLimit && difference.v <= angles::kFaceCheckLimit &&
           difference.slopeDistance <= kSlopeDistanceLimit && difference.targetHeight <= kTargetHeightLimit;
}

void readMeasConditions(SOR_MeasCondT& conditions)
{
    conditions = SOR_MeasCondT();
    // The status reports counter-clockwise counting, so its sense is inverted here: 0 gives
    // hzRight 1.
    conditions.hzRight = readStatus(status::hzCounterClockwise, 0) == 0 ? 1 : 0;
    conditions.hzCorrection = isOn(status::hzCorrection);
    conditions.standingAxis = isOn(status::standingAxisCorrection);
    conditions.collimation = isOn(status::secondCorrection);
    conditions.compensator = isOn(status::compensatorOn);
    double display = 0.0;
    double prismConstant = 0.0;
    // On a failed read the prism constant keeps the default that the fresh SOR_MeasCondT gave it.
    if (teskGetSysValue(systemValue::prismConstant, kRelationCurrent, display, prismConstant) == 0) {
        conditions.prismConstant = prismConstant;
    }
    conditions.edmMode = readStatus(status::edmMode, 0);
    conditions.prismType = readStatus(status::reflectorType, 0);
}

SOR_OrientationC::SOR_OrientationC()
    : targetHeight(kNoValue), orientationCorrection(kNoValue), standardDeviation(kNoValue),
      runningOrientation(kNoValue), backsightBearing(kNoValue), projectionPpm(0.0), heightReductionPpm(0.0),
      refraction(1.0)
{
}

// Returns every field and every table entry to its starting state, including the stored
// measurements. Pointers from getCurrentTarget still point into the table afterwards, but at
// emptied entries.
void SOR_OrientationC::reset()
{
    recordsPending = 0;
    faceFlag = 1;
    targetRecordWritten = 0;
    applicationId = 0;
    jobName[0] = '\0';
    station = StationPointC();
    targetHeight = kNoValue;
    numPoints = 0;
    numCompleted = 0;
    currentPoint = 0;
    for (SOR_TargetT& target : points) {
        target = SOR_TargetT();
    }
    orientationCorrection = kNoValue;
    standardDeviation = kNoValue;
    runningOrientation = kNoValue;
    backsightBearing = kNoValue;
    projectionPpm = 0.0;
    heightReductionPpm = 0.0;
    refraction = 1.0;
    pointSearchId = UIStringC();
    orientationSet_ = 0;
}

// Station, instrument height and target height become kNoValue when their read fails, unlike the
// corrections at the end. Call it before storeMeasurement, which copies the corrections into the
// measurement set.
void SOR_OrientationC::reloadSettings()
{
    readSetupSystemText(systemText::currentJob, jobName);
    targetHeight = readOrNone(systemValue::targetHeight, kRelationCurrent);
    readSetupSystemText(systemText::stationPointId, station.pointId);
    readSetupSystemText(systemText::stationDescription, station.code);
    station.east = readOrNone(systemValue::stationEast, kRelationCurrent);
    station.north = readOrNone(systemValue::stationNorth, kRelationCurrent);
    station.height = readOrNone(systemValue::stationHeight, kRelationCurrent);
    station.instrumentHeight = readOrNone(systemValue::instrumentHeight, kRelationCurrent);
    // The corrections keep their last values when a read fails: a missing one would spoil every distance.
    readIfThere(systemValue::projectionPpm, projectionPpm);
    readIfThere(systemValue::seaLevelPpm, heightReductionPpm);
    readIfThere(systemValue::refractionCoefficient, refraction);
}

// Returns a 1-based index, the same numbering as currentPoint, or -1. The search includes a last
// point that is not completed yet.
int SOR_OrientationC::findPoint(const char* pointId) const
{
    const UIStringC wanted(pointId);
    for (int i = 0; i < numPoints && i < kMaxPoints; ++i) {
        if (UIStringC(points[i].point.pointId) == wanted) {
            return i + 1;
        }
    }
    return -1;
}

// A point id already in the table is only selected; the coordinates passed in are then ignored.
// Returns the 1-based index, or -1 when the table is full of completed points.
int SOR_OrientationC::addOrSelectPoint(const SOR_CoordPointC& point)
{
    const int found = findPoint(point.pointId);
    if (found > 0) {
        currentPoint = found;
        targetRecordWritten = 0;
        return found;
    }
    if (numCompleted >= kMaxPoints) {
        return -1;
    }
    // The new point goes directly behind the completed ones and replaces a last point that was
    // never completed. With 2 completed and 3 in the table, a new id takes over slot 3 and
    // numPoints stays 3.
    numPoints = numCompleted + 1;
    SOR_CoordPointC& slot = points[numCompleted].point;
    slot.setPointId(point.pointId);
    slot.setCode(point.code);
    slot.east = point.east;
    slot.north = point.north;
    slot.height = point.height;
    currentPoint = numPoints;
    targetRecordWritten = 0;
    return numPoints;
}

// Accepts 1 to numPoints; a rejected index leaves the current selection as it was.
int SOR_OrientationC::selectPoint(int index)
{
    if (index < 1 || index > numPoints) {
        return -1;
    }
    currentPoint = index;
    targetRecordWritten = 0;
    return index;
}

// A currentPoint of 0, as reset leaves it, means that nothing is selected.
bool SOR_OrientationC::isCurrentInTable() const
{
    return currentPoint >= 1 && currentPoint <= numPoints && currentPoint <= kMaxPoints;
}

// The pointer refers to the object's own table, so the caller must not free it, and must expect
// nullptr when nothing is selected.
SOR_TargetT* SOR_OrientationC::getCurrentTarget() { return isCurrentInTable() ? &points[currentPoint - 1] : nullptr; }

SOR_CoordPointC* SOR_OrientationC::getCurrentPoint()
{
    SOR_TargetT* target = getCurrentTarget();
    return target != nullptr ? &target->point : nullptr;
}

// Only finishing the last point raises the count. Measuring point 1 of 3 again leaves numCompleted
// unchanged, so the later points stay in the computation.
void SOR_OrientationC::completeCurrentPoint()
{
    if (currentPoint == numPoints) {
        numCompleted = numPoints;
    }
}

void SOR_OrientationC::storeMeasurement(bool valid, const MeasurementC& measurement, const SOR_MeasCondT& conditions)
{
    SOR_TargetT* target = getCurrentTarget();
    if (target == nullptr) {
        return;
    }
    SOR_MeasSetT& set = target->measurements;
    // The vertical angle decides the face: 90 degrees goes to face I, 270 degrees to face II. A
    // second measurement in the same face replaces the first.
    SOR_FaceMeasT& face = measurement.getV() <= kPi ? set.faceI : set.faceII;
    face.hz = measurement.getHz();
    face.v = measurement.getV();
    face.slopeDistance = measurement.getSlopeDistance();
    face.horizontalDistance = measurement.getHorizontalDistance();
    face.heightDifference = measurement.getHeightDifference();
    face.targetHeight = measurement.getTargetHeight();
    face.conditions = conditions;
    face.valid = valid ? 1 : 0;
    face.distanceValid = isSet(face.slopeDistance) ? 1 : 0;
    // The corrections in force now are kept with the target, so that a later change of the
    // settings does not alter how this distance is reduced. Both faces share one set, and the
    // latest measurement determines it.
    set.projectionPpm = projectionPpm;
    set.heightReductionPpm = heightReductionPpm;
    set.refraction = refraction;
}

void SOR_OrientationC::clearFace(int face, std::uint8_t value)
{
    SOR_TargetT* target = getCurrentTarget();
    if (target == nullptr || (face != 0 && face != 1)) {
        return;
    }
    SOR_FaceMeasT& slot = face == 0 ? target->measurements.faceI : target->measurements.faceII;
    slot.valid = slot.distanceValid = value;
}

// The height difference is worked out independently of the plan position, so it can be valid even
// when the result is false. False refers to bearing and distance alone.
bool SOR_OrientationC::bearingDistanceHeight(double& bearing, double& distance, double& heightDifference,
                                             const SOR_CoordPointC& point) const
{
    heightDifference = isSet(point.height) && isSet(station.height) ? point.height - station.height : kNoValue;
    if (!point.hasPlanPosition() || !station.hasPlanPosition()) {
        bearing = distance = kNoValue;
        return false;
    }
    const double dE = point.east - station.east;
    const double dN = point.north - station.north;
    bearing = gridBearing(dE, dN);
    distance = std::sqrt(dN * dN + dE * dE);
    return true;
}

// A negative index means the current point, otherwise the index is 1-based. Zero, an index beyond
// the table and a missing position all give kNoValue.
double SOR_OrientationC::bearingOfPoint(int index)
{
    const SOR_CoordPointC* point = nullptr;
    if (index < 0) {
        point = getCurrentPoint();
    } else if (index >= 1 && index <= numPoints && index <= kMaxPoints) {
        point = &points[index - 1].point;
    }
    double bearing = kNoValue;
    double distance = kNoValue;
    double height = kNoValue;
    if (point == nullptr || !bearingDistanceHeight(bearing, distance, height, *point)) {
        return kNoValue;
    }
    return bearing;
}

// Updates the average from its previous value without revisiting earlier targets. The current
// target counts as number numPoints, so call this once per new point: a repeated call would weight
// the same pointing again.
bool SOR_OrientationC::updateRunningOrientation()
{
    const double previous = isSet(runningOrientation) ? runningOrientation : 0.0;
    const int n = numPoints;
    const double bearing = bearingOfPoint(-1);
    SOR_TargetT* target = getCurrentTarget();
    if (n < 1 || !isSet(bearing) || target == nullptr) {
        return false;
    }
    SOR_MeasSetT& set = target->measurements;
    if (!meanOfFaces(set.mean, set.faceI, set.faceII) || !isSet(set.mean.hz) || !isSet(set.mean.v)) {
        return false;
    }
    double correction = correctionOf(bearing, set.mean.hz);
    if (n > 1) {
        correction = nearAngle(correction, previous);
    }
    // With a previous value of 10 degrees, n = 3 and a correction of 13, the result is (2 * 10 +
    // 13) / 3 = 11 degrees. For n = 1 the previous value has weight 0. The result is not wrapped,
    // so 359 and 3 degrees average to 361.
    runningOrientation = ((n - 1) * previous + correction) / n;
    return true;
}

// Averages the corrections of all completed targets, then derives the residuals and the standard
// deviation. One completed target without a bearing or a usable mean stops the computation; the
// earlier orientation then remains in place, though means up to that target have been formed anew.
bool SOR_OrientationC::computeOrientation()
{
    const int n = numCompleted < kMaxPoints ? numCompleted : kMaxPoints;
    if (n < 1) {
        orientationCorrection = standardDeviation = kNoValue;
        // Without a completed target there is still a bearing to show if the first point has
        // coordinates.
        backsightBearing = bearingOfPoint(1);
        return false;
    }
    double corrections[kMaxPoints] = {};
    double coordinateDistances[kMaxPoints] = {};
    double bearings[kMaxPoints] = {};
    for (int i = 0; i < n; ++i) {
        SOR_TargetT& target = points[i];
        double height = kNoValue;
        bearingDistanceHeight(bearings[i], coordinateDistances[i], height, target.point);
        SOR_MeasSetT& set = target.measurements;
        if (!isSet(bearings[i]) || !meanOfFaces(set.mean, set.faceI, set.faceII) || !isSet(set.mean.hz) ||
            !isSet(set.mean.v)) {
            return false;
        }
        // Every correction within half a turn of the first, so that they average across North.
        const double raw = correctionOf(bearings[i], set.mean.hz);
        corrections[i] = i == 0 ? raw : nearAngle(raw, corrections[0]);
    }
    backsightBearing = bearings[0];
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += corrections[i];
    }
    // Adding three full turns keeps the argument of fmod positive, since unwrapped corrections may
    // be negative. Corrections of 359 and 1 degree enter as 359 and 361, and their mean of 360
    // becomes 0.
    const double correction = std::fmod(sum / n + 6 * kPi, kTwoPi);
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        SOR_TargetT& target = points[i];
        const SOR_FaceMeasT& mean = target.measurements.mean;
        SOR_ResidualT& residual = target.residuals;
        // Wrapping around zero gives the small signed deviation: against a mean of 0, corrections
        // of 359 and 361 degrees leave -1 and +1, not 359 and 361.
        residual.hz = nearAngle(corrections[i] - correction, 0.0);
        squares += residual.hz * residual.hz;
        // Set to missing before the distance test, so that a target without a distance does not
        // keep residuals from an earlier computation.
        residual.distance = residual.lateral = residual.height = kNoValue;
        const double slope = mean.slopeDistance;
        if (mean.distanceValid != 1 || !isSet(slope)) {
            continue;
        }
        const double k = target.measurements.refraction;
        // The horizontal distance on the ground and the height difference as the instrument measures them live,
        // the distance scaled to the grid of the coordinates it is compared with.
        const sight_reduction::ReducedSightT sight = sight_reduction::reduceSight(slope, mean.v, k);
        const double heightDifference = sight.heightDifferenceM;
        const double horizontal = sight.horizontalDistanceM * sight_reduction::gridScale(
                                                                  target.measurements.heightReductionPpm,
                                                                  target.measurements.projectionPpm);
        // The sign is coordinates minus measurement: positive when the measured distance is too
        // short.
        residual.distance = orNone(coordinateDistances[i] - horizontal);
        // The angle is in radians, so the product is the offset across the line of sight: 0.001 at
        // a distance of 100 gives 0.1.
        residual.lateral = orNone(residual.hz * coordinateDistances[i]);
        if (isSet(target.point.height) && isSet(station.height) && isSet(station.instrumentHeight) &&
            isSet(mean.targetHeight)) {
            // The measured difference runs from the instrument axis to the target, so both heights
            // above ground are needed. With heights 105 and 100, a measured 4.9, instrument height
            // 1.6 and target height 1.5 the residual is 5 - 4.9 - 1.6 + 1.5 = 0.
            residual.height = orNone((target.point.height - station.height) - heightDifference -
                                     station.instrumentHeight + mean.targetHeight);
        }
    }
    // One target has no redundancy, and n - 1 would be a division by zero, hence 0.0. Residuals of
    // -1 and +1 degree give the square root of 2 / 1, about 1.41 degrees.
    const double deviation = n > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    if (!isSet(correction) || !isSet(deviation)) {
        return false;
    }
    // Orientation and deviation are stored together, after both have proved finite, so they belong
    // to the same computation.
    orientationCorrection = correction;
    standardDeviation = deviation;
    return true;
}

// Triggers an angle measurement before reading, so that the direction belongs to the present
// pointing. The vertical angle does not enter the result but must be readable. Without a computed
// orientation the result is kNoValue.
double SOR_OrientationC::getOrientedHz()
{
    teskMeasAngle();
    const double hz = readWithRetry(systemValue::horizontalAngle);
    const double v = readWithRetry(systemValue::verticalAngle);
    if (!isSet(orientationCorrection) || !isSet(hz) || !isSet(v)) {
        return kNoValue;
    }
    // Points measured in face II only: half a turn more.
    return std::fmod(orientationCorrection + hz + (faceFlag == 1 ? 4 * kPi : 3 * kPi), kTwoPi);
}

// Relies on the stored means, so a target counts only after updateRunningOrientation or
// computeOrientation has formed its mean from the current faces.
int SOR_OrientationC::countUsablePoints() const
{
    int usable = 0;
    for (int i = 0; i < numPoints && i < kMaxPoints; ++i) {
        const SOR_TargetT& target = points[i];
        usable += target.point.pointId[0] != '\0' && target.point.hasPlanPosition() &&
                          target.measurements.mean.valid != 0
                      ? 1
                      : 0;
    }
    return usable;
}

int SOR_OrientationC::countFaceIPoints() const
{
    int count = 0;
    for (int i = 0; i < numPoints && i < kMaxPoints; ++i) {
        const SOR_TargetT& target = points[i];
        count += target.point.pointId[0] != '\0' && target.point.hasPlanPosition() &&
                         target.measurements.faceI.valid != 0
                     ? 1
                     : 0;
    }
    return count;
}
