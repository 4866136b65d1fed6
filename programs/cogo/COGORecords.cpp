// What the COGO program stores in the current job: the entry record of a
// calculation's inputs, and its result as fixed points with a result record.
#include <cstdio>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Marks a missing number; the result methods below put it into heights that must not be stored as
// real ones.
constexpr double kNoValue = COGOWorkAreaC::kNoValue;
constexpr int kSysTextSize = 256;

// A record text: at most 16 characters of the text, 8-bit.
struct RecordTextT {
    // Starts zeroed, so a text that cannot be converted to 8-bit ends up as an empty string.
    char text[kPointIdBufferSize] = {};
    explicit RecordTextT(const UIStringC& source)
    {
        char wide[64] = {};
        if (source.toAscii(wide, sizeof wide)) {
            std::snprintf(text, sizeof text, "%.16s", wide);
        }
    }
    // The pointer refers to the buffer inside this object. A temporary passed straight to a setter
    // lives until that statement ends, so the pointer must not be kept beyond it.
    operator const char*() const { return text; }
};

// Gives the job name in the form records use. If the system text cannot be read, the name is
// empty.
RecordTextT currentJob()
{
    char text[kSysTextSize] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    // Guarantees an end to the text whatever the read wrote, since snprintf below reads up to a
    // terminator or 16 characters.
    text[kSysTextSize - 1] = '\0';
    char job[kPointIdBufferSize] = {};
    std::snprintf(job, sizeof job, "%.16s", text);
    return RecordTextT(UIStringC(job));
}

// Sets the fields every record here shares. It is called directly before storing, so the date and
// time are those of the storing and not of the calculation.
void fillCommonPart(FSFieldbookItemC& record)
{
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(COGOApplC::kProgramId);
    record.setApplicationSubId(0);
    record.setFlag(false);
    record.setJobName(currentJob());
}

void reportNotStored()
{
    ErrNoInsertInFldDlgC box;
    box.doModal();
}

// The common frame of the entry records and the inverse result.
bool storeRecord(FSFieldbookItemC& record)
{
    // Skipping the job counts as success, so the recording chain carries on and the user gets the
    // notice instead of an error.
    if (recordsGoToInterface()) {
        return true;
    }
    fillCommonPart(record);
    if (!record.store()) {
        reportNotStored();
        return false;
    }
    return true;
}

// The label of the result (and the code of its fixed point) and the computed point, by the result title.
struct LabelledPointT {
    UIStringC label;
    COGOPointT point;
};

// Finds label and point by comparing the result title with each row's title text; the first match
// wins. Title 171 gives label 11454 and point 5. Titles 169 and 170 match only if a result point
// id is set.
LabelledPointT labelOfResult(const COGOWorkAreaC& area)
{
    struct RowT {
        int title;
        int label;
        int point;
        bool needsId;
    };
    static constexpr RowT kRows[] = {{167, 11450, 2, false}, {168, 11451, 3, false}, {169, 11452, 3, true},
                                     {170, 11453, 3, true},  {171, 11454, 5, false}, {172, 11456, 3, false},
                                     {173, 11457, 3, false}};
    for (const RowT& row : kRows) {
        if (area.resultTitle == UIStringC(row.title) && (!row.needsId || !area.resultPointId.isEmpty())) {
            return {UIStringC(row.label), area.point(row.point)};
        }
    }
    // Without a matching row both parts are empty, and recordPointResult goes on with an empty
    // label and a default point.
    return {UIStringC(), COGOPointT()};
}
} // namespace

// Looks the id up in the current job only, cut to the same 16 characters that are stored. The key
// is always written: on a miss it becomes a default key, so no old value stays in it.
bool COGOApplC::findJobPoint(FSRecordKeyT& key, const UIStringC& pointId) const
{
    FSFixedPointIteratorC cursor;
    cursor.setFlagFilter(1);
    const bool found = cursor.firstOfJobByPointId(currentJob(), RecordTextT(pointId));
    key = found ? cursor.getKey() : FSRecordKeyT();
    return found;
}

