/*
 * Lists the job's stored records a few lines at a time, finds them by chainage and shows one in
 * detail. The base class does the paging, scrolling and searching; the derived classes supply the
 * records, by position for the full list and by key for the search result. Reading by position
 * moves the current record in data_, while reading by key loads a separate copy. The page in view
 * decides which of the two lists is meant, so it has to be turned before the lines are filled.
 * Road points can be chosen as the stake-out target; stake-out results are only looked at.
 */
#include "programs/road/RoadListDialogs.h"

#include <cstring>

#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadFileFormat.h"
#include "programs/road/RoadMessageBoxes.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyStateAdgC.h"

using namespace roaddesign;

namespace {
// The shared busy indicator.
constexpr std::int16_t kBusyFieldId = 21;
} // namespace

J9RodRecordListDlgBaseC::J9RodRecordListDlgBaseC(std::int16_t dialogId, std::int16_t barId, J9RoadApplC& program,
                                                 std::int16_t indicatorId, std::int16_t firstLineId,
                                                 std::int16_t chainageId, std::int16_t northId, std::int16_t eastId,
                                                 std::int16_t thirdId) :
    J9RoadDlgBaseC(dialogId, barId, program),
    indicatorField_(indicatorId, &indicator_, nullptr),
    chainageField_(chainageId, &chainage, nullptr, kNoValue),
    northField_(northId, &north, nullptr, kNoValue),
    eastField_(eastId, &east, nullptr, kNoValue),
    thirdField_(thirdId, &third, nullptr, kNoValue)
{
    // The chainage field is left open to entry, because searchByChainage takes its value from it.
    indicatorField_.setReadOnly(true);
    northField_.setReadOnly(true);
    eastField_.setReadOnly(true);
    thirdField_.setReadOnly(true);
    for (int i = 0; i < kLineCount; ++i) {
        // The line ids follow one another from firstLineId. Each field shows its element of
        // lines_, so filling the list only means rewriting these texts.
        auto line = std::make_unique<StringAdgC>(static_cast<std::int16_t>(firstLineId + i), &lines_[i], nullptr);
        line->setReadOnly(true);
        lineFields_.push_back(std::move(line));
    }
}

bool J9RodRecordListDlgBaseC::isValid()
{
    if (!J9RoadDlgBaseC::isValid() || !indicatorField_.isValid() || !chainageField_.isValid() ||
        !northField_.isValid() || !eastField_.isValid() || !thirdField_.isValid()) {
        return false;
    }
    for (const auto& line : lineFields_) {
        if (!line->isValid()) {
            return false;
        }
    }
    return true;
}

UIStringC J9RodRecordListDlgBaseC::lineTextOf(const char* chainageText, double offset)
{
    UIStringC text;
    text.format("%-12s%s", chainageText, offset < 0.0 ? "-1" : offset > 0.0 ? "+1" : "");
    return text;
}

UIStringC J9RodRecordListDlgBaseC::indicatorTextOf(int index, int total)
{
    char numbers[32] = {};
    std::snprintf(numbers, sizeof numbers, "%d/%d", index, total);
    UIStringC text;
    // The star takes the width from the argument, so that 3/12 and 10/12 end in the same column.
    text.format("%*s", kIndicatorColumns, numbers);
    return text;
}

// Records are counted at the first opening only. Each opening drops the search result and starts
// at the top of the full list.
void J9RodRecordListDlgBaseC::onOpened()
{
    if (!opened_) {
        opened_ = true;
        browseFirst();
        total_ = recordCount();
    }
    found_.clear();
    focusedLine_ = 1;
    top_ = 0;
    turnTo(kListPage);
    fillLines();
    refreshList();
    J9RoadDlgBaseC::onOpened();
}

// Pages other than the search result count the full list.
int J9RodRecordListDlgBaseC::shownCount() const
{
    return getPage() == kFoundPage ? static_cast<int>(found_.size()) : total_;
}

