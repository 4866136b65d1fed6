// The data manager's main dialog driven by keys: every line and soft key opens
// its dialog, the entries that need a job refuse without one, the file
// manager's entry follows the instrument, the data transfer's entry during a
// key recording and the stick that must come out before the file manager, and
// pictures of its two pages.
#include "DataManagerTestSupport.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/FileLocationC.h"
#include "shell/EventSource.h"

using namespace datamgrtest;

namespace {

constexpr int kNoJobBox = 7035;
constexpr int kStickFoundBox = 6620;

class MainDialog : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        fake.properties = {2};
    }
    DamDMDlgC* openMainDialog()
    {
        application = callDataManager();
        return dialogAs<DamDMDlgC>();
    }

    DamApplC* application = nullptr;
};

TEST_F(MainDialog, EveryLineAndKeyOpensItsDialogAndEscComesBack)
{
    addJob("JOB1");
    struct Case {
        int line;
        std::int16_t key;
        std::int16_t dialog;
    };
    // Jobs, fixed points, records, code lists, formats, deleting, memory, data transfer, data check.
    const Case cases[] = {{1, 7890, 7100},  {2, 7891, 7135},  {3, 7892, 7200},  {4, 7893, 7600},
                          {5, 7894, 14770}, {6, 7895, 7700},  {7, 7896, 7800},  {9, 7900, 14500},
                          {0, 7901, 22520}};
    ASSERT_NE(openMainDialog(), nullptr);
    for (const Case& c : cases) {
        if (c.line != 0) {
            press(digitKey(c.line));
            EXPECT_EQ(topId(), c.dialog) << "line " << c.line;
            press(kEsc);
            ASSERT_EQ(topId(), DamDMDlgC::kDialogId) << "back from line " << c.line;
        }
        pressSoftKey(c.key);
        EXPECT_EQ(topId(), c.dialog) << "key " << c.key;
        press(kEsc);
        ASSERT_EQ(topId(), DamDMDlgC::kDialogId) << "back from key " << c.key;
    }
    EXPECT_EQ(root().topApplication(), application);
}

TEST_F(MainDialog, FixedPointsAndRecordsNeedAJob)
{
    ASSERT_NE(openMainDialog(), nullptr);
    for (int line : {2, 3, 2}) {
        boxes.shown.clear();
        press(digitKey(line));
        EXPECT_EQ(boxes.shown, std::vector<int>{kNoJobBox}) << line;
        EXPECT_EQ(topId(), DamDMDlgC::kDialogId) << line;
    }
    press(digitKey(1));
    EXPECT_EQ(topId(), 7100) << "the jobs open without a job";
}

TEST_F(MainDialog, FixedPointsStartWithAnEmptySearch)
{
    addJob("JOB1");
    ASSERT_NE(openMainDialog(), nullptr);
    application->setFixedPointSearchText("P1");
    application->setFixedPointPattern("P*");
    application->getFixedPointDisplayText() = UIStringC("old");
    press(digitKey(2));
    // The viewer's search starts afresh: in the first job (there is no current one), over every point.
    EXPECT_STREQ(application->getFixedPointSearchText(), "JOB1");
    EXPECT_STREQ(application->getFixedPointPattern(), "*");
    EXPECT_EQ(application->getFixedPointDisplayText(), UIStringC("JOB1"));
}

TEST_F(MainDialog, WithoutAFileManagerItsLineAndKeyAreHiddenAndDoNothing)
{
    fake.properties.clear();
    DamDMDlgC* dialog = openMainDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasFileManager());
    EXPECT_EQ(dialog->getLine(7).getDisplayState(), LeafAdgC::kHidden);
    std::uint32_t state = 0;
    dialog->getSoftkeys().getKeyState(DamDMDlgC::kFileManagerKey, state);
    EXPECT_EQ(state, LeafAdgC::kHidden);
    press(digitKey(8));
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(root().topApplication(), application);
}

TEST_F(MainDialog, TheFileManagerWaitsForTheStick)
{
    ASSERT_NE(openMainDialog(), nullptr);
    // No stick: asked again after the first answer, the second declines.
    fake.extMemFolderResult = 26;
    boxes.answers = {1, 0};
    press(digitKey(8));
    EXPECT_EQ(boxes.shown, (std::vector<int>{kStickFoundBox, kStickFoundBox}));
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);

    // With the stick the file manager is called over the data manager to browse; ESC at the top folder leaves it.
    fake.extMemFolderResult = 0;
    boxes.shown.clear();
    press(digitKey(8));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(FileLocationC::getInstance(0)->getMode(), 0u);
    EXPECT_NE(root().topApplication(), application);
    EXPECT_EQ(topId(), 14000);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), application);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId) << "the data manager starts again on its main dialog";
    EXPECT_EQ(fake.statusOr(173, -1), 0) << "and holds the compensator off again";
}

TEST_F(MainDialog, DataTransferLeavesTheEntryModeAndIsRefusedWhileKeysAreRecorded)
{
    application = callDataManager(DamApplC::kDeleteDataMode);
    ASSERT_NE(application, nullptr);
    press(kEsc);
    ASSERT_EQ(topId(), DamDMDlgC::kDialogId);
    startKeySequenceRecording();
    appendKeySequenceKey(1);
    appendKeySequenceKey(2);
    const int beeps = fake.alarmBeeps;
    // The refusal takes the last recorded key out again.
    press(digitKey(9));
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_EQ(keySequenceCount(), 1);
    stopKeySequenceRecording();

    press(digitKey(9));
    EXPECT_EQ(topId(), 14500);
    EXPECT_EQ(application->getMode(), 0);
    // Started again after a program called over it, the data manager opens the transfer menu.
    press(kEsc);
    ASSERT_EQ(topId(), DamDMDlgC::kDialogId);
    fake.extMemFolderResult = 0;
    press(digitKey(8));
    EXPECT_EQ(topId(), 14000);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), application);
    EXPECT_EQ(topId(), 14500);
}

TEST_F(MainDialog, PicturesOfBothPages)
{
    ASSERT_NE(openMainDialog(), nullptr);
    expectPicture("MainDialog.frame.txt");
    press(kDown);
    EXPECT_EQ(top()->getDialogWidget()->getPageIndex(), 1);
    expectPicture("MainDialogSecondPage.frame.txt");
}

} // namespace
