// The format-file manager driven by keys: the surveyor's formats listed
// without the built-in ones and stepped through wrapping; one deleted after
// its question with the position kept near it; all deleted after theirs and
// back to the main dialog; a deletion that fails, or that the table reports
// while the file stays, shown as not deleted with the list built anew; the
// dialog without formats; and its pictures.
#include <fstream>

#include "DataManagerTestSupport.h"
#include "datamgr/DAMFormatMgrDlgC.h"
#include "datamgr/DamDMDlgC.h"
#include "formats/frt/FormatTable.h"

using namespace datamgrtest;

namespace {

// The tests compare these numbers with the list of boxes shown, in order: the question comes
// first, then the box with the outcome. An answer of 1 goes ahead with the deletion, 0 declines it
// and no second box follows.
constexpr int kDeleteQuestion = 7760;
constexpr int kDeletedBox = 7055;
constexpr int kNotDeletedBox = 7025;
constexpr wchar_t kFormatsFolder[] = L"\\Internal Memory\\Formats";

class FormatManager : public DataManagerTest {
protected:
    // The folder has to exist before a test adds its files, because an std::ofstream creates a
    // missing file but not a missing directory.
    void SetUp() override
    {
        DataManagerTest::SetUp();
        platform::FileSystem::createDirectory(kFormatsFolder);
    }
    // A format file of the formats folder, named as the table names its entry.
    static void addFormat(const std::string& fileName, const std::string& name)
    {
        // Each char is widened on its own, without decoding, so file names must stay plain ASCII,
        // as "05-Alpha.frt" is.
        const std::wstring path = std::wstring(kFormatsFolder) + L"\\" + std::wstring(fileName.begin(), fileName.end());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before any dialog reads it. Binary mode keeps each line end a
        // single byte on every host.
        std::ofstream(*platform::FileSystem::toHostPath(path.c_str()), std::ios::binary)
            << "@t:FRT\n@i:Orv12\n-\n-\n-\n-\n-\n-\n%N " << name << "\n$ M \"%s\"011\n";
    }
    // Asks the file system rather than the dialog's list, so a deletion that is only reported
    // still shows up as a file that exists.
    static bool formatFileExists(const std::string& fileName)
    {
        const std::wstring path = std::wstring(kFormatsFolder) + L"\\" + std::wstring(fileName.begin(), fileName.end());
        return platform::FileSystem::exists(path);
    }
    // The tests call this before openFormats, so that the files are there when the dialog opens.
    // They are listed as positions 0, 1 and 2.
    void addThreeFormats()
    {
        addFormat("05-Alpha.frt", "Alpha");
        addFormat("06-Bravo.frt", "Bravo");
        addFormat("07-Charlie.frt", "Charlie");
    }
    // Key 5 in the main dialog opens the format manager. Tests check the result for null before
    // using it, and must not use it once the dialog has been left.
    DAMFormatMgrDlgC* openFormats()
    {
        application = callDataManager();
        press(digitKey(5));
        return dialogAs<DAMFormatMgrDlgC>();
    }
    // Copies the names in list order, so a comparison also catches a wrong order or an extra
    // entry, and the result does not depend on the dialog's list being rebuilt later.
    static std::vector<std::string> names(const DAMFormatMgrDlgC& dialog)
    {
        std::vector<std::string> listed;
        for (const DAMFormatMgrDlgC::FormatListEntryT& entry : dialog.getFormatList()) {
            listed.emplace_back(entry.name);
        }
        return listed;
    }

    DamApplC* application = nullptr;
};

TEST_F(FormatManager, ListsTheUserFormatsAndStepsThroughThemWrapping)
{
    addThreeFormats();
    DAMFormatMgrDlgC* dialog = openFormats();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(dialog->getShownText(), UIStringC("Alpha"));
    expectPicture("FormatFiles.frame.txt");

    // From position 0, left wraps to 2; right then wraps back to 0, and the next right is a plain
    // step to 1.
    press(kLeft);
    EXPECT_EQ(dialog->getShownText(), UIStringC("Charlie")) << "left on the first shows the last";
    press(kRight);
    EXPECT_EQ(dialog->getShownText(), UIStringC("Alpha")) << "right on the last shows the first";
    press(kRight);
    EXPECT_EQ(dialog->getSelectedPosition(), 1);
    EXPECT_EQ(dialog->getShownText(), UIStringC("Bravo"));

    pressSoftKey(DAMFormatMgrDlgC::kBackKey);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    // The back key has closed the first dialog, so it is opened again to show that Esc leads to
    // the same place. The old pointer is not used from here on.
    press(digitKey(5));
    press(kEsc);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

TEST_F(FormatManager, OneFormatIsDeletedAfterItsQuestionAndTheListBuiltAnew)
{
    addThreeFormats();
    DAMFormatMgrDlgC* dialog = openFormats();
    ASSERT_NE(dialog, nullptr);
    // Two steps right go from position 0 to 2, so Charlie is the entry to be deleted.
    press(kRight);
    press(kRight);
    boxes.answers = {0};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeleteQuestion});
    EXPECT_TRUE(formatFileExists("07-Charlie.frt")) << "declined";

