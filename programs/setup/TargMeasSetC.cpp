/*
 * Keeps and evaluates two-face measurements of a list of targets. Faces move between measured and
 * unmeasured through setFaceMeasured(), which clears the values together with the flag, so the
 * counts and the means can test single values against no value. computeFaceMean() and
 * computeFaceDifferences() both read one entry and fill a separate result, finishing with the same
 * measured check. The set class works on an array owned elsewhere, which setEntries() has to
 * supply first; until then the counts are zero and writes do nothing.
 */
#include "programs/setup/TargMeasSetC.h"

#include <cmath>

#include "appsvc/Geometry.h"
#include "platform/Angles.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr double kDefaultRefraction = 0.13;

// Handed out by getEntry() for a bad index, so callers get a readable entry instead of null. It is
// const because all sets share it.
const TargetMeasEntryC fallbackEntry;

bool isSet(double value) { return value != kNoValue; }

bool isMeasured(const TargetMeasEntryC& entry) { return entry.faceI.measured != 0 || entry.faceII.measured != 0; }

// The mean of two values, the one that is set, or none.
double meanOfSet(double first, double second)
{
    if (isSet(first) && isSet(second)) {
        return (first + second) / 2.0;
    }
    return isSet(first) ? first : second;
}

double firstSet(double first, double second, double otherwise)
{
    if (isSet(first)) {
        return first;
    }
    return isSet(second) ? second : otherwise;
}

// Face I minus face II; 0 when only one face has the value, none when neither.
double differenceOrZero(double first, double second)
{
    if (isSet(first) && isSet(second)) {
        return first - second;
    }
    return isSet(first) || isSet(second) ? 0.0 : kNoValue;
}

// Unlike differenceOrZero(), a value present in one face only gives no value here, not 0.
double differenceOfBoth(double first, double second)
{
    return isSet(first) && isSet(second) ? first - second : kNoValue;
}

bool inHalfOpen(double value, double low, double high) { return value >= low && value < high; }

// Has to be the last step of a computation: when neither face was measured it wipes everything
// just put into the result, including defaults such as the refraction.
void finishMeasured(const TargetMeasEntryC& entry, TargetFaceMeasC& result)
{
    setFaceMeasured(result, isMeasured(entry) ? 1 : 0);
}
} // namespace

// A new face starts unmeasured with all values missing. The kind chosen here selects the ranges
// that isFaceValid() applies.
TargetFaceMeasC::TargetFaceMeasC(std::uint8_t kind)
    : hz(kNoValue), v(kNoValue), slopeDistance(kNoValue), targetHeight(kNoValue), projectionPpm(kNoValue),
      heightReductionPpm(kNoValue), refraction(kNoValue), measured(0), differenceKind(kind)
{
}

void setFaceMeasured(TargetFaceMeasC& face, std::uint8_t measured)
{
    face.measured = measured;
    if (measured == 0) {
        face.hz = face.v = face.slopeDistance = face.targetHeight = kNoValue;
        face.projectionPpm = face.heightReductionPpm = face.refraction = kNoValue;
    }
}

void copyTargMeas(TargetMeasEntryC& destination, const TargetMeasEntryC& source) { destination = source; }

bool hasDistance(const TargetMeasEntryC& entry) { return isSet(entry.faceI.slopeDistance) || isSet(entry.faceII.slopeDistance); }

bool isFaceComplete(const TargetFaceMeasC& face) { return isSet(face.v) && isSet(face.slopeDistance) && isSet(face.targetHeight); }

bool hasCompleteFace(const TargetMeasEntryC& entry) { return isFaceComplete(entry.faceI) || isFaceComplete(entry.faceII); }

