#include "jobdb/FSFieldbookItemC.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSCodedPointId.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ISRecordIteratorC.h"
#include "services/StatusIds.h"
#include "shell/TeskStatusWrappers.h"

namespace {
constexpr int kMeasurementData = 1;
constexpr int kThematicCoding = 13;
constexpr std::uint16_t kNoJob = 0xFFFF;

// Corrections, station, orientation result and orientation target point each
// have a cursor of their own; every other type shares one. The thematic coding
// is found without a cursor.
constexpr int kDedicatedTypes[] = {9, 2, 7, 6};
constexpr int kDedicatedCount = 4;
constexpr int kSharedSlot = kDedicatedCount;

struct PreviousSearchState {
    std::unique_ptr<IndexedStorage::ISRecordIteratorC> cursors[kDedicatedCount + 1];
    bool used[kDedicatedCount] = {};
    // Kept per cursor: a cursor set up for one job must not answer for another,
    // even when the search just before was made in that other job.
    std::uint16_t jobIds[kDedicatedCount] = {kNoJob, kNoJob, kNoJob, kNoJob};
    std::vector<int> sharedItemTypes;
    bool reuse = false;
};

// Process-wide, user-interface thread only; lives until the program ends.
PreviousSearchState& searchState()
{
    static PreviousSearchState state;
    return state;
}

int slotOf(int itemType)
{
    for (int slot = 0; slot < kDedicatedCount; ++slot) {
        if (kDedicatedTypes[slot] == itemType) {
            return slot;
        }
    }
    return kSharedSlot;
}

int storedItemType(const FSRecordKeyT& key)
{
    if (key.type > 0) {
        return key.type;
    }
    int itemType = 0;
    return FSStorageManagerC::getInstance()->getItemType(key, itemType) ? itemType : 0;
}
} // namespace

FSFieldbookItemC::FSFieldbookItemC(int itemType) : FSItemC(itemType) {}

FSFieldbookItemC::~FSFieldbookItemC() = default;

bool FSFieldbookItemC::store()
{
    return insert(jobName_, kMeasurementData);
}

bool FSFieldbookItemC::write(FSOStrStreamC& stream) const
{
    if (!FSItemC::write(stream) || stream.isFailed()) {
        return false;
    }
    stream.putDateTime(dateTime_);
    stream.putU8(applicationId_);
    stream.putU8(applicationSubId_);
    return true;
}

bool FSFieldbookItemC::read(FSIStrStreamC& stream)
{
    if (!FSItemC::read(stream) || stream.isFailed()) {
        return false;
    }
    stream.getDateTime(dateTime_);
    applicationId_ = stream.getU8();
    applicationSubId_ = stream.getU8();
    recordFlag_ = static_cast<std::uint8_t>(getFlags() & 1);
    const std::string* jobName = FSStorageManagerC::getInstance()->jobNameOfKey(getKey());
    copyText(jobName_, jobName != nullptr ? jobName->c_str() : nullptr);
    return true;
}

void FSFieldbookItemC::updateFlags()
{
    if (recordFlag_ != 0) {
        setFlags(static_cast<std::uint16_t>(getFlags() | 1));
    }
    FSItemC::updateFlags();
}

void FSFieldbookItemC::setDateTime(const DateTimeC& dateTime)
{
    markChanged();
    dateTime_ = dateTime;
}

void FSFieldbookItemC::setApplicationId(std::uint8_t id)
{
    markChanged();
    applicationId_ = id;
}

void FSFieldbookItemC::setApplicationSubId(std::uint8_t id)
{
    markChanged();
    applicationSubId_ = id;
}

void FSFieldbookItemC::setFlag(bool flag)
{
    markChanged();
    recordFlag_ = flag ? 1 : 0;
    if (flag) {
        updateFlags();
    }
}

bool FSFieldbookItemC::setJobName(const char* name)
{
    markChanged();
    copyText(jobName_, name);
    return name != nullptr && jobName_[0] != '\0';
}

FSRecordKeyT FSFieldbookItemC::getPreviousKeyOfType(int itemType, FSRecordKeyT& cachedKey)
{
    if (cachedKey.isValid()) {
        return cachedKey;
    }
    FSRecordKeyT found;
    if (!findPreviousOfType(itemType, found)) {
        found.unset();
    }
    cachedKey = found;
    return found;
}

