/*
 * Keeps the working values of a road design and reads, browses and deletes the road records of the
 * current job. Reading goes through jobKeys, which lists the record keys of one item type; the
 * browse methods then load a record by its key into the matching current buffer. All of them share
 * currentKey, so it belongs to whichever kind was browsed last. Stepping to the first or last
 * element or vertical point uses secondKey and thirdKey, which must have been filled beforehand
 * for that kind. Chainages are stored as text and compared exactly after parsing.
 */
#include "programs/road/RoadDesignDataC.h"

#include <cstdlib>

#include "jobdb/FSItemIteratorC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

using namespace roaddesign;

namespace {
constexpr int kJobNameBuffer = 64;

// Collects all keys before any record is touched, so callers can load or delete records without a
// cursor standing on them.
template <class Iterator> std::vector<FSRecordKeyT> keysOf(const char* jobName)
{
    std::vector<FSRecordKeyT> keys;
    Iterator cursor;
    cursor.setWrapAround(false);
    // Without a job name, or when the job holds no such record, the list is empty rather than an
    // error.
    if (jobName[0] == '\0' || !cursor.firstOfJobByTextId(jobName, "*")) {
        return keys;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    keys.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const FSRecordKeyT key = cursor.getKey();
        // Ends the list early if the cursor delivers fewer valid keys than it counted.
        if (!key.isValid()) {
            break;
        }
        keys.push_back(key);
        cursor.next();
    }
    return keys;
}

std::int32_t countOf(const std::vector<FSRecordKeyT>& keys) { return static_cast<std::int32_t>(keys.size()); }
} // namespace

RoadDesignDataC::RoadDesignDataC() { resetDesignData(); }

RoadDesignDataC::~RoadDesignDataC() = default;

// Resets values, counts and the two tables, but not layoutMode_, the record buffers or the key
// lists for browsing; those keep their content until they are read again.
void RoadDesignDataC::resetDesignData()
{
    startChainage = kNoValue;
    alignmentLength = kNoValue;
    lastElementStartChainage = kNoValue;
    endChainage = kNoValue;
    endX = endY = endAzimuth = kNoValue;
    lastVerticalValue = kNoValue;
    lowestVerticalChainage = highestVerticalChainage = kNoValue;
    targetX = targetY = targetHeight = kNoValue;
    layoutValues[0] = kNoValue;
    // These three layout values start at zero and so count as given, while the first and fourth
    // start as not set.
    layoutValues[1] = layoutValues[2] = layoutValues[4] = 0.0;
    layoutValues[3] = kNoValue;
    measuredX = measuredY = measuredHeight = kNoValue;
    measuredFourth = 0.0;
    measuredHz = measuredV = kNoValue;
    fallbackX = fallbackY = fallbackHeight = kNoValue;
    resultChainage = resultOffset = resultAzimuth = resultRadius = kNoValue;
    pileSpacing = 0.0;
    elementRecordCount = widthRecordCount = intersectionRecordCount = verticalRecordCount = 0;
    elementTableCount_ = 0;
    elementTable_.clear();
    verticalTable_.clear();
    chainageText = UIStringC();
    short value = 0;
    // If the status cannot be read, the face falls back to 0.
    orientationFace = teskGetStatus(status::orientationFace, value) == 0 ? value : 0;
}

UIStringC RoadDesignDataC::currentJobName()
{
    char name[kJobNameBuffer] = {};
    if (teskGetSysAscii(systemText::currentJob, name) != 0) {
        return UIStringC();
    }
    // Guarantees a terminator even when the name fills the whole buffer.
    name[kJobNameBuffer - 1] = '\0';
    return UIStringC(name);
}

// Builds a new list on each call. An unknown item type, or a job name that cannot be read, gives
// an empty list, which callers can't tell from a job without records.
std::vector<FSRecordKeyT> RoadDesignDataC::jobKeys(int itemType)
{
    char job[kJobNameBuffer] = {};
    if (!currentJobName().toAscii(job, sizeof job)) {
        return {};
    }
    switch (itemType) {
    case FSRoadDefC::kItemType: return keysOf<FSRoadDefIteratorC>(job);
    case FSRoadVDefC::kItemType: return keysOf<FSRoadVDefIteratorC>(job);
    case FSRoadDefWidthC::kItemType: return keysOf<FSRoadDefWidthIteratorC>(job);
    case FSRoadDefPileSpacingC::kItemType: return keysOf<FSRoadDefPileSapcingIteratorC>(job);
    case FSRoadResC::kItemType: return keysOf<FSRoadResIteratorC>(job);
    case FSRoadCrossDefC::kItemType: return keysOf<FSRoadCrossDefIteratorC>(job);
    case FSStoResultC::kItemType: return keysOf<FSStoResultIteratorC>(job);
    default: return {};
    }
}

