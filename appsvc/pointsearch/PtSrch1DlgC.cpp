#include "appsvc/pointsearch/PtSrch1DlgC.h"

#include <cstdio>

#include "appsvc/PointIds.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "appsvc/pointsearch/PtSrchCoordEntryDlgC.h"
#include "appsvc/pointsearch/PseJobSelDlgC.h"
#include "appsvc/pointsearch/PtSrchViewDataDlgC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUgtCheckRecords.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace {
constexpr int kMeasuredLabel = 0;
constexpr int kStationLabel = 1;
constexpr int kFixedLabel = 2;

template <class Record>
bool idOf(const FSRecordKeyT& key, UIStringC& pointId)
{
    Record record;
    if (!record.load(key)) {
        return false;
    }
    pointId.format("%s", record.getPointId());
    return true;
}

// The point id (a station's number) and the label of the record's kind; false when it does not load.
bool describeRecord(const FSRecordKeyT& key, UIStringC& pointId, int& label)
{
    if (!key.isValid()) {
        return false;
    }
    switch (FSItemC::getItemTypeOfKey(key)) {
    case FSMeasurementC::kItemType: label = kMeasuredLabel; return idOf<FSMeasurementC>(key, pointId);
    case FSUgtTargetPointC::kItemType: label = kMeasuredLabel; return idOf<FSUgtTargetPointC>(key, pointId);
    case FSHipTarget::kItemType: label = kMeasuredLabel; return idOf<FSHipTarget>(key, pointId);
    case FSFixedPointC::kItemType: label = kFixedLabel; return idOf<FSFixedPointC>(key, pointId);
    case FSUgtFixedPointC::kItemType: label = kFixedLabel; return idOf<FSUgtFixedPointC>(key, pointId);
    case FSStationC::kItemType: {
        FSStationC station;
        if (!station.load(key)) {
            return false;
        }
        label = kStationLabel;
        pointId.format("%s", station.getStationNr());
        return true;
    }
    default: return false;
    }
}

// Padded with blanks to the width, or cut to it.
UIStringC column(UIStringC text, std::uint32_t width)
{
    if (text.getLength() > width) {
        text.extract(0, width);
    }
    while (text.getLength() < width) {
        text += ' ';
    }
    return text;
}
} // namespace

PtSrch1DlgC::PtSrch1DlgC(PtSrchC* owner)
    : PointSearchDlgC(kDialogId, owner),
      rowFields_{{kFirstRowId, &rows_[0], nullptr},
                 {static_cast<std::int16_t>(kFirstRowId + 1), &rows_[1], nullptr},
                 {static_cast<std::int16_t>(kFirstRowId + 2), &rows_[2], nullptr},
                 {static_cast<std::int16_t>(kFirstRowId + 3), &rows_[3], nullptr}},
      kindLabels_{UIStringC(8390), UIStringC(8391), UIStringC(8392)}
{
    for (StringAdgC& field : rowFields_) {
        field.setReadOnly(true);
    }
    for (std::int16_t key : {kSelectKey, kViewKey, kNewPointKey, kJobKey, kBackKey}) {
        softkeys_.addKey(key, sharedCommand());
    }
}

PtSrch1DlgC::~PtSrch1DlgC() { close(); }

bool PtSrch1DlgC::refreshFields()
{
    for (StringAdgC& field : rowFields_) {
        if (!field.isValid()) {
            return false;
        }
    }
    return positionField_.isValid() && softkeys_.isValid();
}

void PtSrch1DlgC::onOpened()
{
    if (firstOpening_ != 0) {
        cursor_ = getOwner()->getCursor();
        resultKind_ = &getOwner()->getResultKindRef();
        foundKey_ = &getOwner()->getFoundKeyRef();
        total_ = getOwner()->getUsableCount();
        fill();
        firstOpening_ = 0;
    }
    *resultKind_ = PointSearchRequestC::kNothing;
    redisplay(true);
    const bool everything = getOwner()->getRequestId() == UIStringC("*");
    softkeys_.setKeyState(kNewPointKey, everything ? 0 : 2);
    softkeys_.setKeyState(kBackKey, everything ? 2 : 0);
}

void PtSrch1DlgC::onClosing() { storeSelection(); }

bool PtSrch1DlgC::isUsable(const FSRecordKeyT& key) const { return PointSearchRequestC::isUsableMatch(key); }

bool PtSrch1DlgC::stepForwardUsable()
{
    const std::int32_t count = cursor_->getNumOfEntries();
    bool found = false;
    for (std::int32_t step = 0; step < count && cursor_->getPosition() != 0; ++step) {
        // next wraps from the last match to the first.
        cursor_->next();
        if (isUsable(cursor_->getKey())) {
            found = true;
            break;
        }
    }
    if (++positionNumber_ > total_) {
        positionNumber_ = 1;
    }
    return found;
}

