/*
 * Walks a station's measuring sequence and turns its stored measurements into mean values. A
 * handle keeps just a record key and loads the record anew for every value asked of it, so it
 * follows what the job holds; a missing number is answered with HUGE_VAL. The set moves its
 * current index along the order given by fullOrder, and both directions skip the foresight entries
 * while the foresight is switched off. Numbers flow from readings(), which loads each record once,
 * into faceDiscrepancyOf and reduceReadingsToMeans; the latter writes its means into the station
 * info.
 */
#include "programs/traverse/TraTargetSetC.h"

#include <algorithm>

#include "appsvc/Geometry.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/traverse/TraStationInfoC.h"
#include "programs/traverse/TraverseJob.h"

namespace {

// The tests run in this order so that load is tried only on a valid key that names a measurement.
// The record may be read only after true; otherwise the callers take their no-value path.
bool loadMeasurement(const FSRecordKeyT& key, FSMeasurementC& record)
{
    return key.isValid() && FSItemC::getItemTypeOfKey(key) == FSMeasurementC::kItemType && record.load(key);
}

// The whole order of a sequence with the foresight measured.
std::vector<int> fullOrder(int sequence, bool backsight)
{
    if (!backsight) {
        return sequence == TraTargetSetC::kFaceOneOnly ? std::vector<int>{2} : std::vector<int>{2, 3};
    }
    // Index 0 and 2 are face I, 1 and 3 are face II. Sequence 1 finishes the backsight before it
    // turns to the foresight and changes the face twice; the default order 0, 2, 3, 1 changes it
    // once and ends on the backsight.
    switch (sequence) {
    case 1: return {0, 1, 3, 2};
    case TraTargetSetC::kFaceOneOnly: return {0, 2};
    default: return {0, 2, 3, 1};
    }
}

bool isForesightIndex(int index) { return index >= TraTargetSetC::kForesightFace1; }

// Mean of a sum and its count; the no-value double for none.
double meanOf(double sum, int count) { return count > 0 ? sum / count : HUGE_VAL; }

} // namespace

bool TraTargetMeasC::exists() const
{
    FSMeasurementC record;
    return loadMeasurement(key_, record);
}

double TraTargetMeasC::getHz() const
{
    FSMeasurementC record;
    return loadMeasurement(key_, record) ? record.getHz() : HUGE_VAL;
}

double TraTargetMeasC::getHorizontalDistance() const
{
    FSMeasurementC record;
    return loadMeasurement(key_, record) ? record.getHorizontalDistance() : HUGE_VAL;
}

double TraTargetMeasC::getHeightDifference() const
{
    FSMeasurementC record;
    return loadMeasurement(key_, record) ? record.getHeightDifference() : HUGE_VAL;
}

bool TraTargetMeasC::hasDistance() const
{
    FSMeasurementC record;
    return loadMeasurement(key_, record) && record.getDistanceFlag();
}

FSRecordKeyT TraTargetMeasC::getCodingKey() const
{
    FSMeasurementC record;
    FSRecordKeyT coding;
    // The key is unset on failure, so that a caller gets no key whatever the search may have left
    // in it.
    if (!loadMeasurement(key_, record) || !record.findPreviousOfType(FSThematicCodingValueC::kItemType, coding)) {
        coding.unset();
    }
    return coding;
}

void TraTargetMeasC::discard()
{
    if (!key_.isValid()) {
        return;
    }
    FSMeasurementC record;
    if (loadMeasurement(key_, record)) {
        FSRecordKeyT coding;
        // The coding record is looked up before the measurement is removed, because the search
        // starts from the loaded measurement record.
        const bool withCoding = record.findPreviousOfType(FSThematicCodingValueC::kItemType, coding);
        record.remove();
        if (withCoding) {
            FSThematicCodingValueC code;
            if (code.load(coding)) {
                code.remove();
            }
        }
    }
    // The handle is unset even when the record no longer loads, so a stale key does not stay
    // behind.
    key_.unset();
}