double RoadDesignDataC::chainageOfText(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return kNoValue;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text after a leading number is ignored, so "12.5a" gives 12.5, while text that does not
    // begin with a number gives kNoValue.
    return end == text ? kNoValue : value;
}

// Rounds to three decimals: 1234.5678 becomes 1234.568. A chainage used for an exact lookup should
// therefore be parsed from the text, not taken from the unrounded value.
UIStringC RoadDesignDataC::chainageTextOf(double chainage)
{
    UIStringC text;
    text.format("%.3lf", chainage);
    return text;
}

namespace {
template <class Record> void removeAll(const std::vector<FSRecordKeyT>& keys)
{
    for (const FSRecordKeyT& key : keys) {
        Record record;
        // A record is loaded before it is removed; one that cannot be loaded is passed over and
        // the rest are still deleted.
        if (record.load(key)) {
            record.remove();
        }
    }
}
} // namespace

void RoadDesignDataC::deleteJobRecords(int itemType)
{
    const std::vector<FSRecordKeyT> keys = jobKeys(itemType);
    switch (itemType) {
    case FSRoadDefC::kItemType: removeAll<FSRoadDefC>(keys); return;
    case FSRoadVDefC::kItemType: removeAll<FSRoadVDefC>(keys); return;
    case FSRoadDefWidthC::kItemType: removeAll<FSRoadDefWidthC>(keys); return;
    case FSRoadDefPileSpacingC::kItemType: removeAll<FSRoadDefPileSpacingC>(keys); return;
    case FSRoadResC::kItemType: removeAll<FSRoadResC>(keys); return;
    case FSRoadCrossDefC::kItemType: removeAll<FSRoadCrossDefC>(keys); return;
    case FSStoResultC::kItemType: removeAll<FSStoResultC>(keys); return;
    default: return;
    }
}

// Elements take precedence: if the job has any element record, the intersections are not even
// counted and intersectionRecordCount keeps its old value.
std::int32_t RoadDesignDataC::detectLayoutMode()
{
    if (countElementRecords() > 0) {
        layoutMode_ = kByElements;
    } else {
        layoutMode_ = countIntersectionRecords() > 0 ? kByIntersections : kNoLayout;
    }
    return layoutMode_;
}

int RoadDesignDataC::countElementRecords()
{
    elementRecordCount = countOf(jobKeys(FSRoadDefC::kItemType));
    // The start point has a record of its own, which is not counted as an element: 5 records
    // return 4. A lone record returns 1, so a job with just a start point is already laid out by
    // elements. elementRecordCount keeps the full number.
    return elementRecordCount >= 2 ? elementRecordCount - 1 : elementRecordCount;
}

int RoadDesignDataC::countIntersectionRecords()
{
    intersectionRecordCount = countOf(jobKeys(FSRoadCrossDefC::kItemType));
    return intersectionRecordCount;
}

int RoadDesignDataC::countRoadPoints()
{
    roadPointCount = countOf(jobKeys(FSRoadResC::kItemType));
    return roadPointCount;
}

int RoadDesignDataC::countStakeResults()
{
    stakeResultCount = countOf(jobKeys(FSStoResultC::kItemType));
    return stakeResultCount;
}

