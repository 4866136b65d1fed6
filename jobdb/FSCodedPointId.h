#pragma once
// The point id that a thematic coding record codes, for the search of a
// measurement's coding.
#include "jobdb/FSRecordKeyT.h"

// Coded point id of the thematic coding stored under the key (item type 13),
// into a 17-byte buffer; false when the record does not load as one.
bool fsCodedPointIdOfKey(const FSRecordKeyT& key, char* pointId);