// Positions start at 0. On the full list this goes through rowAt and so moves the current record
// of data_.
bool J9RodRecordListDlgBaseC::shownRow(int position, RowT& row)
{
    if (getPage() == kFoundPage) {
        return position >= 0 && position < static_cast<int>(found_.size()) &&
               rowOf(found_[static_cast<std::size_t>(position)], row);
    }
    return rowAt(position, row);
}

// Line n shows position top_ + n, counted from 0. Lines past the end get blanks and an unset key,
// and that key is how refreshList and scroll recognise an empty line.
void J9RodRecordListDlgBaseC::fillLines()
{
    const int count = shownCount();
    for (int line = 0; line < kLineCount; ++line) {
        const int position = top_ + line;
        if (position >= count) {
            lines_[line] = UIStringC("            ");
            lineKeys_[line].unset();
            continue;
        }
        RowT row;
        // A record that cannot be loaded keeps the line's former text.
        if (shownRow(position, row)) {
            lines_[line] = lineTextOf(row.chainageText.c_str(), row.offset);
            lineKeys_[line] = row.key;
        }
    }
}

void J9RodRecordListDlgBaseC::refreshList()
{
    if (focusedLine_ < 1 || focusedLine_ > kLineCount || !lineKeys_[focusedLine_ - 1].isValid()) {
        focusedLine_ = 1;
    }
    focusField(lineFields_[static_cast<std::size_t>(focusedLine_ - 1)].get());
    indicator_ = indicatorTextOf(getIndex(), shownCount());
}

// When none of the lines has the focus, the remembered line stands.
int J9RodRecordListDlgBaseC::focusedFieldLine() const
{
    for (int line = 0; line < kLineCount; ++line) {
        if (lineFields_[static_cast<std::size_t>(line)]->hasFocus()) {
            return line + 1;
        }
    }
    return focusedLine_;
}

// Works out the movement by comparing the line that has the focus now with focusedLine_, the line
// remembered from before. refreshList at the end puts the focus where focusedLine_ says.
void J9RodRecordListDlgBaseC::scroll(bool down)
{
    const int count = shownCount();
    if (count <= 1) {
        teskBeepAlarm();
        refreshList();
        return;
    }
    const int now = focusedFieldLine();
    const auto refill = [this] {
        BusyStateAdgC busy(kBusyFieldId);
        busy.start();
        fillLines();
    };
    // The focus wrapped round: the list moves by one record when there is one beyond the lines.
    const bool wrapped = down ? now == 1 && focusedLine_ == kLineCount : now == kLineCount && focusedLine_ == 1;
    if (wrapped) {
        if (down && top_ + kLineCount < count) {
            // focusedLine_ stays on the last line: with two records beyond the lines, down takes
            // top_ from 0 to 1 and the focus goes back to the bottom, now on the next record. At
            // the end of a longer list the focus simply returns there.
            ++top_;
            refill();
        } else if (!down && top_ > 0) {
            --top_;
            refill();
        } else if (down && count < kLineCount + 1) {
            // All records fit on the lines, so moving down past the last one goes round to the
            // first.
            focusedLine_ = 1;
        }
    } else {
        focusedLine_ = lineKeys_[now - 1].isValid() ? now : 1;
    }
    // The busy indicator may have drawn over the dialog.
    Orv12DcC::getInstance()->setRedrawAll();
    refreshList();
}

bool J9RodRecordListDlgBaseC::onKey(std::uint32_t keyCode, CommandC** command)
{
    if (keyCode == ui_keys::kUp || keyCode == ui_keys::kDown) {
        if (getPage() == kListPage || getPage() == kFoundPage) {
            scroll(keyCode == ui_keys::kDown);
        }
        // Consumed on the details and search pages too, where the arrows scroll nothing.
        consumeKey(command);
        return true;
    }
    return J9RoadDlgBaseC::onKey(keyCode, command);
}

// An unset or negative chainage ends in the same message as a search without hits. found_ and the
// page change only after a hit, so a failed search leaves the search page open for another entry.
void J9RodRecordListDlgBaseC::searchByChainage()
{
    std::vector<FSRecordKeyT> keys;
    if (isSet(chainage) && chainage >= 0.0) {
        findAtChainage(chainage, keys);
    }
    if (keys.empty()) {
        J9RoadMsgSearchFailedDlgC box;
        box.doModal();
        return;
    }
    found_ = std::move(keys);
    focusedLine_ = 1;
    top_ = 0;
    turnTo(kFoundPage);
    fillLines();
    refreshList();
}

