#pragma once
// Stand-in for the in-memory code-list table of the code-list transfers until the Ulma formats are built.
#include "jobdb/FSCodelistRecords.h"

constexpr int kCodelistTableEntries = 200;

void clearCodelistTable();
// 0 when appended, 8 when the table already holds 200 entries.
int addCodelistTableEntry(const FSCodelistC& entry);
int getCodelistTableCount();
// Null past the last entry.
const FSCodelistC* getCodelistTableEntry(int index);
