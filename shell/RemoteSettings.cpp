#include "shell/RemoteSettings.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr short kOk = 0;
constexpr VALUE_RELATION kCurrentValue = 22;
// The unit code with which a partner writes an unconverted display value.
constexpr SPL_UNIT kDisplayValueUnit = static_cast<SPL_UNIT>(4);
// System texts hold at most 17 characters; reads go into a buffer with room to spare.
constexpr std::size_t kTextBytes = 64;
// Serial lines are received into 1024 bytes; nothing longer is looked at.
constexpr std::size_t kMaxLineBytes = 1024;
constexpr char kPutPrefix[] = "PUT/";
constexpr std::size_t kPutPrefixLength = 4;
// The two-digit word index that follows the prefix.
constexpr std::size_t kPutHeaderLength = kPutPrefixLength + 2;

struct DefinitionT {
    std::uint16_t id;
    RemotePoolT pool;
    std::uint32_t kind;
    std::uint8_t unitConversion;
};

constexpr RemotePoolT kSys = RemotePoolT::System;
constexpr RemotePoolT kTmp = RemotePoolT::Temporary;

// The data set of six entries, one after the other from its first.
constexpr std::uint16_t dataSet(int index) { return static_cast<std::uint16_t>(tempEntry::remoteDataSet + index); }

// The parameter id is the serial-format word index and also the entry's id in its pool.
constexpr DefinitionT kDefinitions[] = {
    {systemText::pointId, kSys, kRemoteText, 0},
    {systemText::stationText, kSys, kRemoteText, 0},
    {tempEntry::remoteOrientation, kTmp, kRemoteAngle, 0},
    {tempEntry::remoteBearing, kTmp, kRemoteAngle, 1},
    {tempEntry::remoteHorizontalDistance, kTmp, kRemoteDistance, 1},
    {tempEntry::remoteTargetEast, kTmp, kRemoteCoordinate, 0},
    {tempEntry::remoteTargetNorth, kTmp, kRemoteCoordinate, 0},
    {tempEntry::remoteTargetHeight, kTmp, kRemoteCoordinate, 0},
    {systemValue::stationEast, kSys, kRemoteCoordinate, 0},
    {systemValue::stationNorth, kSys, kRemoteCoordinate, 0},
    {systemValue::stationHeight, kSys, kRemoteCoordinate, 0},
    {systemValue::targetHeight, kSys, kRemoteDistance, 0},
    {systemValue::instrumentHeight, kSys, kRemoteDistance, 0},
    {dataSet(0), kTmp, kRemoteAngle, 1},
    {dataSet(1), kTmp, kRemoteDistance, 1},
    {dataSet(2), kTmp, kRemoteCoordinate, 1},
    {dataSet(3), kTmp, kRemotePlainValue, 0},
    {dataSet(4), kTmp, kRemoteText, 0},
    {dataSet(5), kTmp, kRemoteText, 0},
    {systemValue::seaLevelPpm, kSys, kRemotePlainValue, 0},
    {systemValue::projectionPpm, kSys, kRemotePlainValue, 0},
};
static_assert(dataSet(5) == tempEntry::remoteDataSetLast);
constexpr int kParameterCount = sizeof kDefinitions / sizeof kDefinitions[0];

struct GroupT {
    std::uint16_t members[7];
    int needed;
    std::uint32_t status;
};

// Table order decides ties: an earlier group keeps the win.
constexpr GroupT kGroups[] = {
    {{systemText::pointId}, 1, 1},
    {{tempEntry::remoteTargetEast, tempEntry::remoteTargetNorth}, 2, 2},
    {{tempEntry::remoteBearing, tempEntry::remoteHorizontalDistance}, 2, 3},
    {{tempEntry::remoteTargetHeight}, 1, 4},
    {{tempEntry::remoteTargetEast, tempEntry::remoteTargetNorth, tempEntry::remoteTargetHeight}, 3, 5},
    {{tempEntry::remoteBearing, tempEntry::remoteHorizontalDistance, tempEntry::remoteTargetHeight}, 3, 6},
    {{systemValue::stationEast, systemValue::stationNorth, systemValue::stationHeight, systemValue::instrumentHeight,
      systemText::stationText},
     1, 7},
    {{tempEntry::remoteOrientation}, 1, 8},
    {{systemValue::targetHeight}, 1, 10},
    {{systemValue::seaLevelPpm, systemValue::projectionPpm}, 1, 9},
    {{dataSet(0), dataSet(1), dataSet(2), dataSet(3), dataSet(4), dataSet(5)}, 6, 11},
    // The remote mode is not a parameter, so this group never completes.
    {{status::remoteMode}, 5, 12},
};

