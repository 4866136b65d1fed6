#pragma once
// The point ids that the search for a measurement's thematic coding compares.
#include "jobdb/FSRecordKeyT.h"

// Point id of the measurement stored under the key (item type 10), upper-cased; false when none.
bool fsMeasurementPointIdOfKey(const FSRecordKeyT& key, char* pointId);
// Coded point id of the thematic coding stored under the key (item type 13), upper-cased; false when it does not load.
bool fsCodedPointIdOfKey(const FSRecordKeyT& key, char* pointId);
