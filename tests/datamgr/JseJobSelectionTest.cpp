// The job selection driven by keys: the job search opens on the current job
// with its place among the jobs, steps through them wrapping, sets the job
// shown with a corrections record of the calling program, makes the default
// job where there is none, names the job only while records go to the
// interface, and opens the job entry within the limits; the job entry stores
// a new current job, refuses names and failed stores without touching the
// current job or the operator, and goes back to the search; their pictures.
#include "DataManagerTestSupport.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/JseApplC.h"
#include "datamgr/JseJobEntryDlgC.h"
#include "datamgr/JseJobSrchDlgC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"

using namespace datamgrtest;

namespace {

constexpr std::uint8_t kCaller = 107;
constexpr int kJobSetNotice = 2980;
constexpr int kMemoryFullBox = 2960;
constexpr int kJobExistsBox = 2950;
constexpr int kInvalidNameBox = 2970;
constexpr int kNotStoredBox = 6040;
constexpr int kInterfaceBox = 6410;
constexpr const char* kDefaultJob = "Total Station";
const DateTimeC kCreated(2024, 3, 15, 8, 30, 0);

class JobSelection : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        // 15 March 2024, 10:20:30 on the instrument's clock.
        fake.sysValues[561] = 3.15;
        fake.sysValues[562] = 2024;
        fake.sysTexts[914] = "Old";
    }

    void addThreeJobs()
    {
        addJob("ALPHA", "Ann", kCreated);
        addJob("BRAVO", "Bob", kCreated);
        addJob("CHARLIE", "Cid", kCreated);
        fake.sysTexts[913] = "BRAVO";
    }
    JseJobSrchDlgC* openSearch()
    {
        EXPECT_EQ(root().callApplication(new JseApplC(kCaller)), Orv12C::kDone);
        return dialogAs<JseJobSrchDlgC>();
    }
    JseJobEntryDlgC* openEntry()
    {
        if (openSearch() == nullptr) {
            return nullptr;
        }
        pressSoftKey(JseJobSrchDlgC::kNewJobKey);
        return dialogAs<JseJobEntryDlgC>();
    }
    bool selectionEnded() { return root().topApplication() == host; }

    // The corrections records of the job and the program that stored the last.
    static int correctionsCount(const char* job, int* program = nullptr)
    {
        FSUserIteratorC records;
        records.addItemType(FSCorrectionsC::kItemType);
        if (!records.firstInJob(job, true)) {
            return 0;
        }
        FSCorrectionsC last;
        if (program != nullptr && last.load(records.getKey())) {
            *program = last.getApplicationId();
        }
        return records.getNumOfEntries();
    }
};

TEST_F(JobSelection, SearchOpensOnTheCurrentJobAndStepsThroughTheJobsWrapping)
{
    addThreeJobs();
    {
        FSJobC job;
        job.setName("BRAVO2");
        job.setOperator("Dan");
        job.setNote(0, "north site");
        job.setNote(1, "wet");
        job.setCreationDate(kCreated);
        ASSERT_TRUE(job.store());
    }
    fake.sysTexts[913] = "BRAVO";
    JseJobSrchDlgC* search = openSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->getJobNameText(), UIStringC("BRAVO")) << "not the job whose name begins with it";
    EXPECT_EQ(search->getCounterText(), UIStringC("2/4"));
    EXPECT_EQ(search->getOperatorText(), UIStringC("Bob"));
    EXPECT_EQ(search->getCreationDate().getValue(), kCreated.getValue());
    press(kRight);
    EXPECT_EQ(search->getJobNameText(), UIStringC("BRAVO2"));
    EXPECT_EQ(search->getNoteText(0), UIStringC("north site"));
    EXPECT_EQ(search->getNoteText(1), UIStringC("wet"));
    expectPicture("JobSearch.frame.txt");
    press(kRight);
    press(kRight);
    EXPECT_EQ(search->getJobNameText(), UIStringC("ALPHA"));
    EXPECT_EQ(search->getCounterText(), UIStringC("1/4"));
    press(kLeft);
    EXPECT_EQ(search->getJobNameText(), UIStringC("CHARLIE"));
    EXPECT_EQ(search->getCounterText(), UIStringC("4/4"));
}

