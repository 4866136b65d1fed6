// The job dialog driven by keys: it opens on the current job with its place
// among the jobs, steps through them wrapping at both ends, starts a new job
// within the limits, deletes the job shown after its question and makes a job
// the current one; the dialog without jobs; and its picture.
#include "DataManagerTestSupport.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamEvd11DlgC.h"

using namespace datamgrtest;

namespace {

// boxes.shown lists the ids of the boxes that came up, so comparing it with a whole vector also
// catches a box too many, not just a missing one.
constexpr int kDeleteJobQuestion = 7065;
constexpr int kNoJobBox = 7035;
constexpr int kMemoryFullBox = 7000;
constexpr int kTooManyJobsBox = 2960;
constexpr int kJobSetBox = 2980;
constexpr std::int16_t kNewJobDialog = 7120;
const DateTimeC kCreated(2024, 3, 15, 8, 30, 0);

class JobDialog : public DataManagerTest {
protected:
    // BRAVO, the middle job, is left current, so a dialog opened afterwards stands at 2/3 with a
    // neighbour on both sides. A test that wants another current job sets text 913 again before
    // openJobs().
    void addThreeJobs()
    {
        addJob("ALPHA", "Ann", kCreated);
        addJob("BRAVO", "Bob", kCreated);
        addJob("CHARLIE", "Cid", kCreated);
        fake.sysTexts[913] = "BRAVO";
    }
    // Call it after the jobs and system texts are in place, because the dialog picks its job while
    // opening. The tests check the result against null before they rely on it.
    DamEvd11DlgC* openJobs()
    {
        application = callDataManager();
        press(digitKey(1));
        return dialogAs<DamEvd11DlgC>();
    }
    static bool jobExists(const char* name) { return FSJobC::loadByName(name) != nullptr; }

    DamApplC* application = nullptr;
};

TEST_F(JobDialog, OpensOnTheCurrentJobAndStepsThroughTheJobsWrapping)
{
    addThreeJobs();
    {
        // The fourth job carries two notes besides its operator, so the opening view checks the
        // notes as well, and the counter starts at its upper end.
        FSJobC job;
        job.setName("DELTA");
        job.setOperator("Dan");
        job.setNote(0, "north site");
        job.setNote(1, "wet");
        job.setCreationDate(kCreated);
        ASSERT_TRUE(job.store());
    }
    fake.sysTexts[913] = "DELTA";
    DamEvd11DlgC* dialog = openJobs();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("DELTA"));
    EXPECT_EQ(dialog->getCounterText(), UIStringC("4/4"));
    EXPECT_EQ(dialog->getOperatorText(), UIStringC("Dan"));
    EXPECT_EQ(dialog->getNoteText(0), UIStringC("north site"));
    EXPECT_EQ(dialog->getNoteText(1), UIStringC("wet"));
    EXPECT_EQ(dialog->getCreationDate().getValue(), kCreated.getValue());
    expectPicture("Jobs.frame.txt");

    // From 4/4 the step right wraps to 1/4; the first step left wraps back to 4/4 and the second
    // reaches 3/4, which is CHARLIE.
    press(kRight);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("ALPHA"));
    EXPECT_EQ(dialog->getCounterText(), UIStringC("1/4"));
    EXPECT_EQ(dialog->getOperatorText(), UIStringC("Ann"));
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("CHARLIE"));
    EXPECT_EQ(dialog->getCounterText(), UIStringC("3/4"));
}

