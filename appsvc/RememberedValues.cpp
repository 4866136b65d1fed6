#include "appsvc/RememberedValues.h"

#include <cstdio>

#include "shell/TeskWrappers.h"

namespace {
constexpr std::uint32_t kCapacity = 150;
constexpr std::int32_t kSystemPool = 1;
constexpr std::int32_t kStatusPool = 2;
constexpr int kTextSize = 18;

enum KindT : std::int32_t { kVoid = 0, kStatusWord = 1, kDouble = 2, kText = 3 };

struct EntryT {
    std::uint16_t id;
    std::int32_t pool;
    std::uint8_t flag;
    std::int32_t kind;
    std::int16_t word;
    double number;
    char text[kTextSize + 1];
};

EntryT table[kCapacity];
std::uint32_t used = 0;
bool firstUse = true;

void clearTable()
{
    for (EntryT& entry : table) {
        entry = EntryT{};
        entry.word = static_cast<std::int16_t>(0xFFFF);
    }
    used = 0;
}

// The entry for the key, a new one appended, or null when the table is full.
EntryT* entryFor(std::uint16_t id, std::int32_t pool, std::uint8_t flag)
{
    if (firstUse) {
        clearTable();
        firstUse = false;
    }
    for (std::uint32_t i = 0; i < used; ++i) {
        if (table[i].id == id && table[i].pool == pool) {
            return &table[i];
        }
    }
    if (used >= kCapacity) {
        return nullptr;
    }
    EntryT& entry = table[used++];
    entry.id = id;
    entry.pool = pool;
    entry.flag = flag;
    return &entry;
}

int forget(std::uint16_t id, std::int32_t pool)
{
    for (std::uint32_t i = 0; i < used; ++i) {
        if (table[i].id == id && table[i].pool == pool) {
            table[i].kind = kVoid;
            return 0;
        }
    }
    return 2;
}
} // namespace

int rememberStatusValue(std::uint16_t statusId, std::int16_t value)
{
    EntryT* entry = entryFor(statusId, kStatusPool, 0);
    if (entry == nullptr) {
        return 1;
    }
    entry->kind = kStatusWord;
    entry->word = value;
    return 0;
}

int rememberSysValue(std::uint16_t systemId, double value, bool flag)
{
    EntryT* entry = entryFor(systemId, kSystemPool, flag ? 1 : 0);
    if (entry == nullptr) {
        return 1;
    }
    entry->kind = kDouble;
    entry->number = value;
    return 0;
}

int rememberSysText(std::uint16_t systemTextId, const char* text)
{
    EntryT* entry = entryFor(systemTextId, kSystemPool, 0);
    if (entry == nullptr) {
        return 1;
    }
    entry->kind = kText;
    std::snprintf(entry->text, kTextSize + 1, "%.*s", kTextSize, text != nullptr ? text : "");
    return 0;
}

int forgetStatusValue(std::uint16_t statusId) { return forget(statusId, kStatusPool); }

int forgetSysValue(std::uint16_t systemId) { return forget(systemId, kSystemPool); }

short restoreStatusValues()
{
    short result = 0;
    for (std::uint32_t i = 0; i < used; ++i) {
        if (table[i].pool == kStatusPool && table[i].kind == kStatusWord) {
            result = teskSetStatus(table[i].id, table[i].word);
        }
    }
    return result;
}

short restoreSysValues()
{
    short result = 0;
    for (std::uint32_t i = 0; i < used; ++i) {
        const EntryT& entry = table[i];
        if (entry.pool != kSystemPool) {
            continue;
        }
        if (entry.kind == kDouble) {
            result = teskSetSysValue(entry.id, entry.number, entry.flag != 0);
        } else if (entry.kind == kText) {
            result = teskSetSysAscii(entry.id, entry.text);
        }
    }
    return result;
}

short restoreRememberedValues()
{
    const short statuses = restoreStatusValues();
    const short values = restoreSysValues();
    return static_cast<short>(static_cast<std::uint16_t>(statuses) | static_cast<std::uint16_t>(values));
}

void resetRememberedValues()
{
    clearTable();
    firstUse = true;
}

int acquireUsageLock(std::uint16_t statusId, std::int16_t savedValue)
{
    return rememberStatusValue(statusId, savedValue) == 0 ? 0 : 3;
}

int releaseUsageLock(std::uint16_t statusId) { return forgetStatusValue(statusId); }
