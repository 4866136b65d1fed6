// The name list over the data manager: the jobs, road alignments or format
// files by the list kind, sorted by name and by date both ways with the keys'
// labels, paged four lines at a time, positioned on a preset name, the choice
// handed back through the storage location, the list without entries, the
// date order and the bounds of its texts, and its picture.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "DataManagerTestSupport.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamJobSelDlgC.h"
#include "datamgr/FileLocationC.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "platform/FileSystem.h"
#include "shell/TeskWrappers.h"

using namespace datamgrtest;

namespace {

// Three different days, so sorting by date has one possible result: January 2023, March 2024,
// December 2024.
const DateTimeC kMarch(2024, 3, 15, 8, 30, 0);
const DateTimeC kJanuary(2023, 1, 2, 9, 0, 0);
const DateTimeC kDecember(2024, 12, 31, 23, 0, 0);

class NameList : public DataManagerTest {
protected:
    // The list pushed over the data manager's main dialog.
    DamJobSelDlgC* openList(const wchar_t* preset = nullptr)
    {
        // The list needs a running data manager beneath it: closing the list must uncover the main
        // dialog, which the tests check by its id.
        application = callDataManager();
        auto* push = new DlgCmdC(0);
        // Request and application are both set before execute(), which does the push. The command
        // is deleted afterwards while the list stays in use on top.
        push->setRequest(new DamJobSelDlgC(preset), DlgCmdC::Push);
        push->setApplication(application);
        push->execute();
        delete push;
        return dialogAs<DamJobSelDlgC>();
    }
    std::vector<std::wstring> names()
    {
        // Collects the entries in their present sort order, including those scrolled out of view.
        // Without a list on top the result is empty.
        std::vector<std::wstring> shown;
        if (auto* list = dialogAs<DamJobSelDlgC>()) {
            for (const JobListEntryT& entry : list->getEntries()) {
                shown.emplace_back(entry.name);
            }
        }
        return shown;
    }
    // The four lines as shown, each cut at its first blank (the name alone).
    std::vector<std::string> lineNames()
    {
        std::vector<std::string> lines;
        auto* list = dialogAs<DamJobSelDlgC>();
        // Field 0 is the title, so the entry lines are fields 1 to 4.
        for (int line = 1; list != nullptr && line <= DamJobSelDlgC::kLines; ++line) {
            char text[64] = {};
            list->getFieldText(line).toAscii(text, sizeof text);
            std::string name(text);
            // "J00" followed by padding gives "J00", and a line holding a single blank gives "". A
            // name containing a blank would be cut short too, so such names are checked through
            // names().
            lines.push_back(name.substr(0, name.find(' ')));
        }
        return lines;
    }
    std::string pageText()
    {
        char text[16] = {};
        dialogAs<DamJobSelDlgC>()->getFieldText(DamJobSelDlgC::kPageIndicator).toAscii(text, sizeof text);
        return text;
    }
    // Ten jobs J00 to J09.
    void addTenJobs()
    {
        // One digit after "J0" keeps the names equally long, so name order equals number order.
        // From 10 on the names would become J010 and sort right after J01.
        for (int i = 0; i < 10; ++i) {
            addJob(("J0" + std::to_string(i)).c_str());
        }
    }
    std::uint16_t keyLabel(std::int16_t key)
    {
        // Gives the text id of the key's present label, or 0 when the bar has no such key.
        const SoftkeysAdgC::KeyT* found = dialogAs<DamJobSelDlgC>()->getSoftkeys().findKey(key);
        return found != nullptr ? found->textId : 0;
    }

