// The file manager over a host program, on a medium of real files below the
// test's root: listing, paging and the detail column, moving through folders,
// deleting, the new-folder and rename pages, the select function of each mode,
// the firmware list, its choice refused while the upload program's check is
// not handed in, and the pulled stick. Screens are text pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "appsvc/AppsvcFake.h"
#include "appsvc/UserSettings.h"
#include "datamgr/FileLocationC.h"
#include "platform/FileSystem.h"
#include "services/UploadFiles.h"
#include "system/SystemTestSupport.h"
#include "transfer/FileContentCheck.h"
#include "transfer/FileManagerApplC.h"
#include "transfer/FileManagerMainDlgC.h"
#include "transfer/FileManagerNewFolderDlgC.h"
#include "transfer/FileManagerRenameDlgC.h"
#include "transfer/FirmwareChoiceCheck.h"

namespace {

namespace fs = std::filesystem;
using namespace appsvctest::keys;

// The page that opens follows from the mode given to start(): 0 brings the explore page, 1 and 7
// the select page, 15 the firmware page. The tests compare these ids with topId().
constexpr int kExplore = FileManagerExploreDlgC::kDialogId;
constexpr int kSelect = FileManagerSelectDlgC::kDialogId;
constexpr int kFirmware = FileManagerFirmwareDlgC::kDialogId;
constexpr int kHostDialog = systemtest::HostDlgC::kDialogId;
constexpr std::int16_t kKeyPage = 18;

// 5 March 2024, 14:30:15 UTC.
constexpr std::time_t kMarchFifth = 1709649015;

// Runs the file manager above a host program, with real files under a USB folder. The test and the
// program share storage location 0, so a path, row or file kind set on one side is seen by the
// other, and it outlives a program started with start()'s default. Tests that start the program
// more than once therefore clear or preset it between the runs.
class FileManager : public systemtest::SystemTest<appsvctest::AppsvcFake> {
protected:
    void SetUp() override
    {
        // The expected pictures and the 14:30:15 of the stamped files are in UTC. tzset makes the
        // C library take up the changed variable, so the zone of the host machine does not shift
        // the listed times.
        setenv("TZ", "UTC", 1);
        tzset();
        SystemTest::SetUp();
        fake.statuses[204] = 18;
        fake.statuses[229] = 18;
        // Setting 224 is the date format; 0 lists 5 March 2024 as 05.03.24.
        fake.statuses[224] = 0;
        // An import selection starts in the folder remembered here, so one left in the settings
        // would change where a test begins.
        std::fill(std::begin(UserSettingsC::getInstance()->fileManagerFolder),
                  std::end(UserSettingsC::getInstance()->fileManagerFolder), u'\0');
        // Two levels above the database folder lies the host folder whose children the instrument
        // sees as its media: files put in USB here are listed under \USB.
        stick = storage.dbFolder().parent_path().parent_path() / "USB";
        fs::create_directories(stick);
        // With the host opened first, closing the file manager uncovers the host's page, which the
        // tests recognise by kHostDialog.
        callHost();
    }
    void TearDown() override
    {
        // Some tests end with a list page still open over location 0, so the base teardown comes
        // before the locations are destroyed. Without their removal the next test would start with
        // this one's path and file kind.
        SystemTest::TearDown();
        FileLocationC::destroyInstance(0);
        FileLocationC::destroyInstance(1);
    }

    // A file on the medium, written on 5 March 2024.
    void file(const fs::path& relative, const std::string& content = "")
    {
        fs::create_directories((stick / relative).parent_path());
        // The stream is a temporary that closes at the end of this statement. The stamp has to
        // follow it, since a later write would set the modification time to now again.
        std::ofstream(stick / relative, std::ios::binary) << content;
        stamp(relative);
    }
    // For a folder that exists already this only sets its time again, which is of use after files
    // were added to it. Parents made on the way keep their own time.
    void folder(const fs::path& relative)
    {
        fs::create_directories(stick / relative);
        stamp(relative);
    }
    void stamp(const fs::path& relative)
    {
        // The file system counts its times on file_clock, so the calendar time is converted from
        // the system clock first.
        const auto when = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(kMarchFifth));
        fs::last_write_time(stick / relative, when);
    }