TEST_F(JobSelection, TheJobShownBecomesCurrentWithACorrectionsRecordOfTheCaller)
{
    addThreeJobs();
    ASSERT_NE(openSearch(), nullptr);
    press(kRight);
    pressSoftKey(JseJobSrchDlgC::kSetJobKey);
    EXPECT_EQ(fake.sysTexts[913], "CHARLIE");
    int program = 0;
    EXPECT_EQ(correctionsCount("CHARLIE", &program), 1);
    EXPECT_EQ(program, kCaller);
    EXPECT_EQ(boxes.shown, std::vector<int>{kJobSetNotice});
    EXPECT_TRUE(selectionEnded());

    // The current job set again with ENTER: it has its corrections record and gets no other.
    boxes.shown.clear();
    ASSERT_NE(openSearch(), nullptr);
    press(kEnter);
    EXPECT_EQ(correctionsCount("CHARLIE"), 1);
    EXPECT_EQ(boxes.shown, std::vector<int>{kJobSetNotice});
    EXPECT_TRUE(selectionEnded());

    // The current job without one gets one.
    fake.sysTexts[913] = "ALPHA";
    ASSERT_NE(openSearch(), nullptr);
    press(kEnter);
    EXPECT_EQ(correctionsCount("ALPHA"), 1);
}

TEST_F(JobSelection, WithoutJobsTheDefaultJobIsShownAndMadeWhenSet)
{
    fake.sysTexts[913] = "";
    JseJobSrchDlgC* search = openSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->getJobNameText(), UIStringC(kDefaultJob));
    EXPECT_EQ(search->getOperatorText(), UIStringC("Old"));
    EXPECT_EQ(search->getCounterText(), UIStringC("1/1"));
    EXPECT_EQ(search->getCreationDate().getValue(), DateTimeC(2024, 3, 15, 10, 20, 30).getValue());
    press(kRight);
    EXPECT_EQ(search->getJobNameText(), UIStringC(kDefaultJob));
    press(kEnter);
    EXPECT_NE(FSJobC::loadByName(kDefaultJob), nullptr);
    EXPECT_EQ(fake.sysTexts[913], kDefaultJob);
    EXPECT_EQ(correctionsCount(kDefaultJob), 1);
    EXPECT_TRUE(selectionEnded());
}

TEST_F(JobSelection, WhileRecordsGoToTheInterfaceTheJobIsOnlyNamed)
{
    addThreeJobs();
    fake.statuses[76] = 1;
    ASSERT_NE(openSearch(), nullptr);
    press(kLeft);
    press(kEnter);
    EXPECT_EQ(fake.sysTexts[913], "ALPHA");
    EXPECT_EQ(correctionsCount("ALPHA"), 0);
    EXPECT_EQ(boxes.shown, std::vector<int>{kInterfaceBox});
    EXPECT_TRUE(selectionEnded());
}

TEST_F(JobSelection, ANewJobIsRefusedWhenTheMemoryIsFullOrTwentyFiveJobsExist)
{
    for (int i = 1; i <= 24; ++i) {
        addJob(("JOB" + std::to_string(i)).c_str());
    }
    ASSERT_NE(openEntry(), nullptr) << "24 jobs leave room for one more";
    press(kEsc);
    ASSERT_EQ(topId(), JseJobSrchDlgC::kDialogId);

    addJob("JOB25");
    pressSoftKey(JseJobSrchDlgC::kNewJobKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kMemoryFullBox});
    EXPECT_EQ(topId(), JseJobSrchDlgC::kDialogId);

    FSJobC::deleteJobByName("JOB25");
    boxes.shown.clear();
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(JseJobSrchDlgC::kNewJobKey);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, std::vector<int>{kMemoryFullBox});
    EXPECT_EQ(topId(), JseJobSrchDlgC::kDialogId);
}

