#pragma once
// Searches that several record classes share.
#include "jobdb/FSRecordKeyT.h"

// The key of the record of the item type with the highest record id in the
// named job's database of the content type; false (key unset) when there is none.
bool fsFindNewestOfType(const char* jobName, int contentType, int itemType, FSRecordKeyT& key);

namespace IndexedStorage {
class ISRecordIteratorC;
}

// The point-id, code or name filter that several iterators keep: at most 16
// characters, handed to the cursor as its text-id condition (exact, or a
// wildcard pattern when it holds "*").
struct FSTextFilterT {
    bool active = false;
    int length = 0;
    char text[17] = {};

    // Empty or null removes the filter and the cursor's condition.
    void set(IndexedStorage::ISRecordIteratorC& cursor, const char* pattern);
    void clear(IndexedStorage::ISRecordIteratorC& cursor);
};