    DamApplC* application = nullptr;
};

TEST_F(NameList, JobsComeInNameOrderIgnoringCaseAndBothSortsTurnWithTheirLabels)
{
    // Added out of order and in mixed case, so neither insertion order nor a plain character
    // comparison yields the expected list.
    addJob("bravo", "", kMarch);
    addJob("Alpha", "", kDecember);
    addJob("charlie", "", kJanuary);
    addJob("ALPHA2");
    DamJobSelDlgC* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getFieldText(0), UIStringC(7869));
    // Ignoring case, "alpha" is the beginning of "alpha2" and comes first. Compared by code point,
    // ALPHA2 would precede Alpha, since L sorts before l.
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alpha", L"ALPHA2", L"bravo", L"charlie"}));
    EXPECT_EQ(list->getSelectedIndex(), 0);
    // The name is padded to 12 columns and the date follows: 5 letters and 7 blanks, then
    // 31.12.24.
    EXPECT_EQ(list->getFieldText(1), UIStringC("Alpha       31.12.24"));
    EXPECT_EQ(list->getFieldText(2), UIStringC("ALPHA2      ")) << "no date column for a job without a date";
    expectPicture("NameList.frame.txt");

    // The list opens in ascending order, so the first press turns it to descending. The label
    // changes with each turn: 7884 after the first press, 7883 after the second.
    pressSoftKey(DamJobSelDlgC::kNameSortKey);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"charlie", L"bravo", L"ALPHA2", L"Alpha"}));
    EXPECT_EQ(keyLabel(DamJobSelDlgC::kNameSortKey), 7884);
    pressSoftKey(DamJobSelDlgC::kNameSortKey);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alpha", L"ALPHA2", L"bravo", L"charlie"}));
    EXPECT_EQ(keyLabel(DamJobSelDlgC::kNameSortKey), 7883);

    // Newest first, the job without a date last; then oldest first with it first.
    pressSoftKey(DamJobSelDlgC::kDateSortKey);
    // 31.12.24, 15.03.24 and 02.01.23, then ALPHA2, whose missing date counts as earlier than all
    // the others.
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alpha", L"bravo", L"charlie", L"ALPHA2"}));
    EXPECT_EQ(keyLabel(DamJobSelDlgC::kDateSortKey), 7886);
    pressSoftKey(DamJobSelDlgC::kDateSortKey);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"ALPHA2", L"charlie", L"bravo", L"Alpha"}));
    EXPECT_EQ(keyLabel(DamJobSelDlgC::kDateSortKey), 7885);
}

TEST_F(NameList, DatesCompareByYearMonthAndDayWithTheCenturyOfTheTwoDigitYear)
{
    // An order of 1 means a is later, -1 that b is later, 0 that they rank equal. Two-digit years
    // change century between 85 and 86: 31.12.85 is read as 2085 and so comes after 01.01.86, read
    // as 1986. Month outranks day, as 15.04.24 against 16.03.24 shows. Two texts that are both no
    // date rank equal.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    } cases[] = {
        {L"31.12.85", L"01.01.86", 1},  {L"01.01.86", L"31.12.85", -1}, {L"15.03.24", L"15.03.24", 0},
        {L"16.03.24", L"15.03.24", 1},  {L"15.04.24", L"16.03.24", 1},  {L"01.01.25", L"31.12.24", 1},
        // A date that is not a whole DD.MM.YY comes before every date.
        {L"", L"01.01.00", -1},         {L"       ", L"01.01.00", -1},  {L"01.01.00", L"1.1.00", 1},
        {L"31.12", L"", 0},             {L"ab.cd.ef", L"       ", 0},   {L"01-01-00", L"01.01.00", -1},
    };
    for (const auto& c : cases) {
        // The wide texts are narrowed character by character for the failure message, which works
        // because they are plain ASCII.
        EXPECT_EQ(DamJobSelDlgC::compareDates(c.a, c.b), c.order)
            << std::string(c.a, c.a + std::wcslen(c.a)) << " / " << std::string(c.b, c.b + std::wcslen(c.b));
    }
}