bool FSFieldbookItemC::findPreviousOfType(int itemType, FSRecordKeyT& key)
{
    const FSRecordKeyT own = getKey();
    if (itemType < 1 || itemType > kMaxItemType || !own.isValid()) {
        return false;
    }
    if (itemType == kThematicCoding) {
        return findPreviousCoding(key);
    }
    PreviousSearchState& state = searchState();
    const int slot = slotOf(itemType);
    if (state.cursors[slot] == nullptr) {
        state.cursors[slot] = std::make_unique<IndexedStorage::ISRecordIteratorC>();
    }
    IndexedStorage::ISRecordIteratorC& cursor = *state.cursors[slot];
    const bool dedicated = slot < kDedicatedCount;
    const auto jobId = static_cast<std::uint16_t>(own.jobId());
    const bool reuse = state.reuse && dedicated && state.used[slot] && state.jobIds[slot] == jobId;
    if (dedicated) {
        state.used[slot] = true;
    }
    if (!reuse) {
        if (dedicated) {
            state.jobIds[slot] = kNoJob;
        }
        FSStorageManagerC* manager = FSStorageManagerC::getInstance();
        const auto jobName = manager->getJobNameOfKey(own);
        const int contentType = manager->getContentTypeOfKey(own);
        if (jobName == nullptr || contentType == 0) {
            return false;
        }
        cursor.setJobName(jobName.get());
        cursor.setContentType(contentType);
        if (dedicated) {
            cursor.clearItemTypes();
            cursor.addItemType(itemType);
        } else if (std::find(state.sharedItemTypes.begin(), state.sharedItemTypes.end(), itemType) ==
                   state.sharedItemTypes.end()) {
            // The shared cursor keeps the types of all its searches; the type
            // test below picks the wanted one.
            state.sharedItemTypes.push_back(itemType);
            cursor.addItemType(itemType);
        }
        cursor.setSortOrder(IndexedStorage::ISRowIteratorC::kSortByRecordId, IndexedStorage::ISRowIteratorC::kAscending);
        // The seek reads the page it lands on.
        cursor.count();
        if (dedicated) {
            state.jobIds[slot] = jobId;
        }
    }
    FSRecordKeyT candidate;
    if (!cursor.seek(own, true) || !cursor.current(candidate)) {
        return false;
    }
    // The seek rests on the first record when none lies before this one; that
    // record is a later one and never the answer. Stepping back ends at the start.
    while (true) {
        if (candidate.word < own.word && storedItemType(candidate) == itemType) {
            key = candidate;
            return true;
        }
        if (!cursor.prev(candidate)) {
            return false;
        }
    }
}

bool FSFieldbookItemC::findPreviousCoding(FSRecordKeyT& key)
{
    const FSRecordKeyT own = getKey();
    // The coding belongs to the point that this record measured.
    FSMeasurementC measurement;
    if (!measurement.load(own)) {
        return false;
    }
    char pointId[kTextSize] = {};
    copyText(pointId, measurement.getPointId());
    std::uint16_t order = 0;
    if (teskGetStatus(status::codeAfterMeasurement, order) != 0) {
        order = 0; // not set: the coding is recorded before the measurement
    }
    // 1 codes this point, 0 codes another point, -1 is no loadable thematic coding.
    auto codes = [&](const FSRecordKeyT& coding) {
        char coded[kTextSize] = {};
        if (!fsCodedPointIdOfKey(coding, coded)) {
            return -1;
        }
        return std::strcmp(coded, pointId) == 0 ? 1 : 0;
    };
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSRecordKeyT before;
    if (manager->findNearestOfType(own, kThematicCoding, true, before)) {
        const int verdict = codes(before);
        if (verdict == 1) {
            key = before;
            return true;
        }
        // Another point's coding just before ends the search unless the coding may follow its measurement.
        if (order == 0 || verdict != 0) {
            return false;
        }
    } else if (order == 0) {
        return false;
    }
    // The coding may also follow its measurement: then it is the nearest one after.
    FSRecordKeyT after;
    if (manager->findNearestOfType(own, kThematicCoding, false, after) && codes(after) == 1) {
        key = after;
        return true;
    }
    return false;
}

void FSFieldbookItemC::resetPreviousSearch()
{
    PreviousSearchState& state = searchState();
    std::fill(std::begin(state.used), std::end(state.used), false);
    std::fill(std::begin(state.jobIds), std::end(state.jobIds), kNoJob);
}

void FSFieldbookItemC::setPreviousSearchCache(bool reuse)
{
    searchState().reuse = reuse;
}