    // The file manager called over the host in the mode; the storage location is the data manager's when dataManager.
    void start(std::uint32_t mode, bool dataManager = true)
    {
        // Asking for location 0 creates it before the program looks for one. The program then uses
        // it without owning it, and the path, the outcome and the chosen name can still be read
        // after it has closed. Without it the program makes its own and frees it on leaving.
        if (dataManager) {
            FileLocationC::getInstance(0);
        }
        // The application is built without arguments, so the mode has to be in place before it is
        // called.
        setFileLocationMode(mode);
        ASSERT_EQ(root().callApplication(new FileManagerApplC()), Orv12C::kDone);
    }
    // Gives null when the page on top is of another type, such as the host's, so field(),
    // keyState() and the direct uses need a list page on top.
    FileManagerMainDlgC* dialog() { return dynamic_cast<FileManagerMainDlgC*>(top()); }
    FileLocationC& location() { return *FileLocationC::getInstance(0); }
    // Returns a copy of the name, which stays good when the folder is read again.
    std::wstring highlighted() { return location().entryName(location().getCurrentIndex()); }
    FolderEntryT entryAt(std::uint16_t index)
    {
        FolderEntryT entry;
        // An ASSERT cannot be used in a function that returns a value. A missing entry marks the
        // test as failed and an empty entry goes back to the caller.
        EXPECT_TRUE(location().getEntry(index, entry)) << index;
        return entry;
    }
    // The offset picks a text field of the list page; 14 holds the page count, such as 2/3.
    std::string field(int offset)
    {
        char text[64] = {};
        dialog()->getFieldText(offset).toAscii(text, sizeof text);
        return text;
    }
    std::uint32_t keyState(int function)
    {
        // 99 is a state no test expects, so a key that cannot be found does not pass for one that
        // is free (0) or blocked (2).
        std::uint32_t state = 99;
        dialog()->getSoftkeys().getKeyState(static_cast<std::int16_t>(dialog()->getId() + function), state);
        return state;
    }
    // The function keys of the list pages are numbered from the id of the page on top, so the same
    // constant works on the explore, select and firmware pages. The keys of the new-folder and
    // rename pages are passed to pressSoftKey as they stand.
    int pressFunction(int function) { return pressSoftKey(static_cast<std::int16_t>(topId() + function)); }

    fs::path stick;
};

// The order expected is Jobs, Surveys of 2024, System, .hidden, a_long_file_name.csv, notes.txt,
// at the indexes 0 to 5. The key presses below are counted on it.
TEST_F(FileManager, BrowseListsFoldersFirstTwoAtATimeAndPagesToTheEnd)
{
    folder("Jobs");
    folder("System");
    folder("Surveys of 2024");
    file("notes.txt", std::string(2048, 'x'));
    file("a_long_file_name.csv", "1");
    file(".hidden", "h");
    start(0);
    ASSERT_EQ(topId(), kExplore);
    // At the top folder there is no parent entry; ".hidden" is listed, "." and ".." are not.
    EXPECT_EQ(location().getEntryCount(), 6);
    expectPicture("filemanager_root.txt");
    EXPECT_EQ(field(14), "1/3");

    // Two steps lead from index 0 to 2. The list scrolls by a single row, so System stands in the
    // second row (1) below Surveys of 2024, although the page count already says 2/3.
    press(kDown);
    press(kDown);
    EXPECT_EQ(highlighted(), L"System");
    EXPECT_EQ(dialog()->getListRow(), 1);
    pressFunction(FileManagerMainDlgC::kViewKey);
    pressFunction(FileManagerMainDlgC::kViewKey);
    expectPicture("filemanager_sizes.txt");
    EXPECT_EQ(field(14), "2/3");

    // The page key moves two on while a further page follows, and stops on the last.
    press(kKeyPage);
    // From index 2 the page key goes to 4.
    EXPECT_EQ(highlighted(), L"a_long_file_name.csv");
    press(kKeyPage);
    // Two more would be index 6, past the last one, so the highlight ends on 5.
    EXPECT_EQ(highlighted(), L"notes.txt");
    EXPECT_EQ(field(14), "3/3");
    press(kKeyPage);
    press(kDown);
    EXPECT_EQ(highlighted(), L"notes.txt") << "the highlight stops at the last entry";
    // Five steps up from index 5 reach 0, and the list scrolls back with them to its first row.
    press(kUp);
    press(kUp);
    press(kUp);
    press(kUp);
    press(kUp);
    EXPECT_EQ(location().getCurrentIndex(), 0);
    EXPECT_EQ(dialog()->getListRow(), 0);
}

