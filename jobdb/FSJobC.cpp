/*
 * Keeps the descriptive record of a job and carries out the job-level actions on its databases.
 * The record is inserted into the database chosen by its own name and content type, so both must
 * be set before it is stored. Lookup by name tries the measurement database first and the
 * fixed-point one second, and loading builds on that lookup. Deletions and record counts go
 * straight to the storage manager, the member versions handing their own name to the static ones.
 */
#include "jobdb/FSJobC.h"

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ISRecordIteratorC.h"

namespace {
constexpr int kMeasurementData = FSStorageManagerC::kMeasurementData;
constexpr int kFixedPoints = FSStorageManagerC::kFixedPoints;
constexpr int kRoadAlignments = FSStorageManagerC::kRoadAlignments;
constexpr int kProgramData = FSStorageManagerC::kProgramData;

// True only when the query runs, yields a record and that record's key is valid. The key may have
// been written to even on false, so callers should use it only on true.
bool firstJobRecord(const char* name, int contentType, FSRecordKeyT& key)
{
    IndexedStorage::ISRecordIteratorC cursor;
    cursor.setJobName(name);
    cursor.setContentType(contentType);
    cursor.addItemType(FSJobC::kItemType);
    return cursor.execute() && cursor.first(key) && key.isValid();
}
} // namespace

FSJobC::FSJobC() : FSItemC(kItemType) {}

FSJobC::~FSJobC() = default;

bool FSJobC::store()
{
    return insert(name_, contentType_);
}

bool FSJobC::write(FSOStrStreamC& stream) const
{
    if (!FSItemC::write(stream) || stream.isFailed()) {
        return false;
    }
    stream.putText(name_);
    stream.putText(operator_);
    stream.putDateTime(creationDate_);
    stream.putInt32(contentType_);
    stream.putText(notes_[0]);
    stream.putText(notes_[1]);
    return true;
}

// Takes the fields in exactly the order write puts them, after the base part. A field added or
// moved in one must be added or moved in the other, or all that follow are decoded from the wrong
// place.
bool FSJobC::read(FSIStrStreamC& stream)
{
    if (!FSItemC::read(stream) || stream.isFailed()) {
        return false;
    }
    stream.getText(name_, sizeof name_);
    stream.getText(operator_, sizeof operator_);
    stream.getDateTime(creationDate_);
    contentType_ = stream.getInt32();
    stream.getText(notes_[0], sizeof notes_[0]);
    stream.getText(notes_[1], sizeof notes_[1]);
    return true;
}

// The name also selects the job that the member deletions and counts act on, so after a change
// they address the new name, not the one the record was loaded under.
void FSJobC::setName(const char* name)
{
    markChanged();
    copyText(name_, name);
}

void FSJobC::setOperator(const char* name)
{
    markChanged();
    copyText(operator_, name);
}

void FSJobC::setNote(int index, const char* text)
{
    // A wrong index returns before markChanged, so a refused call leaves the record's state as it
    // was.
    if (index < 0 || index > 1) {
        return;
    }
    markChanged();
    copyText(notes_[index], text);
}

const char* FSJobC::getNote(int index) const
{
    if (index < 0 || index > 1) {
        return nullptr;
    }
    return notes_[index];
}

void FSJobC::setCreationDate(const DateTimeC& date)
{
    markChanged();
    creationDate_ = date;
}

bool FSJobC::setContentType(std::int32_t contentType)
{
    if (contentType != kMeasurementData && contentType != kFixedPoints) {
        return false;
    }
    markChanged();
    contentType_ = contentType;
    return true;
}

// Searches into a local key, so the caller's key receives either a valid result or the unset
// state, never a leftover of a failed search. A job with records in both databases yields the
// measurement one.
bool FSJobC::findKeyByName(const char* name, FSRecordKeyT& key)
{
    FSRecordKeyT found;
    if (name != nullptr &&
        (firstJobRecord(name, kMeasurementData, found) || firstJobRecord(name, kFixedPoints, found))) {
        key = found;
        return true;
    }
    key.unset();
    return false;
}

// Null both when no record is found under the name and when the found one does not load; a caller
// cannot tell the two apart.
std::unique_ptr<FSJobC> FSJobC::loadByName(const char* name)
{
    FSRecordKeyT key;
    if (!findKeyByName(name, key)) {
        return nullptr;
    }
    auto job = std::make_unique<FSJobC>();
    if (!job->load(key)) {
        return nullptr;
    }
    return job;
}

void FSJobC::deleteJobByName(const char* name)
{
    if (name == nullptr) {
        return;
    }
    // Its files go together, so that a power loss never leaves half of the job.
    FSStorageManagerC::getInstance()->deleteJobs(name, {kMeasurementData, kFixedPoints, kProgramData});
}

void FSJobC::deleteMeasurementsByName(const char* name)
{
    // The null check matters: deleteJobs takes a null name as every job, so passing one on would
    // wipe the measurements of all jobs instead of none.
    if (name != nullptr) {
        FSStorageManagerC::getInstance()->deleteJobs(name, kMeasurementData);
    }
}

void FSJobC::deleteFixedPointsByName(const char* name)
{
    if (name != nullptr) {
        FSStorageManagerC::getInstance()->deleteJobs(name, kFixedPoints);
    }
}

// The null name makes this reach across all jobs, limited only by the content type.
void FSJobC::deleteAllOfContentType(int contentType)
{
    FSStorageManagerC::getInstance()->deleteJobs(nullptr, contentType);
}

void FSJobC::deleteAllMeasurements()
{
    deleteAllOfContentType(kMeasurementData);
}

void FSJobC::deleteAllFixedPoints()
{
    deleteAllOfContentType(kFixedPoints);
}

void FSJobC::deleteAllJobs()
{
    // Code lists and tolerance sets belong to the instrument, not to a job. Every job's files go as one
    // unit, so that a power loss leaves every job whole or none.
    FSStorageManagerC::getInstance()->deleteJobs(nullptr,
                                                 {kMeasurementData, kFixedPoints, kRoadAlignments, kProgramData});
}

int FSJobC::getNumOfRecordsByName(const char* name, int contentType, int mode)
{
    return FSStorageManagerC::getInstance()->getNumOfRecords(name, contentType, mode);
}

// Counts under the name now held in this object, in the measurement database whatever content type
// the record itself has.
int FSJobC::getNumOfMeasurementRecords() const
{
    return getNumOfRecordsByName(name_, kMeasurementData, 0);
}

int FSJobC::getNumOfFixedPoints() const
{
    return getNumOfRecordsByName(name_, kFixedPoints, 0);
}

void FSJobC::deleteMeasurements() const
{
    deleteMeasurementsByName(name_);
}

void FSJobC::deleteFixedPoints() const
{
    deleteFixedPointsByName(name_);
}

void FSJobC::deleteJob() const
{
    deleteJobByName(name_);
}
