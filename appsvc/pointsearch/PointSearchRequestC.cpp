/*
 * Runs point searches for a calling program and keeps their outcome: a cursor over the matches,
 * the result kind, the item type and a key. The search either goes through the PtSrchC
 * application, which the start functions attach to the caller's command, or runs at once in
 * searchNow. After the application, takeResult has to settle the item type before getFoundKey can
 * hand out a key. The keep flag decides where that key comes from: the cursor when it is 0,
 * foundKey_ otherwise.
 */
#include "appsvc/pointsearch/PointSearchRequestC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/PointData.h"
#include "appsvc/pointsearch/PointSearchSettings.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUgtCheckRecords.h"
#include "services/SystemTextIds.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kTypeMeasurement = 10;
constexpr int kTypeStation = 2;
constexpr int kTypeHiddenTarget = 67;
constexpr int kTypeFixedPoint = 18;
constexpr int kTypeUgtTargetPoint = 49;
constexpr int kTypeUgtFixedPoint = 52;
constexpr std::size_t kPatternBufferSize = 18;

template <class Record>
bool loads(const FSRecordKeyT& key)
{
    // The record is thrown away; only whether it loads matters.
    Record record;
    return record.load(key);
}

// Whether the record under the key loads as the class of the item type (a measurement: is usable).
bool loadsAs(int itemType, const FSRecordKeyT& key)
{
    if (!key.isValid()) {
        return false;
    }
    // A type not listed here counts as not loadable, so a new one has to be added both here and in
    // resultKindOfItemType.
    switch (itemType) {
    case kTypeMeasurement: return isUsableMeasurementRecord(key);
    case kTypeStation: return loads<FSStationC>(key);
    case kTypeHiddenTarget: return loads<FSHipTarget>(key);
    case kTypeFixedPoint: return loads<FSFixedPointC>(key);
    case kTypeUgtTargetPoint: return loads<FSUgtTargetPointC>(key);
    case kTypeUgtFixedPoint: return loads<FSUgtFixedPointC>(key);
    default: return false;
    }
}

// A negative count is treated as no entries, which keeps the loops below from running.
std::int32_t nonNegative(std::int32_t count) { return count < 0 ? 0 : count; }
} // namespace

PointSearchRequestC::PointSearchRequestC() { cursor_.applySearchMode(0); }

PointSearchRequestC::~PointSearchRequestC() = default;

// Three item types share kKnownPoint. An unknown type leaves the kind as it was, so a caller that
// ignores the answer keeps its earlier kind.
bool PointSearchRequestC::resultKindOfItemType(int itemType, std::int32_t& kind)
{
    switch (itemType) {
    case kTypeMeasurement: kind = kMeasuredPoint; return true;
    case kTypeStation: kind = kStation; return true;
    case kTypeHiddenTarget: kind = kHiddenTarget; return true;
    case kTypeUgtTargetPoint:
    case kTypeFixedPoint:
    case kTypeUgtFixedPoint: kind = kKnownPoint; return true;
    default: return false;
    }
}

bool PointSearchRequestC::isUsableMatch(const FSRecordKeyT& key)
{
    return loadsAs(FSItemC::getItemTypeOfKey(key), key);
}

void PointSearchRequestC::prepareStart(const UIStringC& pointId, std::uint8_t programId, std::uint8_t keepFlag)
{
    pointId_ = pointId;
    keepFlag_ = keepFlag;
    // A search job chosen in one program is not carried into another.
    if (getLastSearchingProgram() != programId) {
        clearSearchJob();
        // Remembered so that the next start from the same program keeps its search job.
        setLastSearchingProgram(programId);
    }
}

void PointSearchRequestC::callApplication(ApplCmdC** command, PtSrchC* application, int mode)
{
    cursor_.applySearchMode(mode);
    if (command == nullptr || *command == nullptr) {
        // Without a command nothing can take over the application, so it is deleted here; the
        // caller must not use the pointer after this call.
        delete application;
        return;
    }
    (*command)->setRequest(application, ApplCmdC::Call);
}

void PointSearchRequestC::start(ApplCmdC** command, const UIStringC& pointId, std::uint8_t programId,
                                std::uint8_t idCheck, int mode, std::uint8_t keepFlag, std::uint8_t allJobs)
{
    // Has to come first, because the constructor below is given the pointId_ and keepFlag_ set
    // here.
    prepareStart(pointId, programId, keepFlag);
    auto* application = new PtSrchC(pointId_, cursor_, resultKind_, foundKey_, keepFlag_,
                                     static_cast<std::int8_t>(programId), idCheck, allJobs);
    callApplication(command, application, mode);
}