// The list counts its entries in 16 bits: a folder of more files lists the
// parent entry and the first files in name order up to that count, says so,
// and keeps every entry's texts.
TEST_F(FileManager, AFolderOfMoreEntriesThanTheListCountsSaysItShowsTheFirst)
{
    // With the parent entry the folder has 65541 entries, more than the 65535 a 16-bit count can
    // hold. The list keeps the parent at index 0 and 65534 files at 1 to 65534, so F65533.txt is
    // the last one shown.
    constexpr int kFiles = 65540;
    fs::create_directories(stick / "Many");
    for (int index = 0; index < kFiles; ++index) {
        char name[16];
        std::snprintf(name, sizeof name, "F%05d.txt", index);
        std::ofstream(stick / "Many" / name) << 'x';
    }
    // Adding the files changed the folder's time; this call puts the fixed one back.
    folder("Many");
    start(0);
    press(kDown);
    boxes.shown.clear();
    press(kEnter);
    EXPECT_EQ(boxes.shown, std::vector<int>{14190});
    ASSERT_EQ(location().getEntryCount(), 65535);
    EXPECT_EQ(std::wstring(location().entryName(0)), L"...");
    EXPECT_EQ(std::wstring(location().entryName(1)), L"F00000.txt");
    EXPECT_EQ(std::wstring(location().entryName(65534)), L"F65533.txt");
    EXPECT_EQ(std::wstring(entryAt(65534).size), L"0.00");
    // 65535 entries at two to a page make 32767 full pages and one with a single entry.
    EXPECT_EQ(field(14), "1/32768");

    // Back up, the notice is not shown for a folder that fits.
    boxes.shown.clear();
    press(kEsc);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(location().getEntryCount(), 1);
}

// The same file is listed under each date format. The time column stays the same in all three.
TEST_F(FileManager, DatesFollowTheDateFormat)
{
    file("a.txt");
    const struct {
        short format;
        const wchar_t* date;
        const char* picture;
    } cases[] = {{0, L"05.03.24", "filemanager_date_dmy.txt"},
                 {1, L"03.05.24", "filemanager_date_mdy.txt"},
                 {2, L"24.03.05", "filemanager_date_ymd.txt"}};
    for (const auto& c : cases) {
        // The entries hold their dates as finished text, so the format is set before the program
        // reads the folder.
        fake.statuses[224] = c.format;
        start(0);
        EXPECT_EQ(std::wstring(entryAt(0).date), c.date) << c.format;
        expectPicture(c.picture);
        EXPECT_EQ(std::wstring(entryAt(0).time), L"14:30:15");
        press(kEsc);
        ASSERT_EQ(topId(), kHostDialog);
        // The location outlives the program and would hand its last folder to the next start; an
        // empty path makes the next pass begin afresh.
        location().setPath(L"");
    }
}

TEST_F(FileManager, FoldersAreEnteredAndLeftAndTheTopFolderEndsTheProgram)
{
    file("Jobs/Site/p.vsf", "*11");
    start(0);
    press(kEnter);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs");
    // Entering a folder puts the highlight on the parent entry at index 0, so a second ENTER would
    // lead straight back up. That is why one step down comes before the next ENTER.
    EXPECT_EQ(highlighted(), L"...");
    press(kDown);
    press(kEnter);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs\\Site");
    expectPicture("filemanager_site.txt");
    // "..." goes up one folder, ESC another; at the top ESC leaves without an outcome.
    press(kEnter);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs");
    press(kEsc);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB");
    EXPECT_EQ(topId(), kExplore);
    // 42 is none of the outcomes used in these tests. Finding it unchanged afterwards shows that
    // leaving the browse mode writes no outcome.
    location().setFileKind(42);
    press(kEsc);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), 42u);
}

// Whole folders are dropped from the front as long as the last one fits behind the three points.
// The full form "...\Jobs\Site\North" has 19 characters: it fits a width of 20 but not 16, where
// "...\Site\North" with 14 is used. A last folder that is too long by itself is cut from its left:
// 3 points and its last 17 characters fill the 20 exactly.
TEST_F(FileManager, ShortenedPathsKeepTheirLastFolders)
{
    const struct {
        const wchar_t* path;
        std::size_t width;
        const char* shown;
    } cases[] = {
        {L"\\USB\\Jobs", 20, "\\USB\\Jobs"},
        {L"\\Hard Disk\\Jobs\\Site\\North", 20, "...\\Jobs\\Site\\North"},
        {L"\\Hard Disk\\Jobs\\Site\\North", 16, "...\\Site\\North"},
        {L"\\Hard Disk\\Jobs\\A_very_long_folder_name", 20, "..._long_folder_name"},
    };
    for (const auto& c : cases) {
        char shown[64] = {};
        FileManagerMainDlgC::shortenPath(c.path, c.width).toAscii(shown, sizeof shown);
        EXPECT_STREQ(shown, c.shown);
    }
}

TEST_F(FileManager, StandardFoldersAndSystemFilesCannotBeDeletedOrRenamed)
{
    folder("jobs");
    file("screen.LAY");
    file("plain.txt");
    start(0);
    // The cases stand in the order of the list, folder first and then the files by name, because
    // the loop moves down one entry per case. State 2 is a blocked key, 0 a free one.
    const struct {
        const wchar_t* name;
        std::uint32_t state;
    } cases[] = {{L"jobs", 2}, {L"plain.txt", 0}, {L"screen.LAY", 2}};
    for (const auto& c : cases) {
        ASSERT_EQ(highlighted(), c.name);
        EXPECT_EQ(keyState(FileManagerMainDlgC::kDeleteKey), c.state) << highlighted();
        EXPECT_EQ(keyState(FileManagerMainDlgC::kRenameKey), c.state) << highlighted();
        press(kDown);
    }
}

