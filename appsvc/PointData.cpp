/*
 * Reads point data out of stored job records and carries out deletes that were noted for the next
 * start. getPointDataFromRecord picks the record class by the item type in the key, collects the
 * fields in a PointValuesT and passes them to handOut, which fills the outs the caller asked for.
 * hasUsableDistance is the common test for measurements, used there on request and by
 * isUsableMeasurementRecord. cleanUpPendingDeletes works from system texts: each name is taken and
 * emptied, acted on, and the pools are saved once at the end.
 */
#include "appsvc/PointData.h"

#include <cstdio>
#include <cstdlib>

#include "appsvc/Recording.h"
#include "appsvc/SurveyHandIns.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUgtCheckRecords.h"
#include "jobdb/ProgramIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kPendingBufferSize = 19;

// The defaults stand for "no value": HUGE_VAL for a coordinate and 0xFFFFFFFF for the stamp. The
// id and code are bare pointers, not copies, so handOut has to run while the record they came from
// is still in scope.
struct PointValuesT {
    const char* pointId = "";
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    std::uint32_t stamp = 0xFFFFFFFF;
    const char* code = "";
    int kindTextId = 0;
};

void handOut(const PointValuesT& values, char* pointId, double* east, double* north, double* height,
             std::uint32_t* stamp, char* code, UIStringC* kindText)
{
    // At most 17 characters and the terminator are written, which is why callers need 18 bytes.
    if (pointId != nullptr) {
        std::snprintf(pointId, 18, "%s", values.pointId);
    }
    if (east != nullptr) {
        *east = values.east;
    }
    if (north != nullptr) {
        *north = values.north;
    }
    if (height != nullptr) {
        *height = values.height;
    }
    if (stamp != nullptr) {
        *stamp = values.stamp;
    }
    if (code != nullptr) {
        std::snprintf(code, 18, "%s", values.code);
    }
    if (kindText != nullptr) {
        *kindText = UIStringC(values.kindTextId);
    }
}

// Shared by the record classes with the same getters. When the load fails, values keeps its
// defaults.
template <class Record>
bool takePoint(const FSRecordKeyT& key, Record& record, PointValuesT& values, bool dated, int kindTextId)
{
    if (!record.load(key)) {
        return false;
    }
    values.pointId = record.getPointId();
    values.east = record.getEast();
    values.north = record.getNorth();
    values.height = record.getHeight();
    values.code = record.getCode();
    values.kindTextId = kindTextId;
    (void)dated;
    // Record classes without getDateTime compile too, since this branch is then dropped. With
    // dated false the stamp stays at 0xFFFFFFFF even where the getter exists.
    if constexpr (requires { record.getDateTime(); }) {
        if (dated) {
            values.stamp = record.getDateTime().getValue();
        }
    }
    return true;
}

// Reads a pending-delete text and empties it; false when it was empty.
bool takePending(unsigned short id, char* text)
{
    char buffer[61] = {};
    // A text that cannot be read is treated like an empty one and is left as it is.
    if (teskGetSysAscii(id, buffer) != 0) {
        return false;
    }
    buffer[sizeof buffer - 1] = '\0';
    std::snprintf(text, kPendingBufferSize, "%s", buffer);
    if (text[0] == '\0') {
        return false;
    }
    // The text is emptied before the caller deletes anything, so a second call finds nothing
    // pending.
    teskSetSysAscii(id, "");
    return true;
}
} // namespace

bool hasUsableDistance(const FSMeasurementC& measurement)
{
    // The distance flag alone is not enough: sub ids 102 and 103 and the height transfer and free
    // station applications are ruled out even when it is set.
    const int subId = measurement.getApplicationSubId();
    const int applicationId = measurement.getApplicationId();
    return measurement.getDistanceFlag() && subId != 103 && subId != 102 &&
           applicationId != program_id::kHeightTransfer && applicationId != program_id::kFreeStation;
}

bool isUsableMeasurementRecord(const FSRecordKeyT& key)
{
    FSMeasurementC measurement;
    // The order matters: the type is tested before the load, so a key of another record type is
    // never loaded as a measurement.
    return key.isValid() && FSItemC::getItemTypeOfKey(key) == FSMeasurementC::kItemType && measurement.load(key) &&
           hasUsableDistance(measurement);
}