void PointSearchRequestC::startSearch(ApplCmdC** command, const UIStringC& pointId, std::uint8_t programId,
                                      std::uint8_t idCheck, int mode, std::int16_t firstDialogId,
                                      std::uint8_t allJobs)
{
    // These three first dialogs set the keep flag, so getFoundKey later answers from foundKey_ and
    // not from the cursor.
    const bool keeps = firstDialogId == kCoordinateEntryDialog || firstDialogId == kHeightEntryDialog ||
                       firstDialogId == kJobChoiceDialog;
    prepareStart(pointId, programId, keeps ? 1 : 0);
    auto* application = new PtSrchC(pointId_, cursor_, resultKind_, foundKey_, static_cast<std::int8_t>(programId),
                                     idCheck, firstDialogId, allJobs);
    callApplication(command, application, mode);
}

void PointSearchRequestC::searchNow(const UIStringC& pointId, int mode)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // The full id is kept; only the copy used as search pattern is cut.
    pointId_ = pointId;
    // An id longer than a record's id is cut first, so that the conversion
    // always fits the pattern buffer; an id that is no 8-bit text finds nothing.
    UIStringC cut = pointId;
    if (cut.getLength() > PseIteratorC::kPatternMax) {
        cut.extract(0, PseIteratorC::kPatternMax);
    }
    char pattern[kPatternBufferSize] = {};
    if (!cut.toAscii(pattern, sizeof pattern)) {
        matchCount_ = 0;
        foundItemType_ = 0;
        lastUsableFound_ = 0;
        return;
    }
    char job[kSearchJobSize] = {};
    getSearchJob(job);
    // Without a chosen search job the current job is searched, its name cut to 16 characters. If
    // that cannot be read either, the name stays empty.
    if (job[0] == '\0') {
        char current[61] = {};
        if (teskGetSysAscii(systemText::currentJob, current) == 0) {
            current[sizeof current - 1] = '\0';
            std::snprintf(job, sizeof job, "%.16s", current);
        }
    }
    // Filter, sort order and mode are set after the reset and before searchInJob, so that they are
    // in place when the search runs.
    cursor_.reset();
    cursor_.setFlagFilter(1);
    std::int32_t sortMode = FSItemIteratorC::kByRecordId;
    bool ascending = true;
    getSearchSortOrder(sortMode, ascending);
    cursor_.setSortOrder(sortMode, ascending);
    cursor_.applySearchMode(mode);
    // Stays 0 after the search until updateCount or selectByKey takes the number from the cursor.
    matchCount_ = 0;
    cursor_.searchInJob(job, pattern);
    selectLastUsable();
}

// Goes back from the last match to the first record that still loads. With matches A, B and C
// where C no longer loads, C is refused and B becomes the result.
void PointSearchRequestC::selectLastUsable()
{
    foundItemType_ = 0;
    lastUsableFound_ = 0;
    cursor_.toLast();
    const std::int32_t count = nonNegative(cursor_.getNumOfEntries());
    FSRecordKeyT found;
    // The step count bounds the walk even if the cursor stops moving; position 0 means it stands
    // on no entry.
    for (std::int32_t step = 0; step < count && cursor_.getPosition() != 0; ++step) {
        const FSRecordKeyT key = cursor_.getKey();
        if (isUsableMatch(key)) {
            found = key;
            lastUsableFound_ = 1;
            break;
        }
        cursor_.prev();
    }
    if (lastUsableFound_ == 0) {
        // With no usable match resultKind_ keeps its earlier value, so lastUsableFound_ is the
        // flag to ask.
        return;
    }
    const int itemType = FSItemC::getItemTypeOfKey(found);
    foundItemType_ = static_cast<std::uint8_t>(itemType);
    for (std::int32_t step = 0; step < count && cursor_.getKey().word != found.word; ++step) {
        cursor_.next();
    }
    resultKindOfItemType(itemType, resultKind_);
}