bool PtSrch1DlgC::stepBackUsable()
{
    const std::int32_t count = cursor_->getNumOfEntries();
    bool found = false;
    for (std::int32_t step = 0; step < count && cursor_->getPosition() != 0; ++step) {
        cursor_->prev();
        if (isUsable(cursor_->getKey())) {
            found = true;
            break;
        }
    }
    if (--positionNumber_ < 1) {
        positionNumber_ = total_;
    }
    return found;
}

void PtSrch1DlgC::fill()
{
    if (total_ >= 1) {
        cursor_->toFirst();
        const std::int32_t count = cursor_->getNumOfEntries();
        for (std::int32_t step = 0; step < count && !isUsable(cursor_->getKey()); ++step) {
            cursor_->next();
        }
        positionNumber_ = 1;
    } else {
        for (UIStringC& row : rows_) {
            row = UIStringC();
        }
        position_ = UIStringC("-/-");
    }
    fillRows();
}

void PtSrch1DlgC::fillRows()
{
    const bool byPointId = getOwner()->getSearchMethod() == PtSrchC::kByPointId;
    for (FSRecordKeyT& key : rowKeys_) {
        key = cursor_->getKey();
        if (byPointId) {
            stepForwardUsable();
        }
    }
    stepBackUsable();
    focusedRow_ = 1;
    redisplay(true);
}

void PtSrch1DlgC::blankDuplicates()
{
    for (int first = 0; first < kRows; ++first) {
        for (int second = first + 1; second < kRows; ++second) {
            if (rowKeys_[first].isValid() && rowKeys_[first].word == rowKeys_[second].word) {
                rowKeys_[second].unset();
            }
        }
    }
}

UIStringC PtSrch1DlgC::formatRow(const FSRecordKeyT& key) const
{
    UIStringC pointId;
    UIStringC label;
    int labelIndex = 0;
    if (describeRecord(key, pointId, labelIndex)) {
        label = kindLabels_[labelIndex];
    } else {
        pointId = UIStringC();
    }
    return column(pointId, kIdColumns) + ' ' + column(label, kLabelColumns);
}

void PtSrch1DlgC::redisplay(bool newTexts)
{
    if (newTexts) {
        blankDuplicates();
        for (int row = 0; row < kRows; ++row) {
            rows_[row] = formatRow(rowKeys_[row]);
        }
    }
    if (focusedRow_ < 1 || focusedRow_ > kRows || !rowKeys_[focusedRow_ - 1].isValid()) {
        focusedRow_ = 1;
    }
    focusFieldById(static_cast<std::int16_t>(kFirstRowId + focusedRow_ - 1));
    syncCursor();
    if (total_ < 1) {
        position_ = UIStringC("-/-");
        return;
    }
    UIStringC numbers;
    numbers.format("%d/%d", static_cast<int>(positionNumber_), static_cast<int>(total_));
    char narrow[UIStringC::kCapacity + 1] = {};
    numbers.toAscii(narrow, sizeof narrow);
    position_.format("%*s", kPositionColumns, narrow);
}

void PtSrch1DlgC::syncCursor()
{
    if (total_ < 1) {
        return;
    }
    const std::int32_t target = rowKeys_[focusedRow_ - 1].word;
    for (int step = 0; step < kRows; ++step) {
        if (cursor_->getKey().word == target) {
            return;
        }
        stepBackUsable();
    }
    for (int step = 0; step < kRows; ++step) {
        stepForwardUsable();
    }
    for (int step = 0; step < kRows; ++step) {
        if (cursor_->getKey().word == target) {
            return;
        }
        stepForwardUsable();
    }
}

void PtSrch1DlgC::scrollUp()
{
    for (int row = kRows - 1; row > 0; --row) {
        rowKeys_[row] = rowKeys_[row - 1];
    }
    rowKeys_[0].unset();
    focusedRow_ = 1;
    for (std::int32_t step = 0; step < total_ && cursor_->getKey().word != rowKeys_[1].word; ++step) {
        stepBackUsable();
    }
    stepBackUsable();
    rowKeys_[0] = cursor_->getKey();
}

void PtSrch1DlgC::scrollDown()
{
    for (int row = 0; row < kRows - 1; ++row) {
        rowKeys_[row] = rowKeys_[row + 1];
    }
    rowKeys_[kRows - 1].unset();
    focusedRow_ = kRows;
    for (std::int32_t step = 0; step < total_ && cursor_->getKey().word != rowKeys_[kRows - 2].word; ++step) {
        stepForwardUsable();
    }
    stepForwardUsable();
    rowKeys_[kRows - 1] = cursor_->getKey();
}

std::int16_t PtSrch1DlgC::focusedFieldId() const
{
    DialogWdgC* widget = getDialogWidget();
    PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    LeafWdgC* field = page != nullptr ? page->getFocusedField() : nullptr;
    return field != nullptr ? field->getAdapterId() : 0;
}