void getLastStationKey(FSRecordKeyT& key, const char* jobName)
{
    char name[FSItemC::kTextSize] = {};
    // Names are cut to 16 characters on both paths, so a longer jobName is looked up by its first
    // 16.
    if (jobName != nullptr && jobName[0] != '\0') {
        std::snprintf(name, sizeof name, "%.16s", jobName);
    } else {
        char text[61] = {};
        if (teskGetSysAscii(systemText::currentJob, text) == 0) {
            text[sizeof text - 1] = '\0';
            std::snprintf(name, sizeof name, "%.16s", text);
        }
    }
    key = latestKeyOfType(name, FSStationC::kItemType);
}

// Callers must go by the return value and not by the outs. When a record of type 52, 49, 67 or 18
// fails to load, the outs are overwritten with the defaults; for an invalid key, an unknown type,
// or a station or measurement that is refused, they stay untouched.
int getPointDataFromRecord(const FSRecordKeyT& key, char* pointId, double* east, double* north, double* height,
                           std::uint32_t* stamp, char* code, UIStringC* kindText, bool usableOnly)
{
    if (!key.isValid()) {
        return 0;
    }
    PointValuesT values;
    bool found = false;
    switch (FSItemC::getItemTypeOfKey(key)) {
    case 52: {
        // Fixed points are handed out without a date, so their stamp is 0xFFFFFFFF.
        FSUgtFixedPointC record;
        found = takePoint(key, record, values, false, 8392);
        handOut(values, pointId, east, north, height, stamp, code, kindText);
        return found ? 1 : 0;
    }
    case 49: {
        FSUgtTargetPointC record;
        found = takePoint(key, record, values, true, 8390);
        handOut(values, pointId, east, north, height, stamp, code, kindText);
        return found ? 1 : 0;
    }
    case 67: {
        FSHipTarget record;
        found = takePoint(key, record, values, true, 8390);
        handOut(values, pointId, east, north, height, stamp, code, kindText);
        return found ? 1 : 0;
    }
    case 18: {
        FSFixedPointC record;
        found = takePoint(key, record, values, false, 8392);
        handOut(values, pointId, east, north, height, stamp, code, kindText);
        return found ? 1 : 0;
    }
    case 2: {
        FSStationC record;
        if (!record.load(key)) {
            return 0;
        }
        // A station has no point id or code of its own here; its number and description take those
        // places.
        values.pointId = record.getStationNr();
        values.east = record.getEast();
        values.north = record.getNorth();
        values.height = record.getHeight();
        values.stamp = record.getDateTime().getValue();
        values.code = record.getDescription();
        values.kindTextId = 8391;
        handOut(values, pointId, east, north, height, stamp, code, kindText);
        return 1;
    }
    case 10: {
        FSMeasurementC record;
        // usableOnly matters for this type only; the other types ignore it.
        if (!record.load(key) || (usableOnly && !hasUsableDistance(record))) {
            return 0;
        }
        // No code is taken from a measurement, so the code out becomes an empty text.
        values.pointId = record.getPointId();
        values.east = record.getEast();
        values.north = record.getNorth();
        values.height = record.getHeight();
        values.stamp = record.getDateTime().getValue();
        values.kindTextId = 8390;
        handOut(values, pointId, east, north, height, stamp, code, kindText);
        return 1;
    }
    default: return 0;
    }
}

void cleanUpPendingDeletes()
{
    char text[kPendingBufferSize] = {};
    bool taken = false;
    if (takePending(systemText::pendingJobDelete, text)) {
        FSJobC::deleteJobByName(text);
        taken = true;
    }
    if (takePending(systemText::pendingAlignmentDelete, text)) {
        FSR3dAlignmentC::deleteAlignmentJob(text);
        taken = true;
    }
    // Without the code-list deletion handed in, the pending position waits for a start that has it.
    const SurveyHandInsT* handIns = surveyHandIns();
    // The pointer is tested first because takePending empties the text; the other way round the
    // position would be lost when no hand-in is there.
    if (handIns != nullptr && takePending(systemText::pendingItemDelete, text)) {
        // The pending position counts from 1: the records from there on go.
        const int position = std::atoi(text);
        // The text "3" calls the deletion with 2, so the third record and those after it go. A
        // text that is no number gives 0 and deletes nothing, but it has been emptied and still
        // leads to a save.
        if (position >= 1) {
            handIns->deleteCodeRecordsAfter(position - 1);
        }
        taken = true;
    }
    // The names go from the flash as well, so that no later start takes away what is made under them since.
    if (taken) {
        teskSavePools();
    }
}
