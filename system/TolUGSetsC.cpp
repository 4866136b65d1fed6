/*
 * Keeps four tolerance sets in memory slots and moves them between job records, the instrument's
 * system values and the dialogs. A set is identified by its name: records are searched by it, and
 * its place in the name table is the index of the slot and of the system values. loadAll must run
 * before the slots mean anything; after that applySet changes a slot, and the store methods write
 * new records. Writing a set into the current job also makes it the current one.
 */
#include "system/TolUGSetsC.h"

#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolItemIteratorC.h"
#include "jobdb/FSUserIteratorC.h"
#include "jobdb/ProgramIds.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

// The order fixes the slot index and the ids of the system values, and the texts are what the
// records are found by. A changed text would no longer match records already stored.
constexpr const char* kSetNames[TolUGSetsC::kSetCount] = {"Primary", "Secondary", "Tertiary", "Uploaded"};
// The stored sets are read with the relation of stored values, written as current values.
constexpr VALUE_RELATION kStoredRelation = 1;
constexpr double kDefaultAngle = 0.000174533;
constexpr double kDefaultLength = 0.01;
constexpr std::int16_t kDefaultFirstCount = 2;
constexpr std::int16_t kDefaultSecondCount = 1;
constexpr std::uint8_t kSetInUseApplication = program_id::kNone;

unsigned short valueId(int index, int offset)
{
    // Three values per set follow each other: set 1 with offset 2 is the base plus 5.
    return static_cast<unsigned short>(systemValue::toleranceSetValues + 3 * index + offset);
}
// Two status ids per set, first count then second: set 2 has the base plus 4 and plus 5.
unsigned short firstCountId(int index) { return static_cast<unsigned short>(status::primaryToleranceFirstCount + 2 * index); }
unsigned short secondCountId(int index) { return static_cast<unsigned short>(firstCountId(index) + 1); }

double readStoredValue(unsigned short id, double fallback)
{
    double display = 0.0;
    double value = 0.0;
    // A failed read and a stored 0 are treated alike, so a tolerance of 0 can't come out of the
    // system values.
    if (teskGetSysValue(id, kStoredRelation, display, value) != 0 || value == 0.0) {
        return fallback;
    }
    return value;
}

// Leaves the name empty when it can't be read; callers take that as no current job.
void currentJobName(char* name)
{
    std::memset(name, 0, FSItemC::kTextSize);
    char text[64] = {};
    if (teskGetSysAscii(systemText::currentJob, text) == 0) {
        // One byte less than the buffer is copied, so the zero from the memset still ends a long
        // name.
        std::memcpy(name, text, strnlen(text, FSItemC::kTextSize - 1));
    }
}

void showInsertFailure()
{
    ErrNoInsertInFldDlgC box;
    box.doModal();
}

} // namespace

std::unique_ptr<TolUGSetsC> TolUGSetsC::s_instance;

// A store created anew after destroyInstance has default records in its slots until loadAll is
// called.
TolUGSetsC* TolUGSetsC::getInstance()
{
    if (!s_instance) {
        s_instance.reset(new TolUGSetsC());
    }
    return s_instance.get();
}

// Pointers handed out by getInstance are invalid from here on.
void TolUGSetsC::destroyInstance() { s_instance.reset(); }

int TolUGSetsC::indexOfName(const char* name)
{
    for (int n = 0; n < kSetCount; ++n) {
        if (name != nullptr && std::strcmp(name, kSetNames[n]) == 0) {
            return n;
        }
    }
    return -1;
}

const char* TolUGSetsC::nameOfSet(int index) { return index >= 0 && index < kSetCount ? kSetNames[index] : ""; }

void TolUGSetsC::setProgramMode(int programId)
{
    // An id other than the two named here is kept as the first variant, so the mode is one of
    // three values.
    programMode_ = static_cast<std::uint8_t>(
        programId == program_id::kToleranceSurvey || programId == program_id::kToleranceSurveySecondVariant
            ? programId
            : program_id::kToleranceSurveyFirstVariant);
}

void TolUGSetsC::readSystemValues(int index, TolSystemValuesT& values)
{
    // The uploaded set has no system values; the caller's structure stays as it was.
    if (index < 0 || index > 2) {
        return;
    }
    values.angleTolerance = readStoredValue(valueId(index, 0), kDefaultAngle);
    values.distanceTolerance = readStoredValue(valueId(index, 1), kDefaultLength);
    values.heightTolerance = readStoredValue(valueId(index, 2), kDefaultLength);
    const short first = readStatus(firstCountId(index), 0);
    const short second = readStatus(secondCountId(index), 0);
    values.firstCount = first == 0 ? kDefaultFirstCount : first;
    values.secondCount = second == 0 ? kDefaultSecondCount : second;
}

FSRecordKeyT TolUGSetsC::createFromSystemValues(int index)
{
    FSTolTraverseC record;
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(programMode_);
    record.setName(nameOfSet(index));
    TolSystemValuesT values;
    readSystemValues(index, values);
    record.setAngleTolerance(values.angleTolerance);
    record.setDistanceTolerance(values.distanceTolerance);
    record.setHeightTolerance(values.heightTolerance);
    record.setFirstCount(values.firstCount);
    record.setSecondCount(values.secondCount);
    if (!record.storeTolerance()) {
        showInsertFailure();
        return FSRecordKeyT();
    }
    return record.getKey();
}