struct DependencyT {
    std::uint16_t id;
    std::uint16_t reads[4];
};

// Station and target coordinates are computed together, so a change of one is
// a reason to read the others again.
constexpr DependencyT kDependencies[] = {
    {tempEntry::remoteBearing, {tempEntry::remoteHorizontalDistance, tempEntry::remoteTargetHeight}},
    {tempEntry::remoteHorizontalDistance, {tempEntry::remoteBearing, tempEntry::remoteTargetHeight}},
    {tempEntry::remoteTargetHeight,
     {tempEntry::remoteHorizontalDistance, tempEntry::remoteBearing, tempEntry::remoteTargetNorth,
      tempEntry::remoteTargetEast}},
    {tempEntry::remoteTargetEast, {tempEntry::remoteTargetNorth, tempEntry::remoteTargetHeight}},
    {tempEntry::remoteTargetNorth, {tempEntry::remoteTargetEast, tempEntry::remoteTargetHeight}},
};

RemoteParameterT table[kParameterCount];
std::uint32_t remoteStatus = 0;

void storeText(RemoteParameterT& entry, const char* text)
{
    std::snprintf(entry.text, sizeof entry.text, "%s", text != nullptr ? text : "");
}


bool remoteModeLeft() { return readStatus(status::remoteMode, 0) == 0; }

