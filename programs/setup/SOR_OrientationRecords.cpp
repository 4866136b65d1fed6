// What set orientation leaves in the job (target points, face measurements,
// the orientation result and its residuals) and in the instrument (the
// backsight, the new Hz reading, the orientation and the face it was set in).
#include <cstring>

#include "appsvc/CodingStateC.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/SOR_OrientationC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr KLV_MEASURE_PRG kClearDistanceProgram = 3;
// These two codes go into the method field of an orientation result record, whether storeResults
// or storeOrientationResultRecord writes it.
constexpr int kManualMethod = 1;
constexpr int kComputedMethod = 2;

// Status 0 makes the job the recording target; with any other value storeFaceRecord refuses to
// write.
bool isRecordingIntoJob() { return readStatus(status::recordTarget, 0) == 0; }

// The face flag as the orientation-face status: 0 when the points were measured in face I.
short faceStatusOf(std::uint8_t faceFlag) { return faceFlag == 1 ? 0 : 1; }

// The key is unset whether or not a record was found, so the slot does not go on pointing at a
// deleted record. An unset key on entry is a normal case: the face has not been stored before.
void removeMeasurementRecord(FSRecordKeyT& key)
{
    FSMeasurementC old;
    if (key.isValid() && old.load(key)) {
        old.remove();
    }
    key.unset();
}
} // namespace

void stampOrientationRecord(FSFieldbookItemC& record, const char* jobName, std::uint8_t applicationId)
{
    record.setJobName(jobName);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(applicationId);
    record.setApplicationSubId(SOR_OrientationC::kSubId);
    record.setFlag(false);
}

void applyMeasConditions(FSMeasurementC& record, const SOR_MeasCondT& conditions)
{
    record.setHzRightFlag(conditions.hzRight != 0);
    record.setHzCorrectionFlag(conditions.hzCorrection != 0);
    // The record numbers its corrections where the conditions name them: collimation goes into the
    // second flag and the standing axis into the third, the reverse of their order in
    // SOR_MeasCondT. Code that reads the flags back has to use the same pairing.
    record.setSecondCorrectionFlag(conditions.collimation != 0);
    record.setThirdCorrectionFlag(conditions.standingAxis != 0);
    record.setCompensatorFlag(conditions.compensator != 0);
    record.setPrismConstant(conditions.prismConstant);
    record.setEdmMode(conditions.edmMode);
    record.setPrismType(conditions.prismType);
}

// Fills the record from the table without storing it. Index and face are checked before the record
// is touched, so a false result leaves it unchanged. Horizontal distance and height difference are
// not copied; the record gets the slope distance, V and the target height.
bool SOR_OrientationC::fillMeasurementRecord(int index, int face, FSMeasurementC& record) const
{
    if (index < 0 || index >= kMaxPoints || face < 0 || face > 2) {
        return false;
    }
    const SOR_TargetT& target = points[index];
    const SOR_MeasSetT& set = target.measurements;
    const SOR_FaceMeasT& slot = face == 0 ? set.faceI : (face == 1 ? set.faceII : set.mean);
    record.setPointId(target.point.pointId);
    record.setTargetHeight(slot.targetHeight);
    record.setHz(slot.hz);
    record.setV(slot.v);
    record.setSlopeDistance(slot.slopeDistance);
    record.setMode(0);
    // The slope distance is copied even when the face has no valid distance, so a reader of the
    // record has to look at this flag before using it.
    record.setDistanceFlag(slot.distanceValid != 0);
    applyMeasConditions(record, slot.conditions);
    stampOrientationRecord(record, jobName, applicationId);
    return true;
}

// Replaces the stored record of one face inside a single transaction: code block and measurement
// in the configured order, then removal of the previous record, then the commit. The slot takes
// the new key and recordsPending is raised only after the commit has succeeded. Face is 0 or 1
// here; the mean has no record of its own.
bool SOR_OrientationC::storeFaceRecord(int index, int face)
{
    FSMeasurementC record;
    // This test also guards the table access below: points[index] is reached only with an index
    // from 0 to 4.
    if (!fillMeasurementRecord(index, face, record) || !isRecordingIntoJob()) {
        return false;
    }
    SOR_FaceMeasT& slot = face == 0 ? points[index].measurements.faceI : points[index].measurements.faceII;
    const UIStringC pointId(points[index].point.pointId);
    // Status 0 puts the code block ahead of the measurement, any other value behind it. One of the
    // two saveCodeBlock calls runs on a successful pass, not both.
    const bool codeFirst = readStatus(status::codeAfterMeasurement, 0) == 0;
    CodingStateC* coding = CodingStateC::getInstance();
    StorageTransactionC transaction;
    bool stored = true;
    if (codeFirst) {
        stored = saveCodeBlock(applicationId, kSubId, pointId, coding, true) != 0;
    }
    // After a failed code block the measurement is not written at all; the flow falls through to
    // the rollback.
    stored = stored && record.store();
    const FSRecordKeyT newKey = record.getKey();
    if (stored && !codeFirst) {
        stored = saveCodeBlock(applicationId, kSubId, pointId, coding, true) != 0;
    }
    // The new record stands before the old one goes: a failure keeps the old one and its key.
    if (stored) {
        removeMeasurementRecord(slot.recordKey);
    }
    stored = stored && transaction.commit();
    if (!stored) {
        transaction.rollback();
        FSFieldbookItemC::resetPreviousSearch();
        return false;
    }
    slot.recordKey = newKey;
    recordsPending = 1;
    return true;
}

