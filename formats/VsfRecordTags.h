#pragma once
// Stand-in for the record-type tags of the job export driver until it is built: only the code record's.

// The tag of a record type ("#Code&#" for the code record, 12), or null when it has none.
const char* getVsfRecordTag(int recordType);