TEST_F(FileManager, DeleteAsksThenRemovesFilesAndWholeFoldersAndReportsWhatStays)
{
    file("a.txt");
    file("b.txt");
    file("c.txt");
    file("Old/x/y.txt");
    start(0);
    // The folder with its contents: the question names it.
    boxes.answers = {1};
    pressFunction(FileManagerMainDlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{14150});
    EXPECT_EQ(boxes.texts.back(), UIStringC("Old"));
    EXPECT_FALSE(fs::exists(stick / "Old"));
    // Old was at index 0; the index stays and a.txt moves up into it.
    EXPECT_EQ(highlighted(), L"a.txt") << "the entry that took its place";

    // The last entry: the highlight moves to the new last one; NO keeps the file.
    press(kDown);
    press(kDown);
    boxes.shown.clear();
    boxes.answers = {0};
    pressFunction(FileManagerMainDlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{14140});
    // A file is asked about with box 14140 and a question mark after its name, a folder with box
    // 14150 and the bare name.
    EXPECT_EQ(boxes.texts.back(), UIStringC("c.txt ?"));
    EXPECT_TRUE(fs::exists(stick / "c.txt"));
    boxes.answers = {1};
    pressFunction(FileManagerMainDlgC::kDeleteKey);
    EXPECT_FALSE(fs::exists(stick / "c.txt"));
    // c.txt was at index 2 of three entries; that index is gone, so the highlight goes back to 1.
    EXPECT_EQ(highlighted(), L"b.txt");
    expectPicture("filemanager_after_delete.txt");

    // A file that cannot go is listed again and reported.
    ASSERT_TRUE(platform::FileSystem::setAttributes(L"\\USB\\b.txt", platform::kAttributeReadOnly));
    boxes.shown.clear();
    boxes.answers = {1};
    pressFunction(FileManagerMainDlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{14140, 6610}));
    EXPECT_TRUE(fs::exists(stick / "b.txt"));
    EXPECT_EQ(location().getEntryCount(), 2);
}

TEST_F(FileManager, NewFolderIsMadeAndHighlightedAndRefusedNamesKeepThePageOpen)
{
    folder("Jobs");
    file("z.txt");
    start(0);
    pressFunction(FileManagerMainDlgC::kNewFolderKey);
    ASSERT_EQ(topId(), FileManagerNewFolderDlgC::kDialogId);
    auto* page = dynamic_cast<FileManagerNewFolderDlgC*>(top());
    expectPicture("filemanager_new_folder.txt");

    // Box 14165 refuses the form of a name, 14120 one that is taken already. Blanks alone count as
    // a bad form and not as an empty name, which is tested further down.
    const struct {
        const char* name;
        int box;
    } refused[] = {{".hidden", 14165}, {"..", 14165}, {"a:b", 14165}, {"   ", 14165}, {"Jobs", 14120}};
    for (const auto& c : refused) {
        boxes.shown.clear();
        // getNameText gives access to the text of the input field itself, so the assignment stands
        // for typing.
        page->getNameText() = UIStringC(c.name);
        pressSoftKey(FileManagerNewFolderDlgC::kCreateKey);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.name;
        EXPECT_EQ(topId(), FileManagerNewFolderDlgC::kDialogId) << c.name;
        EXPECT_EQ(page->getNameText(), UIStringC(c.name)) << "the typed name stays";
    }
    // The beeps are compared with the count taken here, because earlier steps may have added to
    // it.
    const int beeps = fake.alarmBeeps;
    page->getNameText() = UIStringC();
    pressSoftKey(FileManagerNewFolderDlgC::kCreateKey);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1) << "an empty name only beeps";

    // Only a leading point is refused: points further on are a name like any other.
    page->getNameText() = UIStringC("20..24");
    pressSoftKey(FileManagerNewFolderDlgC::kCreateKey);
    EXPECT_TRUE(fs::is_directory(stick / "20..24"));
    ASSERT_EQ(topId(), kExplore);
    EXPECT_EQ(highlighted(), L"20..24") << "folders sort before files, by name";
    // Digits sort before letters, so the new folder comes ahead of Jobs at index 0.
    EXPECT_EQ(location().getCurrentIndex(), 0);
}

