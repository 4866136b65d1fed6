/*
 * Sets up queries over the fixed-point databases by job, item type and point id, and lets the base
 * iterator run them. The searches on an object share one order: prepare sets job and types, the
 * point id filter is set or cleared, then the base first runs the query. The static lookups do the
 * same on a cursor of their own in findLast, so they move no caller's iterator, and the load
 * functions turn the found key into an object or null.
 */
#include "jobdb/FSFixedPointIteratorC.h"

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kExtendedPointProperty = 312;
}

void FSFixedPointIteratorC::prepare(const char* jobName, int itemType)
{
    markCountUnknown();
    leaveRecord();
    queryBuilder().setContentType(FSStorageManagerC::kFixedPoints);
    if (jobName != nullptr) {
        queryBuilder().setJobName(jobName);
    } else {
        queryBuilder().clearJobName();
    }
    // A type named by the caller is added without asking for the property, which matters only when
    // the types are chosen here.
    if (itemType != 0) {
        addItemType(itemType);
        return;
    }
    addItemType(FSFixedPointC::kItemType);
    if (teskHasProperty(kExtendedPointProperty)) {
        addItemType(FSUgtFixedPointC::kItemType);
    }
}

bool FSFixedPointIteratorC::first(bool goToLast)
{
    prepare(nullptr, 0);
    // prepare leaves the filter alone, so without this a pattern from an earlier search would
    // still narrow the walk.
    clearPointIdFilter();
    return FSItemIteratorC::first(goToLast);
}

bool FSFixedPointIteratorC::firstOfJob(const char* jobName)
{
    prepare(jobName, 0);
    clearPointIdFilter();
    return FSItemIteratorC::first(false);
}

bool FSFixedPointIteratorC::firstByPointId(const char* pattern)
{
    prepare(nullptr, 0);
    setPointIdFilter(pattern);
    return FSItemIteratorC::first(false);
}

bool FSFixedPointIteratorC::firstOfJobByPointId(const char* jobName, const char* pattern)
{
    prepare(jobName, 0);
    setPointIdFilter(pattern);
    return FSItemIteratorC::first(false);
}

bool FSFixedPointIteratorC::firstOfJobByItemType(const char* jobName, const char* pattern, int itemType)
{
    prepare(jobName, itemType);
    setPointIdFilter(pattern);
    return FSItemIteratorC::first(false);
}

bool FSFixedPointIteratorC::firstByItemType(const char* pattern, int itemType)
{
    prepare(nullptr, itemType);
    setPointIdFilter(pattern);
    return FSItemIteratorC::first(false);
}

void FSFixedPointIteratorC::setPointIdFilter(const char* pattern)
{
    markCountUnknown();
    filter_.set(queryBuilder(), pattern);
}

void FSFixedPointIteratorC::clearPointIdFilter()
{
    markCountUnknown();
    filter_.clear(queryBuilder());
}

bool FSFixedPointIteratorC::findLast(const char* jobName, const char* pattern, int itemType, FSRecordKeyT& key)
{
    FSFixedPointIteratorC cursor;
    // Ascending record ids and a jump to the end give the highest id: of matches 4, 9 and 12, the
    // key of 12 comes back.
    cursor.setSortOrder(kByRecordId, true);
    cursor.prepare(jobName, itemType);
    cursor.setPointIdFilter(pattern);
    // The qualified call passes over this class's own first, which would prepare again and drop
    // the job, type and pattern just set.
    if (!cursor.FSItemIteratorC::first(true)) {
        return false;
    }
    key = cursor.getKey();
    return key.isValid();
}

bool FSFixedPointIteratorC::findKeyByPointId(const char* jobName, const char* pattern, FSRecordKeyT& key)
{
    return findLast(jobName, pattern, 0, key);
}

bool FSFixedPointIteratorC::findUgtKeyByPointId(const char* jobName, const char* pattern, FSRecordKeyT& key)
{
    return findLast(jobName, pattern, FSUgtFixedPointC::kItemType, key);
}

std::unique_ptr<FSFixedPointC> FSFixedPointIteratorC::loadByPointId(const char* pattern, const char* jobName)
{
    FSRecordKeyT key;
    if (!findKeyByPointId(jobName, pattern, key)) {
        return nullptr;
    }
    std::unique_ptr<FSFixedPointC> point;
    // load refuses a row whose type differs from the object's, so the class has to be chosen from
    // the key beforehand.
    if (FSItemC::getItemTypeOfKey(key) == FSUgtFixedPointC::kItemType) {
        point = std::make_unique<FSUgtFixedPointC>();
    } else {
        point = std::make_unique<FSFixedPointC>();
    }
    if (!point->load(key)) {
        return nullptr;
    }
    return point;
}

std::unique_ptr<FSUgtFixedPointC> FSFixedPointIteratorC::loadUgtByPointId(const char* pattern, const char* jobName)
{
    FSRecordKeyT key;
    if (!findUgtKeyByPointId(jobName, pattern, key)) {
        return nullptr;
    }
    auto point = std::make_unique<FSUgtFixedPointC>();
    if (!point->load(key)) {
        return nullptr;
    }
    return point;
}
