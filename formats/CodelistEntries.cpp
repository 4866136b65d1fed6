// Stand-in for the code-list transfer; see the header.
#include "formats/CodelistEntries.h"

#include <vector>

#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSStorageManagerC.h"

void deleteCodelistEntriesFrom(int position, const char*)
{
    FSCodelistIteratorC list;
    list.setWrapAround(false);
    list.setFlagFilter(1);
    if (position < 1 || !list.first(false)) {
        return;
    }
    std::vector<FSRecordKeyT> doomed;
    for (int at = 1;; ++at) {
        if (at >= position) {
            doomed.push_back(list.getKey());
        }
        if (list.isLast()) {
            break;
        }
        list.next();
    }
    for (const FSRecordKeyT& key : doomed) {
        FSStorageManagerC::getInstance()->deleteRecord(key, 20);
    }
}
