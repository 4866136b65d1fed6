/*
 * Narrows the general storage cursors to the road-alignment content type. The first calls set up
 * the query builder and then run FSItemIteratorC::first, while the filter setters only change the
 * query and drop what was known under the old one. A kind filter outlasts first(), but a name
 * filter is cleared by it. The extended cursor adds a position without a record, kept as a flag
 * beside the real position.
 */
#include "jobdb/FSR3dAlignmentIterators.h"

#include <cstdio>
#include <cstring>

#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"

namespace {
constexpr int kRoadAlignments = FSStorageManagerC::kRoadAlignments;
}

void FSR3dJobIteratorC::selectContentTypes()
{
    cursor_.clearContentTypes();
    cursor_.addContentType(kRoadAlignments);
}

bool FSR3dItemIteratorC::first(bool goToLast)
{
    queryBuilder().clearJobName();
    queryBuilder().setContentType(kRoadAlignments);
    return FSItemIteratorC::first(goToLast);
}

void FSR3dAlignmentIteratorC::forget()
{
    // Count and current record belong to the old query, so the filter setters drop both before
    // changing it.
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
    // name_ has 17 bytes, so clearing it whole leaves a terminator even after a 16-character name.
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
    // 2 is also the kind of a header that was never given one, so the text id "2" would find just
    // those; every kind means no text id at all.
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
    // The class's own first() would clear the name just set, so the base is called directly.
    return FSItemIteratorC::first(false);
}

bool FSR3dAlignmentIteratorExtendC::first(bool goToLast)
{
    const bool found = FSR3dAlignmentIteratorC::first(goToLast);
    // Without headers the extra entry is the only position, even when it is not enabled.
    onExtraEntry_ = getNumOfEntries() == 0 ? 1 : 0;
    return found;
}

void FSR3dAlignmentIteratorExtendC::next()
{
    if (getNumOfEntries() != 0 && onExtraEntry_ != 0) {
        onExtraEntry_ = 0;
        // If next() reached the extra entry, the cursor already stands on the first header and
        // only the flag goes. If prev() reached it, the cursor stands on the last header and must
        // still move on.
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
        // Stops before prev() could pass the first header and come round to the last.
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
    // 71 is the header, 73 to 76 are the elements and 72 is the end record.
    for (int itemType : {71, 73, 74, 75, 72, 76}) {
        addItemType(itemType);
    }
    return FSItemIteratorC::first(false);
}