TEST_F(JobSelection, EntryStoresANewCurrentJobWithItsTextsAndCorrections)
{
    addThreeJobs();
    JseJobEntryDlgC* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    entry->getNameText() = UIStringC("DELTA");
    entry->getOperatorText() = UIStringC("Eve");
    entry->getNoteText(0) = UIStringC("river");
    entry->getNoteText(1) = UIStringC("km 4");
    expectPicture("JobEntry.frame.txt");
    fake.second = 59;
    pressSoftKey(JseJobEntryDlgC::kStoreKey);
    FSJobC job;
    ASSERT_TRUE(dam::loadJob("DELTA", job));
    EXPECT_STREQ(job.getOperator(), "Eve");
    EXPECT_STREQ(job.getNote(0), "river");
    EXPECT_STREQ(job.getNote(1), "km 4");
    EXPECT_EQ(job.getCreationDate().getValue(), DateTimeC(2024, 3, 15, 10, 20, 59).getValue()) << "the time of the store";
    EXPECT_EQ(fake.sysTexts[913], "DELTA");
    EXPECT_EQ(fake.sysTexts[914], "Eve");
    int program = 0;
    EXPECT_EQ(correctionsCount("DELTA", &program), 1);
    EXPECT_EQ(program, kCaller);
    EXPECT_EQ(boxes.shown, std::vector<int>{kJobSetNotice});
    EXPECT_TRUE(selectionEnded());
}

TEST_F(JobSelection, EntryRefusesNamesAndFailedStoresWithoutTouchingTheCurrentJobOrOperator)
{
    addThreeJobs();
    JseJobEntryDlgC* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    const struct {
        const char* name;
        int box;
    } cases[] = {{"BRAVO", kJobExistsBox}, {"", kInvalidNameBox}, {"All jobs", kInvalidNameBox}};
    for (const auto& c : cases) {
        boxes.shown.clear();
        entry->getNameText() = UIStringC(c.name);
        entry->getOperatorText() = UIStringC("Eve");
        entry->getNoteText(0) = UIStringC("kept");
        pressSoftKey(JseJobEntryDlgC::kStoreKey);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.name;
        ASSERT_EQ(topId(), JseJobEntryDlgC::kDialogId) << c.name;
        EXPECT_EQ(entry->getNoteText(0), UIStringC("kept"));
    }
    boxes.shown.clear();
    entry->getNameText() = UIStringC("ECHO");
    entry->getOperatorText() = UIStringC("Eve");
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(JseJobEntryDlgC::kStoreKey);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotStoredBox});
    EXPECT_EQ(topId(), JseJobEntryDlgC::kDialogId);
    EXPECT_EQ(FSJobC::loadByName("ECHO"), nullptr);
    EXPECT_EQ(fake.sysTexts[913], "BRAVO");
    EXPECT_EQ(fake.sysTexts[914], "Old");

    // While records go to the interface no job is made.
    boxes.shown.clear();
    entry->getNameText() = UIStringC("ECHO");
    fake.statuses[76] = 1;
    pressSoftKey(JseJobEntryDlgC::kStoreKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kInterfaceBox});
    EXPECT_EQ(FSJobC::loadByName("ECHO"), nullptr);
    EXPECT_TRUE(selectionEnded());
}

TEST_F(JobSelection, EntryRunsItsClockAndGoesBackToTheSearch)
{
    addThreeJobs();
    JseJobEntryDlgC* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->getClock().isRunning());
    fake.second = 41;
    pass(TimerEvtC(entry->getClock().getId()));
    EXPECT_EQ(entry->getCreationDate().getValue(), DateTimeC(2024, 3, 15, 10, 20, 41).getValue());
    pressSoftKey(JseJobEntryDlgC::kBackKey);
    EXPECT_EQ(topId(), JseJobSrchDlgC::kDialogId);
    pressSoftKey(JseJobSrchDlgC::kNewJobKey);
    press(kEsc);
    EXPECT_EQ(topId(), JseJobSrchDlgC::kDialogId);
    press(kEsc);
    EXPECT_TRUE(selectionEnded()) << "ESC in the search ends the job selection";
    EXPECT_EQ(fake.sysTexts[913], "BRAVO");
}

// The notice after a job was set: no keys, no beep, gone after 800 ms.
TEST_F(JobSelection, TheJobSetNoticeHasNoKeysAndClosesItself)
{
    const int beeps = fake.alarmBeeps;
    JseSetMesDlgC notice;
    EXPECT_EQ(notice.getDialogId(), kJobSetNotice);
    EXPECT_EQ(notice.getKeyResult1(), kNone);
    EXPECT_EQ(notice.getKeyResult0(), kNone);
    EXPECT_EQ(notice.getAutoClosePeriod(), 800u);
    EXPECT_EQ(fake.alarmBeeps, beeps);
}

} // namespace