// Finds the record with exactly this chainage and loads it, or its neighbour for kNext and
// kPrevious. Returns 1 on success and 0 when nothing matches, there is no neighbour or the record
// cannot be loaded.
int RoadDesignDataC::browseByChainage(std::vector<FSRecordKeyT> keys, double chainage, int mode, bool vertical)
{
    // Read from the last record to the first; the match is compared exactly with its stored text.
    for (std::size_t back = 0; back < keys.size(); ++back) {
        // Going backwards makes the last of several records with the same chainage win, for
        // instance the first element rather than the start point it begins at.
        const std::size_t index = keys.size() - 1 - back;
        double atChainage = kNoValue;
        if (vertical) {
            FSRoadVDefC record;
            if (!record.load(keys[index])) {
                continue;
            }
            atChainage = chainageOfText(record.getChainageText());
        } else {
            FSRoadDefC record;
            if (!record.load(keys[index])) {
                continue;
            }
            atChainage = chainageOfText(record.getStartChainageText());
        }
        // A vertical search moves currentKey along with every record it loads, so it is changed
        // even when nothing matches. An element search sets it on success alone.
        if (vertical) {
            currentKey = keys[index];
        }
        if (atChainage != chainage) {
            continue;
        }
        // The neighbour is the next or previous record in the list, whatever its chainage, so
        // stepping depends on the order of the keys. For a match at index 3, kNext loads index 4
        // and kPrevious index 2.
        std::size_t wanted = index;
        if (mode == kNext) {
            if (index + 1 >= keys.size()) {
                return 0;
            }
            wanted = index + 1;
        } else if (mode == kPrevious) {
            if (index == 0) {
                return 0;
            }
            wanted = index - 1;
        }
        if (vertical) {
            // Loaded into a local record first, so a failed load does not overwrite the current
            // one.
            FSRoadVDefC record;
            if (!record.load(keys[wanted])) {
                return 0;
            }
            currentVertical = record;
        } else {
            FSRoadDefC record;
            if (!record.load(keys[wanted])) {
                return 0;
            }
            currentElement = record;
        }
        currentKey = keys[wanted];
        return 1;
    }
    return 0;
}

int RoadDesignDataC::browseElementAtChainage(double chainage, int mode)
{
    switch (mode) {
    case kFirst:
    case kLast: {
        // secondKey goes with firstElement and thirdKey with lastElement, because firstKey stands
        // for the start point. The element is copied from the buffer without reading the record,
        // so it is as recent as the last time the buffer was filled.
        const FSRoadDefC& buffer = mode == kFirst ? firstElement : lastElement;
        const FSRecordKeyT& key = mode == kFirst ? secondKey : thirdKey;
        if (!key.isValid()) {
            return 0;
        }
        currentElement = buffer;
        currentKey = key;
        return 1;
    }
    case kPrevious:
        // Stops at the first element; without this, stepping back would reach the record of the
        // start point and return it as an element.
        if (secondKey.isValid() && chainage == chainageOfText(firstElement.getStartChainageText())) {
            return 0;
        }
        break;
    case kNext:
        if (thirdKey.isValid() && chainage == chainageOfText(lastElement.getStartChainageText())) {
            return 0;
        }
        break;
    default: break;
    }
    return browseByChainage(jobKeys(FSRoadDefC::kItemType), chainage, mode, false);
}

int RoadDesignDataC::browseVerticalAtChainage(double chainage, int mode)
{
    switch (mode) {
    case kFirst:
    case kLast: {
        // The same two keys also serve the element browser, so they must have been set from the
        // vertical records before this is called. Here the record is loaded afresh.
        const FSRecordKeyT key = mode == kFirst ? secondKey : thirdKey;
        FSRoadVDefC record;
        if (!key.isValid() || !record.load(key)) {
            return 0;
        }
        currentVertical = record;
        currentKey = key;
        return 1;
    }
    case kPrevious:
        // While the lowest and highest chainages are not set, the ends of the key list in
        // browseByChainage stop the stepping instead.
        if (chainage == lowestVerticalChainage) {
            return 0;
        }
        break;
    case kNext:
        if (chainage == highestVerticalChainage) {
            return 0;
        }
        break;
    default: break;
    }
    return browseByChainage(jobKeys(FSRoadVDefC::kItemType), chainage, mode, true);
}

int RoadDesignDataC::loadFirstIntersection()
{
    // Cleared before loading, so that a job without a readable first intersection leaves no old
    // start chainage behind.
    startChainage = kNoValue;
    intersectionKeys_ = jobKeys(FSRoadCrossDefC::kItemType);
    intersectionRecordCount = countOf(intersectionKeys_);
    if (intersectionKeys_.empty() || !firstLastIntersection.load(intersectionKeys_.front())) {
        return 0;
    }
    firstKey = intersectionKeys_.front();
    startChainage = chainageOfText(firstLastIntersection.getText1());
    return 1;
}