// Stores up to two result points together with their result record, replacing points of the same
// id if the user agrees. False means that the user declined or that storing failed; only the
// second shows the error box. The ids and points arrays must both hold count entries.
bool COGOApplC::recordPointsWithResult(int count, const UIStringC* ids, const COGOPointT* points,
                                       const UIStringC& code, FSFieldbookItemC& result)
{
    // Nothing goes into the job while records go to the interface, so nothing is overwritten either.
    if (recordsGoToInterface()) {
        return true;
    }
    // Has room for two keys, so count must not exceed 2. An entry stays a default key when its
    // point replaces nothing.
    FSRecordKeyT replaced[2];
    for (int n = 0; n < count; ++n) {
        FSRecordKeyT key;
        FSFixedPointC existing;
        // No question is asked for an empty id, an id not yet in the job, or a record that cannot
        // be loaded.
        if (ids[n].isEmpty() || !findJobPoint(key, ids[n]) || !existing.load(key)) {
            continue;
        }
        DamOverwriteDataDlgC question;
        // All questions come before the transaction opens. Declining the second of two points
        // therefore leaves the first one untouched as well, with nothing to undo.
        if (question.doModal() != 1) {
            return false;
        }
        replaced[n] = key;
    }
    // The new points and the result go in together; an old point goes only once its successor is written.
    StorageTransactionC transaction;
    // If the transaction did not open, the loops and the result are skipped, and the common
    // failure path below reports it.
    bool stored = transaction.isOpen();
    const RecordTextT job = currentJob();
    for (int n = 0; n < count && stored; ++n) {
        FSFixedPointC point;
        point.setPointId(RecordTextT(ids[n]));
        point.setJobName(job);
        point.setEast(points[n].east);
        point.setNorth(points[n].north);
        point.setHeight(points[n].height);
        point.setCode(RecordTextT(code));
        point.setPointClass(0);
        // The loop condition tests this, so the first failed point stops the rest and leads to the
        // rollback.
        stored = point.store();
    }
    if (stored) {
        fillCommonPart(result);
        stored = result.store();
    }
    for (int n = 0; n < count && stored; ++n) {
        FSFixedPointC old;
        // The old point is found by the key saved earlier, not by its id, because the new point
        // now carries the same id.
        if (replaced[n].isValid() && old.load(replaced[n])) {
            old.remove();
        }
    }
    // Commit is tried only if everything was stored. A failed commit takes the same way out as a
    // failed store: rollback, then the error box.
    if (!stored || !transaction.commit()) {
        transaction.rollback();
        reportNotStored();
        return false;
    }
    return true;
}

// The entry methods copy a calculation's inputs into its own record type, with ids as texts and
// numbers as values. A traverse has one known point, a direction and two distances.
bool COGOApplC::recordTraverseEntry()
{
    FSTraEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setValue1(area_.azimuth1);
    record.setValue2(area_.distance1);
    record.setValue3(area_.distance2);
    return storeRecord(record);
}

bool COGOApplC::recordBBEntry()
{
    FSBBEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setValue1(area_.azimuth1);
    record.setValue2(area_.azimuth2);
    return storeRecord(record);
}

// This calculation mixes its inputs: the direction belongs to the first point and the circle
// distance to the second, so value 2 comes from circleDistance2.
bool COGOApplC::recordBDEntry()
{
    FSBDEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setValue1(area_.azimuth1);
    record.setValue2(area_.circleDistance2);
    return storeRecord(record);
}

bool COGOApplC::recordDDEntry()
{
    FSDDEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setValue1(area_.circleDistance1);
    record.setValue2(area_.circleDistance2);
    return storeRecord(record);
}

namespace {
// Two calculations share this record type, and text 5, the label, is what tells their entries
// apart.
bool storeFourPointEntry(const COGOWorkAreaC& area, int labelId)
{
    FSFPEntC record;
    record.setText1(RecordTextT(area.pointId(1)));
    record.setText2(RecordTextT(area.pointId(2)));
    record.setText3(RecordTextT(area.pointId(3)));
    record.setText4(RecordTextT(area.pointId(4)));
    record.setText5(RecordTextT(UIStringC(labelId)));
    return storeRecord(record);
}
} // namespace

// 11454 is also the label that labelOfResult gives for title 171, so entry and result carry the
// same text.
bool COGOApplC::recordFPEntry() { return storeFourPointEntry(area_, 11454); }
bool COGOApplC::recordPlaneOffsetEntry() { return storeFourPointEntry(area_, 11462); }

bool COGOApplC::recordDOEntry()
{
    FSDOEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setText3(RecordTextT(area_.pointId(3)));
    return storeRecord(record);
}

bool COGOApplC::recordSPDOEntry()
{
    FSSPDOEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setValue1(area_.distance1);
    record.setValue2(area_.distance2);
    return storeRecord(record);
}

// Text 3 names the point the extension starts from, next to the two points that define the line.
bool COGOApplC::recordExtensionEntry()
{
    FSExtenEntC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setText3(RecordTextT(area_.extensionBaseId));
    record.setValue1(area_.distance1);
    return storeRecord(record);
}

// An inverse yields numbers and no new point, so it uses the simple frame of the entry records and
// needs neither an overwrite question nor a transaction.
bool COGOApplC::recordInverseResult()
{
    FSInvResultC record;
    record.setText1(RecordTextT(area_.pointId(1)));
    record.setText2(RecordTextT(area_.pointId(2)));
    record.setText3(RecordTextT(area_.gradeText));
    record.setValue1(area_.distance1);
    record.setValue2(area_.azimuth1);
    record.setValue3(area_.slopeDistance);
    record.setValue4(area_.heightDifference);
    return storeRecord(record);
}