// The list starts as Old, Other, a.txt, the long name and plain, at the indexes 0 to 4. The
// renamed files keep their places, so the key presses can be counted from this order throughout.
TEST_F(FileManager, RenameAsksBeforeTheExtensionChangesAndKeepsALongNameLeftAsShown)
{
    file("a.txt", "a");
    file("abcdefghijklmnopqrst.txt", "long");
    file("plain", "p");
    folder("Old");
    folder("Other");
    start(0);
    // Old, Other, a.txt, abcdef..., plain.
    press(kDown);
    press(kDown);
    pressFunction(FileManagerMainDlgC::kRenameKey);
    ASSERT_EQ(topId(), FileManagerRenameDlgC::kDialogId);
    auto* page = dynamic_cast<FileManagerRenameDlgC*>(top());
    expectPicture("filemanager_rename.txt");
    page->getExtensionText() = UIStringC("csv");
    boxes.answers = {0};
    pressSoftKey(FileManagerRenameDlgC::kRenameKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{14180});
    // NO restores the extension but leaves the page open, so it has to be typed again before the
    // question can be answered with YES.
    EXPECT_EQ(page->getExtensionText(), UIStringC("txt")) << "NO puts the extension back";
    EXPECT_TRUE(fs::exists(stick / "a.txt"));
    page->getExtensionText() = UIStringC("csv");
    boxes.answers = {1};
    pressSoftKey(FileManagerRenameDlgC::kRenameKey);
    EXPECT_TRUE(fs::exists(stick / "a.csv"));
    ASSERT_EQ(topId(), kExplore);
    EXPECT_EQ(highlighted(), L"a.csv");

    // Shown shortened with "~" and confirmed unedited: nothing is renamed.
    press(kDown);
    pressFunction(FileManagerMainDlgC::kRenameKey);
    // The page is fetched again at each opening; the pointer from before belongs to a page that
    // has closed.
    page = dynamic_cast<FileManagerRenameDlgC*>(top());
    ASSERT_NE(page, nullptr);
    // The name has 20 characters before its extension and the field shows 15 of them and the "~".
    // Taking the shown text for a typed name would cut the file's real name short.
    EXPECT_EQ(page->getNameText(), UIStringC("abcdefghijklmno~"));
    pressSoftKey(FileManagerRenameDlgC::kRenameKey);
    EXPECT_EQ(topId(), kExplore);
    EXPECT_TRUE(fs::exists(stick / "abcdefghijklmnopqrst.txt"));

    // A file without extension gets the typed one after the question. (The page closed without a change
    // left the name of the last rename to be highlighted again.)
    EXPECT_EQ(highlighted(), L"a.csv");
    press(kDown);
    press(kDown);
    pressFunction(FileManagerMainDlgC::kRenameKey);
    page = dynamic_cast<FileManagerRenameDlgC*>(top());
    ASSERT_NE(page, nullptr);
    page->getExtensionText() = UIStringC("txt");
    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(FileManagerRenameDlgC::kRenameKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{14180});
    EXPECT_TRUE(fs::exists(stick / "plain.txt"));

    // A folder onto an existing name is refused; ".x" is refused as a name.
    press(kUp);
    press(kUp);
    press(kUp);
    press(kUp);
    ASSERT_EQ(highlighted(), L"Old");
    pressFunction(FileManagerMainDlgC::kRenameKey);
    page = dynamic_cast<FileManagerRenameDlgC*>(top());
    ASSERT_NE(page, nullptr);
    boxes.shown.clear();
    page->getNameText() = UIStringC("Other");
    pressSoftKey(FileManagerRenameDlgC::kRenameKey);
    page->getNameText() = UIStringC(".x");
    pressSoftKey(FileManagerRenameDlgC::kRenameKey);
    // The boxes are not cleared between the two tries, so both refusals stand here in their order:
    // 14160 for the existing name, then 14165 for the leading point.
    EXPECT_EQ(boxes.shown, (std::vector<int>{14160, 14165}));
    EXPECT_EQ(topId(), FileManagerRenameDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(topId(), kExplore);
    EXPECT_TRUE(fs::is_directory(stick / "Old"));
}

// In an export mode the select key takes the highlighted folder, not the one being listed. With
// \USB\Jobs open and Site highlighted the path becomes \USB\Jobs\Site, and the file kind carries
// the outcome back to the caller.
TEST_F(FileManager, ExportModesConfirmTheHighlightedFolderAndEscapeWithTheirOutcome)
{
    folder("Jobs/Site");
    start(7);
    ASSERT_EQ(topId(), kSelect);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs");
    press(kDown);
    press(kEnter);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs") << "ENTER does nothing in an export mode";
    pressFunction(FileManagerMainDlgC::kSelectKey);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kSaveOutcome);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs\\Site");
    // The row is stored in the location together with the path, which lets the next start open
    // where this one ended.
    EXPECT_EQ(location().getListRow(), 1);

    // Opened again the folder and the row are kept; ESC leaves with outcome 3 even inside a sub-folder.
    start(7);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs\\Site");
    press(kEsc);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kExportFolderLeft);

    // The outcome depends on the mode and is not its number: 10 gives 11, 12 gives 12 and 14 gives
    // 4.
    const struct {
        std::uint32_t mode;
        std::uint32_t outcome;
    } outcomes[] = {{10, 11}, {12, 12}, {14, 4}};
    for (const auto& c : outcomes) {
        // The runs above left the path in Jobs\Site; it is cleared so that each mode chooses its
        // own starting folder.
        location().setPath(L"");
        folder("Formats");
        start(c.mode);
        pressFunction(FileManagerMainDlgC::kSelectKey);
        EXPECT_EQ(location().getFileKind(), c.outcome) << c.mode;
    }
}

