#include "formats/CodelistTable.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "appsvc/CodingStateC.h"
#include "appsvc/StorageTransactionC.h"
#include "formats/ulma/UlmaLineSource.h"
#include "formats/ulma/UlmaReader.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSStorageManagerC.h"

namespace {

constexpr std::size_t kDefaultChars = 16;
constexpr int kTypeInt = 1;
constexpr int kTypeReal = 2;
constexpr int kTypeText = 3;

struct TableT {
    std::vector<FSCodelistC> entries = std::vector<FSCodelistC>(kCodelistTableEntries);
    int count = 0;
};

TableT& table()
{
    static TableT shared;
    return shared;
}

} // namespace

std::vector<FSRecordKeyT> storedCodelistKeys(int itemType, bool unflaggedOnly)
{
    FSItemIteratorC records;
    records.queryBuilder().setJobName(kFSCodeListJobName);
    records.queryBuilder().setContentType(FSStorageManagerC::kCodeLists);
    records.addItemType(itemType);
    records.setFlagFilter(unflaggedOnly ? 1 : 0);
    records.setSortOrder(FSItemIteratorC::kByRecordId, true);
    records.setWrapAround(false);
    std::vector<FSRecordKeyT> keys;
    if (!records.first(false)) {
        return keys;
    }
    for (;;) {
        const FSRecordKeyT key = records.getKey();
        if (!key.isValid()) {
            break;
        }
        keys.push_back(key);
        if (records.isLast()) {
            break;
        }
        records.next();
    }
    return keys;
}

namespace {

std::vector<FSRecordKeyT> storedKeys(int itemType, bool unflaggedOnly)
{
    return storedCodelistKeys(itemType, unflaggedOnly);
}

bool deleteKeys(const std::vector<FSRecordKeyT>& keys, int itemType)
{
    for (const FSRecordKeyT& key : keys) {
        if (!FSStorageManagerC::getInstance()->deleteRecord(key, itemType)) {
            return false;
        }
    }
    return true;
}

std::string withoutLeadingBlanks(const char* text)
{
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return std::string(text).substr(0, kDefaultChars);
}

} // namespace

int clearCodelistTable()
{
    TableT& t = table();
    for (FSCodelistC& entry : t.entries) {
        for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
            entry.setAttributeName(i, "");
        }
    }
    t.count = 0;
    setUlmaFirstLine();
    return kCodelistTableOk;
}

int addCodelistTableEntry(const FSCodelistC& entry)
{
    TableT& t = table();
    if (t.count >= kCodelistTableEntries) {
        return kCodelistTableFailed;
    }
    t.entries[static_cast<std::size_t>(t.count++)] = entry;
    return kCodelistTableOk;
}

int getCodelistTableCount() { return table().count; }

const FSCodelistC* getCodelistTableEntry(int index)
{
    return index >= 0 && index < table().count ? &table().entries[static_cast<std::size_t>(index)] : nullptr;
}

int storeCodelistTableEntry(int index)
{
    if (index < 0 || index >= table().count) {
        return kCodelistTablePastEnd;
    }
    FSCodelistC entry = table().entries[static_cast<std::size_t>(index)];
    return entry.store() ? kCodelistTableOk : kCodelistTableFailed;
}

