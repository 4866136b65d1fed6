/*
 * Runs a traverse adjustment against the job database: the job's averaged angle results become
 * reduced observations, the adjustment computes points and misclosures from them and from the
 * entered start and closing data, and records, fixed points and a summary go back into the job. A
 * run keeps to a strict order: read, compute, delete the earlier records, store. The station and
 * leg lookups read the job through the same loader, so they work on the same observations as a
 * run. The job name has to be set beforehand, because it selects the records that are read,
 * deleted and written.
 */
#include "programs/traverse/TrvAdjustModelC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSSoaIterators.h"
#include "jobdb/FSSoaRecords.h"
#include "platform/SightReduction.h"
#include "programs/traverse/ProgramAngles.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "programs/traverse/TraverseJob.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::int16_t kBusyIndicatorId = 21;

// HUGE_VAL marks a value that is not set, so the test is exact equality and has to come before any
// arithmetic with the value.
bool given(double value) { return value != HUGE_VAL; }

// The date and time, the program, a clear flag and the job: every record of a run carries them.
template <class Record>
void stampRecord(Record& record, const char* job)
{
    // The clear flag matters to the next run: removeAllOfJob() filters on it, so a record stored
    // with the flag set would survive the clean-up.
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(TrvAdjustModelC::kProgramId);
    record.setApplicationSubId(0);
    record.setFlag(false);
    record.setJobName(job);
}

// The keys of the job's fixed points of exactly that id, any record flag.
std::vector<FSFixedPointC> fixedPointsOf(const char* job, const char* pointId, bool clearFlagOnly)
{
    std::vector<FSFixedPointC> points;
    FSFixedPointIteratorC cursor;
    cursor.setWrapAround(false);
    // Filter 1 passes only records whose flag is clear, 0 passes both kinds.
    cursor.setFlagFilter(clearFlagOnly ? 1 : 0);
    if (!cursor.firstOfJobByPointId(job, pointId)) {
        return points;
    }
    // The loop is bounded by this count, as the outcome of next() is not tested. The points are
    // returned as loaded copies, so a caller can remove them after the cursor is gone.
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSFixedPointC point;
        const FSRecordKeyT key = cursor.getKey();
        if (key.isValid() && point.load(key)) {
            points.push_back(point);
        }
        cursor.next();
    }
    return points;
}

// The corrections of a corrections record and the date it was stored.
struct DatedCorrectionsT {
    std::uint32_t stamp = DateTimeC::kInvalid;
    traverse::SightCorrectionsT corrections;
};

// The job's corrections records with a date, in storage order.
std::vector<DatedCorrectionsT> datedCorrectionsOf(const char* job)
{
    std::vector<DatedCorrectionsT> dated;
    // A corrections record without a valid date cannot be compared with the date of a result and
    // is left out.
    for (const FSRecordKeyT& key : traverse::keysOfTypesIn(job, {FSCorrectionsC::kItemType})) {
        FSCorrectionsC record;
        if (key.isValid() && record.load(key) && record.getDateTime().isValid()) {
            dated.push_back({record.getDateTime().getValue(), traverse::sightCorrectionsOf(record)});
        }
    }
    return dated;
}

} // namespace