TEST_F(FileManager, ImportChoiceChecksTheExtensionAndTheFirstBytes)
{
    file("Jobs/POINTS.vsf", "*110001+000P1");
    file("Jobs/WRONG.vsf", "21....+000P1");
    file("Jobs/ALNROAD.VSF", "xx");
    file("Jobs/notes.txt", "anything");
    file("Jobs/photo.jpg", "jpg");
    start(1);
    ASSERT_EQ(topId(), kSelect);
    // ..., ALNROAD.VSF, notes.txt, photo.jpg, POINTS.vsf, WRONG.vsf
    const struct {
        const wchar_t* name;
        int box;
        const char* text;
    } refused[] = {{L"ALNROAD.VSF", 14860, "ALNROAD.VSF"}, {L"photo.jpg", 14850, "jpg"}, {L"WRONG.vsf", 14860, "WRONG.vsf"}};
    for (const auto& c : refused) {
        while (highlighted() != c.name) {
            press(kDown);
        }
        boxes.shown.clear();
        pressFunction(FileManagerMainDlgC::kSelectKey);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << highlighted();
        EXPECT_EQ(boxes.texts.back(), UIStringC(c.text));
        EXPECT_EQ(topId(), kSelect);
    }
    // WRONG.vsf is the last entry and POINTS.vsf the one before it. Letter case does not count in
    // the sorting, or the capital names would come before notes.txt.
    press(kUp);
    ASSERT_EQ(highlighted(), L"POINTS.vsf");
    pressFunction(FileManagerMainDlgC::kSelectKey);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kImportChosen);
    EXPECT_EQ(std::wstring(location().getChosenName()), L"POINTS.vsf");
    EXPECT_EQ(std::u16string(UserSettingsC::getInstance()->fileManagerFolder), u"\\USB\\Jobs");

    // Started again from the name page of an ASCII file (mode 5), in the stick's root, it chooses files too.
    file("Points.txt", "P1,1,2,3\r\n");
    // \USB\Jobs is remembered from the choice above, yet mode 5 opens in the root, where
    // Points.txt was just written.
    location().setPath(L"");
    start(5);
    while (highlighted() != L"Points.txt") {
        press(kDown);
    }
    pressFunction(FileManagerMainDlgC::kSelectKey);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kImportChosen);
    EXPECT_EQ(std::wstring(location().getChosenName()), L"Points.txt");

    // The next import selection starts in the remembered folder; ESC at the top forgets it with outcome 1.
    fs::create_directories(stick / "Jobs" / "Old");
    location().setPath(L"");
    std::u16string remembered = u"\\USB\\Jobs\\Old";
    std::copy(remembered.begin(), remembered.end() + 1, UserSettingsC::getInstance()->fileManagerFolder);
    start(1);
    EXPECT_EQ(std::wstring(location().getPath()), L"\\USB\\Jobs\\Old");
    // The first ESC goes from Old to Jobs, the second to the root, and the third leaves the
    // program.
    press(kEsc);
    press(kEsc);
    press(kEsc);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kImportLeft);
    EXPECT_EQ(UserSettingsC::getInstance()->fileManagerFolder[0], u'\0');

    // Browsing has no file to choose: the select key names no extension.
    start(0);
    boxes.shown.clear();
    pressFunction(FileManagerMainDlgC::kSelectKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{14850});
    EXPECT_EQ(boxes.texts.back(), UIStringC(" "));
}

