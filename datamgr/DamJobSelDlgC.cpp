/*
 * Shows jobs, road alignments or format files four lines at a time and stores the chosen name as
 * the data name. The export kind status selects the source; onOpened() then builds entries_, sorts
 * them, looks up the preset name, fills the rows and shows the page, in that order. selected_ is
 * the index of the chosen entry in the whole list and cursorLine_ its line on the page, and the
 * two have to change together. Code that moves the page calls fillRows() for the texts, and
 * showPage() then sets the focus and the page indicator.
 */
#include "datamgr/DamJobSelDlgC.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "datamgr/DamApplC.h"
#include "datamgr/DamNameSeDlgC.h"
#include "datamgr/FileLocationC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "platform/Strings.h"
#include "formats/frt/FormatTable.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kJobsTitleTextId = 7869;
constexpr int kFormatsTitleTextId = 7873;
// The sort keys' labels by the direction they will sort in next.
constexpr std::uint16_t kNameAscendingLabel = 7883;
constexpr std::uint16_t kNameDescendingLabel = 7884;
constexpr std::uint16_t kDateAscendingLabel = 7885;
constexpr std::uint16_t kDateDescendingLabel = 7886;
// Format indexes 0 to 3 are the built-in formats, never listed.
constexpr int kFirstFormatFile = 4;
// A line: the name padded to 12 characters, then the date, cut after 32.
constexpr std::size_t kNameColumn = 12;
constexpr std::size_t kLineLength = 32;
constexpr const wchar_t* kNoDate = L"       ";

// Copies at most N - 1 characters and always terminates the field, so a longer text is cut; null
// gives an empty field.
template <std::size_t N>
void copyWide(wchar_t (&field)[N], const wchar_t* text)
{
    std::size_t length = 0;
    if (text != nullptr) {
        while (length + 1 < N && text[length] != L'\0') {
            field[length] = text[length];
            ++length;
        }
    }
    field[length] = L'\0';
}

// "DD.MM.YY" of a valid stamp, else empty.
std::string dateText(const DateTimeC& stamp)
{
    if (!stamp.isValid()) {
        return std::string();
    }
    // Room for any 16-bit day and month, although a valid stamp takes 8 characters.
    char text[24] = {};
    // Two digits each: day 5, month 3 of 2007 gives "05.03.07".
    std::snprintf(text, sizeof text, "%.2d.%.2d.%.2d", static_cast<int>(stamp.getDay()),
                  static_cast<int>(stamp.getMonth()), static_cast<int>(stamp.getYear() % 100));
    return text;
}

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Day, month and year of a whole "DD.MM.YY"; false for anything else.
bool readDate(const wchar_t* text, int& year, int& month, int& day)
{
    if (text == nullptr) {
        return false;
    }
    // The test for the end of the text comes first at each place, so a shorter text is refused
    // without reading past its end.
    for (int i = 0; i < 8; ++i) {
        const bool separator = i == 2 || i == 5;
        if (text[i] == L'\0' || (separator ? text[i] != L'.' : !isDigit(text[i]))) {
            return false;
        }
    }
    day = (text[0] - L'0') * 10 + (text[1] - L'0');
    month = (text[3] - L'0') * 10 + (text[4] - L'0');
    const int shortYear = (text[6] - L'0') * 10 + (text[7] - L'0');
    // Two-digit years up to 85 belong to the 2000s: 85 is 2085 and 86 is 1986.
    year = shortYear <= 85 ? 2000 + shortYear : 1900 + shortYear;
    return true;
}

// Ignoring case, and names that differ only in case by code point, so that every order of the list is one.
int compareNames(const JobListEntryT& a, const JobListEntryT& b)
{
    const int order = platform::compareNoCase(a.name, b.name);
    if (order != 0) {
        return order;
    }
    // "ABC" and "abc" are equal without case, so the code points decide and "ABC" comes first.
    const int tie = std::wstring_view(a.name).compare(b.name);
    return tie < 0 ? -1 : (tie > 0 ? 1 : 0);
}

// The line's text as the display's 16-bit characters; a character beyond them shows as "?".
UIStringC lineText(const std::wstring& text)
{
    // One more than a full line and zero-filled, so a line of 32 characters is still terminated.
    char16_t buffer[kLineLength + 1] = {};
    const std::size_t length = std::min(text.size(), kLineLength);
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        buffer[i] = c >= 0 && c <= 0xFFFF ? static_cast<char16_t>(c) : u'?';
    }
    return UIStringC(buffer);
}
} // namespace

void JobListEntryT::setName(const wchar_t* text) { copyWide(name, text); }