bool isFaceValid(const TargetFaceMeasC& face)
{
    // The test is evaluated even for a missing value, but its result then does not count.
    auto passes = [](double value, bool test) { return !isSet(value) || test; };
    if (face.differenceKind == 0) {
        return passes(face.refraction, face.refraction >= 0.0 && face.refraction <= 1.0) &&
               passes(face.hz, inHalfOpen(face.hz, 0.0, angles::kTruncatedTwoPi)) &&
               passes(face.v, inHalfOpen(face.v, 0.0, angles::kTruncatedTwoPi)) &&
               passes(face.slopeDistance, face.slopeDistance >= 0.0);
    }
    // Differences carry a sign, so the ranges reach below zero and the slope distance is not
    // checked at all.
    return passes(face.refraction, face.refraction >= -1.0 && face.refraction <= 1.0) &&
           passes(face.hz, face.hz > -angles::kTruncatedTwoPi && face.hz < angles::kTruncatedTwoPi) &&
           passes(face.v, face.v > -angles::kTruncatedTwoPi && face.v < angles::kTruncatedTwoPi);
}

bool isTargMeasValid(const TargetMeasEntryC& entry)
{
    return entry.point.isSet() && isFaceValid(entry.faceI) && isFaceValid(entry.faceII);
}

void computeFaceMean(const TargetMeasEntryC& entry, TargetFaceMeasC& result, std::uint8_t keepFaceII)
{
    const TargetFaceMeasC& one = entry.faceI;
    const TargetFaceMeasC& two = entry.faceII;
    if (isSet(one.hz) && isSet(two.hz)) {
        result.hz = faceMeanDirection(one.hz, two.hz);
    } else if (isSet(one.hz)) {
        result.hz = one.hz;
    } else {
        result.hz = keepFaceII == 1 ? two.hz : faceIDirection(two.hz);
    }
    if (isSet(one.v) && isSet(two.v)) {
        // The zenith angles of the two faces add up to a full circle, so face II is mirrored
        // before averaging. Readings of 80.002 and 280.002 degrees give (80.002 + 360 - 280.002) /
        // 2 = 80, which cancels the error common to both.
        result.v = (one.v + angles::kTruncatedTwoPi - two.v) / 2.0;
    } else if (isSet(one.v)) {
        result.v = one.v;
    } else if (isSet(two.v)) {
        result.v = keepFaceII == 1 ? two.v : angles::kTruncatedTwoPi - two.v;
    } else {
        result.v = kNoValue;
    }
    result.slopeDistance = meanOfSet(one.slopeDistance, two.slopeDistance);
    result.targetHeight = meanOfSet(one.targetHeight, two.targetHeight);
    // The corrections and the refraction are not averaged. If neither face has them, the result
    // gets 0 ppm and the default refraction, so a measured target has no gaps here.
    result.projectionPpm = firstSet(one.projectionPpm, two.projectionPpm, 0.0);
    result.heightReductionPpm = firstSet(one.heightReductionPpm, two.heightReductionPpm, 0.0);
    result.refraction = firstSet(one.refraction, two.refraction, kDefaultRefraction);
    finishMeasured(entry, result);
}

double hzFaceDeviation(double hzI, double hzII)
{
    // The added full circle keeps the difference positive for readings within one turn. For 10 and
    // 190.01 degrees it is 179.99, just below a half turn, and the next line gives 0.01; for 10
    // and 189.99 the remainder is 0.01 already.
    const double offHalfTurn = std::fmod(std::fabs(hzI - hzII + angles::kTruncatedTwoPi), angles::kTruncatedPi);
    return offHalfTurn <= angles::kTruncatedQuarterPi ? offHalfTurn : std::fabs(offHalfTurn - angles::kTruncatedPi);
}