// A FIFO is not offered; a listed file that a FIFO has taken the place of by the time it is chosen is
// refused with the wrong-content box, not waited on for a writer.
TEST_F(FileManager, AFifoIsNeitherOfferedNorOpened)
{
    file("Jobs/Points.txt", "P1,1,2,3\r\n");
    // The extension is one that can be imported, so the entry is missing from the list for being a
    // FIFO and not for its name.
    ASSERT_EQ(::mkfifo((stick / "Jobs" / "PIPE.TXT").c_str(), 0644), 0);
    start(1);
    ASSERT_EQ(topId(), kSelect);
    std::vector<std::wstring> listed;
    for (std::uint16_t i = 0; i < location().getEntryCount(); ++i) {
        listed.emplace_back(location().entryName(i));
    }
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"...", L"Points.txt"}));

    while (highlighted() != L"Points.txt") {
        press(kDown);
    }
    // The list was read before the exchange and still shows the name, so the check at the moment
    // of choosing has to notice it. Opening a FIFO for reading normally blocks until a writer
    // comes, which would hang the test.
    fs::remove(stick / "Jobs" / "Points.txt");
    ASSERT_EQ(::mkfifo((stick / "Jobs" / "Points.txt").c_str(), 0644), 0);
    boxes.shown.clear();
    pressFunction(FileManagerMainDlgC::kSelectKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{14860});
    EXPECT_EQ(topId(), kSelect);
    EXPECT_NE(location().getFileKind(), FileManagerApplC::kImportChosen);
}

// The extension selects the mark to look for and the type named to the user. A .vsf whose name
// begins with ALN or PRF is a Road Job, in either letter case. An extension that is not known
// gives no type and counts as a match, so refusing it is left to the caller.
TEST(FileContentCheck, TheFirstBytesMustShowTheTypeOfTheExtension)
{
    const struct {
        const wchar_t* name;
        std::string bytes;
        bool matches;
        const char* type;
    } cases[] = {
        {L"POINTS.vsf", "*110001+", true, "Job"},
        {L"POINTS.VSF", "410001+", true, "Job"},
        {L"POINTS.vsf", "21....+", false, "Job"},
        {L"POINTS.vsf", "*1", false, "Job"},
        {L"aln_road.VSF2", "*41", true, "Road Job"},
        {L"PRFx.vsf", "", false, "Road Job"},
        {L"plan.dxf", "  0\nSECTION\n", true, "Job"},
        {L"plan.dxf", "  0\r\nSECTION\r\n", true, "Job"},
        {L"plan.dxf", "999\r\nSECTION\r\n", false, "Job"},
        {L"site.xml", "<?xml?><LandXML xmlns=\"x\">", true, "Job"},
        {L"a.cfg", "x\n@t:CONFIG\n", true, "Configuration"},
        // The instrument's own files end their lines with CR LF.
        {L"a.cfg", "@t:CONFIG\r\n@i:TS", true, "Configuration"},
        {L"a.frt", "@t:FRT\r\n", true, "Formats"},
        {L"a.frt", "@t:FRT", false, "Formats"},
        {L"a.cls", "CODELIST\n", true, "Code List"},
        {L"a.txt", "", true, "ASCII"},
        {L"a.jpg", "", true, nullptr},
        {L"noextension", "", true, nullptr},
    };
    for (const auto& c : cases) {
        // The start value shows that the type is written in every case, also as null for an
        // unknown extension and when the content does not match.
        const char* type = "unset";
        EXPECT_EQ(filecheck::contentMatches(c.name, reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                            c.bytes.size(), &type),
                  c.matches)
            << c.bytes;
        EXPECT_STREQ(type, c.type) << c.bytes;
    }
    // The search stops at the bytes read.
    const std::string mark = "CODELIST\n";
    const char* type = nullptr;
    // The closing line feed lies in the buffer but outside the given length. A search running past
    // the length would find the mark and return true.
    EXPECT_FALSE(filecheck::contentMatches(L"a.cls", reinterpret_cast<const unsigned char*>(mark.data()), mark.size() - 1,
                                           &type));
}