// Stores the face that the last measurement was made in, taken from the instrument status (0 is
// face I). The current point counts from 1 and the table from 0, so point 3 is points[2].
bool SOR_OrientationC::storeCurrentRecords()
{
    SOR_TargetT* target = getCurrentTarget();
    if (target == nullptr) {
        return false;
    }
    const int index = currentPoint - 1;
    const int face = readStatus(status::lastMeasurementFace, 0) == 0 ? 0 : 1;
    if (targetRecordWritten == 0) {
        const SOR_CoordPointC& point = target->point;
        targetRecordWritten = storeTargetPointRecord(point.pointId, point.code, point.east, point.north,
                                                     point.height, jobName, applicationId)
                                  ? 1
                                  : 0;
    }
    // The measurement is attempted even when the target record failed, but the result is true only
    // when both have been written.
    const bool measurementStored = storeFaceRecord(index, face);
    return measurementStored && targetRecordWritten != 0;
}

bool SOR_OrientationC::removeCurrentRecords()
{
    SOR_TargetT* target = getCurrentTarget();
    if (target == nullptr) {
        return false;
    }
    bool bothFound = true;
    for (SOR_FaceMeasT* slot : {&target->measurements.faceI, &target->measurements.faceII}) {
        FSMeasurementC old;
        if (slot->recordKey.isValid() && old.load(slot->recordKey)) {
            old.remove();
        } else {
            bothFound = false;
        }
        slot->recordKey.unset();
    }
    return bothFound;
}

// Writes the result and the residuals as one unit. It needs a completed point, a job name and a
// station record that loads; without them it returns before the transaction begins.
bool SOR_OrientationC::storeResults()
{
    if (numCompleted < 1 || jobName[0] == '\0') {
        return false;
    }
    FSRecordKeyT stationKey;
    FSStationC stationRecord;
    if (!findStationRecord(jobName, station.pointId, stationKey) || !stationRecord.load(stationKey)) {
        return false;
    }
    StorageTransactionC transaction;
    FSOrientationResultC result;
    stampOrientationRecord(result, jobName, applicationId);
    result.setNumOfPoints(numCompleted);
    result.setPointId(points[0].point.pointId);
    // The orientation field holds the bearing to the backsight. The correction that turns raw Hz
    // into bearings goes into value 1 and its standard deviation into value 2.
    result.setOrientation(backsightBearing);
    result.setStatus(faceFlag);
    result.setValue1(orientationCorrection);
    result.setValue2(standardDeviation);
    result.setMethod(kComputedMethod);
    bool stored = result.store();
    for (int i = 0; i < numCompleted && i < kMaxPoints; ++i) {
        // The lateral deviation is shown, not stored.
        FSOrientationResidualC residual;
        stampOrientationRecord(residual, jobName, applicationId);
        residual.setPointId(points[i].point.pointId);
        residual.setValue1(points[i].residuals.hz);
        residual.setValue2(points[i].residuals.distance);
        residual.setValue3(points[i].residuals.height);
        // store() stands on the left so that each residual is attempted even after an earlier
        // failure. One failure still makes the whole set roll back, the result record included.
        stored = residual.store() && stored;
    }
    stored = stored && transaction.commit();
    if (!stored) {
        transaction.rollback();
        FSFieldbookItemC::resetPreviousSearch();
    }
    return stored;
}

// The first table point serves as the backsight, however many points were measured. The text and
// angle calls report success as 0; a refusal is remembered in accepted but does not stop the calls
// after it.
bool SOR_OrientationC::setInstrumentOrientation()
{
    const SOR_CoordPointC& first = points[0].point;
    bool accepted = teskSetSysAscii(systemText::targetPointId, first.pointId) == 0;
    accepted = teskSetSysAscii(systemText::targetCode, first.code) == 0 && accepted;
    setStationCoordinates(first.east, first.north, first.height);
    // Taken before the circle is changed, because the value rests on the present Hz. With a raw Hz
    // of 1.0 rad and a correction of 0.5 rad, the circle is set to 1.5 rad.
    const double hz = getOrientedHz();
    if (hz == kNoValue) {
        return false;
    }
    // The distance is cleared before Hz is replaced, in the same order as in setManualOrientation,
    // so that it does not stand beside angles of the new orientation.
    teskMeasDist(kClearDistanceProgram, true);
    accepted = teskSetSysValue(systemValue::horizontalAngle, hz, false) == 0 && accepted;
    accepted = teskSetSysValue(systemValue::orientationAngle, backsightBearing, false) == 0 && accepted;
    teskSetStatus(status::orientationFace, faceStatusOf(faceFlag));
    return accepted;
}