void PtSrch1DlgC::onUp()
{
    if (total_ == 1) {
        teskBeepAlarm();
        redisplay(false);
        return;
    }
    bool scrolled = false;
    switch (focusedFieldId() - kFirstRowId) {
    case 0: focusedRow_ = 1; break;
    case 1: focusedRow_ = rowKeys_[1].isValid() ? 2 : 1; break;
    case 2: focusedRow_ = rowKeys_[2].isValid() ? 3 : 1; break;
    case 3:
        // The focus wrapped around from the first row.
        scrollUp();
        scrolled = true;
        break;
    default: focusedRow_ = 1; break;
    }
    if (scrolled) {
        BusyStateAdgC busy(PtSrchC::kBusyIndicatorId);
        busy.start();
    }
    redisplay(scrolled);
}

void PtSrch1DlgC::onDown()
{
    if (total_ == 1) {
        teskBeepAlarm();
        redisplay(false);
        return;
    }
    bool scrolled = false;
    switch (focusedFieldId() - kFirstRowId) {
    case 0:
        // The focus wrapped around from the last row.
        if (total_ < 5) {
            focusedRow_ = 1;
        } else {
            scrollDown();
            scrolled = true;
        }
        break;
    case 1: focusedRow_ = rowKeys_[1].isValid() ? 2 : 1; break;
    case 2: focusedRow_ = rowKeys_[2].isValid() ? 3 : 1; break;
    case 3: focusedRow_ = rowKeys_[3].isValid() ? 4 : 1; break;
    default: focusedRow_ = 1; break;
    }
    if (scrolled) {
        BusyStateAdgC busy(PtSrchC::kBusyIndicatorId);
        busy.start();
    }
    redisplay(scrolled);
}

void PtSrch1DlgC::pageDown()
{
    if (total_ < 5) {
        teskBeepAlarm();
    } else {
        BusyStateAdgC busy(PtSrchC::kBusyIndicatorId);
        busy.start();
        const std::int8_t focused = focusedRow_;
        for (int page = 0; page < kRows; ++page) {
            scrollDown();
        }
        focusedRow_ = focused;
        redisplay(true);
    }
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->showPage(widget->getPageCount() - 1);
    }
}

void PtSrch1DlgC::storeSelection()
{
    if (resultKind_ == nullptr || *resultKind_ != PointSearchRequestC::kPending) {
        return;
    }
    *foundKey_ = cursor_->getKey();
    switch (FSItemC::getItemTypeOfKey(*foundKey_)) {
    case FSMeasurementC::kItemType:
    case FSUgtTargetPointC::kItemType:
    case FSHipTarget::kItemType: *resultKind_ = PointSearchRequestC::kMeasuredPoint; break;
    case FSStationC::kItemType: *resultKind_ = PointSearchRequestC::kStation; break;
    case FSFixedPointC::kItemType: *resultKind_ = PointSearchRequestC::kFixedPoint; break;
    case FSUgtFixedPointC::kItemType: *resultKind_ = PointSearchRequestC::kUgtFixedPoint; break;
    default: *resultKind_ = PointSearchRequestC::kNothing; break;
    }
}

void PtSrch1DlgC::select(CommandC** command)
{
    syncCursor();
    const bool counts = !getOwner()->isIdCheckWanted() || checkPointId(rows_[focusedRow_ - 1], true) == 1;
    if (counts && total_ >= 1) {
        *resultKind_ = PointSearchRequestC::kPending;
    }
    storeSelection();
    replaceCommand(command, newReturn());
}

void PtSrch1DlgC::viewData(CommandC** command)
{
    syncCursor();
    *resultKind_ = PointSearchRequestC::kPending;
    storeSelection();
    *resultKind_ = PointSearchRequestC::kNothing;
    const std::int16_t layout = FSItemC::getItemTypeOfKey(*foundKey_) == FSUgtFixedPointC::kItemType
                                    ? PtSrchViewDataDlgC::kUgtFixedPointLayout
                                    : PtSrchViewDataDlgC::kPointLayout;
    replaceCommand(command, newDialogCommand(new PtSrchViewDataDlgC(layout, getOwner()), DlgCmdC::Push));
}

void PtSrch1DlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    switch (keyCode) {
    case ui_keys::kEnter: select(command); break;
    case ui_keys::kPageDown: pageDown(); break;
    case ui_keys::kUp: onUp(); break;
    case ui_keys::kDown: onDown(); break;
    default: break;
    }
}

void PtSrch1DlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) != kBarId) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kSelectKey: select(command); break;
    case kViewKey: viewData(command); break;
    case kNewPointKey:
        *resultKind_ = PointSearchRequestC::kNothing;
        replaceCommand(command, newDialogCommand(new PtSrchCoordEntryDlgC(getOwner()), DlgCmdC::Replace));
        break;
    case kJobKey:
        *resultKind_ = PointSearchRequestC::kNothing;
        replaceCommand(command, newDialogCommand(new PseJobSelDlgC(getOwner()), DlgCmdC::Replace));
        break;
    case kBackKey:
        *resultKind_ = PointSearchRequestC::kNothing;
        replaceCommand(command, newReturn());
        break;
    default: break;
    }
}