void PointSearchRequestC::takeResult(UIStringC* pointId)
{
    if (resultKind_ != kNothing && pointId != nullptr) {
        *pointId = pointId_;
    }
    // With the keep flag the item type follows from the result kind alone and the cursor is left
    // where it is. Kinds not listed leave the type unchanged.
    if (keepFlag_ != 0) {
        switch (resultKind_) {
        case kFixedPoint: foundItemType_ = kTypeFixedPoint; break;
        case kUgtFixedPoint: foundItemType_ = kTypeUgtFixedPoint; break;
        case kMeasuredPoint: foundItemType_ = kTypeMeasurement; break;
        default: break;
        }
        return;
    }
    // The range test relies on the order of the result kinds: those between these two have to be
    // results found through the cursor.
    if (resultKind_ < kMeasuredPoint || resultKind_ > kUgtFixedPoint) {
        return;
    }
    // Saved first, because selectLastUsable moves the cursor. With matches A, B and C and A
    // chosen, the cursor goes to C and the loop steps back twice to A.
    const FSRecordKeyT chosen = cursor_.getKey();
    selectLastUsable();
    const std::int32_t count = nonNegative(cursor_.getNumOfEntries());
    for (std::int32_t step = 0; step < count && cursor_.getKey().word != chosen.word; ++step) {
        cursor_.prev();
    }
    // An invalid key gives type 0, which loadsAs refuses, so getFoundKey then answers an empty
    // key.
    foundItemType_ = static_cast<std::uint8_t>(chosen.isValid() ? FSItemC::getItemTypeOfKey(chosen) : 0);
}

FSRecordKeyT PointSearchRequestC::getFoundKey()
{
    if (resultKind_ == kNothing) {
        return FSRecordKeyT{};
    }
    if (keepFlag_ == 0) {
        const FSRecordKeyT current = cursor_.getKey();
        // The record is loaded again at each call, so a key whose record no longer loads as the
        // expected type is not handed out.
        if (!loadsAs(foundItemType_, current)) {
            return FSRecordKeyT{};
        }
        foundKey_ = current;
        return foundKey_;
    }
    // Item type and result kind must agree, which they do once takeResult has run. A fixed point
    // is loaded again before its key is returned, a measurement's key is returned as stored.
    if ((foundItemType_ == kTypeFixedPoint && resultKind_ == kFixedPoint) ||
        (foundItemType_ == kTypeUgtFixedPoint && resultKind_ == kUgtFixedPoint)) {
        return loadsAs(foundItemType_, foundKey_) ? foundKey_ : FSRecordKeyT{};
    }
    if (foundItemType_ == kTypeMeasurement && resultKind_ == kMeasuredPoint) {
        return foundKey_;
    }
    return FSRecordKeyT{};
}

void PointSearchRequestC::updateCount() { matchCount_ = nonNegative(cursor_.getNumOfEntries()); }

void PointSearchRequestC::selectByKey(std::int32_t keyWord)
{
    matchCount_ = nonNegative(cursor_.getNumOfEntries());
    if (matchCount_ == 0) {
        return;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // The walk needs a current entry to start from, so a cursor at position 0 is first put on one.
    if (cursor_.getPosition() == 0) {
        cursor_.first(false);
    }
    bool found = false;
    for (std::int32_t step = 0; step < matchCount_; ++step) {
        if (cursor_.getKey().word == keyWord) {
            found = true;
            break;
        }
        cursor_.next();
    }
    // Only a hit changes the result kind; foundItemType_ is not touched in either case.
    if (found) {
        resultKindOfItemType(FSItemC::getItemTypeOfKey(cursor_.getKey()), resultKind_);
    }
}

void PointSearchRequestC::nextMatch()
{
    if (cursor_.getNumOfEntries() <= 0) {
        return;
    }
    // Wraps round: after the third of three matches comes the first again.
    if (cursor_.isLast()) {
        cursor_.toFirst();
    } else {
        cursor_.next();
    }
    // The type has to follow every move, because getFoundKey and isCurrentLoadable load the
    // current record as this type.
    foundItemType_ = static_cast<std::uint8_t>(FSItemC::getItemTypeOfKey(cursor_.getKey()));
}

void PointSearchRequestC::prevMatch()
{
    if (cursor_.getNumOfEntries() <= 0) {
        return;
    }
    // The mirror of nextMatch: before the first match comes the last.
    if (cursor_.isFirst()) {
        cursor_.toLast();
    } else {
        cursor_.prev();
    }
    foundItemType_ = static_cast<std::uint8_t>(FSItemC::getItemTypeOfKey(cursor_.getKey()));
}

// Asks the cursor itself, so the answer does not depend on an earlier updateCount.
std::int16_t PointSearchRequestC::getCount() { return static_cast<std::int16_t>(cursor_.getNumOfEntries()); }

void PointSearchRequestC::setSearchMode(int mode) { cursor_.applySearchMode(mode); }

// False as long as no item type is set, since type 0 matches no record class.
bool PointSearchRequestC::isCurrentLoadable() { return loadsAs(foundItemType_, cursor_.getKey()); }
