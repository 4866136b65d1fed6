/*
 * Walks the records a query selects and keeps track of where the walk stands. The item types and
 * sort order are held here and handed to the query builder when first runs; the position counts
 * from 1, with 0 for being on no record, and a count of -1 means the query must run again. Derived
 * iterators set job, content type and filters on the builder and then call the base first; after
 * that next, prev, moveToKey and getKey work on that run.
 */
#include "jobdb/FSItemIteratorC.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kExtendedRecordsProperty = 312;
constexpr int kMeasurementGroup = 1;
constexpr int kFixedPointGroup = 2;

std::string upperCopy(const char* text)
{
    std::string copy = text != nullptr ? text : "";
    for (char& c : copy) {
        // toupper is undefined for negative values, which a plain char above 127 can be, hence the
        // cast to unsigned.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return copy;
}
} // namespace

FSItemIteratorC::FSItemIteratorC() = default;

FSItemIteratorC::~FSItemIteratorC() = default;

void FSItemIteratorC::refillItemTypes()
{
    // The builder's list is rebuilt from itemTypes_ for each run, so types removed here since the
    // last run do not linger there.
    builder_.clearItemTypes();
    for (const std::int8_t type : itemTypes_) {
        builder_.addItemType(type);
    }
}

bool FSItemIteratorC::first(bool goToLast)
{
    position_ = 0;
    refillItemTypes();
    std::int32_t mode = kByRecordId;
    bool ascending = true;
    getSortOrder(mode, ascending);
    builder_.setSortOrder(mode == kByTextId ? IndexedStorage::ISRowIteratorC::kSortByTextId
                                            : IndexedStorage::ISRowIteratorC::kSortByRecordId,
                          ascending ? IndexedStorage::ISRowIteratorC::kAscending
                                    : IndexedStorage::ISRowIteratorC::kDescending);
    // Only the page of the record gone to is read.
    const bool executed = builder_.count();
    count_ = builder_.getCount();
    if (!executed) {
        return false; // the builder may still hold the keys of an earlier run
    }
    FSRecordKeyT key;
    if (goToLast) {
        if (builder_.last(key)) {
            position_ = count_;
            return true;
        }
        return false;
    }
    if (builder_.first(key)) {
        position_ = 1;
        return true;
    }
    return false;
}

void FSItemIteratorC::next()
{
    // Once off the records, next and prev do nothing; first or moveToKey gets the walk going
    // again.
    if (position_ == 0) {
        return;
    }
    FSRecordKeyT key;
    if (builder_.next(key)) {
        ++position_;
        return;
    }
    // Past the end: with three records, next from position 3 goes to 1 when wrapping is on, and
    // otherwise to 0.
    position_ = wrapAround_ && builder_.first(key) ? 1 : 0;
}

void FSItemIteratorC::prev()
{
    if (position_ == 0) {
        return;
    }
    FSRecordKeyT key;
    // At position 1 there is nothing before, so the builder is not asked and the walk wraps to the
    // last record or leaves.
    if (position_ > 1) {
        if (builder_.prev(key)) {
            --position_;
            return;
        }
    }
    position_ = wrapAround_ && builder_.last(key) ? count_ : 0;
}

FSRecordKeyT FSItemIteratorC::getKey()
{
    FSRecordKeyT key;
    // The builder may still have a current record after the walk has left, so the position decides
    // first.
    if (position_ == 0 || !builder_.current(key)) {
        return FSRecordKeyT{};
    }
    return key;
}

std::int32_t FSItemIteratorC::getCount()
{
    // The new run moves the builder back to its start: the iterator goes back
    // onto the record it was on, or off any record when that one is gone.
    FSRecordKeyT current;
    const bool onRecord = position_ != 0 && builder_.current(current);
    refillItemTypes();
    builder_.count();
    count_ = builder_.getCount();
    if (position_ != 0) {
        // The builder counts from 0 and the position from 1: index 4 is position 5.
        position_ = onRecord && builder_.seek(current, false)
                        ? static_cast<std::int32_t>(builder_.getPositionIndex()) + 1
                        : 0;
    }
    return count_;
}

bool FSItemIteratorC::moveToKey(const FSRecordKeyT& key)
{
    // With the count unknown the builder's last run no longer fits the settings, so the move is
    // refused until first or getCount has run.
    if (count_ < 0 || !key.isValid() || !builder_.seek(key, false)) {
        position_ = 0;
        return false;
    }
    position_ = static_cast<std::int32_t>(builder_.getPositionIndex()) + 1;
    return true;
}

std::int32_t FSItemIteratorC::getNumOfEntries()
{
    return count_ >= 0 ? count_ : getCount();
}

bool FSItemIteratorC::isFirst() const
{
    return position_ == 1;
}

bool FSItemIteratorC::isLast() const
{
    return position_ == count_;
}