// On the search result the line's key leads to the record; on the full list the position does,
// which also makes it the current record of data_.
bool J9RodRecordListDlgBaseC::focusedRow(RowT& row)
{
    if (getPage() == kFoundPage) {
        return lineKeys_[focusedLine_ - 1].isValid() && rowOf(lineKeys_[focusedLine_ - 1], row);
    }
    return getIndex() <= total_ && rowAt(getIndex() - 1, row);
}

void J9RodRecordListDlgBaseC::loadDetails()
{
    const std::int16_t page = getPage();
    // From the details page itself there is no line to load, and rememberedPage_ would lose the
    // list to go back to.
    if (page != kListPage && page != kFoundPage) {
        return;
    }
    RowT row;
    if (!focusedRow(row)) {
        return;
    }
    // These members feed the detail fields, and chooseRoadPoint uses them when a point is chosen
    // from the details page.
    chainage = RoadDesignDataC::chainageOfText(row.chainageText.c_str());
    north = row.north;
    east = row.east;
    third = row.third;
    offset = row.offset;
    rememberedPage_ = page;
    turnTo(kDetailsPage);
}

J9RodLevelCrossListDlgC::J9RodLevelCrossListDlgC(J9RoadApplC& program) :
    J9RodRecordListDlgBaseC(kDialogId, kBar, program, kIndicatorField, kFirstLine, kChainageField, kNorthField,
                            kEastField, kHeightField)
{
    addKeys({kSearchPageKey, kDetailsKey, kChooseKey, kBackKey});
}

namespace {
// Value 1 East, value 2 North, value 3 the design height, value 4 the offset.
void rowOfRoadPoint(const FSRoadResC& record, const FSRecordKeyT& key, std::string& text, double& north, double& east,
                    double& height, double& offset, FSRecordKeyT& rowKey)
{
    text = record.getText();
    east = record.getValue(1);
    north = record.getValue(2);
    height = record.getValue(3);
    offset = record.getValue(4);
    rowKey = key;
}

// Value 1 North, value 2 East, value 3 the measured height; the second text the offset.
void rowOfStakeResult(const FSStoResultC& record, const FSRecordKeyT& key, std::string& text, double& north,
                      double& east, double& height, double& offset, FSRecordKeyT& rowKey)
{
    text = record.getPointId();
    north = record.getValue1();
    east = record.getValue2();
    height = record.getValue3();
    // The id and this text are written by recordStakePoint; an offset text of -3.000 becomes the
    // number -3 again.
    offset = roadfile::leadingNumber(record.getText2());
    rowKey = key;
}
} // namespace

void J9RodLevelCrossListDlgC::browseFirst() { data_.browseRoadPoints(0); }

int J9RodLevelCrossListDlgC::recordCount() const { return static_cast<int>(RoadDesignDataC::jobKeys(FSRoadResC::kItemType).size()); }

bool J9RodLevelCrossListDlgC::rowAt(int position, RowT& row)
{
    if (data_.gotoRoadPoint(position) != 1) {
        return false;
    }
    rowOfRoadPoint(data_.currentRoadPoint, data_.currentKey, row.chainageText, row.north, row.east, row.third,
                   row.offset, row.key);
    return true;
}

// Loads its own copy, so filling the search result leaves the current road point of data_ alone.
bool J9RodLevelCrossListDlgC::rowOf(const FSRecordKeyT& key, RowT& row)
{
    FSRoadResC record;
    if (!record.load(key)) {
        return false;
    }
    rowOfRoadPoint(record, key, row.chainageText, row.north, row.east, row.third, row.offset, row.key);
    return true;
}

void J9RodLevelCrossListDlgC::findAtChainage(double at, std::vector<FSRecordKeyT>& keys)
{
    data_.findRoadPointsAtChainage(at, keys);
    // Kept as the position of the first hit among all road points, from which chooseRoadPoint
    // counts on.
    firstFoundIndex_ = data_.roadPointIndex;
}