bool COGOApplC::recordPointResult()
{
    // The label does double duty: it is text 1 of the result record and the code of the stored
    // fixed point.
    LabelledPointT result = labelOfResult(area_);
    // A COGO point has no height; only the plane-offset foot carries one.
    result.point.height = kNoValue;
    FSXYResultC record;
    // The point id stands first in the stream, the label after it.
    record.setText2(RecordTextT(area_.resultPointId));
    record.setText1(RecordTextT(result.label));
    record.setValue1(result.point.east);
    record.setValue2(result.point.north);
    return recordPointsWithResult(1, &area_.resultPointId, &result.point, result.label, record);
}

// Records both intersection points, work-area points 3 and 4, under their own ids in one result
// record. Titles other than 169 and 170 leave the label empty.
bool COGOApplC::recordTwoPointResult()
{
    UIStringC label;
    if (area_.resultTitle == UIStringC(169)) {
        label = UIStringC(11452);
    } else if (area_.resultTitle == UIStringC(170)) {
        label = UIStringC(11453);
    }
    const UIStringC ids[2] = {area_.resultPointId, area_.secondResultPointId};
    COGOPointT points[2] = {area_.point(3), area_.point(4)};
    // Heights are cleared on the local copies, so the work area keeps its own values.
    points[0].height = points[1].height = kNoValue;
    FSXXYYResultC record;
    record.setText1(RecordTextT(label));
    record.setText2(RecordTextT(area_.resultPointId));
    record.setValue1(points[0].east);
    record.setValue2(points[0].north);
    record.setText3(RecordTextT(area_.secondResultPointId));
    record.setValue3(points[1].east);
    record.setValue4(points[1].north);
    return recordPointsWithResult(2, ids, points, label, record);
}

// The stored point is the foot, work-area point 4, without height or code. The record adds the two
// offset distances to its coordinates.
bool COGOApplC::recordDistanceOffsetResult()
{
    COGOPointT foot = area_.point(4);
    foot.height = kNoValue;
    FSDOResultC record;
    record.setText1(RecordTextT(area_.resultPointId));
    record.setValue1(foot.east);
    record.setValue2(foot.north);
    record.setValue3(area_.distance1);
    record.setValue4(area_.distance2);
    return recordPointsWithResult(1, &area_.resultPointId, &foot, UIStringC(), record);
}

bool COGOApplC::recordPlaneOffsetResult()
{
    // Unlike the other results, the foot keeps its height, both in the fixed point and as value 3
    // of the record.
    const COGOPointT& foot = area_.point(5);
    FSCOGOPlaneOffsetResC record;
    record.setText1(RecordTextT(area_.resultPointId));
    record.setValue1(foot.east);
    record.setValue2(foot.north);
    record.setValue3(foot.height);
    record.setValue4(area_.planeOffsetDistance);
    return recordPointsWithResult(1, &area_.resultPointId, &foot, UIStringC(), record);
}

// Stores the entry first and the result only if that worked. The entry is stored on its own,
// outside the result's transaction. A calculation type not listed stores nothing and answers
// false.
bool COGOApplC::recordCalculation()
{
    // Only the bearing-distance and distance-distance cases use this, since they can have two
    // solutions. If point 3 has plan coordinates and point 4 has none, the single-point result is
    // recorded.
    const bool twoPoints = area_.point(3).hasPlan() && area_.point(4).hasPlan();
    switch (area_.calculationType) {
    case COGOWorkAreaC::kTraverse: return recordTraverseEntry() && recordPointResult();
    case COGOWorkAreaC::kBearingBearing: return recordBBEntry() && recordPointResult();
    case COGOWorkAreaC::kBearingDistance:
        return recordBDEntry() && (twoPoints ? recordTwoPointResult() : recordPointResult());
    case COGOWorkAreaC::kDistanceDistance:
        return recordDDEntry() && (twoPoints ? recordTwoPointResult() : recordPointResult());
    case COGOWorkAreaC::kFourPoint: return recordFPEntry() && recordPointResult();
    case COGOWorkAreaC::kDistanceOffset: return recordDOEntry() && recordDistanceOffsetResult();
    case COGOWorkAreaC::kSetPoint: return recordSPDOEntry() && recordPointResult();
    case COGOWorkAreaC::kExtension: return recordExtensionEntry() && recordPointResult();
    case COGOWorkAreaC::kPlaneOffset: return recordPlaneOffsetEntry() && recordPlaneOffsetResult();
    default: return false;
    }
}
