#include "jobdb/FSR3dAlignmentIterators.h"

#include <cstdio>
#include <cstring>

#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"

namespace {
constexpr int kRoadAlignments = FSStorageManagerC::kRoadAlignments;
}

FSR3dJobIteratorC::FSR3dJobIteratorC() = default;

FSR3dJobIteratorC::~FSR3dJobIteratorC() = default;

void FSR3dJobIteratorC::selectAlignments()
{
    cursor_.clearContentTypes();
    cursor_.addContentType(kRoadAlignments);
}

bool FSR3dJobIteratorC::first(bool goToLast)
{
    position_ = 0;
    selectAlignments();
    cursor_.execute();
    count_ = cursor_.getCount();
    if (goToLast) {
        if (cursor_.last(name_)) {
            position_ = count_;
            return true;
        }
        return false;
    }
    if (cursor_.first(name_)) {
        position_ = 1;
        return true;
    }
    return false;
}

void FSR3dJobIteratorC::next()
{
    if (position_ == 0) {
        return;
    }
    if (cursor_.next(name_)) {
        ++position_;
        return;
    }
    position_ = wrapAround_ && cursor_.first(name_) ? 1 : 0;
}

void FSR3dJobIteratorC::prev()
{
    if (position_ == 0) {
        return;
    }
    if (cursor_.prev(name_)) {
        --position_;
        return;
    }
    position_ = wrapAround_ && cursor_.last(name_) ? count_ : 0;
}

const char* FSR3dJobIteratorC::getJobName() const
{
    return position_ != 0 ? name_ : nullptr;
}

std::int32_t FSR3dJobIteratorC::getCount()
{
    selectAlignments();
    cursor_.execute();
    count_ = cursor_.getCount();
    if (position_ != 0) {
        // The new run starts the list again: find the name the iterator was on.
        char wanted[IndexedStorage::ISJobIteratorC::kNameSize];
        std::memcpy(wanted, name_, sizeof wanted);
        position_ = 0;
        bool more = cursor_.first(name_);
        for (std::int32_t place = 1; place <= count_ && more; ++place) {
            if (std::strcmp(name_, wanted) == 0) {
                position_ = place;
                break;
            }
            more = cursor_.next(name_);
        }
        if (position_ == 0) {
            std::memset(name_, 0, sizeof name_);
        }
    }
    return count_;
}

bool FSR3dItemIteratorC::first(bool goToLast)
{
    queryBuilder().clearJobName();
    queryBuilder().setContentType(kRoadAlignments);
    return FSItemIteratorC::first(goToLast);
}

void FSR3dAlignmentIteratorC::forget()
{
    markCountUnknown();
    leaveRecord();
}

bool FSR3dAlignmentIteratorC::first(bool goToLast)
{
    queryBuilder().setContentType(kRoadAlignments);
    queryBuilder().clearJobName();
    nameFilterSet_ = 0;
    addItemType(FSR3dAlignmentC::kItemType);
    return FSItemIteratorC::first(goToLast);
}

void FSR3dAlignmentIteratorC::setAlignmentName(const char* name)
{
    forget();
    std::size_t length = 0;
    while (name != nullptr && length < kNameLength && name[length] != '\0') {
        ++length;
    }
    std::memset(name_, 0, sizeof name_);
    if (length == 0) {
        nameFilterSet_ = 0;
        nameLength_ = 0;
        queryBuilder().clearJobName();
        return;
    }
    nameFilterSet_ = 1;
    nameLength_ = static_cast<std::int32_t>(length);
    std::memcpy(name_, name, length);
    queryBuilder().setJobName(name_);
}

void FSR3dAlignmentIteratorC::clearAlignmentName()
{
    forget();
    queryBuilder().clearJobName();
    nameFilterSet_ = 0;
}

void FSR3dAlignmentIteratorC::setAttributeFilter(std::int32_t kind)
{
    forget();
    kindFilter_ = kind;
    if (kind == kAnyKind) {
        queryBuilder().clearTextId();
        return;
    }
    // A header's text id is its kind as a decimal number.
    char textId[FSItemC::kTextSize];
    std::snprintf(textId, sizeof textId, "%d", static_cast<int>(kind));
    queryBuilder().setTextId(textId);
}

bool FSR3dAlignmentIteratorC::firstOfAlignment(const char* name)
{
    queryBuilder().setContentType(kRoadAlignments);
    queryBuilder().clearJobName();
    setAlignmentName(name);
    addItemType(FSR3dAlignmentC::kItemType);
    return FSItemIteratorC::first(false);
}

bool FSR3dAlignmentIteratorExtendC::first(bool goToLast)
{
    const bool found = FSR3dAlignmentIteratorC::first(goToLast);
    onExtraEntry_ = getNumOfEntries() == 0 ? 1 : 0;
    return found;
}

void FSR3dAlignmentIteratorExtendC::next()
{
    if (getNumOfEntries() != 0 && onExtraEntry_ != 0) {
        onExtraEntry_ = 0;
        if (isLast()) {
            FSItemIteratorC::next();
        }
        return;
    }
    FSItemIteratorC::next();
    if (extraEntryEnabled_ != 0 && isFirst()) {
        onExtraEntry_ = 1;
    }
}

void FSR3dAlignmentIteratorExtendC::prev()
{
    if (getNumOfEntries() != 0 && onExtraEntry_ != 0) {
        onExtraEntry_ = 0;
        if (isFirst()) {
            FSItemIteratorC::prev();
        }
        return;
    }
    FSItemIteratorC::prev();
    if (extraEntryEnabled_ != 0 && isLast()) {
        onExtraEntry_ = 1;
    }
}

bool FSR3dAlignmentIteratorExtendC::findByName(const char* name)
{
    first(true);
    const std::int32_t count = getNumOfEntries();
    if (count == 0 || name == nullptr) {
        return false;
    }
    for (std::int32_t visited = 0; visited < count; ++visited) {
        FSR3dAlignmentC header;
        if (header.load(getKey()) && std::strcmp(header.getJobName(), name) == 0) {
            return true;
        }
        if (isFirst() || getPosition() == 0) {
            break;
        }
        FSItemIteratorC::prev();
    }
    if (extraEntryEnabled_ != 0) {
        onExtraEntry_ = 1;
    }
    return false;
}

bool FSR3dAlignmentSegmentIteratorC::first(bool goToLast)
{
    return FSR3dItemIteratorC::first(goToLast);
}

bool FSR3dAlignmentSegmentIteratorC::firstOfJob(const char* name)
{
    queryBuilder().setContentType(kRoadAlignments);
    queryBuilder().setJobName(name);
    for (int itemType : {71, 73, 74, 75, 72, 76}) {
        addItemType(itemType);
    }
    return FSItemIteratorC::first(false);
}
