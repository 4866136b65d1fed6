// The new job driven by its soft keys: a job stored with its texts, its
// creation stamp from the running clock and a corrections record, made the
// current job; the names refused; a store that fails leaving no job and the
// current job and operator as they were; the question before leaving with
// typed texts; the interface as the recording target; and its picture.
#include "DataManagerTestSupport.h"
#include "datamgr/DamEvd11DlgC.h"
#include "datamgr/DamEvd12DlgC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"
#include "shell/TimerC.h"

using namespace datamgrtest;

namespace {

constexpr int kSavedBox = 7050;
constexpr int kInvalidNameBox = 7010;
constexpr int kJobExistsBox = 7005;
constexpr int kNotStoredBox = 6040;
constexpr int kTerminateQuestion = 6520;
constexpr int kInterfaceBox = 6410;
constexpr int kCorrectionsType = 9;

class NewJob : public DataManagerTest {
protected:
    // The operator Old and the current job ABC give the failing saves a known state to leave
    // untouched; ABC is also the name that is already taken.
    void SetUp() override
    {
        DataManagerTest::SetUp();
        // 15 March 2024, 10:20:30 on the instrument's clock.
        fake.sysValues[561] = 3.15;
        // The date is split: 3.15 holds month 3 and day 15, the year has its own value. The time
        // of day is not set here; the tests move only the second.
        fake.sysValues[562] = 2024;
        fake.sysTexts[914] = "Old";
        addJob("ABC");
        fake.sysTexts[913] = "ABC";
    }

    // The way leads through the job dialog, which therefore lies beneath and is on top again when
    // the new job dialog closes. Null comes back when the data manager does not open.
    DamEvd12DlgC* openNewJob()
    {
        if (callDataManager() == nullptr) {
            return nullptr;
        }
        press(digitKey(1));
        pressSoftKey(DamEvd11DlgC::kNewJobKey);
        return dialogAs<DamEvd12DlgC>();
    }
    // Writes straight into the dialog's texts without key events. A call without an operator also
    // empties the one typed before.
    static void type(DamEvd12DlgC& dialog, const char* name, const char* operatorName = "")
    {
        dialog.getNameText() = UIStringC(name);
        dialog.getOperatorText() = UIStringC(operatorName);
    }
    // A job without such a record makes firstInJob() fail, which counts as 0.
    static int correctionsCount(const char* job)
    {
        FSUserIteratorC records;
        records.addItemType(kCorrectionsType);
        return records.firstInJob(job, false) ? records.getNumOfEntries() : 0;
    }
};

TEST_F(NewJob, StoresTheJobWithItsStampAndCorrectionsAndMakesItCurrent)
{
    DamEvd12DlgC* dialog = openNewJob();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getClock().isRunning());
    type(*dialog, "NORTH", "Ann");
    dialog->getNoteText(0) = UIStringC("bridge");
    dialog->getNoteText(1) = UIStringC("dry");
    expectPicture("NewJob.frame.txt");

    // The clock ticks on; the job takes the time of the last tick.
    fake.second = 45;
    // The tick is sent by hand with the id of the dialog's own clock; changing the fake's second
    // alone does not reach the dialog.
    pass(TimerEvtC(dialog->getClock().getId()));
    EXPECT_EQ(dialog->getCreationDate().getValue(), DateTimeC(2024, 3, 15, 10, 20, 45).getValue());
    // No tick follows this change, so the stored stamp must still end in 45. A stamp read at the
    // moment of saving would end in 50 and fail the test.
    fake.second = 50;

    pressSoftKey(DamEvd12DlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kSavedBox});
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);
    FSJobC job;
    ASSERT_TRUE(dam::loadJob("NORTH", job));
    EXPECT_STREQ(job.getOperator(), "Ann");
    EXPECT_STREQ(job.getNote(0), "bridge");
    EXPECT_STREQ(job.getNote(1), "dry");
    EXPECT_EQ(job.getCreationDate().getValue(), DateTimeC(2024, 3, 15, 10, 20, 45).getValue());
    EXPECT_EQ(correctionsCount("NORTH"), 1);
    EXPECT_EQ(fake.sysTexts[913], "NORTH");
    EXPECT_EQ(fake.sysTexts[914], "Ann");
    EXPECT_EQ(dialogAs<DamEvd11DlgC>()->getJobNameText(), UIStringC("NORTH")) << "the job dialog shows it";
}