TEST_F(NameList, PagesOfFourLinesWithTheCursorKeepingItsLine)
{
    addTenJobs();
    DamJobSelDlgC* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"J00", "J01", "J02", "J03"}));
    // Ten entries at four a page give three pages, the last one not full.
    EXPECT_EQ(pageText(), "1/3");
    press(kDown);
    EXPECT_EQ(list->getCursorLine(), 1);
    press(kPageDown);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"J04", "J05", "J06", "J07"}));
    EXPECT_EQ(list->getSelectedIndex(), 5);
    EXPECT_EQ(pageText(), "2/3");
    press(kPageDown);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"J06", "J07", "J08", "J09"})) << "the last four";
    EXPECT_EQ(list->getSelectedIndex(), 7);
    EXPECT_EQ(pageText(), "3/3");
    // Paging past the last page wraps to the first, unlike the up and down keys, which stop at the
    // ends.
    press(kPageDown);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"J00", "J01", "J02", "J03"}));
    EXPECT_EQ(list->getSelectedIndex(), 1);
    EXPECT_EQ(list->getCursorLine(), 1) << "the same line on every page";

    // Down from the fourth line scrolls by one entry; up from the first scrolls back.
    press(kDown);
    press(kDown);
    press(kDown);
    EXPECT_EQ(list->getCursorLine(), 3);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"J01", "J02", "J03", "J04"}));
    EXPECT_EQ(list->getSelectedIndex(), 4);
    for (int i = 0; i < 4; ++i) {
        press(kUp);
    }
    EXPECT_EQ(list->getCursorLine(), 0);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"J00", "J01", "J02", "J03"}));
    press(kUp);
    EXPECT_EQ(list->getSelectedIndex(), 0) << "nothing before the first";
}

TEST_F(NameList, AShortListDoesNotPage)
{
    for (const char* job : {"A", "B", "C"}) {
        addJob(job);
    }
    DamJobSelDlgC* list = openList();
    ASSERT_NE(list, nullptr);
    // Three entries fit on one page, so the key has no page to turn to and the selection stays.
    press(kPageDown);
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_EQ(pageText(), "1/1");
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"A", "B", "C", ""}));
    for (int i = 0; i < 5; ++i) {
        // More presses than entries: the cursor stops on the last name, index 2, and does not
        // enter the empty fourth line.
        press(kDown);
    }
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_EQ(list->getCursorLine(), 2);
}

TEST_F(NameList, APresetNamePositionsTheList)
{
    addTenJobs();
    const struct {
        const wchar_t* preset;
        std::uint16_t selected;
        std::uint16_t line;
        const char* page;
    } cases[] = {
        {L"ZZZ", 9, 3, "3/3"}, {L"j02", 2, 2, "1/3"}, {L"J05", 5, 1, "2/3"}, {L"J045", 5, 1, "2/3"},
        {L"J07", 7, 1, "3/3"}, {L"A", 0, 0, "1/3"},
    };
    for (const auto& c : cases) {
        DamJobSelDlgC* list = openList(c.preset);
        ASSERT_NE(list, nullptr);
        const std::string preset(c.preset, c.preset + std::wcslen(c.preset));
        EXPECT_EQ(list->getSelectedIndex(), c.selected) << preset;
        EXPECT_EQ(list->getCursorLine(), c.line) << preset;
        EXPECT_EQ(pageText(), c.page) << preset;
        // Ends the data manager, so the next case opens its list from a fresh start and not over
        // the previous one.
        root().returnApplication();
    }
}

TEST_F(NameList, TheChoiceGoesBackThroughTheStorageLocationAndCancelHandsBackNothing)
{
    addTenJobs();
    ASSERT_NE(openList(), nullptr);
    // A name and number the list would not produce itself, so the checks after ESC can tell an
    // untouched location from a rewritten one.
    FileLocationC::getInstance(0)->setDataName(L"before", 7);
    press(kEsc);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    std::uint16_t number = 0;
    EXPECT_EQ(std::wstring(FileLocationC::getInstance(0)->getDataName(&number)), L"before");
    EXPECT_EQ(number, 7);
    root().returnApplication();

    ASSERT_NE(openList(), nullptr);
    press(kDown);
    press(kDown);
    pressSoftKey(DamJobSelDlgC::kChooseKey);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    EXPECT_EQ(std::wstring(FileLocationC::getInstance(0)->getDataName(&number)), L"J02");
    // Choosing replaces the number as well as the name; the 7 stored earlier must not remain
    // beside a new name.
    EXPECT_EQ(number, 0);
    root().returnApplication();

    ASSERT_NE(openList(), nullptr);
    press(kEnter);
    EXPECT_EQ(std::wstring(FileLocationC::getInstance(0)->getDataName(&number)), L"J00") << "ENTER chooses too";
}