std::int32_t FSItemIteratorC::getPosition() const
{
    return position_;
}

void FSItemIteratorC::addItemType(int itemType)
{
    const auto type = static_cast<std::int8_t>(itemType);
    // A type already in the list, or one too many, is dropped silently and leaves the count valid.
    if (std::find(itemTypes_.begin(), itemTypes_.end(), type) != itemTypes_.end() ||
        itemTypes_.size() >= static_cast<std::size_t>(kMaxItemTypes)) {
        return;
    }
    itemTypes_.push_back(type);
    count_ = -1;
}

void FSItemIteratorC::addItemTypeGroup(int group, bool pointRecordsOnly)
{
    // The group replaces the types chosen before; it does not add to them.
    itemTypes_.clear();
    count_ = -1;
    const bool extended = teskHasProperty(kExtendedRecordsProperty);
    auto addRange = [this](int from, int to) {
        for (int type = from; type <= to; ++type) {
            addItemType(type);
        }
    };
    if (group == kMeasurementGroup && pointRecordsOnly) {
        for (const int type : {2, 3, 6, 10, 14, 23, 64, 67, 110}) {
            addItemType(type);
        }
        if (extended) {
            addItemType(49);
        }
    } else if (group == kMeasurementGroup) {
        // The gaps are deliberate limits of the group: 11, 12, 84 and 89, for instance, are left
        // out although the type table places them in the measurement database.
        addRange(2, 10);
        addRange(13, 17);
        addRange(21, 47);
        addRange(64, 70);
        addRange(77, 83);
        addRange(85, 88);
        addItemType(90);
        addItemType(110);
        if (extended) {
            addRange(48, 51);
            addItemType(53);
            addItemType(54);
        }
    } else if (group == kFixedPointGroup) {
        addItemType(18);
        if (extended) {
            addItemType(52);
        }
    } else {
        addRange(1, FSStorageManagerC::kMaxItemType);
    }
}

bool FSItemIteratorC::hasItemTypes() const
{
    return !itemTypes_.empty();
}

void FSItemIteratorC::clearItemTypes()
{
    itemTypes_.clear();
    count_ = -1;
}

void FSItemIteratorC::setSortOrder(std::int32_t mode, bool ascending)
{
    // Takes effect at the next first. The count stays valid, since the order does not change which
    // records match.
    sortMode_ = mode;
    ascending_ = ascending;
}

void FSItemIteratorC::getSortOrder(std::int32_t& mode, bool& ascending) const
{
    mode = sortMode_;
    ascending = ascending_;
}

void FSItemIteratorC::setFlagFilter(int mode)
{
    count_ = -1;
    position_ = 0;
    if (mode == 1) {
        builder_.setFlag(0);
    } else {
        builder_.clearFlag();
    }
}

// Gives 0 for a match and 1 for none, ignoring case. Each star stands for one character, or for
// nothing once the text has ended: "A*" matches "ab" and "a" but not "abc". With a count of 0 or
// more only that many characters are compared, and without a star in the pattern the text must be
// exactly that long.
int FSItemIteratorC::matchTextId(const char* pattern, const char* textId, int count)
{
    const std::string wanted = upperCopy(pattern);
    const std::string text = upperCopy(textId);
    if (count >= 0 && text.size() != static_cast<std::size_t>(count) && wanted.find('*') == std::string::npos) {
        return 1;
    }
    const std::size_t limit = count < 0 ? std::string::npos : static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < limit; ++i) {
        if (i >= text.size()) {
            // The text has ended, so what is left of the pattern may only be stars.
            std::size_t rest = i;
            while (rest < wanted.size() && wanted[rest] == '*') {
                ++rest;
            }
            return rest == wanted.size() ? 0 : 1;
        }
        if (i >= wanted.size()) {
            return 1;
        }
        if (wanted[i] != '*' && wanted[i] != text[i]) {
            return 1;
        }
    }
    return 0;
}

FSFieldbookItemIteratorC::FSFieldbookItemIteratorC() = default;

FSFieldbookItemIteratorC::~FSFieldbookItemIteratorC() = default;

bool FSFieldbookItemIteratorC::first(bool goToLast)
{
    markCountUnknown();
    leaveRecord();
    // Drops the job a previous firstInJob has set, so that the walk covers all jobs.
    queryBuilder().clearJobName();
    queryBuilder().setContentType(FSStorageManagerC::kMeasurementData);
    return FSItemIteratorC::first(goToLast);
}

bool FSFieldbookItemIteratorC::firstInJob(const char* jobName, bool goToLast)
{
    markCountUnknown();
    leaveRecord();
    queryBuilder().setJobName(jobName);
    queryBuilder().setContentType(FSStorageManagerC::kMeasurementData);
    // The base is named explicitly, because this class's own first would clear the job name again.
    return FSItemIteratorC::first(goToLast);
}