RemoteParameterT* entryFor(std::uint16_t id)
{
    for (RemoteParameterT& entry : table) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// The text of a system or temporary entry into out (at most size - 1 characters);
// false when it cannot be read or the temporary entry holds no text.
bool readPoolText(std::uint16_t id, RemotePoolT pool, char* out, std::size_t size)
{
    out[0] = '\0';
    if (pool == RemotePoolT::System) {
        char text[kTextBytes] = {};
        if (teskGetSysAscii(id, text) != kOk) {
            return false;
        }
        text[sizeof text - 1] = '\0';
        std::snprintf(out, size, "%s", text);
        return true;
    }
    char* text = nullptr;
    double display = 0.0;
    double system = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    if (teskGetTempPoolData(id, text, display, system, unit, flag) != kOk || unit != SPL_UNIT_TEXT) {
        return false;
    }
    std::snprintf(out, size, "%s", text != nullptr ? text : "");
    return true;
}

bool writePoolText(std::uint16_t id, RemotePoolT pool, const char* text)
{
    if (pool == RemotePoolT::System) {
        return teskSetSysAscii(id, text) == kOk;
    }
    return teskSetTempPoolData(id, text, 0.0, SPL_UNIT_TEXT, 0, false) == kOk;
}

void writeEmptyTempEntry(std::uint16_t id) { teskSetTempPoolData(id, "", 0.0, SPL_UNIT_TEXT, 0, false); }

// The display unit a value of the kind was written in.
bool displayUnitOf(std::uint32_t kind, short& unit)
{
    const unsigned short unitStatus = kind == kRemoteAngle ? status::angleUnit : status::distanceUnit;
    return teskGetStatus(unitStatus, unit) == kOk;
}

enum class TempReadT { Failed, Text, Value };

// A temporary entry's value as the pool holds it.
TempReadT readTempEntry(std::uint16_t id, double& value, SPL_UNIT& unit, char& flag)
{
    char* text = nullptr;
    double display = 0.0;
    if (teskGetTempPoolData(id, text, display, value, unit, flag) != kOk) {
        return TempReadT::Failed;
    }
    return unit == SPL_UNIT_TEXT ? TempReadT::Text : TempReadT::Value;
}

// A temporary value in system units; an entry that holds text reads as no
// value. A partner that wrote a display value (unit code 4) into an entry that
// asks for conversion gets it converted and written back. False when the entry
// cannot be read or converted.
bool readTempValue(const RemoteParameterT& entry, double& value)
{
    double system = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    const TempReadT read = readTempEntry(entry.id, system, unit, flag);
    if (read == TempReadT::Failed) {
        return false;
    }
    if (read == TempReadT::Text) {
        value = HUGE_VAL;
        return true;
    }
    if (entry.unitConversion != 0 && unit == kDisplayValueUnit) {
        short displayUnit = 0;
        double converted = HUGE_VAL;
        const auto kind = static_cast<SPL_UNIT>(entry.kind == kRemoteCoordinate ? kRemoteDistance : entry.kind);
        if (!displayUnitOf(entry.kind, displayUnit) ||
            teskConvertUnitToSystem(system, kind, displayUnit, converted) != kOk ||
            teskSetTempPoolData(entry.id, nullptr, converted, static_cast<SPL_UNIT>(entry.kind), flag, false) != kOk) {
            return false;
        }
        system = converted;
    }
    value = system;
    return true;
}

bool readSystemValue(std::uint16_t id, double& value)
{
    double display = 0.0;
    double system = 0.0;
    if (teskGetSysValue(id, kCurrentValue, display, system) != kOk) {
        return false;
    }
    value = system;
    return true;
}

bool readValue(const RemoteParameterT& entry, double& value)
{
    return entry.pool == RemotePoolT::System ? readSystemValue(entry.id, value) : readTempValue(entry, value);
}

// Strips, then reads the text into the entry; false when it cannot be read.
bool rereadText(RemoteParameterT& entry)
{
    stripLeadingZeros(entry.id, entry.pool);
    char text[RemoteParameterT::kTextLength + 1] = {};
    if (!readPoolText(entry.id, entry.pool, text, sizeof text)) {
        return false;
    }
    storeText(entry, text);
    return true;
}

// Reads one entry again after a pool message or as a dependency.
bool rereadEntry(std::uint16_t id, RemotePoolT pool)
{
    for (RemoteParameterT& entry : table) {
        if (entry.id != id || entry.pool != pool) {
            continue;
        }
        if (entry.kind == kRemoteText) {
            if (!rereadText(entry)) {
                return false;
            }
        } else {
            double value = 0.0;
            if (!readValue(entry, value)) {
                return false;
            }
            entry.value = value;
        }
        entry.changed = 1;
        return true;
    }
    return false;
}

void rereadDependencies(std::uint16_t id)
{
    for (const DependencyT& dependency : kDependencies) {
        if (dependency.id != id) {
            continue;
        }
        for (std::uint16_t other : dependency.reads) {
            if (other != 0) {
                rereadEntry(other, RemotePoolT::Temporary);
            }
        }
    }
}

// True when a group completed; its members are no longer changed and the
// remote status is the group's.
bool evaluateGroups()
{
    remoteStatus = 0;
    const GroupT* best = nullptr;
    int bestCount = 0;
    for (const GroupT& group : kGroups) {
        int count = 0;
        for (std::uint16_t member : group.members) {
            const RemoteParameterT* entry = member != 0 ? entryFor(member) : nullptr;
            if (entry != nullptr && entry->changed != 0) {
                ++count;
            }
        }
        if (count >= group.needed && count > bestCount) {
            best = &group;
            bestCount = count;
        }
    }
    if (best == nullptr) {
        return false;
    }
    for (std::uint16_t member : best->members) {
        if (RemoteParameterT* entry = member != 0 ? entryFor(member) : nullptr) {
            entry->changed = 0;
        }
    }
    remoteStatus = best->status;
    return true;
}

// Takes over what changed in the pools behind the table's back; true when anything did.
bool compareWithPools()
{
    bool anyChanged = false;
    for (RemoteParameterT& entry : table) {
        if (entry.kind == kRemoteText) {
            char text[RemoteParameterT::kTextLength + 1] = {};
            if (readPoolText(entry.id, entry.pool, text, sizeof text) && std::strcmp(text, entry.text) != 0 &&
                rereadText(entry)) {
                entry.changed = 1;
                anyChanged = true;
            }
            continue;
        }
        double value = 0.0;
        if (!readValue(entry, value) || value == entry.value) {
            continue;
        }
        if (entry.pool == RemotePoolT::Temporary) {
            rereadDependencies(entry.id);
        }
        entry.value = value;
        entry.changed = 1;
        anyChanged = true;
    }
    return anyChanged;
}

enum class PutResultT { NotPut, Refused, Accepted, StoredOnly };

// A "PUT/" line setting one temporary parameter. The orientation is stored but then
// handled as any other line, since the parser of the services has to see it.
PutResultT handlePutLine(char* line)
{
    char* put = line[0] == '*' ? line + 1 : line;
    const std::size_t length = strnlen(put, kMaxLineBytes);
    if (length < kPutPrefixLength || std::strncmp(put, kPutPrefix, kPutPrefixLength) != 0) {
        return PutResultT::NotPut;
    }
    // The length is checked before the id and the word are read.
    if (length < kPutHeaderLength) {
        return PutResultT::Refused;
    }
    char* word = put + kPutPrefixLength;
    if (word[0] < '0' || word[0] > '9' || word[1] < '0' || word[1] > '9') {
        return PutResultT::Refused;
    }
    const auto id = static_cast<std::uint16_t>((word[0] - '0') * 10 + (word[1] - '0'));
    RemoteParameterT* entry = entryFor(id);
    if (entry == nullptr || entry->pool != RemotePoolT::Temporary) {
        return PutResultT::Refused;
    }
    char text[kTextBytes] = {};
    double value = HUGE_VAL;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    unsigned short wordNumber = 0;
    if (entry->kind == kRemoteText) {
        if (teskVSFWordToSystem(word, wordNumber, text, value, unit) != kOk || unit != SPL_UNIT_TEXT) {
            return PutResultT::Refused;
        }
        text[sizeof text - 1] = '\0';
        if (teskSetTempPoolData(id, text, 0.0, SPL_UNIT_TEXT, 0, false) != kOk) {
            return PutResultT::Refused;
        }
        storeText(*entry, text);
        entry->changed = 1;
        return PutResultT::Accepted;
    }
    // The services' parser knows angles as word 22 and distances as word 31.
    const char saved[2] = {word[0], word[1]};
    if (entry->kind == kRemoteAngle) {
        word[0] = '2';
        word[1] = '2';
    } else if (entry->kind == kRemoteDistance) {
        word[0] = '3';
        word[1] = '1';
    }
    const short parsed = teskVSFWordToSystem(word, wordNumber, text, value, unit);
    word[0] = saved[0];
    word[1] = saved[1];
    // A value the parser left unset was not read, whatever the parser answered.
    if (parsed != kOk || value == HUGE_VAL ||
        teskSetTempPoolData(id, nullptr, value, static_cast<SPL_UNIT>(entry->kind), 0, false) != kOk) {
        return PutResultT::Refused;
    }
    entry->value = value;
    entry->changed = 1;
    return id == tempEntry::remoteOrientation ? PutResultT::StoredOnly : PutResultT::Accepted;
}

bool isSingleLetter(const char* line, char lower)
{
    return (line[0] == lower || line[0] == lower - 'a' + 'A') && line[1] == '\0';
}

} // namespace