void JobListEntryT::setDate(const wchar_t* text) { copyWide(date, text); }

DamJobSelDlgC::DamJobSelDlgC(const wchar_t* presetName)
    : UserDialogAdgC(kDialogId, 0),
      fields_{{14556, &texts_[0], nullptr}, {14557, &texts_[1], nullptr}, {14558, &texts_[2], nullptr},
              {14559, &texts_[3], nullptr}, {14560, &texts_[4], nullptr}, {14561, &texts_[5], nullptr},
              {14562, &texts_[6], nullptr}, {14563, &texts_[7], nullptr}, {14564, &texts_[8], nullptr}}
{
    for (std::int16_t key : {kNameSearchKey, kNameSortKey, kDateSortKey, kChooseKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    for (int i = 1; i < kFieldCount; ++i) {
        texts_[i] = UIStringC(" ");
    }
    // The title and the lines are padded to their widgets; the lines only show.
    for (int i = 0; i < kPageIndicator; ++i) {
        fields_[i].setAlignment(StringAdgC::kPadRight);
        fields_[i].setReadOnly(i != 0);
    }
    fields_[kPageIndicator].setAlignment(StringAdgC::kAsEntered);
    // Null becomes "*", which onOpened() takes as no preset and leaves the first entry selected.
    copyWide(presetName_, presetName != nullptr ? presetName : L"*");
}

bool DamJobSelDlgC::isValid()
{
    if (!UserDialogAdgC::isValid()) {
        return false;
    }
    for (StringAdgC& field : fields_) {
        if (!field.isValid()) {
            return false;
        }
    }
    return softkeys_.isValid();
}

void DamJobSelDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    short kind = -1;
    // If the status can't be read, -1 matches no source and buildList() adds its "no entry" line.
    listKind_ = teskGetStatus(status::exportKind, kind) == 0 ? kind : -1;
    if (listKind_ >= 0 && listKind_ <= kRoadAlignments) {
        texts_[0] = UIStringC(kJobsTitleTextId);
    } else if (listKind_ == kFormatFiles) {
        texts_[0] = UIStringC(kFormatsTitleTextId);
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    buildList();
    // Sorting comes before locateName(), since it sets the selection back to the top and the
    // search relies on the order of the names.
    sortByName(nameAscending_ != 0);
    if (std::wstring_view(presetName_) != L"*") {
        locateName();
    }
    fillRows();
    showPage();
}

void DamJobSelDlgC::onClosing()
{
    // addEntry() only appends, so without this a dialog opened again would list its entries twice.
    entries_.clear();
    UserDialogAdgC::onClosing();
}

// Widens both texts; null counts as empty, and what doesn't fit the entry's fields is cut.
void DamJobSelDlgC::addEntry(const char* name, const char* date)
{
    JobListEntryT entry;
    entry.setName(platform::ansiToWide(name != nullptr ? name : "").c_str());
    entry.setDate(platform::ansiToWide(date != nullptr ? date : "").c_str());
    entries_.push_back(entry);
}

void DamJobSelDlgC::addJobs()
{
    FSJobIteratorC jobs;
    if (!jobs.first(false)) {
        return;
    }
    const std::int32_t jobCount = jobs.getCount();
    for (std::int32_t i = 0; i < jobCount; ++i) {
        FSJobC job;
        // A job that can't be loaded is left out, but the cursor still moves on.
        if (dam::loadJob(jobs.getJobName(), job)) {
            addEntry(job.getName(), dateText(job.getCreationDate()).c_str());
        }
        jobs.next();
    }
}

void DamJobSelDlgC::addRoadAlignments()
{
    FSR3dAlignmentIteratorC alignments;
    if (!alignments.first(false)) {
        return;
    }
    const std::int32_t alignmentCount = alignments.getCount();
    for (std::int32_t i = 0; i < alignmentCount; ++i) {
        FSR3dAlignmentC alignment;
        if (alignment.load(alignments.getKey())) {
            // The line shows the name of the alignment's job with the date of the alignment
            // itself.
            addEntry(alignment.getJobName(), dateText(alignment.getDateTime()).c_str());
        }
        alignments.next();
    }
}

void DamJobSelDlgC::addFormatFiles()
{
    FormatStateC state;
    initFormatState(state, false);
    // The upper bound is inclusive, so indexes past the end or without an available format are
    // dropped before their name and date are read.
    for (int index = kFirstFormatFile; index <= getNumOfFormats(); ++index) {
        if (!isFormatAvailable(index) || isFormatIndexPastEnd(index)) {
            continue;
        }
        char name[32] = {};
        char date[16] = {};
        getFormatName(index, name, sizeof name);
        getFormatDate(index, date, sizeof date);
        addEntry(name, date);
    }
}

void DamJobSelDlgC::buildList()
{
    switch (listKind_) {
    case 0:
    case 1:
    case 2: addJobs(); break;
    case kRoadAlignments: addRoadAlignments(); break;
    case kFormatFiles: addFormatFiles(); break;
    default: break;
    }
    // An empty list gets one line saying so, and the paging code has at least one entry to work
    // with. Its blank date doesn't read as a date, so it counts as undated.
    if (entries_.empty()) {
        JobListEntryT none;
        const UIStringC text(kNoEntryTextId);
        std::wstring name;
        for (std::uint32_t i = 0; i < text.getLength(); ++i) {
            name += static_cast<wchar_t>(text.getText()[i]);
        }
        none.setName(name.c_str());
        none.setDate(kNoDate);
        entries_.push_back(none);
    }
}

void DamJobSelDlgC::sortByName(bool ascending)
{
    // A stable sort on a total order: the result of the exchange sort of adjacent entries.
    std::stable_sort(entries_.begin(), entries_.end(), [ascending](const JobListEntryT& a, const JobListEntryT& b) {
        const int order = compareNames(a, b);
        return ascending ? order < 0 : order > 0;
    });
    // A new order makes the old index point at another entry, so the selection returns to the top.
    selected_ = 0;
    cursorLine_ = 0;
}

// Entries with equal dates keep the order they had, in both directions: after a sort by name, jobs
// of the same day stay in name order. Undated entries come first when ascending and last when
// descending.
void DamJobSelDlgC::sortByDate(bool ascending)
{
    std::stable_sort(entries_.begin(), entries_.end(), [ascending](const JobListEntryT& a, const JobListEntryT& b) {
        const int order = compareDates(a.date, b.date);
        return ascending ? order < 0 : order > 0;
    });
    selected_ = 0;
    cursorLine_ = 0;
}

// Compares year, month, then day as numbers, because the text starts with the day: "31.12.99"
// (1999) comes before "01.01.00" (2000). An undated text is less than a dated one and two undated
// ones are equal, which gives the sort a consistent order.
int DamJobSelDlgC::compareDates(const wchar_t* a, const wchar_t* b)
{
    int yearA = 0, monthA = 0, dayA = 0;
    int yearB = 0, monthB = 0, dayB = 0;
    const bool datedA = readDate(a, yearA, monthA, dayA);
    const bool datedB = readDate(b, yearB, monthB, dayB);
    if (!datedA || !datedB) {
        return datedA == datedB ? 0 : (datedA ? 1 : -1);
    }
    const int order[3][2] = {{yearA, yearB}, {monthA, monthB}, {dayA, dayB}};
    for (const auto& part : order) {
        if (part[0] != part[1]) {
            return part[0] > part[1] ? 1 : -1;
        }
    }
    return 0;
}

// Selects the entry with the preset name, or the place where it would stand in an ascending list.
// With A, C and E, the preset D passes two names and selects index 2, E; F would give 3 and is
// moved back to the last entry, 2. Of names equal but for case, the last one is taken.
void DamJobSelDlgC::locateName()
{
    std::size_t selected = 0;
    for (std::size_t i = 0; i < count(); ++i) {
        const int order = platform::compareNoCase(presetName_, entries_[i].name);
        if (order > 0) {
            selected = i + 1;
        } else if (order == 0) {
            selected = i;
        }
    }
    if (selected >= count() && selected > 0) {
        --selected;
    }
    selected_ = static_cast<std::uint16_t>(selected);
    const std::size_t after = count() > selected ? count() - 1 - selected : 0;
    if (after < kLines && count() >= kLines) {
        // The page shows the last four entries.
        cursorLine_ = static_cast<std::uint16_t>(kLines - 1 - after);
    } else if (selected < kLines) {
        cursorLine_ = selected_;
    } else {
        // Further in, the entry keeps its place on the page of four it belongs to.
        cursorLine_ = static_cast<std::uint16_t>(selected % kLines);
    }
}

// Rewrites the four line texts from the first shown entry on; lines beyond the end of the list
// stay blank.
void DamJobSelDlgC::fillRows()
{
    const std::size_t first = firstShown();
    for (int line = 0; line < kLines; ++line) {
        UIStringC& text = texts_[1 + line];
        text = UIStringC(" ");
        const std::size_t index = first + static_cast<std::size_t>(line);
        if (index >= count()) {
            continue;
        }
        std::wstring row = entries_[index].name;
        // "ROAD" gets 8 blanks, so its date starts in the same column as the others; a name of 12
        // or more characters is followed by its date at once.
        if (row.size() < kNameColumn) {
            row.append(kNameColumn - row.size(), L' ');
        }
        row += entries_[index].date;
        text = lineText(row);
    }
}

void DamJobSelDlgC::showPage()
{
    if (cursorLine_ < kLines) {
        focusField(&fields_[1 + cursorLine_]);
    }
    // At least 1, so that total - 1 can't wrap below zero.
    const std::size_t total = std::max<std::size_t>(count(), 1);
    // Rounds up: 8 entries make 2 pages, 9 make 3.
    const int pages = static_cast<int>((total - 1) / kLines + 1);
    // Once the last entry is visible the indicator shows the last page, even if the page doesn't
    // start at a multiple of four. With 9 entries, a page starting at index 5 gives "3/3", one
    // starting at 4 gives "2/3".
    if (firstShown() + kLines > total - 1) {
        texts_[kPageIndicator].format("%d/%d", pages, pages);
    } else {
        texts_[kPageIndicator].format("%d/%d", static_cast<int>(selected_ / kLines + 1), pages);
    }
}

void DamJobSelDlgC::nextPage()
{
    if (count() <= kLines) {
        return;
    }
    const std::size_t last = count() - 1;
    const std::size_t lastPageStart = last / kLines * kLines;
    if (std::size_t{selected_} + kLines < lastPageStart) {
        selected_ = static_cast<std::uint16_t>(selected_ + kLines);
    } else if (firstShown() + kLines > last) {
        selected_ = cursorLine_;
    } else {
        selected_ = static_cast<std::uint16_t>(last + cursorLine_ - (kLines - 1));
    }
    fillRows();
}

// Within the page only the cursor line moves; from the top line the page scrolls by one entry and
// the rows are written again. On the first entry nothing changes.
void DamJobSelDlgC::lineUp()
{
    if (selected_ > 0) {
        --selected_;
    }
    if (cursorLine_ > 0) {
        --cursorLine_;
    } else {
        fillRows();
    }
}

void DamJobSelDlgC::lineDown()
{
    if (selected_ + 1u < count()) {
        ++selected_;
    }
    // The second test stops the cursor on the last filled line of a list shorter than the page;
    // otherwise the page scrolls once the bottom line is reached.
    if (cursorLine_ + 1 < kLines && cursorLine_ + 1u < count()) {
        ++cursorLine_;
    } else {
        fillRows();
    }
}

// Stores the selected name in file location 0 and then replaces the command with a request to pop
// this dialog. The old command is deleted here and the new one passes to the caller.
void DamJobSelDlgC::chooseEntry(CommandC** command)
{
    if (selected_ < count()) {
        FileLocationC::getInstance(0)->setDataName(entries_[selected_].name, 0);
    }
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    delete *command;
    *command = pop;
}

void DamJobSelDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        switch (key.getKeyCode()) {
        // Leaves like a choice does, but without setting a data name.
        case ui_keys::kEsc: {
            auto* pop = new DlgCmdC(0);
            pop->setRequest(nullptr, DlgCmdC::Pop);
            delete *command;
            *command = pop;
            return;
        }
        case ui_keys::kEnter: chooseEntry(command); return;
        case ui_keys::kPageDown: nextPage(); break;
        case ui_keys::kUp: lineUp(); break;
        case ui_keys::kDown: lineDown(); break;
        default: return;
        }
        // Reached by the moving keys alone; they have changed the selection, so focus and
        // indicator follow and the key's command becomes a no-op. Other keys return earlier with
        // the command untouched.
        showPage();
        dam::replaceByNop(command);
    });
}

void DamJobSelDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNameSearchKey: dam::replaceTopDialog(command, new DamNameSeDlgC()); return;
    case kNameSortKey:
        // The direction flips before sorting, so each press reverses the previous order by name;
        // the date key keeps its own flag.
        nameAscending_ = nameAscending_ != 0 ? 0 : 1;
        softkeys_.setKeyText(kNameSortKey, nameAscending_ != 0 ? kNameAscendingLabel : kNameDescendingLabel);
        sortByName(nameAscending_ != 0);
        break;
    case kDateSortKey:
        dateAscending_ = dateAscending_ != 0 ? 0 : 1;
        softkeys_.setKeyText(kDateSortKey, dateAscending_ != 0 ? kDateAscendingLabel : kDateDescendingLabel);
        sortByDate(dateAscending_ != 0);
        break;
    case kChooseKey: chooseEntry(command); return;
    default: return;
    }
    // Only the two sort keys come this far. Searching and choosing have already put their own
    // command in place, which the no-op below would overwrite.
    fillRows();
    showPage();
    dam::replaceByNop(command);
}