// On the list pages the values come from the focused row, on the details page from the members
// loadDetails has filled.
void J9RodLevelCrossListDlgC::chooseRoadPoint(CommandC** command)
{
    const std::int16_t page = getCurrentPage();
    if (page == kListPage || page == kFoundPage) {
        RowT row;
        if (!focusedRow(row)) {
            return;
        }
        if (page == kFoundPage) {
            // The stake-out dialog steps on from the chosen road point.
            data_.gotoRoadPoint(firstFoundIndex_ + focusedFoundPosition());
        }
        chainage = RoadDesignDataC::chainageOfText(row.chainageText.c_str());
        north = row.north;
        east = row.east;
        third = row.third;
        offset = row.offset;
    }
    // North before East. Together with slots 0 and 1 this is what the stake-out dialog starts
    // from, in place of a computed target.
    data_.setTargetPoint(north, east, third, true);
    data_.setLayoutValue(chainage, 0);
    data_.setLayoutValue(offset, 1);
    report(command, J9RoadApplC::kContinue);
}

void J9RodLevelCrossListDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    const std::int16_t page = getCurrentPage();
    switch (key) {
    case kSearchPageKey: turnTo(kSearchPage); return;
    case kDetailsKey: loadDetails(); return;
    case kChooseKey:
        // The same key starts the search on the search page and chooses the point on the others.
        if (page == kSearchPage) {
            searchByChainage();
        } else {
            chooseRoadPoint(command);
        }
        return;
    case kBackKey: turnTo(page == kSearchPage ? std::int16_t{kListPage} : rememberedPage_); return;
    default: return;
    }
}

J9RodLayoutRecordListDlgC::J9RodLayoutRecordListDlgC(J9RoadApplC& program) :
    J9RodRecordListDlgBaseC(kDialogId, kBar, program, kIndicatorField, kFirstLine, kChainageField, kNorthField,
                            kEastField, kHeightField),
    offsetField_(kOffsetField, &offset, nullptr, kNoValue)
{
    offsetField_.setReadOnly(true);
    addKeys({kSearchPageKey, kDetailsKey, kSearchKey, kBackKey});
}

void J9RodLayoutRecordListDlgC::browseFirst() { data_.browseStakeResults(0); }

int J9RodLayoutRecordListDlgC::recordCount() const
{
    return static_cast<int>(RoadDesignDataC::jobKeys(FSStoResultC::kItemType).size());
}

bool J9RodLayoutRecordListDlgC::rowAt(int position, RowT& row)
{
    if (data_.gotoStakeResult(position) != 1) {
        return false;
    }
    rowOfStakeResult(data_.currentStakeResult, data_.currentKey, row.chainageText, row.north, row.east, row.third,
                     row.offset, row.key);
    return true;
}

bool J9RodLayoutRecordListDlgC::rowOf(const FSRecordKeyT& key, RowT& row)
{
    FSStoResultC record;
    if (!record.load(key)) {
        return false;
    }
    rowOfStakeResult(record, key, row.chainageText, row.north, row.east, row.third, row.offset, row.key);
    return true;
}

// No position is kept, since a result found here is not chosen for stepping on.
void J9RodLayoutRecordListDlgC::findAtChainage(double at, std::vector<FSRecordKeyT>& keys)
{
    data_.findStakeResultsAtChainage(at, keys);
}

void J9RodLayoutRecordListDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    const std::int16_t page = getCurrentPage();
    switch (key) {
    case kSearchPageKey: turnTo(kSearchPage); return;
    case kDetailsKey: loadDetails(); return;
    case kSearchKey:
        if (page == kSearchPage) {
            searchByChainage();
        }
        return;
    // Only the details page goes back within the dialog; from the others, the search page
    // included, the key leaves it.
    case kBackKey:
        if (page == kDetailsPage) {
            turnTo(rememberedPage_);
        } else {
            report(command, J9RoadApplC::kContinue);
        }
        return;
    default: return;
    }
}
