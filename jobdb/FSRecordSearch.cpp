/*
 * Finds the newest record of one item type through a short-lived cursor, and keeps a text filter's
 * own copy in step with the cursor's text-id condition.
 */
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
    // Ascending by record id, so the row that last() takes below is the one with the highest id.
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

void FSTextFilterT::set(IndexedStorage::ISRecordIteratorC& cursor, const char* pattern)
{
    if (pattern == nullptr || pattern[0] == '\0') {
        clear(cursor);
        return;
    }
    // One of the 17 bytes stays free for the terminator, so a pattern of 20 characters loses its
    // last 4.
    std::size_t count = 0;
    while (count < sizeof text - 1 && pattern[count] != '\0') {
        text[count] = pattern[count];
        ++count;
    }
    text[count] = '\0';
    length = static_cast<int>(count);
    active = true;
    cursor.setTextId(text);
}

void FSTextFilterT::clear(IndexedStorage::ISRecordIteratorC& cursor)
{
    active = false;
    length = 0;
    text[0] = '\0';
    cursor.clearTextId();
}
