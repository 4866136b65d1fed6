#pragma once
// The walks of the sets-of-angles and traverse adjustment programs over the
// records of one kind in one job, in record-id order, and the current job's
// name as the records carry it.
#include <cstddef>
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"

// The current job (system text 913) cut to 16 characters; empty when it cannot be read.
void readCurrentJobName(char (&name)[17]);

// Visits every record of the cursor's kind in the job: visit(loaded, record,
// key) with loaded false for a record that cannot be read; a false answer
// stops the walk. The number of records the cursor counted.
template <class Cursor, class Record, class Visit>
std::int32_t walkJobRecords(const char* job, Visit&& visit)
{
    Cursor cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstOfJob(job, false)) {
        return 0;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        const FSRecordKeyT key = cursor.getKey();
        Record record;
        const bool loaded = key.isValid() && record.load(key);
        if (!visit(loaded, record, key)) {
            break;
        }
        cursor.next();
    }
    return count;
}