bool TraTargetMeasC::assignNewest()
{
    const FSRecordKeyT key = traverse::newestKeyOfType(FSMeasurementC::kItemType);
    FSMeasurementC record;
    if (!loadMeasurement(key, record)) {
        return false;
    }
    // The handle changes only after the newest record has loaded; on failure it keeps the key it
    // had.
    key_ = key;
    return true;
}

TraTargetSetC::TraTargetSetC(int sequence, bool backsight)
    : currentIndex_(backsight ? kBacksightFace1 : kForesightFace1), sequence_(sequence), backsight_(backsight ? 1 : 0)
{
}

std::vector<int> TraTargetSetC::order() const
{
    std::vector<int> indexes = fullOrder(sequence_, backsight_ != 0);
    // With the foresight off, 0, 2, 3, 1 shrinks to 0, 1. A station without a backsight then has
    // an empty order.
    if (foresight_ == 0) {
        indexes.erase(std::remove_if(indexes.begin(), indexes.end(), isForesightIndex), indexes.end());
    }
    return indexes;
}

int TraTargetSetC::firstIndex() const { return backsight_ != 0 ? kBacksightFace1 : kForesightFace1; }

bool TraTargetSetC::advance()
{
    // Walked in the whole order, so that an index left out since the foresight
    // was switched off still finds its successor.
    const std::vector<int> whole = fullOrder(sequence_, backsight_ != 0);
    // In the order 0, 2, 3, 1 with the foresight off, both 0 and 2 lead on to 1. After the last
    // usable entry the index stays where it is and only the complete flag is set, so the index
    // alone does not tell whether the set is finished.
    auto at = std::find(whole.begin(), whole.end(), currentIndex_);
    if (at != whole.end()) {
        for (++at; at != whole.end(); ++at) {
            if (foresight_ != 0 || !isForesightIndex(*at)) {
                currentIndex_ = *at;
                return true;
            }
        }
    }
    complete_ = 1;
    return true;
}

bool TraTargetSetC::stepBack()
{
    // The flag is cleared first, even when no earlier index is found. A complete set standing at 1
    // in the order 0, 2, 3, 1 goes back to 3, or to 0 while the foresight is off.
    complete_ = 0;
    const std::vector<int> whole = fullOrder(sequence_, backsight_ != 0);
    auto at = std::find(whole.begin(), whole.end(), currentIndex_);
    while (at != whole.begin() && at != whole.end()) {
        --at;
        if (foresight_ != 0 || !isForesightIndex(*at)) {
            currentIndex_ = *at;
            return true;
        }
    }
    return true;
}

void TraTargetSetC::reset()
{
    // Discarding an unset handle does nothing, so a partly measured set can be reset as well. The
    // sequence and the foresight switch are kept.
    for (TraTargetMeasC& measurement : measurements_) {
        measurement.discard();
    }
    complete_ = 0;
    currentIndex_ = firstIndex();
}

TraSetReadingsT TraTargetSetC::readings() const
{
    TraSetReadingsT readings;
    for (int index = 0; index < 4; ++index) {
        FSMeasurementC record;
        TraReadingT& reading = readings[index];
        // An index without a loadable record keeps the defaults of its reading: exists is false
        // and the numbers are HUGE_VAL or, for the scale, 1.
        if (!loadMeasurement(measurements_[index].getKey(), record)) {
            continue;
        }
        reading.exists = true;
        reading.hz = record.getHz();
        reading.hasDistance = record.getDistanceFlag();
        reading.horizontalDistance = record.getHorizontalDistance();
        reading.heightDifference = record.getHeightDifference();
        reading.gridScale = traverse::sightCorrectionsAt(record.getCorrectionsKey()).gridScale;
    }
    return readings;
}

double TraTargetSetC::getFaceDiscrepancy() const { return faceDiscrepancyOf(readings(), sequence_); }

