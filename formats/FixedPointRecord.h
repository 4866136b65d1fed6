#pragma once
// The fixed point under a key of the fixed-point database, as its own kind:
// the plain or the extended point.
#include "jobdb/FSFixedPointC.h"

struct FixedPointRecordT {
    FSFixedPointC plain;
    FSUgtFixedPointC extended;
    FSFixedPointC* loaded = nullptr;

    // False for a key of another item type or a record that cannot be read.
    bool load(const FSRecordKeyT& key)
    {
        const int itemType = FSItemC::getItemTypeOfKey(key);
        loaded = itemType == FSUgtFixedPointC::kItemType ? &extended
                 : itemType == FSFixedPointC::kItemType  ? &plain
                                                         : nullptr;
        if (loaded != nullptr && !loaded->load(key)) {
            loaded = nullptr;
        }
        return loaded != nullptr;
    }
    bool isExtended() const { return loaded == &extended; }
};