void stripLeadingZeros(std::uint16_t id, RemotePoolT pool)
{
    char text[kTextBytes] = {};
    if (!readPoolText(id, pool, text, sizeof text)) {
        return;
    }
    char stripped[kTextBytes] = {};
    std::size_t from = 0;
    std::size_t to = 0;
    if (text[0] == '-') {
        stripped[to++] = '-';
        from = 1;
    } else if (text[0] == '+') {
        from = 1;
    }
    while (text[from] == '0') {
        ++from;
    }
    if (text[from] == '\0') {
        // Nothing but zeros (or nothing at all) is the number zero, without a sign.
        std::snprintf(stripped, sizeof stripped, "0");
    } else {
        std::snprintf(stripped + to, sizeof stripped - to, "%s", text + from);
    }
    // An unchanged text is not written again: every write is a pool message.
    if (std::strcmp(stripped, text) != 0) {
        writePoolText(id, pool, stripped);
    }
}

void rebuildRemoteSettings()
{
    for (int place = 0; place < kParameterCount; ++place) {
        const DefinitionT& definition = kDefinitions[place];
        RemoteParameterT& entry = table[place];
        entry = RemoteParameterT{};
        entry.id = definition.id;
        entry.pool = definition.pool;
        entry.kind = definition.kind;
        entry.unitConversion = definition.unitConversion;
        double value = HUGE_VAL;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        // Only an entry that cannot be read at all is made an empty one.
        const bool temporaryUnreadable =
            entry.pool == RemotePoolT::Temporary && readTempEntry(entry.id, value, unit, flag) == TempReadT::Failed;
        if (temporaryUnreadable) {
            writeEmptyTempEntry(entry.id);
        }
        if (entry.kind == kRemoteText) {
            rereadText(entry);
            continue;
        }
        if (entry.pool == RemotePoolT::System) {
            if (!readSystemValue(entry.id, value)) {
                value = HUGE_VAL;
            }
        } else if (temporaryUnreadable || unit == SPL_UNIT_TEXT) {
            value = HUGE_VAL;
        }
        entry.value = value;
    }
}

