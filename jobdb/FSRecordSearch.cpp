#include "jobdb/FSRecordSearch.h"

#include "jobdb/ISRecordIteratorC.h"

bool fsFindNewestOfType(const char* jobName, int contentType, int itemType, FSRecordKeyT& key)
{
    key.unset();
    if (jobName == nullptr || jobName[0] == '\0') {
        return false;
    }
    IndexedStorage::ISRecordIteratorC cursor;
    cursor.setJobName(jobName);
    cursor.setContentType(contentType);
    cursor.addItemType(itemType);
    cursor.setSortOrder(IndexedStorage::ISRowIteratorC::kSortByRecordId, IndexedStorage::ISRowIteratorC::kAscending);
    if (!cursor.execute()) {
        return false;
    }
    FSRecordKeyT found;
    if (!cursor.last(found)) {
        return false;
    }
    key = found;
    return true;
}