TEST_F(NameList, EachKindListsItsNamesOrSaysThereAreNone)
{
    addJob("JOB1");
    {
        // The block ends the alignment object once it is stored, so the list has to find ROAD7 in
        // the storage.
        FSR3dAlignmentC alignment;
        ASSERT_TRUE(alignment.setJobName("ROAD7"));
        alignment.setDateTime(kMarch);
        ASSERT_TRUE(alignment.store());
    }
    const UIStringC none(DamJobSelDlgC::kNoEntryTextId);
    std::wstring noneName;
    // List entries hold wide characters, so the text is copied one character at a time to be
    // comparable with them.
    for (std::uint32_t i = 0; i < none.getLength(); ++i) {
        noneName += static_cast<wchar_t>(none.getText()[i]);
    }
    // The kind goes into status 306 before the list opens: 2 for jobs, 3 for road alignments, 5
    // for format files. Kind 4 has neither names nor a title, which the 0 marks.
    const struct {
        short kind;
        std::wstring name;
        const wchar_t* date;
        int title;
    } cases[] = {
        {2, L"JOB1", L"", 7869},
        {3, L"ROAD7", L"15.03.24", 7869},
        // Only the built-in formats, which are never listed.
        {5, noneName, L"       ", 7873},
        {4, noneName, L"       ", 0},
    };
    for (const auto& c : cases) {
        fake.statuses[306] = c.kind;
        DamJobSelDlgC* list = openList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getListKind(), c.kind);
        // A kind without names still yields one entry, whose name is the text saying there are
        // none and whose date is blank.
        ASSERT_EQ(list->getEntries().size(), 1u) << c.kind;
        EXPECT_EQ(std::wstring(list->getEntries()[0].name), c.name) << c.kind;
        EXPECT_EQ(std::wstring(list->getEntries()[0].date), c.date) << c.kind;
        EXPECT_EQ(list->getFieldText(0), c.title != 0 ? UIStringC(c.title) : UIStringC()) << c.kind;
        // ENTER hands back the text of the selected entry, including the one that says there are
        // none, so a caller receives that text as a name.
        press(kEnter);
        EXPECT_EQ(std::wstring(FileLocationC::getInstance(0)->getDataName(nullptr)), c.name) << c.kind;
        root().returnApplication();
    }
}

