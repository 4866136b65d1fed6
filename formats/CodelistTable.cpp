// Stand-in for the in-memory code-list table; see the header.
#include "formats/CodelistTable.h"

#include <vector>

namespace {
std::vector<FSCodelistC>& entries()
{
    static std::vector<FSCodelistC> table;
    return table;
}
} // namespace

void clearCodelistTable() { entries().clear(); }

int addCodelistTableEntry(const FSCodelistC& entry)
{
    if (static_cast<int>(entries().size()) >= kCodelistTableEntries) {
        return 8;
    }
    entries().push_back(entry);
    return 0;
}

int getCodelistTableCount() { return static_cast<int>(entries().size()); }

const FSCodelistC* getCodelistTableEntry(int index)
{
    return index >= 0 && index < getCodelistTableCount() ? &entries()[static_cast<std::size_t>(index)] : nullptr;
}