int addCodelistAttribute(const UlmaAttributeT& record)
{
    TableT& t = table();
    FSCodelistC* entry = nullptr;
    for (int i = 0; i < t.count && entry == nullptr; ++i) {
        if (std::strcmp(t.entries[static_cast<std::size_t>(i)].getCode(), record.code) == 0) {
            entry = &t.entries[static_cast<std::size_t>(i)];
        }
    }
    if (entry == nullptr) {
        return kCodelistTableFailed;
    }
    int slot = 0;
    while (slot < FSCodelistC::kAttributeCount && entry->getAttributeName(slot)[0] != '\0') {
        ++slot;
    }
    if (slot == FSCodelistC::kAttributeCount) {
        return kCodelistTableOk;
    }
    // Without a Default the text is empty and the number 0.
    const bool hasDefault = (record.flags & 2) == 0;
    const char* text = hasDefault ? record.defaultText : "";
    const double number = hasDefault ? record.defaultNumber : 0.0;
    char value[32] = {};
    entry->setAttributeName(slot, record.name);
    switch (record.dataType) {
    case ulma::value::kText:
        entry->setAttributeType(slot, kTypeText);
        entry->setAttributeValue(slot, withoutLeadingBlanks(text).c_str());
        break;
    case ulma::value::kReal:
        entry->setAttributeType(slot, kTypeReal);
        std::snprintf(value, sizeof value, "%.4f", number);
        entry->setAttributeValue(slot, value);
        break;
    case ulma::value::kInt:
        entry->setAttributeType(slot, kTypeInt);
        std::snprintf(value, sizeof value, "%d", static_cast<int>(number));
        entry->setAttributeValue(slot, value);
        break;
    default:
        entry->setAttributeType(slot, 0);
        entry->setAttributeValue(slot, std::string(text).substr(0, kDefaultChars).c_str());
        break;
    }
    const int mode = record.mandatory == ulma::value::kYes ? 2 : record.hidden == ulma::value::kYes ? 1 : 0;
    entry->setAttributeMode(slot, mode);
    return kCodelistTableOk;
}

int storeCodelistTable()
{
    CodingStateC* coding = CodingStateC::getInstance();
    FSFreeCodingValueC current;
    coding->copyToCodeRecord(current);
    bool codingKept = false;
    {
        StorageTransactionC transaction;
        if (!transaction.isOpen()) {
            return kCodelistTableFailed;
        }
        // With a stored code-list name the old list is replaced, inside the transaction.
        const std::vector<FSRecordKeyT> names = storedKeys(FSCodelistNameC::kItemType, false);
        if (!names.empty() && (!deleteKeys(names, FSCodelistNameC::kItemType) ||
                               !deleteKeys(storedKeys(FSCodelistC::kItemType, false), FSCodelistC::kItemType))) {
            transaction.rollback();
            return kCodelistTableFailed;
        }
        for (int i = 0; i < table().count; ++i) {
            const FSCodelistC& entry = table().entries[static_cast<std::size_t>(i)];
            if (std::strcmp(entry.getCode(), current.getCode()) == 0) {
                codingKept = true;
            }
            FSRecordKeyT existing;
            if (FSCodelistIteratorC::findKeyByCode(entry.getCode(), existing, false)) {
                continue;
            }
            FSCodelistC stored = entry;
            if (!stored.store()) {
                transaction.rollback();
                return kCodelistTableFailed;
            }
        }
        if (!transaction.commit()) {
            return kCodelistTableFailed;
        }
    }
    if (!codingKept) {
        FSCodelistC cleared;
        setDefaultCodeAttributes(cleared);
        coding->loadFromCodelistEntry(cleared);
        coding->saveToSystem();
    }
    return kCodelistTableOk;
}

int deleteCodeRecords(int count, bool fromStart)
{
    const std::vector<FSRecordKeyT> keys = storedKeys(FSCodelistC::kItemType, true);
    const std::size_t split = count < 0 ? 0 : std::min(keys.size(), static_cast<std::size_t>(count));
    const std::vector<FSRecordKeyT> doomed =
        fromStart ? std::vector<FSRecordKeyT>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(split))
                  : std::vector<FSRecordKeyT>(keys.begin() + static_cast<std::ptrdiff_t>(split), keys.end());
    if (doomed.empty()) {
        return kCodelistTableOk;
    }
    StorageTransactionC transaction;
    if (!transaction.isOpen() || !deleteKeys(doomed, FSCodelistC::kItemType)) {
        transaction.rollback();
        return kCodelistTableFailed;
    }
    return transaction.commit() ? kCodelistTableOk : kCodelistTableFailed;
}

bool replaceCodelistName(const char* name)
{
    StorageTransactionC transaction;
    FSCodelistNameC record;
    record.setName(name != nullptr ? name : "");
    if (!transaction.isOpen() || !deleteKeys(storedKeys(FSCodelistNameC::kItemType, false), FSCodelistNameC::kItemType) ||
        !record.store()) {
        transaction.rollback();
        return false;
    }
    return transaction.commit();
}