void TrvAdjustModelC::getJobText(char (&job)[17]) const
{
    // A name that cannot be written as ASCII gives an empty job text. The format below keeps 16
    // characters, which with the terminating zero fill the 17 bytes.
    char text[UIStringC::kCapacity + 1] = {};
    if (!jobName_.toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
    std::snprintf(job, sizeof job, "%.16s", text);
}

double TrvAdjustModelC::azimuth(double north1, double east1, double north2, double east2)
{
    return trvAzimuth(north1, east1, north2, east2);
}

double TrvAdjustModelC::distance(double north1, double east1, double north2, double east2)
{
    return trvDistance(north1, east1, north2, east2);
}

double TrvAdjustModelC::radiansToDms(double angle) { return packedDegrees(angle); }

bool TrvAdjustModelC::isRecordingToInterface() { return readStatus(status::recordTarget, 0) != 0; }

bool TrvAdjustModelC::findFixedPoint(const char* pointId, FSFixedPointC& point) const
{
    if (pointId == nullptr || pointId[0] == '\0') {
        return false;
    }
    char job[17] = {};
    getJobText(job);
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    std::vector<FSFixedPointC> found = fixedPointsOf(job, pointId, true);
    if (found.empty()) {
        return false;
    }
    point = found.front();
    return true;
}

// Both vectors are appended to in step, so entry i of keys belongs to entry i of observations;
// findLeg() depends on this to turn indices back into record keys. Callers pass them in empty.
void TrvAdjustModelC::loadObservations(std::vector<TrvObservationT>& observations,
                                       std::vector<FSRecordKeyT>* keys) const
{
    char job[17] = {};
    getJobText(job);
    // A result is reduced with the corrections it was measured under, not with those the instrument holds
    // when the traverse is adjusted, perhaps days later on another projection: the job's corrections
    // record in force when it was stored, the last one dated no later than the result. Without one (a job
    // written elsewhere, a result without a date) the instrument's own.
    const std::vector<DatedCorrectionsT> dated = datedCorrectionsOf(job);
    const traverse::SightCorrectionsT present = presentSightCorrections();
    walkJobRecords<FSSoaResultIteratorC, FSSoaResultC>(
        job, [&](bool loaded, const FSSoaResultC& record, const FSRecordKeyT& key) {
            // A result that does not load is left out of both vectors, which keeps their indices
            // aligned.
            if (!loaded) {
                return true;
            }
            const traverse::SightCorrectionsT* inForce = &present;
            if (record.getDateTime().isValid()) {
                // There is no early exit, so the last match in storage order wins. With
                // corrections stamped 10, 20 and 30 and a result stamped 25, records 10 and 20
                // match in turn and 20 stays in force.
                for (const DatedCorrectionsT& corrections : dated) {
                    if (corrections.stamp <= record.getDateTime().getValue()) {
                        inForce = &corrections.corrections;
                    }
                }
            }
            TrvObservationT observation;
            observation.station = record.getText2();
            observation.target = record.getText1();
            observation.direction = record.getValue3();
            // The mean vertical angle is an elevation; the sight was read with its zenith angle.
            const double elevation = record.getValue4();
            const double slope = record.getValue5();
            if (given(elevation) && given(slope)) {
                // An elevation of 0.1 rad goes in as the zenith angle 1.5708 - 0.1 = 1.4708. The
                // grid scale is applied to the horizontal distance alone; the height difference
                // stays as reduced.
                const sight_reduction::ReducedSightT sight =
                    sight_reduction::reduceSight(slope, programAngle::kHalfPi - elevation, inForce->refraction);
                observation.horizontalDistance = sight.horizontalDistanceM * inForce->gridScale;
                observation.heightDifference = sight.heightDifferenceM;
            } else {
                // A sight without angle or distance is kept, since its direction can still serve
                // as a backsight or as the closing sight.
                observation.horizontalDistance = HUGE_VAL;
                observation.heightDifference = HUGE_VAL;
            }
            observation.instrumentHeight = record.getValue2();
            observation.targetHeight = record.getValue1();
            observations.push_back(observation);
            if (keys != nullptr) {
                keys->push_back(key);
            }
            return true;
        });
}

TrvTraverseT TrvAdjustModelC::traverseFromInfo() const
{
    // Values 1 to 3 and 5 to 7 are North, East and height of the first and last station, in the
    // member order of the known point. Value 4 is the start azimuth and value 8 the closing
    // azimuth; closingPointKnown is left for adjust() to set.
    TrvTraverseT traverse;
    traverse.firstStation = {info_.getText1(), info_.getValue1(), info_.getValue2(), info_.getValue3()};
    traverse.backsightId = info_.getText2();
    traverse.startAzimuth = info_.getValue4();
    traverse.lastStation = {info_.getText3(), info_.getValue5(), info_.getValue6(), info_.getValue7()};
    traverse.closingId = info_.getText4();
    traverse.closingAzimuth = info_.getValue8();
    return traverse;
}

bool TrvAdjustModelC::isStation(const char* pointId) const
{
    // Nothing is cached: each call reads and reduces all results of the job again.
    std::vector<TrvObservationT> observations;
    loadObservations(observations, nullptr);
    return pointId != nullptr && isTrvStation(observations, pointId);
}

bool TrvAdjustModelC::findLeg(const char* previous, const char* current, FSRecordKeyT& backsight,
                              FSRecordKeyT& foresight) const
{
    // Cleared first, so that a caller who gets false holds no keys from an earlier call.
    backsight = FSRecordKeyT{};
    foresight = FSRecordKeyT{};
    if (previous == nullptr || current == nullptr) {
        return false;
    }
    std::vector<TrvObservationT> observations;
    std::vector<FSRecordKeyT> keys;
    loadObservations(observations, &keys);
    int a = -1;
    int b = -1;
    if (!findTrvLeg(observations, traverseFromInfo(), previous, current, a, b)) {
        return false;
    }
    backsight = keys[static_cast<std::size_t>(a)];
    foresight = keys[static_cast<std::size_t>(b)];
    return true;
}

bool TrvAdjustModelC::adjust()
{
    if (isRecordingToInterface()) {
        return false;
    }
    std::vector<TrvObservationT> observations;
    std::vector<FSRecordKeyT> keys;
    loadObservations(observations, &keys);
    TrvTraverseT traverse = traverseFromInfo();
    // The closing point's coordinates are needed only when no closing azimuth was entered. If a
    // fixed point of that id exists the traverse closes on it without an azimuth; if not, it is
    // computed as an open one.
    if (!given(traverse.closingAzimuth)) {
        FSFixedPointC closing;
        if (findFixedPoint(traverse.closingId.c_str(), closing)) {
            traverse.closingPointKnown = true;
            traverse.closingPoint = {traverse.closingId, closing.getNorth(), closing.getEast(), closing.getHeight()};
        }
    }
    const TrvAdjustmentT adjustment = adjustTraverse(observations, traverse);
    if (!adjustment.found) {
        return false;
    }
    // The deletion stands between computing and storing. Earlier, a traverse that cannot be walked
    // would cost the job its old results; later, it would remove the new records too, which have
    // the same types and a clear flag.
    deletePreviousResults();
    // The list must be complete before the first point is stored, because storeAdjustedPoint()
    // consults it to decide which fixed points may be replaced.
    knownPointIds_.clear();
    for (const TrvAdjustedPointT& point : adjustment.points) {
        if (point.number == TrvAdjustedPointT::kKnownPoint) {
            knownPointIds_.push_back(point.id);
        }
    }
    keptPointReported_ = false;
    for (const TrvAdjustedPointT& point : adjustment.points) {
        FSTrvAdjustmentC record;
        record.setText1(point.id.c_str());
        record.setNumber(point.number);
        record.setValue1(point.north);
        record.setValue2(point.east);
        record.setValue3(point.height);
        record.setValue4(point.angleCorrection);
        record.setValue5(point.correctionNorth);
        record.setValue6(point.correctionEast);
        record.setValue7(point.correctionHeight);
        storeAdjustedPoint(record);
    }
    // Starts from an empty record, so no value of an earlier run remains in the summary.
    result_ = FSTrvResultC();
    result_.setNumber1(adjustment.kind);
    result_.setNumber2(adjustment.stationCount);
    result_.setValue1(adjustment.misclosureNorth);
    result_.setValue2(adjustment.misclosureEast);
    result_.setValue3(adjustment.misclosureHeight);
    result_.setValue4(adjustment.angularMisclosure);
    result_.setValue5(adjustment.length);
    storeSummary();
    return true;
}

bool TrvAdjustModelC::storeAdjustedPoint(FSTrvAdjustmentC& point)
{
    if (isRecordingToInterface()) {
        return true;
    }
    char job[17] = {};
    getJobText(job);
    // The fixed point saved below gets the same code, and a later run recognises its own points by
    // it.
    point.setCode(kAdjustCode);
    stampRecord(point, job);
    if (!point.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // Both conditions count: a traverse point or side shot that merely shares its id with a known
    // point does not get the right to replace it.
    const bool knownPoint = point.getNumber() == TrvAdjustedPointT::kKnownPoint &&
                            std::find(knownPointIds_.begin(), knownPointIds_.end(), point.getText1()) !=
                                knownPointIds_.end();
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        for (FSFixedPointC& existing : fixedPointsOf(job, point.getText1(), false)) {
            // The lookup treats "*" as a pattern, so an id containing one can also bring up other
            // points; only the exact id is considered.
            if (std::strcmp(existing.getPointId(), point.getText1()) != 0) {
                continue;
            }
            // Another point of that id (a control point, say) is never overwritten by a computed one.
            if (!knownPoint && std::strcmp(existing.getCode(), kAdjustCode) != 0) {
                // The message appears once per run, however many points are kept; adjust() resets
                // the mark.
                if (!keptPointReported_) {
                    keptPointReported_ = true;
                    ErrNoInsertInFldDlgC box;
                    box.doModal();
                }
                // Still a success: the adjustment record is already stored, and only the fixed
                // point is left as it was.
                return true;
            }
            existing.remove();
            break;
        }
    }
    FSRecordKeyT key;
    // East (value 2) is passed before North (value 1), the reverse of the order in the record.
    saveFixedPoint(key, UIStringC(point.getText1()), UIStringC(job), point.getValue2(), point.getValue1(),
                   point.getValue3(), UIStringC(kAdjustCode));
    return true;
}

namespace {
// Deletes the job's records of the class whose record flag is clear.
template <class Record>
void removeAllOfJob(const char* job)
{
    FSItemIteratorC cursor;
    cursor.setWrapAround(false);
    cursor.queryBuilder().setJobName(job);
    cursor.setFlagFilter(1);
    cursor.addItemType(Record::kItemType);
    // The records are collected first and removed afterwards, so the cursor does not walk a set
    // that is shrinking under it.
    std::vector<Record> records;
    if (cursor.first(false)) {
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            Record record;
            const FSRecordKeyT key = cursor.getKey();
            if (key.isValid() && record.load(key)) {
                records.push_back(record);
            }
            cursor.next();
        }
    }
    for (Record& record : records) {
        record.remove();
    }
}
} // namespace

void TrvAdjustModelC::deletePreviousResults()
{
    char job[17] = {};
    getJobText(job);
    // The information record is deleted as well, but info_ stays in memory and storeSummary()
    // writes it back. Fixed points are not touched here; storeAdjustedPoint() deals with those
    // whose id comes up again.
    removeAllOfJob<FSTrvInfoC>(job);
    removeAllOfJob<FSTrvAdjustmentC>(job);
    removeAllOfJob<FSTrvResultC>(job);
}

bool TrvAdjustModelC::storeSummary()
{
    if (isRecordingToInterface()) {
        return true;
    }
    char job[17] = {};
    getJobText(job);
    stampRecord(info_, job);
    stampRecord(result_, job);
    // The result is not stored when storing the information has failed.
    if (!info_.store() || !result_.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    return true;
}
