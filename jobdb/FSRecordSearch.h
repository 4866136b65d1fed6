#pragma once
// Searches that several record classes share.
#include "jobdb/FSRecordKeyT.h"

// The key of the record of the item type with the highest record id in the
// named job's database of the content type; false (key unset) when there is none.
bool fsFindNewestOfType(const char* jobName, int contentType, int itemType, FSRecordKeyT& key);
