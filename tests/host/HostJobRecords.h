#pragma once
// The records of one kind that a session left in a job of its root, read back
// after the station has ended (the test sets the root first).
#include <cstdint>
#include <vector>

#include "jobdb/FSItemIteratorC.h"

namespace hosttest {

// The records of the item type in the job, oldest first.
template <class Record>
std::vector<Record> recordsOf(const char* job)
{
    std::vector<Record> records;
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(Record::kItemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    if (!cursor.firstInJob(job, false)) {
        return records;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        Record record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

} // namespace hosttest