double faceDiscrepancyOf(const TraSetReadingsT& readings, int sequence)
{
    if (sequence == TraTargetSetC::kFaceOneOnly) {
        return HUGE_VAL;
    }
    // HUGE_VAL marks that no pair has been found yet. The first spread must replace it, since
    // std::max would keep the infinite value for good.
    double largest = HUGE_VAL;
    for (int face1 : {TraTargetSetC::kForesightFace1, TraTargetSetC::kBacksightFace1}) {
        const TraReadingT& first = readings[face1];
        const TraReadingT& second = readings[face1 + 1];
        if (!first.exists || !second.exists) {
            continue;
        }
        const double spread = std::fabs(angleDifference(first.hz, faceIDirection(second.hz)));
        largest = largest == HUGE_VAL ? spread : std::max(largest, spread);
    }
    return largest;
}

void reduceReadingsToMeans(const std::vector<TraSetReadingsT>& sets, TraStationInfoC& info)
{
    DirectionMeanC legAngle;
    DirectionMeanC foresightDirection;
    double backsightDistance = 0.0;
    double backsightHeight = 0.0;
    int backsightCount = 0;
    double foresightDistance = 0.0;
    double foresightHeight = 0.0;
    int foresightCount = 0;
    double gridScales = 0.0;
    for (const TraSetReadingsT& set : sets) {
        // Backsight and foresight are paired within the same face, index 0 with 2 and 1 with 3, so
        // the half turn between the faces drops out of the difference. A face that lacks one of
        // its two readings adds nothing to the leg angle.
        for (int backsight : {TraTargetSetC::kBacksightFace1, TraTargetSetC::kBacksightFace2}) {
            const TraReadingT& back = set[backsight];
            const TraReadingT& fore = set[backsight + 2];
            if (back.exists && fore.exists) {
                // The difference can be negative when the zero of the circle lies between the
                // targets: 0.5 - 6.0 gives -5.5. It is therefore normalized before it enters the
                // mean.
                double angle = fore.hz - back.hz;
                normalizeAngle(angle);
                legAngle.add(angle);
            }
        }
        if (set[TraTargetSetC::kForesightFace1].exists) {
            foresightDirection.add(set[TraTargetSetC::kForesightFace1].hz);
        }
        if (set[TraTargetSetC::kForesightFace2].exists) {
            foresightDirection.add(faceIDirection(set[TraTargetSetC::kForesightFace2].hz));
        }
        for (int index = 0; index < 4; ++index) {
            const TraReadingT& reading = set[index];
            if (!reading.exists || !reading.hasDistance) {
                continue;
            }
            // Both targets share this sum, which is why it is later divided by both counts
            // together. Two backsight scales of 0.9996 and two foresight scales of 0.9998 give
            // 0.9997.
            gridScales += reading.gridScale;
            if (isForesightIndex(index)) {
                foresightDistance += reading.horizontalDistance;
                foresightHeight += reading.heightDifference;
                ++foresightCount;
            } else {
                backsightDistance += reading.horizontalDistance;
                backsightHeight += reading.heightDifference;
                ++backsightCount;
            }
        }
    }
    // Leg angle, direction and grid scale are left as they are in info when nothing was measured
    // for them, whereas distances and height differences are always written, as HUGE_VAL for a
    // target without a distance.
    if (legAngle.getCount() > 0) {
        info.setLegAngle(legAngle.getMean());
    }
    if (foresightDirection.getCount() > 0) {
        info.setDirection(false, foresightDirection.getMean());
    }
    info.setDistance(true, meanOf(backsightDistance, backsightCount));
    info.setHeightDifference(true, meanOf(backsightHeight, backsightCount));
    info.setDistance(false, meanOf(foresightDistance, foresightCount));
    info.setHeightDifference(false, meanOf(foresightHeight, foresightCount));
    if (backsightCount + foresightCount > 0) {
        info.setGridScale(gridScales / (backsightCount + foresightCount));
    }
}