    // Deleting the third selects the second; deleting the first selects the new first.
    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedBox}));
    EXPECT_FALSE(formatFileExists("07-Charlie.frt"));
    EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(dialog->getShownText(), UIStringC("Bravo"));
    // With two entries left, right on position 1 wraps to 0, which makes Alpha the next one
    // deleted. Bravo then moves up to position 0, and as one format remains the dialog stays open.
    press(kRight);
    boxes.answers = {1};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteKey);
    EXPECT_FALSE(formatFileExists("05-Alpha.frt"));
    EXPECT_EQ(dialog->getShownText(), UIStringC("Bravo"));
    EXPECT_EQ(topId(), DAMFormatMgrDlgC::kDialogId);
}

TEST_F(FormatManager, AllFormatsAreDeletedAfterTheQuestionAndTheMainDialogComesBack)
{
    addThreeFormats();
    // The pointer is not kept, because deleting all formats closes this dialog.
    ASSERT_NE(openFormats(), nullptr);
    boxes.answers = {0};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteAllKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeleteQuestion});
    EXPECT_TRUE(formatFileExists("05-Alpha.frt"));
    EXPECT_EQ(topId(), DAMFormatMgrDlgC::kDialogId);

    // The shown boxes accumulate, so the declined question has to be cleared or it would head the
    // next comparison.
    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteAllKey);
    // One question and one outcome box stand for all three files, not a pair for each.
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedBox}));
    for (const char* file : {"05-Alpha.frt", "06-Bravo.frt", "07-Charlie.frt"}) {
        EXPECT_FALSE(formatFileExists(file)) << file;
    }
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

TEST_F(FormatManager, ADeletionThatFailsOrLeavesTheFileIsNotDeletedAndTheListIsBuiltAnew)
{
    addThreeFormats();
    DAMFormatMgrDlgC* dialog = openFormats();
    ASSERT_NE(dialog, nullptr);
    // The services report the file deleted and keep it.
    fake.keepDeletedFiles = true;
    boxes.answers = {1};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kNotDeletedBox}));
    EXPECT_TRUE(formatFileExists("05-Alpha.frt"));
    // Switched off before the next part; otherwise the run would already fail on Alpha and never
    // reach the refused Bravo.
    fake.keepDeletedFiles = false;

    // Delete-all ends at the first failure, the dialog stays and lists what is left.
    fake.refusedFile = L"06-Bravo.frt";
    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(DAMFormatMgrDlgC::kDeleteAllKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kNotDeletedBox}));
    EXPECT_FALSE(formatFileExists("05-Alpha.frt"));
    EXPECT_TRUE(formatFileExists("06-Bravo.frt"));
    EXPECT_TRUE(formatFileExists("07-Charlie.frt")) << "not tried after the failure";
    EXPECT_EQ(topId(), DAMFormatMgrDlgC::kDialogId);
    // Alpha was deleted before the failure, so the rebuilt list holds two entries and Bravo has
    // moved from position 1 to 0, where it is selected.
    EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Bravo", "Charlie"}));
    EXPECT_EQ(dialog->getShownText(), UIStringC("Bravo"));
}

TEST_F(FormatManager, WithoutUserFormatsTheFieldSaysNoDataAndTheDeleteKeysDoNothing)
{
    DAMFormatMgrDlgC* dialog = openFormats();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getFormatList().empty());
    EXPECT_EQ(dialog->getShownText(), UIStringC(195));
    expectPicture("FormatFilesEmpty.frame.txt");
    // With nothing to wrap to, the position stays at -1, which stands for no selection.
    press(kLeft);
    EXPECT_EQ(dialog->getSelectedPosition(), -1);
    // Both keys remain in the softkey bar but are inactive. They are judged by their state and not
    // pressed here, so the empty box list below covers opening the dialog and the left key.
    for (const std::int16_t key : {DAMFormatMgrDlgC::kDeleteKey, DAMFormatMgrDlgC::kDeleteAllKey}) {
        std::uint32_t state = 0;
        EXPECT_NE(dialog->getSoftkeys().getKeyState(key, state), 0);
        EXPECT_EQ(state, LeafAdgC::kInactive) << key;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