int RoadDesignDataC::loadLastIntersection()
{
    intersectionKeys_ = jobKeys(FSRoadCrossDefC::kItemType);
    intersectionRecordCount = countOf(intersectionKeys_);
    // A single intersection is not accepted as the last one. On success this replaces the record
    // that loadFirstIntersection left in firstLastIntersection.
    if (intersectionKeys_.size() < 2 || !firstLastIntersection.load(intersectionKeys_.back())) {
        return 0;
    }
    thirdKey = intersectionKeys_.back();
    return 1;
}

int RoadDesignDataC::browseIntersection(int mode)
{
    // Steps to the next or previous intersection run on the key list already held; records added
    // or deleted since are noticed when the first or last is asked for again.
    if (mode == kFirst || mode == kLast || intersectionKeys_.empty()) {
        intersectionKeys_ = jobKeys(FSRoadCrossDefC::kItemType);
        intersectionRecordCount = countOf(intersectionKeys_);
        if (intersectionKeys_.empty()) {
            return 0;
        }
        if (mode == kFirst || mode == kLast) {
            intersectionIndex_ = mode == kFirst ? 0 : static_cast<int>(intersectionKeys_.size()) - 1;
        }
    }
    int wanted = intersectionIndex_;
    if (mode == kNext) {
        wanted = intersectionIndex_ + 1;
    } else if (mode == kPrevious) {
        wanted = intersectionIndex_ - 1;
    }
    // Stepping past either end returns 0 and keeps the current intersection and index.
    if (wanted < 0 || wanted >= static_cast<int>(intersectionKeys_.size())) {
        return 0;
    }
    FSRoadCrossDefC record;
    if (!record.load(intersectionKeys_[static_cast<std::size_t>(wanted)])) {
        return 0;
    }
    intersectionIndex_ = wanted;
    currentIntersection = record;
    currentKey = intersectionKeys_[static_cast<std::size_t>(wanted)];
    return 1;
}

namespace {
// Shared stepping for road points and stake results. Mode 0 reads the key list again and goes to
// the first record, kNext and kPrevious move by one, and any other mode loads the record at the
// present index again.
template <class Record>
int browseList(std::vector<FSRecordKeyT>& keys, int itemType, int mode, std::int32_t& index, std::int32_t& count,
               Record& current, FSRecordKeyT& currentKey)
{
    int wanted = index;
    if (mode == 0) {
        keys = RoadDesignDataC::jobKeys(itemType);
        count = static_cast<std::int32_t>(keys.size());
        wanted = 0;
    } else if (mode == RoadDesignDataC::kNext) {
        wanted = index + 1;
    } else if (mode == RoadDesignDataC::kPrevious) {
        wanted = index - 1;
    }
    if (wanted < 0 || wanted >= static_cast<int>(keys.size())) {
        return 0;
    }
    Record record;
    if (!record.load(keys[static_cast<std::size_t>(wanted)])) {
        return 0;
    }
    // The record, key and index change together once the load has succeeded. With 3 keys and index
    // 2, kNext wants 3, returns 0 and leaves the index at 2.
    current = record;
    currentKey = keys[static_cast<std::size_t>(wanted)];
    index = wanted;
    return 1;
}

// Collects the first unbroken run of records at the chainage and sets index to the position where
// it begins. For chainages 10, 20, 20, 30, 20 a search for 20 gives the records at 1 and 2 and
// index 1; the one at 4 is not reached. Without a match the list is empty and index is unchanged.
template <class Record, class TextOf>
void findRunAtChainage(int itemType, double chainage, TextOf textOf, std::vector<FSRecordKeyT>& found,
                       std::int32_t& index)
{
    found.clear();
    const std::vector<FSRecordKeyT> keys = RoadDesignDataC::jobKeys(itemType);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Record record;
        const bool match = record.load(keys[i]) && RoadDesignDataC::chainageOfText(textOf(record)) == chainage;
        if (match) {
            if (found.empty()) {
                index = static_cast<std::int32_t>(i);
            }
            // A record that cannot be loaded counts as no match and so also ends a run.
            found.push_back(keys[i]);
        } else if (!found.empty()) {
            return;
        }
    }
}
} // namespace

int RoadDesignDataC::browseRoadPoints(int mode)
{
    return browseList(roadPointKeys_, FSRoadResC::kItemType, mode, roadPointIndex, roadPointCount, currentRoadPoint,
                      currentKey);
}