TEST_F(FileManager, FirmwareListShowsOnlyUploadFilesOfThisInstrumentWithTheirVersions)
{
    // The 2 and the 1 in the object come out as the version 2.01 in the list.
    const std::vector<uploadfile::Object> objects = {{710, 2, 1, 7, "wince", uploadfile::pattern(100, 1)}};
    file("System/release.fw", uploadfile::build(objects).bytes);
    file("System/language.fw", uploadfile::build(objects, 375).bytes);
    file("System/broken.fw", "not an upload file");
    file("System/notes.txt", "x");
    // Property 203 has to be present for any upload file to be listed; the end of this test takes
    // it away and finds the list empty.
    fake.properties.insert(203);
    FileLocationC* upload = FileLocationC::getInstance(0);
    // The kind is set to the chosen outcome beforehand, so the refusal expected below must have
    // been written by the program.
    upload->setFileKind(FileManagerApplC::kFirmwareChosen);
    // The list always comes from the stick's System folder.
    fs::create_directories(storage.dbFolder().parent_path().parent_path() / "Hard Disk");
    // The whole folder moves from the stick to Hard Disk beside it, and the single entry found
    // afterwards is read from there. The target's parent must exist for the rename, hence the line
    // before.
    fs::rename(stick / "System", storage.dbFolder().parent_path().parent_path() / "Hard Disk" / "System");
    start(15);
    ASSERT_EQ(topId(), kFirmware);
    ASSERT_EQ(location().getEntryCount(), 1);
    EXPECT_EQ(highlighted(), L"release.fw");
    EXPECT_EQ(std::wstring(entryAt(0).info), L"2.01");
    EXPECT_EQ(dialog()->getDetailColumn(), FileManagerMainDlgC::kVersionColumn);
    EXPECT_EQ(keyState(FileManagerMainDlgC::kRenameKey), 2u);
    expectPicture("filemanager_firmware.txt");

    // ENTER chooses; without language files of its version the upload program's box refuses it.
    boxes.shown.clear();
    press(kEnter);
    EXPECT_EQ(boxes.shown, std::vector<int>{18850});
    EXPECT_EQ(topId(), kHostDialog);
    // The name stays stored after the refusal, so the caller must go by the file kind and not by
    // whether a name is there.
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kFirmwareRefused);
    EXPECT_EQ(std::wstring(location().getChosenName()), L"release.fw");

    // An instrument without the property lists none; ESC leaves with outcome 9.
    fake.properties.clear();
    location().setFileKind(FileManagerApplC::kFirmwareChosen);
    start(15);
    EXPECT_EQ(location().getEntryCount(), 0);
    press(kEsc);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kFirmwareRefused);
}

TEST_F(FileManager, WithoutTheUploadProgramsCheckAChosenFirmwareIsRefusedWithABeep)
{
    // The check is held outside the fixture and would stay removed for later tests, so the
    // installed one is kept to be put back.
    const FirmwareChoiceCheckT installed = firmwareChoiceCheck();
    ASSERT_NE(installed, nullptr) << "the root hands the upload program's check in when it is built";
    // A failed ASSERT returns from the test at once. The destructor hands the check back on that
    // way out as well.
    struct Restore {
        FirmwareChoiceCheckT check;
        ~Restore() { setFirmwareChoiceCheck(check); }
    } restore{installed};
    setFirmwareChoiceCheck(nullptr);
    const fs::path upload = storage.dbFolder().parent_path().parent_path() / "Hard Disk" / "System";
    fs::create_directories(upload);
    std::ofstream(upload / "release.fw", std::ios::binary)
        << uploadfile::build({{710, 2, 1, 7, "wince", uploadfile::pattern(100, 1)}}).bytes;
    fake.properties.insert(203);
    FileLocationC::getInstance(0)->setFileKind(FileManagerApplC::kFirmwareChosen);
    start(15);
    ASSERT_EQ(location().getEntryCount(), 1);

    const int beeps = fake.alarmBeeps;
    boxes.shown.clear();
    press(kEnter);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    // With no check to ask, the choice ends as refused with a beep in place of a box, and the
    // program still closes to the host.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(location().getFileKind(), FileManagerApplC::kFirmwareRefused);
}

TEST_F(FileManager, PulledStickEndsTheProgramAndForgetsTheFolder)
{
    file("Jobs/a.txt");
    // Message 18 brings box 6630 and message 27 box 6635. The kinds 7 and 8 both turn into 9,
    // while 4 stays as it was, so a pulled stick does not overwrite every outcome.
    const struct {
        std::uint32_t message;
        int box;
        std::uint32_t kindBefore, kindAfter;
    } cases[] = {{18, 6630, 7, 9}, {27, 6635, 8, 9}, {18, 6630, 4, 4}};
    for (const auto& c : cases) {
        // The kind is set before the start and must last through it, because the program looks at
        // it when the message arrives.
        location().setFileKind(c.kindBefore);
        start(7);
        boxes.shown.clear();
        pass(HarlEvtC(c.message, 0));
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box});
        EXPECT_EQ(topId(), kHostDialog);
        EXPECT_EQ(location().getFileKind(), c.kindAfter);
        // The emptied path also lets the next pass start afresh without clearing it here.
        EXPECT_EQ(std::wstring(location().getPath()), L"");
    }
}

TEST_F(FileManager, StartedOnItsOwnItFreesItsStorageLocation)
{
    start(0, false);
    // findInstance looks for a location without creating one. With getInstance the last check
    // could not see that the location is gone, since it would be made anew.
    EXPECT_EQ(FileLocationC::findInstance()->getOwnerTag(), 1);
    press(kEsc);
    EXPECT_EQ(FileLocationC::findInstance(), nullptr);
}

} // namespace