TEST_F(NewJob, RefusesEmptyWildcardAllJobsAndExistingNamesAndKeepsTheTexts)
{
    const struct {
        const char* name;
        int box;
    } cases[] = {
        {"", kInvalidNameBox},
        {"All jobs", kInvalidNameBox},
        {"A*", kInvalidNameBox},
        {"ABC", kJobExistsBox},
    };
    DamEvd12DlgC* dialog = openNewJob();
    ASSERT_NE(dialog, nullptr);
    // The cases share one dialog, so the boxes are cleared in between, and a refusal has to leave
    // the dialog open with its clock running for the next name.
    for (const auto& c : cases) {
        boxes.shown.clear();
        type(*dialog, c.name, "Bob");
        pressSoftKey(DamEvd12DlgC::kSaveKey);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.name;
        EXPECT_EQ(topId(), DamEvd12DlgC::kDialogId) << c.name;
        EXPECT_EQ(dialog->getOperatorText(), UIStringC("Bob")) << c.name;
        EXPECT_TRUE(dialog->getClock().isRunning()) << c.name;
    }
    EXPECT_EQ(fake.sysTexts[913], "ABC");
    EXPECT_EQ(fake.sysTexts[914], "Old") << "the operator is written only with a stored job";

    // A name that is a prefix of an existing one is a new name.
    type(*dialog, "AB");
    // AB against the stored ABC: the whole name decides, not its first two letters. The save also
    // proves that the refusals before it left the dialog usable.
    pressSoftKey(DamEvd12DlgC::kSaveKey);
    EXPECT_NE(FSJobC::loadByName("AB"), nullptr);
}

TEST_F(NewJob, AStoreThatFailsLeavesNoJobAndTheCurrentJobAndOperator)
{
    DamEvd12DlgC* dialog = openNewJob();
    ASSERT_NE(dialog, nullptr);
    type(*dialog, "SOUTH", "Cid");
    // Set only after the dialog is open, because with full memory the new job key already refuses
    // in the job dialog.
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(DamEvd12DlgC::kSaveKey);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotStoredBox}) << "only the error";
    EXPECT_EQ(topId(), DamEvd12DlgC::kDialogId);
    EXPECT_EQ(FSJobC::loadByName("SOUTH"), nullptr);
    EXPECT_EQ(fake.sysTexts[913], "ABC");
    EXPECT_EQ(fake.sysTexts[914], "Old");
    EXPECT_EQ(dialog->getNameText(), UIStringC("SOUTH"));

    // Saved again once there is room.
    boxes.shown.clear();
    // The name is not typed again: the failed save kept it in the dialog.
    pressSoftKey(DamEvd12DlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kSavedBox});
    EXPECT_NE(FSJobC::loadByName("SOUTH"), nullptr);
}

TEST_F(NewJob, AsksBeforeLeavingWithTypedTexts)
{
    ASSERT_NE(openNewJob(), nullptr);
    press(kEsc);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing typed: no question";
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);

    pressSoftKey(DamEvd11DlgC::kNewJobKey);
    DamEvd12DlgC* dialog = dialogAs<DamEvd12DlgC>();
    ASSERT_NE(dialog, nullptr);
    // One text in the second note is enough to count as typed.
    dialog->getNoteText(1) = UIStringC("x");
    // One answer for the ESC key and one for the back key, both declining, since both ways out
    // must ask.
    boxes.answers = {0, 0};
    press(kEsc);
    pressSoftKey(DamEvd12DlgC::kBackKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kTerminateQuestion, kTerminateQuestion}));
    ASSERT_EQ(topId(), DamEvd12DlgC::kDialogId);
    EXPECT_EQ(dialog->getNoteText(1), UIStringC("x"));

    boxes.answers = {1};
    pressSoftKey(DamEvd12DlgC::kBackKey);
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);
    EXPECT_EQ(FSJobC::loadByName(""), nullptr);

    // The exit key leaves the data manager.
    pressSoftKey(DamEvd11DlgC::kNewJobKey);
    pressSoftKey(DamEvd12DlgC::kExitKey);
    EXPECT_EQ(root().topApplication(), host);
}

TEST_F(NewJob, WithTheInterfaceAsTheTargetNothingIsStored)
{
    DamEvd12DlgC* dialog = openNewJob();
    ASSERT_NE(dialog, nullptr);
    type(*dialog, "EAST");
    // Switched after the dialog is open, so the target is looked at when saving. The dialog still
    // closes, with its own box in place of the saved one, and ABC stays current.
    fake.statuses[76] = 1;
    pressSoftKey(DamEvd12DlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kInterfaceBox});
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);
    EXPECT_EQ(FSJobC::loadByName("EAST"), nullptr);
    EXPECT_EQ(fake.sysTexts[913], "ABC");
}

} // namespace