int RoadDesignDataC::gotoRoadPoint(int index)
{
    // Index 0 forces a new reading of the key list; other targets reuse the one held.
    if (index == 0 || roadPointKeys_.empty()) {
        if (browseRoadPoints(0) == 0) {
            return 0;
        }
    }
    // Moves one record at a time and loads each on the way: from 2 to 5 takes three steps. If a
    // step fails, the position stays at the last record loaded. When the index already matches,
    // nothing is loaded again.
    while (roadPointIndex != index) {
        if (browseRoadPoints(roadPointIndex < index ? kNext : kPrevious) == 0) {
            return 0;
        }
    }
    return 1;
}

void RoadDesignDataC::findRoadPointsAtChainage(double chainage, std::vector<FSRecordKeyT>& keys)
{
    findRunAtChainage<FSRoadResC>(
        FSRoadResC::kItemType, chainage, [](const FSRoadResC& r) { return r.getText(); }, keys, roadPointIndex);
}

int RoadDesignDataC::browseStakeResults(int mode)
{
    return browseList(stakeResultKeys_, FSStoResultC::kItemType, mode, stakeResultIndex, stakeResultCount,
                      currentStakeResult, currentKey);
}

int RoadDesignDataC::gotoStakeResult(int index)
{
    if (index == 0 || stakeResultKeys_.empty()) {
        if (browseStakeResults(0) == 0) {
            return 0;
        }
    }
    while (stakeResultIndex != index) {
        if (browseStakeResults(stakeResultIndex < index ? kNext : kPrevious) == 0) {
            return 0;
        }
    }
    return 1;
}

// The chainage of a stake result is parsed from its point id, whereas a road point carries it in
// its text.
void RoadDesignDataC::findStakeResultsAtChainage(double chainage, std::vector<FSRecordKeyT>& keys)
{
    findRunAtChainage<FSStoResultC>(
        FSStoResultC::kItemType, chainage, [](const FSStoResultC& r) { return r.getPointId(); }, keys,
        stakeResultIndex);
}

void RoadDesignDataC::setTargetPoint(double x, double y, double height, bool withHeight)
{
    targetX = x;
    targetY = y;
    // Without a height the previous target height stays in force.
    if (withHeight) {
        targetHeight = height;
    }
}

void RoadDesignDataC::getTargetPoint(double* x, double* y, double* height) const
{
    if (x != nullptr) {
        *x = targetX;
    }
    if (y != nullptr) {
        *y = targetY;
    }
    if (height != nullptr) {
        *height = targetHeight;
    }
}

void RoadDesignDataC::setLayoutValue(double value, int index)
{
    if (index < 0 || index > 4) {
        return;
    }
    layoutValues[index] = value;
    // The text follows the first layout value, rounded to three decimals, so both must be changed
    // through this method to stay in step. An index outside 0 to 4 is ignored.
    if (index == 0) {
        chainageText = chainageTextOf(value);
    }
}

void RoadDesignDataC::getLayoutValues(double* v0, double* v1, double* v2, double* v3, double* v4) const
{
    double* outputs[5] = {v0, v1, v2, v3, v4};
    for (int i = 0; i < 5; ++i) {
        if (outputs[i] != nullptr) {
            *outputs[i] = layoutValues[i];
        }
    }
}

void RoadDesignDataC::readMeasuredPoint()
{
    // A value counts when the call succeeds and the number is finite; otherwise it becomes exactly
    // kNoValue, which the comparison below depends on.
    const auto read = [](unsigned short id) {
        double display = kNoValue;
        double value = kNoValue;
        return teskGetSysValue(id, kRelationCurrent, display, value) == 0 && std::isfinite(value) ? value : kNoValue;
    };
    measuredY = read(systemValue::pointEast);
    measuredX = read(systemValue::pointNorth);
    measuredHeight = read(systemValue::pointHeight);
    // If either plane coordinate is missing, all three come from the fallback point, so
    // coordinates of two points are never mixed. A missing height alone stays kNoValue beside the
    // measured position.
    if (measuredX == kNoValue || measuredY == kNoValue) {
        measuredX = fallbackX;
        measuredY = fallbackY;
        measuredHeight = fallbackHeight;
    }
    // The angles have no fallback and stay kNoValue when they cannot be read, even if the
    // coordinates were replaced.
    measuredHz = read(systemValue::horizontalAngle);
    measuredV = read(systemValue::verticalAngle);
    measuredFourth = 0.0;
}