TEST_F(JobDialog, ANewJobIsRefusedWhenTheMemoryIsFullOrTwentyFiveJobsExist)
{
    // The limit is 25 jobs: with 24 the key still opens the new job dialog, with the one added
    // further down it shows a box instead.
    for (int i = 1; i <= 24; ++i) {
        addJob(("JOB" + std::to_string(i)).c_str());
    }
    ASSERT_NE(openJobs(), nullptr);
    pressSoftKey(DamEvd11DlgC::kNewJobKey);
    EXPECT_EQ(topId(), kNewJobDialog) << "24 jobs leave room for one more";
    press(kEsc);
    ASSERT_EQ(topId(), DamEvd11DlgC::kDialogId) << "nothing typed: back to the jobs";
    // The job dialog is closed before JOB25 is added and then opened again, so it starts with 25
    // jobs.
    press(kEsc);
    ASSERT_EQ(topId(), DamDMDlgC::kDialogId);

    addJob("JOB25");
    press(digitKey(1));
    pressSoftKey(DamEvd11DlgC::kNewJobKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kTooManyJobsBox});
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);

    // The 25 jobs still exist, so both refusals apply now. That the memory box comes alone shows
    // that full memory takes precedence over the number of jobs.
    boxes.shown.clear();
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(DamEvd11DlgC::kNewJobKey);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, std::vector<int>{kMemoryFullBox});
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);
}

TEST_F(JobDialog, TheJobShownIsDeletedAfterItsQuestionAndTheDialogFilledAgain)
{
    addThreeJobs();
    addMeasurements("BRAVO", 2);
    DamEvd11DlgC* dialog = openJobs();
    ASSERT_NE(dialog, nullptr);
    // Answer 0 declines the question and 1 accepts it.
    boxes.answers = {0};
    pressSoftKey(DamEvd11DlgC::kDeleteJobKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeleteJobQuestion});
    EXPECT_TRUE(jobExists("BRAVO")) << "declined";

    boxes.answers = {1};
    pressSoftKey(DamEvd11DlgC::kDeleteJobKey);
    // Accepting removes the job together with its two measurements. As BRAVO was also the current
    // job, text 913 has to move to one that is left, and the dialog goes to the same one: ALPHA,
    // 1/2.
    EXPECT_FALSE(jobExists("BRAVO"));
    EXPECT_EQ(measurementCount("BRAVO"), 0);
    EXPECT_TRUE(jobExists("ALPHA"));
    EXPECT_TRUE(jobExists("CHARLIE"));
    EXPECT_EQ(fake.sysTexts[913], "ALPHA") << "a job that exists became current";
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("ALPHA"));
    EXPECT_EQ(dialog->getCounterText(), UIStringC("1/2"));
}

TEST_F(JobDialog, TheJobShownBecomesTheCurrentJob)
{
    addThreeJobs();
    fake.sysTexts[11] = "P9";
    addMeasurements("CHARLIE", 1);
    ASSERT_NE(openJobs(), nullptr);
    // One step from BRAVO to CHARLIE, so the job set differs from the one already current.
    press(kRight);
    pressSoftKey(DamEvd11DlgC::kSetJobKey);
    EXPECT_EQ(fake.sysTexts[913], "CHARLIE");
    EXPECT_STREQ(application->getJobFilter(), "CHARLIE");
    EXPECT_EQ(boxes.shown, std::vector<int>{kJobSetBox});
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    EXPECT_NE(fake.sysTexts[11], "P9") << "the point id follows the new job";
}

TEST_F(JobDialog, WithoutJobsNothingIsShownAndNothingCanBeDeletedOrSet)
{
    DamEvd11DlgC* dialog = openJobs();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getJobNameText().isEmpty());
    EXPECT_EQ(dialog->getCounterText(), UIStringC("-/-"));
    EXPECT_FALSE(dialog->getCreationDate().isValid());
    // The name field is drawn empty, with its arrows after it.
    expectPicture("JobsNone.frame.txt");
    press(kRight);
    EXPECT_EQ(dialog->getCounterText(), UIStringC("-/-"));
    pressSoftKey(DamEvd11DlgC::kDeleteJobKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNoJobBox});
    // The beeps are counted from here, since earlier keys may have sounded too.
    const int beeps = fake.alarmBeeps;
    const std::string current = fake.sysTexts[913];
    pressSoftKey(DamEvd11DlgC::kSetJobKey);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_EQ(fake.sysTexts[913], current);
    EXPECT_EQ(topId(), DamEvd11DlgC::kDialogId);
}

} // namespace