const RemoteParameterT* findRemoteParameter(std::uint16_t id) { return entryFor(id); }

std::uint32_t getRemoteStatus() { return remoteStatus; }

void resetRemoteSettings()
{
    for (RemoteParameterT& entry : table) {
        entry = RemoteParameterT{};
    }
    remoteStatus = 0;
}

short handleSerialCommandLine(char* line, bool& noReply, int mode)
{
    noReply = false;
    short result = kRemoteRefused;
    if (mode == 0) {
        remoteStatus = kRemoteExchangeBegun;
        rebuildRemoteSettings();
    }
    if (line == nullptr) {
        return result;
    }
    if (isSingleLetter(line, 'x')) {
        result = kRemoteEventFollows;
        teskCleanTempPool();
        remoteStatus = kRemoteExchangeEnded;
    } else if (isSingleLetter(line, 'c')) {
        result = kRemoteEventFollows;
        teskCleanTempPool();
        rebuildRemoteSettings();
        remoteStatus = kRemoteExchangeBegun;
    } else {
        const PutResultT put = handlePutLine(line);
        if (put == PutResultT::Refused) {
            remoteStatus = kRemoteInvalidLine;
        } else if (put == PutResultT::Accepted) {
            result = evaluateGroups() ? kRemoteEventFollows : kRemoteAcceptedWaiting;
        } else if (put == PutResultT::NotPut || put == PutResultT::StoredOnly) {
            teskMainParser(line);
            noReply = true;
            // Groups are looked at only after a change, so that a line that
            // changed nothing keeps the remote status (12 after a beginning).
            const bool changed = compareWithPools() || put == PutResultT::StoredOnly;
            if (changed) {
                result = evaluateGroups() ? kRemoteEventFollows : kRemoteAcceptedWaiting;
            }
            if (changed && (remoteStatus == 7 || remoteStatus == 8)) {
                teskCleanTempPool();
                rebuildRemoteSettings();
            }
        }
    }
    if (remoteModeLeft()) {
        remoteStatus = kRemoteExchangeEnded;
        result = kRemoteEventFollows;
    }
    return result;
}

short handleRemotePoolMessage(std::uint32_t poolId, std::uint16_t entryId, bool first)
{
    if (!first) {
        remoteStatus = kRemoteExchangeBegun;
        rebuildRemoteSettings();
        if (remoteModeLeft()) {
            remoteStatus = kRemoteExchangeEnded;
        }
        return kRemoteEventFollows;
    }
    if (!remoteModeLeft() && entryId == status::remoteDataReset) {
        remoteStatus = kRemoteExchangeBegun;
        return kRemoteEventFollows;
    }
    SPL_POOL_SELECT pool = static_cast<SPL_POOL_SELECT>(poolId);
    unsigned short entry = entryId;
    do {
        // Pool ids of the messages: 1 the system pool, 2 the temporary pool.
        if (entry != status::remoteMode && (pool == 1 || pool == 2)) {
            rereadEntry(entry, pool == 1 ? RemotePoolT::System : RemotePoolT::Temporary);
        }
    } while (teskGetPoolMessage(pool, entry) == kOk);
    short result = evaluateGroups() ? kRemoteEventFollows : kRemoteRefused;
    if (remoteModeLeft()) {
        teskCleanTempPool();
        remoteStatus = kRemoteExchangeEnded;
        result = kRemoteEventFollows;
    }
    return result;
}