// Looks the set up by name and returns a copy of its newest record. The call can also write: a
// missing standard set is created on the spot, and looking for the uploaded set updates the flag
// behind hasUploadedSet.
FSTolTraverseC TolUGSetsC::findSet(int index)
{
    FSTolTraverseC record;
    if (index < 0 || index >= kSetCount) {
        return record;
    }
    // The standard sets live in the tolerance job; an uploaded set comes into the current job.
    FSTolItemIteratorC cursor;
    char jobName[FSItemC::kTextSize] = {};
    if (index == kUploadedSet) {
        currentJobName(jobName);
    }
    // Standard sets arrive here with an empty name, and so does the uploaded set when there is no
    // current job; both are then searched in the tolerance job.
    if (jobName[0] == '\0') {
        std::strncpy(jobName, kFSToleranceJobName, sizeof jobName - 1);
        cursor.queryBuilder().setContentType(FSStorageManagerC::kToleranceSets);
    } else {
        cursor.queryBuilder().setContentType(FSStorageManagerC::kMeasurementData);
    }
    cursor.queryBuilder().setJobName(jobName);
    // Newest first: every write appends, and the newest record of a name is the set.
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.firstByName(nameOfSet(index))) {
        if (index == kUploadedSet) {
            uploaded_ = 0;
            return record;
        }
        const FSRecordKeyT key = createFromSystemValues(index);
        // If creating the record failed, the caller gets an empty record and the error has already
        // been shown.
        if (key.isValid()) {
            record.load(key);
        }
        return record;
    }
    if (index == kUploadedSet) {
        uploaded_ = 1;
    }
    record.load(cursor.getKey());
    return record;
}

FSRecordKeyT TolUGSetsC::newestInCurrentJob()
{
    char jobName[FSItemC::kTextSize] = {};
    currentJobName(jobName);
    if (jobName[0] == '\0') {
        return FSRecordKeyT();
    }
    FSUserIteratorC cursor;
    cursor.queryBuilder().setJobName(jobName);
    cursor.queryBuilder().setContentType(FSStorageManagerC::kMeasurementData);
    // The search goes by item type and not by name, so the newest tolerance record counts
    // whichever set it holds.
    cursor.addItemType(FSTolTraverseC::kItemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    return cursor.first(false) ? cursor.getKey() : FSRecordKeyT();
}

void TolUGSetsC::loadAll()
{
    // Each standard set is found or created first, then the uploaded one is looked for.
    for (int n = 0; n < kUploadedSet; ++n) {
        slots_[n] = findSet(n);
    }
    uploaded_ = 0;
    slots_[kUploadedSet] = findSet(kUploadedSet);
    const FSRecordKeyT key = newestInCurrentJob();
    FSTolTraverseC newest;
    if (key.isValid() && newest.load(key)) {
        lastKey_ = key;
        const int index = indexOfName(newest.getName());
        // A newest record with an unknown name leaves the current set as it was.
        if (index >= 0) {
            currentSet_ = index;
        }
    }
}

// The record's own name picks the slot, and an unknown name changes nothing. Standard sets are
// also written to the system values, from which a missing record would be rebuilt; an uploaded set
// stays in its slot.
void TolUGSetsC::applySet(const FSTolTraverseC& record)
{
    const int index = indexOfName(record.getName());
    if (index < 0) {
        return;
    }
    slots_[index] = record;
    if (index == kUploadedSet) {
        return;
    }
    teskSetSysValue(valueId(index, 0), record.getAngleTolerance(), false);
    teskSetSysValue(valueId(index, 1), record.getDistanceTolerance(), false);
    teskSetSysValue(valueId(index, 2), record.getHeightTolerance(), false);
    teskSetStatus(firstCountId(index), static_cast<short>(record.getFirstCount()));
    teskSetStatus(secondCountId(index), static_cast<short>(record.getSecondCount()));
}

FSTolTraverseC TolUGSetsC::getSet(int index) const
{
    return index >= 0 && index < kSetCount ? slots_[index] : FSTolTraverseC();
}

FSTolTraverseC TolUGSetsC::getShownSet(bool fromJob)
{
    // Without a readable record in the job, the in-use view falls through to the current slot.
    if (fromJob) {
        const FSRecordKeyT key = newestInCurrentJob();
        FSTolTraverseC record;
        if (key.isValid() && record.load(key)) {
            lastKey_ = key;
            return record;
        }
    }
    return slots_[currentSet_];
}

void TolUGSetsC::setCurrentSet(int index)
{
    if (index >= 0 && index < kSetCount) {
        currentSet_ = index;
    }
}

bool TolUGSetsC::storeSetToJob(int index)
{
    if (index < 0 || index >= kSetCount) {
        return false;
    }
    // A reference, so the job name, time and application id set below stay in the slot, even if
    // the write fails.
    FSTolTraverseC& record = slots_[index];
    char jobName[FSItemC::kTextSize] = {};
    currentJobName(jobName);
    record.setJobName(jobName);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(kSetInUseApplication);
    // The default job is made only when there are no jobs at all; if that fails, the record is not
    // stored.
    bool stored = FSStorageManagerC::getInstance()->hasJobs(false) || selectDefaultJob(true) != 0;
    if (stored && jobName[0] == '\0') {
        // The default job just made current names the job.
        currentJobName(jobName);
        record.setJobName(jobName);
    }
    stored = stored && record.store();
    if (!stored) {
        showInsertFailure();
        return false;
    }
    // The set in use changes only with a set that was written.
    currentSet_ = index;
    return true;
}

bool TolUGSetsC::storeStandardSets()
{
    for (int n = 0; n < kUploadedSet; ++n) {
        // Works on a copy, so storing does not touch the slot. The loop stops at the first
        // failure, and sets written before it remain written.
        FSTolTraverseC record = slots_[n];
        if (!record.storeTolerance()) {
            showInsertFailure();
            return false;
        }
    }
    return true;
}