TEST_F(NameList, FormatFilesAreListedByTheirNamesWithTheDatesOfTheirFiles)
{
    // A numbered file takes its slot of the format table, the slots before it left empty.
    const struct {
        const wchar_t* file;
        int day;
    } files[] = {{L"Zeta points.frt", 3}, {L"07-alpha.frt", 28}};
    for (const auto& f : files) {
        const std::wstring path = platform::joinPath(teskGetFormatsFilePath(), f.file);
        // The date is set with std::filesystem, which needs the host's path and not the one the
        // platform layer uses.
        const auto host = platform::FileSystem::toHostPath(path);
        ASSERT_TRUE(host.has_value());
        // The folder has to exist before the file is written into it.
        std::filesystem::create_directories(host->parent_path());
        ASSERT_TRUE(platform::FileSystem::writeFile(path, "%N\n"));
        std::tm stamp{};
        // tm_year counts from 1900 and tm_mon from 0, so month 1 is February. Noon keeps the day
        // clear of midnight, and -1 lets mktime work out daylight saving itself.
        stamp.tm_year = 2025 - 1900;
        stamp.tm_mon = 1;
        stamp.tm_mday = f.day;
        stamp.tm_hour = 12;
        stamp.tm_isdst = -1;
        // The file clock may count from another starting point than the system clock, so the
        // distance between the wanted time and now is carried over instead of the time itself.
        std::filesystem::last_write_time(
            *host, std::filesystem::file_time_type::clock::now() +
                       (std::chrono::system_clock::from_time_t(std::mktime(&stamp)) - std::chrono::system_clock::now()));
    }
    fake.statuses[306] = 5;
    DamJobSelDlgC* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getFieldText(0), UIStringC(7873));
    // The listed name drops the "07-" in front and the ".frt" behind, and the order ignores case,
    // or Zeta would come before alpha.
    ASSERT_EQ(names(), (std::vector<std::wstring>{L"alpha", L"Zeta points"})) << "the built-in formats are not listed";
    EXPECT_EQ(std::wstring(list->getEntries()[0].date), L"28.02.25");
    EXPECT_EQ(std::wstring(list->getEntries()[1].date), L"03.02.25");
    EXPECT_EQ(list->getFieldText(2), UIStringC("Zeta points 03.02.25"));
    // Newest first puts 28.02.25 before 03.02.25, which here is the same order as by name.
    pressSoftKey(DamJobSelDlgC::kDateSortKey);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"alpha", L"Zeta points"})) << "newest first";
    press(kDown);
    press(kEnter);
    EXPECT_EQ(std::wstring(FileLocationC::getInstance(0)->getDataName(nullptr)), L"Zeta points");
}

TEST_F(NameList, EntriesAndLinesStayWithinTheirLengths)
{
    JobListEntryT entry;
    // Thirty characters are given, so the last five are dropped.
    entry.setName(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(std::wstring(entry.name), L"ABCDEFGHIJKLMNOPQRSTUVWXY") << "25 characters";
    // Dates are cut to 11 characters, longer than the eight of DD.MM.YY.
    entry.setDate(L"01.02.03 and more");
    EXPECT_EQ(std::wstring(entry.date), L"01.02.03 an");
    // A null name empties the entry and does not leave the earlier name in place.
    entry.setName(nullptr);
    EXPECT_EQ(std::wstring(entry.name), L"");

    DamJobSelDlgC list(L"a preset name far longer than thirty-two characters");
    EXPECT_EQ(std::wstring(list.getPresetName()), L"a preset name far longer than th");
    JobListEntryT longName;
    longName.setName(L"ABCDEFGHIJKLMNOPQRSTUVWXY");
    longName.setDate(L"01.02.03");
    // getEntries() gives access to the list's own entries. The lines do not follow such a change
    // by themselves; fillRows() rebuilds them.
    list.getEntries() = {longName};
    list.fillRows();
    // The name takes 25 of the 32 characters and leaves no padding, so 7 characters of the date
    // fit.
    EXPECT_EQ(list.getFieldText(1), UIStringC("ABCDEFGHIJKLMNOPQRSTUVWXY01.02.0")) << "cut after 32 characters";
    // A line without an entry holds one blank, which lineNames() reports as an empty name.
    EXPECT_EQ(list.getFieldText(2), UIStringC(" "));

    // Names that differ only in case keep one order, by code point.
    std::vector<JobListEntryT> cased(3);
    // Given in the reverse of the expected order, so a sort that treated the three as equal and
    // left them alone would fail. Capitals have the lower code points: JOB, Job, job.
    cased[0].setName(L"job");
    cased[1].setName(L"JOB");
    cased[2].setName(L"Job");
    list.getEntries() = cased;
    list.sortByName(true);
    EXPECT_EQ(std::wstring(list.getEntries()[0].name), L"JOB");
    EXPECT_EQ(std::wstring(list.getEntries()[1].name), L"Job");
    EXPECT_EQ(std::wstring(list.getEntries()[2].name), L"job");
}

} // namespace
