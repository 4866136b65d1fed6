#include "appsvc/RememberedValues.h"

#include <cstdio>

#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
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

// Each remembered status and system value is also kept in its own pool, as a pair of the id and the value
// it had, so that a power loss while a dialog overrides it leaves what the next start puts back. The
// pair is written before the dialog overrides the value and freed after the dialog set it back; a pool
// saves a value only together with the values written before it, so a saved override always has its
// pair beside it, and a freed pair its value set back. Without a free pair a value is not kept.
struct HeldPoolT {
    bool (*read)(unsigned short id, double& value);
    void (*write)(unsigned short id, double value);
    unsigned short first;
    unsigned short last;
};

bool readHeldStatus(unsigned short id, double& value)
{
    short word = 0;
    if (teskGetStatus(id, word) != 0) {
        return false;
    }
    value = word;
    return true;
}

void writeHeldStatus(unsigned short id, double value) { teskSetStatus(id, static_cast<short>(value)); }

bool readHeldValue(unsigned short id, double& value)
{
    double display = 0.0;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0;
}

void writeHeldValue(unsigned short id, double value) { teskSetSysValue(id, value, false); }

constexpr HeldPoolT kHeldStatuses = {readHeldStatus, writeHeldStatus, status::heldStatuses,
                                     status::heldStatusesLast};
constexpr HeldPoolT kHeldValues = {readHeldValue, writeHeldValue, systemValue::heldValues,
                                   systemValue::heldValuesLast};

// The first id of the pair that holds the key, or else of a free pair; 0 when there is neither.
unsigned short heldPairOf(const HeldPoolT& pool, double key)
{
    unsigned short free = 0;
    for (unsigned short at = pool.first; at < pool.last; at = static_cast<unsigned short>(at + 2)) {
        double held = 0.0;
        if (!pool.read(at, held)) {
            return 0;
        }
        if (held == key) {
            return at;
        }
        if (held == 0.0 && free == 0) {
            free = at;
        }
    }
    return free;
}

void hold(const HeldPoolT& pool, double key, double value)
{
    const unsigned short at = heldPairOf(pool, key);
    if (at != 0) {
        pool.write(static_cast<unsigned short>(at + 1), value);
        pool.write(at, key);
    }
}

void release(const HeldPoolT& pool, double key)
{
    const unsigned short at = heldPairOf(pool, key);
    double held = 0.0;
    if (at != 0 && pool.read(at, held) && held == key) {
        pool.write(at, 0.0);
    }
}

// A system value remembered in display units is held under its negative id.
double heldKeyOfValue(std::uint16_t id, bool displayUnits)
{
    return displayUnits ? -static_cast<double>(id) : static_cast<double>(id);
}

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
        EntryT& entry = table[i];
        if (entry.id == id && entry.pool == pool) {
            if (entry.kind == kStatusWord) {
                release(kHeldStatuses, id);
            } else if (entry.kind == kDouble) {
                release(kHeldValues, heldKeyOfValue(id, entry.flag != 0));
            }
            entry.kind = kVoid;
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
    hold(kHeldStatuses, statusId, value);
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
    hold(kHeldValues, heldKeyOfValue(systemId, entry->flag != 0), value);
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

void restoreValuesHeldAtPowerLoss()
{
    for (const HeldPoolT* pool : {&kHeldStatuses, &kHeldValues}) {
        for (unsigned short at = pool->first; at < pool->last; at = static_cast<unsigned short>(at + 2)) {
            double key = 0.0;
            double value = 0.0;
            if (!pool->read(at, key) || key == 0.0 || !pool->read(static_cast<unsigned short>(at + 1), value)) {
                continue;
            }
            const auto id = static_cast<unsigned short>(key < 0.0 ? -key : key);
            if (pool == &kHeldStatuses) {
                teskSetStatus(id, static_cast<short>(value));
            } else {
                teskSetSysValue(id, value, key < 0.0);
            }
            pool->write(at, 0.0);
        }
    }
}
