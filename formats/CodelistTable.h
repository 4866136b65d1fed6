#pragma once
// The code-list table: the codes and attributes of a code-list import (Ulma
// or serial) collected in memory before they are stored, and the deletion of
// stored code records by position. One table for the whole process.
#include <vector>

#include "jobdb/FSCodelistRecords.h"

struct UlmaAttributeT;

constexpr int kCodelistTableEntries = 200;

// Results.
constexpr int kCodelistTableOk = 0;
constexpr int kCodelistTableFailed = 8;
constexpr int kCodelistTablePastEnd = 29;

// Empties the attribute names of every entry and the count; the next serial
// Ulma line gets no reply first.
int clearCodelistTable();
// 0 when appended, 8 when the table already holds 200 entries.
int addCodelistTableEntry(const FSCodelistC& entry);
int getCodelistTableCount();
// Null past the last entry.
const FSCodelistC* getCodelistTableEntry(int index);
// 29 for an index not below the count, 0 when stored, 8 when not.
int storeCodelistTableEntry(int index);
// Gives the entry of the attribute's code its next unnamed attribute (an
// attribute beyond the eighth is dropped); 8 when no entry has the code.
int addCodelistAttribute(const UlmaAttributeT& record);
// Stores the entries in one transaction: with a stored code-list name the old
// code list goes in the same transaction, so a failed store leaves it whole;
// codes already stored are kept. 0 or 8.
int storeCodelistTable();
// The unflagged code records in record-id order, in one transaction: with
// fromStart the first count of them, otherwise every record after the first
// count. 0, or 8 when the deletion failed and nothing was deleted.
int deleteCodeRecords(int count, bool fromStart);

// The keys of the stored records of the type (code-list names or codes) in record-id order.
std::vector<FSRecordKeyT> storedCodelistKeys(int itemType, bool unflaggedOnly);
// The code-list name in place of the stored ones, in one transaction; false when nothing changed.
bool replaceCodelistName(const char* name);