// The point is emptied first and filled only after a read that returns 1. The local buffers keep a
// failed read from reaching it, so values of an earlier point do not survive.
void SOR_OrientationC::loadPointByKey(const FSRecordKeyT& key, SOR_CoordPointC& point) const
{
    point = SOR_CoordPointC();
    if (!key.isValid()) {
        return;
    }
    char pointId[kSetupTextSize] = {};
    char code[kSetupTextSize] = {};
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    if (getPointDataFromRecord(key, pointId, &east, &north, &height, nullptr, code, nullptr, false) != 1) {
        return;
    }
    point.setPointId(pointId);
    point.setCode(code);
    point.east = east;
    point.north = north;
    point.height = height;
}

bool SOR_OrientationC::findStationRecord(const char* jobName, const char* stationId, FSRecordKeyT& key)
{
    key.unset();
    if (jobName == nullptr || jobName[0] == '\0' || stationId == nullptr) {
        return false;
    }
    FSItemIteratorC cursor;
    cursor.queryBuilder().setJobName(jobName);
    cursor.queryBuilder().setTextId(stationId);
    cursor.setWrapAround(false);
    cursor.addItemType(FSStationC::kItemType);
    if (!cursor.first(true)) {
        return false;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    // The number of entries is taken once and bounds the walk; reaching the first entry ends it
    // sooner.
    for (std::int32_t walked = 0; walked < count; ++walked) {
        FSStationC record;
        // The loaded record must carry exactly this id, whatever the query let through: a search
        // for A1 does not accept A10.
        if (record.load(cursor.getKey()) && std::strcmp(record.getStationNr(), stationId) == 0) {
            key = cursor.getKey();
            return true;
        }
        if (cursor.isFirst()) {
            break;
        }
        cursor.prev();
    }
    return false;
}

bool SOR_OrientationC::writeBacksightToInstrument(const char* pointId, const char* code, double east, double north,
                                                  double height)
{
    char id[kSetupTextSize];
    char codeText[kSetupTextSize];
    copySetupText(id, pointId);
    copySetupText(codeText, code);
    teskSetSysAscii(systemText::targetPointId, id);
    teskSetSysAscii(systemText::targetCode, codeText);
    setStationCoordinates(east, north, height);
    return true;
}

// The circle is set to the bearing itself, so the telescope has to point at the backsight when
// this runs. A bearing of 1.5 rad makes Hz read 1.5 in that direction, with no correction
// computed.
bool SOR_OrientationC::setManualOrientation(const char* pointId, double bearing, std::uint8_t faceFlag)
{
    char id[kSetupTextSize];
    copySetupText(id, pointId);
    teskSetSysAscii(systemText::targetPointId, id);
    teskMeasDist(kClearDistanceProgram, true);
    teskSetSysValue(systemValue::orientationAngle, bearing, false);
    teskSetSysValue(systemValue::horizontalAngle, bearing, false);
    setHzFaceStatus(faceFlag);
    return true;
}

bool SOR_OrientationC::storeTargetPointRecord(const char* pointId, const char* code, double east, double north,
                                              double height, const char* jobName, std::uint8_t applicationId)
{
    FSOrientationTargetPointC record;
    stampOrientationRecord(record, jobName, applicationId);
    record.setPointId(pointId);
    record.setCode(code);
    record.setEast(east);
    record.setNorth(north);
    record.setHeight(height);
    return record.store();
}

bool SOR_OrientationC::storeOrientationResultRecord(const char* pointId, double orientation, int numberOfPoints,
                                                    int status, int methodSelector, double value1, double value2,
                                                    const char* jobName, std::uint8_t applicationId)
{
    FSOrientationResultC record;
    stampOrientationRecord(record, jobName, applicationId);
    record.setPointId(pointId);
    record.setOrientation(orientation);
    record.setNumOfPoints(numberOfPoints);
    record.setStatus(status);
    // Selector 1 is recorded as manual; any other value, 0 as well as 2, is recorded as computed.
    record.setMethod(methodSelector == 1 ? kManualMethod : kComputedMethod);
    record.setValue1(value1);
    record.setValue2(value2);
    return record.store();
}

void SOR_OrientationC::setHzFaceStatus(std::uint8_t faceFlag) { teskSetStatus(status::orientationFace, faceStatusOf(faceFlag)); }