void computeFaceDifferences(const TargetMeasEntryC& entry, TargetFaceMeasC& result)
{
    const TargetFaceMeasC& one = entry.faceI;
    const TargetFaceMeasC& two = entry.faceII;
    if (isSet(one.hz) && isSet(two.hz)) {
        result.hz = hzFaceDeviation(one.hz, two.hz);
    } else {
        // One face alone has nothing to deviate from and counts as 0; no value is left for a
        // target without any Hz.
        result.hz = isSet(one.hz) || isSet(two.hz) ? 0.0 : kNoValue;
    }
    if (isSet(one.v) && isSet(two.v)) {
        // Measures how far the two zenith angles miss a full circle, without a sign: 80.002 and
        // 280.002 degrees give 0.004.
        result.v = std::fabs(one.v + two.v - angles::kTruncatedTwoPi);
    } else {
        result.v = isSet(one.v) || isSet(two.v) ? 0.0 : kNoValue;
    }
    result.slopeDistance = differenceOrZero(one.slopeDistance, two.slopeDistance);
    result.targetHeight = differenceOrZero(one.targetHeight, two.targetHeight);
    result.projectionPpm = differenceOfBoth(one.projectionPpm, two.projectionPpm);
    result.heightReductionPpm = differenceOfBoth(one.heightReductionPpm, two.heightReductionPpm);
    result.refraction = differenceOfBoth(one.refraction, two.refraction);
    finishMeasured(entry, result);
}

void TargMeasSetC::setEntries(TargetMeasEntryC* entries, std::uint16_t count)
{
    entries_ = entries;
    // A null array forces the count to 0, so the count and the pointer agree.
    count_ = entries != nullptr ? count : 0;
}

int TargMeasSetC::getNumOfIdentified() const
{
    int identified = 0;
    for (int i = 0; entries_ != nullptr && i < count_; ++i) {
        identified += entries_[i].point.getPointId()[0] != '\0' ? 1 : 0;
    }
    return identified;
}

// Three usable targets, two of them with a distance, give 2 + 2 + 1 = 5. An entry without a point
// id, without East or North, or without a measured face adds nothing.
int TargMeasSetC::countPlanObservations(bool skipExcluded) const
{
    int observations = 0;
    for (int i = 0; entries_ != nullptr && i < count_; ++i) {
        const TargetMeasEntryC& entry = entries_[i];
        if ((skipExcluded && entry.excluded != 0) || entry.point.getPointId()[0] == '\0' ||
            !isSet(entry.point.getEast()) || !isSet(entry.point.getNorth()) || !isMeasured(entry)) {
            continue;
        }
        observations += hasDistance(entry) ? 2 : 1;
    }
    return observations;
}

int TargMeasSetC::getNumOfPlanObservations() const { return countPlanObservations(false); }

int TargMeasSetC::getNumOfIncludedPlanObservations() const { return countPlanObservations(true); }

int TargMeasSetC::getNumOfHeightObservations() const
{
    int observations = 0;
    for (int i = 0; entries_ != nullptr && i < count_; ++i) {
        const TargetMeasEntryC& entry = entries_[i];
        // Each target adds at most one, even with both faces complete. The point id and the
        // excluded flag play no part in this count.
        observations += isSet(entry.point.getHeight()) && isMeasured(entry) && hasCompleteFace(entry) ? 1 : 0;
    }
    return observations;
}

const TargetMeasEntryC* TargMeasSetC::getEntry(int index) const
{
    if (entries_ == nullptr || index < 0 || index >= count_) {
        return &fallbackEntry;
    }
    return &entries_[index];
}

void TargMeasSetC::setEntry(int index, const TargetMeasEntryC& entry)
{
    if (entries_ == nullptr || index < 0 || index >= count_) {
        return;
    }
    copyTargMeas(entries_[index], entry);
}

// Only the faces are cleared, so the same targets can be measured again without entering their
// points anew.
void TargMeasSetC::resetMeasurements()
{
    for (int i = 0; entries_ != nullptr && i < count_; ++i) {
        setFaceMeasured(entries_[i].faceI, 0);
        setFaceMeasured(entries_[i].faceII, 0);
    }
}

bool TargMeasSetC::isValid() const
{
    if (entries_ == nullptr) {
        return false;
    }
    for (int i = 0; i < count_; ++i) {
        if (!isTargMeasValid(entries_[i])) {
            return false;
        }
    }
    return true;
}
