/*
 * Moves through measurement records by preparing the query and then handing the search to the base
 * iterator. Each positioning call runs prepare, then sets or clears the point-id filter, and only
 * then starts the search, so the filter is in place beforehand. The filter stays in the object
 * between calls, which is why first and firstInJob clear any pattern left from an earlier search.
 */
#include "jobdb/FSMeasurementIteratorC.h"

#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"

void FSMeasurementIteratorC::prepare()
{
    markCountUnknown();
    leaveRecord();
    addItemType(FSMeasurementC::kItemType);
}

bool FSMeasurementIteratorC::first(bool goToLast)
{
    prepare();
    clearPointIdFilter();
    return FSFieldbookItemIteratorC::first(goToLast);
}

bool FSMeasurementIteratorC::firstInJob(const char* jobName)
{
    prepare();
    clearPointIdFilter();
    return FSFieldbookItemIteratorC::firstInJob(jobName, false);
}

bool FSMeasurementIteratorC::firstWithPointId(const char* pattern)
{
    prepare();
    setPointIdFilter(pattern);
    return FSFieldbookItemIteratorC::first(false);
}

bool FSMeasurementIteratorC::firstInJobWithPointId(const char* jobName, const char* pattern)
{
    return firstInJobWithPointIdFrom(jobName, pattern, false);
}

bool FSMeasurementIteratorC::firstInJobWithPointIdFrom(const char* jobName, const char* pattern, bool goToLast)
{
    prepare();
    setPointIdFilter(pattern);
    return FSFieldbookItemIteratorC::firstInJob(jobName, goToLast);
}

void FSMeasurementIteratorC::setPointIdFilter(const char* pattern)
{
    markCountUnknown();
    filter_.set(queryBuilder(), pattern);
}

void FSMeasurementIteratorC::clearPointIdFilter()
{
    markCountUnknown();
    filter_.clear(queryBuilder());
}

bool FSMeasurementIteratorC::findLastByPointId(const char* jobName, const char* pattern, FSRecordKeyT& key)
{
    FSMeasurementIteratorC cursor;
    cursor.setSortOrder(kByRecordId, true);
    cursor.prepare();
    cursor.setPointIdFilter(pattern);
    // Calls the base versions explicitly: this class's own first and firstInJob would clear the
    // pattern set just above.
    const bool found = jobName != nullptr ? cursor.FSFieldbookItemIteratorC::firstInJob(jobName, true)
                                          : cursor.FSFieldbookItemIteratorC::first(true);
    if (!found) {
        return false;
    }
    // The caller's key is untouched when nothing matches, but is overwritten here even if it then
    // proves invalid.
    key = cursor.getKey();
    return key.isValid();
}

std::unique_ptr<FSMeasurementC> FSMeasurementIteratorC::loadLastByPointId(const char* pattern, const char* jobName)
{
    FSRecordKeyT key;
    // Job name and pattern swap places between these two functions; both are const char*, so a
    // mix-up would still compile.
    if (!findLastByPointId(jobName, pattern, key)) {
        return nullptr;
    }
    auto measurement = std::make_unique<FSMeasurementC>();
    if (!measurement->load(key)) {
        return nullptr;
    }
    return measurement;
}
