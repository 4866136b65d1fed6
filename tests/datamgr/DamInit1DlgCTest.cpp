// The delete-data dialog driven by keys: it opens on the current job with the
// data kind kept in status 311; the measurements, the fixed points or the
// whole job deleted for the job shown or for every job, each read back from
// the job database; the questions before and after; the dialog without jobs;
// and its picture.
#include "DataManagerTestSupport.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamInit1DlgC.h"

using namespace datamgrtest;

namespace {

// Ids of the message boxes in the form boxes.shown records them: 7075 belongs to DamDelDataDlgC,
// 7055 to DamDataDeletedDlgC and 7040 to DamDelMoreDataDlg.
constexpr int kDeleteQuestion = 7075;
constexpr int kDeletedNotice = 7055;
constexpr int kMoreQuestion = 7040;

class DeleteData : public DataManagerTest {
protected:
    // Three jobs with measurements and fixed points; the second is the current one.
    void addThreeJobs()
    {
        for (const char* job : {"ALPHA", "BRAVO", "CHARLIE"}) {
            addJob(job);
            // measurementCount includes the job record, so a full job counts 3 + 1 = 4 and a job
            // whose measurements were deleted counts 1.
            addMeasurements(job, 3);
            addFixedPoint(job, "F1");
        }
        // System text 913 names the current job. It has to be set before openDialog(), because the
        // dialog picks its job while opening.
        fake.sysTexts[913] = "BRAVO";
    }
    DamInit1DlgC* openDialog()
    {
        application = callDataManager(DamApplC::kDeleteDataMode);
        return dialogAs<DamInit1DlgC>();
    }
    // Cycles the list with the right key until the item is selected.
    void choose(SelectionListAdgC& list, std::int16_t item)
    {
        // Keys go to the focused field, so without this the right key could turn another list.
        top()->focusField(&list);
        // The limit of three presses turns a missing item into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 3 && list.getSelectedTextId() != item; ++i) {
            press(kRight);
        }
        // A fatal assertion leaves this helper alone; the calling test carries on with its own
        // checks.
        ASSERT_EQ(list.getSelectedTextId(), item);
    }
    // Loads the job by name from the job database, so the answer does not depend on what the
    // dialog still shows.
    static bool jobExists(const char* name) { return FSJobC::loadByName(name) != nullptr; }

    DamApplC* application = nullptr;
};

TEST_F(DeleteData, OpensOnTheCurrentJobAndKeepsTheDataKindInItsStatus)
{
    addThreeJobs();
    // Status 311 holds the data kind: 0 for the whole job, 1 for measurements, 2 for fixed points.
    // It is set before the dialog opens, since the list takes its first selection from it.
    fake.statuses[311] = 2;
    DamInit1DlgC* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDataKindList().getSelectedTextId(), DamInit1DlgC::kFixedPointsItem);
    EXPECT_EQ(dialog->getJobName(), UIStringC("BRAVO"));
    EXPECT_EQ(dialog->getScopeList().getSelectedTextId(), DamInit1DlgC::kThisJobItem);
    // The job field browses the jobs, wrapping.
    top()->focusField(&dialog->getJobField());
    press(kRight);
    EXPECT_EQ(dialog->getJobName(), UIStringC("CHARLIE"));
    press(kRight);
    EXPECT_EQ(dialog->getJobName(), UIStringC("ALPHA"));
    // Left from ALPHA wraps to CHARLIE, and the second press reaches BRAVO again.
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(dialog->getJobName(), UIStringC("BRAVO"));

    choose(dialog->getDataKindList(), DamInit1DlgC::kMeasurementsItem);
    EXPECT_EQ(dialog->getDataKind(), DamInit1DlgC::kMeasurements);
    pressSoftKey(DamInit1DlgC::kBackKey);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
    EXPECT_EQ(fake.statuses[311], 1) << "written when the dialog closed";

    // Key 6 of the main dialog opens the delete dialog anew. The pointer is fetched again because
    // the old one belongs to the dialog that was closed.
    press(digitKey(6));
    dialog = dialogAs<DamInit1DlgC>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDataKindList().getSelectedTextId(), DamInit1DlgC::kMeasurementsItem)
        << "kept across openings";
}

TEST_F(DeleteData, MeasurementsOfTheShownJobGoAndItsJobRecordStays)
{
    addThreeJobs();
    fake.statuses[311] = 1;
    ASSERT_NE(openDialog(), nullptr);
    // The answers of the question, the notice and the question for more.
    boxes.answers = {1, 0, 0};
    // The first answer, 1, confirms the deletion. The last one, 0, declines deleting more, which
    // closes the dialog and brings back the main dialog.
    pressSoftKey(DamInit1DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedNotice, kMoreQuestion}));
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);

    // Only the job record is left in its measurement database.
    EXPECT_EQ(measurementCount("BRAVO"), 1);
    const auto job = FSJobC::loadByName("BRAVO");
    ASSERT_NE(job, nullptr);
    // The job record has to survive as measurement data, or the job would vanish along with its
    // measurements.
    EXPECT_EQ(job->getContentType(), FSStorageManagerC::kMeasurementData);
    EXPECT_EQ(fixedPointCount("BRAVO"), 1) << "the fixed points stay";
    EXPECT_EQ(measurementCount("ALPHA"), 4);
    EXPECT_EQ(measurementCount("CHARLIE"), 4);
}

TEST_F(DeleteData, DecliningDeletesNothingAndAJobWithoutThatDataIsLeftAsItIs)
{
    addThreeJobs();
    addJob("EMPTY");
    fake.sysTexts[913] = "EMPTY";
    fake.statuses[311] = 2;
    ASSERT_NE(openDialog(), nullptr);
    // A 0 to the question stops before anything is deleted: neither the notice nor the question
    // for more follows, and the dialog stays open.
    boxes.answers = {0};
    pressSoftKey(DamInit1DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeleteQuestion});
    EXPECT_EQ(topId(), DamInit1DlgC::kDialogId);

    // A job without fixed points: no notice that anything was deleted.
    boxes.shown.clear();
    // Two answers are enough, because the notice is skipped: 1 confirms and 0 goes to the question
    // for more.
    boxes.answers = {1, 0};
    pressSoftKey(DamInit1DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kMoreQuestion}));
    EXPECT_EQ(fixedPointCount("EMPTY"), 0);
    EXPECT_TRUE(jobExists("EMPTY"));
}

TEST_F(DeleteData, AWholeJobGoesAndTheDialogStaysForMoreWithTheJobsLeft)
{
    addThreeJobs();
    fake.statuses[311] = 0;
    DamInit1DlgC* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The third answer, 1, asks for more, so the dialog stays open instead of returning to the
    // main dialog.
    boxes.answers = {1, 0, 1};
    pressSoftKey(DamInit1DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedNotice, kMoreQuestion}));
    ASSERT_EQ(top(), dialog) << "the surveyor asked for more";
    EXPECT_FALSE(jobExists("BRAVO"));
    EXPECT_TRUE(jobExists("ALPHA"));
    EXPECT_TRUE(jobExists("CHARLIE"));
    // The deleted BRAVO was the current job, so system text 913 must move on to a job that still
    // exists.
    EXPECT_EQ(fake.sysTexts[913], "ALPHA") << "a job that exists is current";
    EXPECT_EQ(dialog->getJobName(), UIStringC("ALPHA")) << "the job field shows the jobs left";
    top()->focusField(&dialog->getJobField());
    // Two presses tell two jobs from three: ALPHA, CHARLIE, ALPHA. Were BRAVO still in the field,
    // they would end on CHARLIE.
    press(kRight);
    press(kRight);
    EXPECT_EQ(dialog->getJobName(), UIStringC("ALPHA")) << "two jobs are left";
}

TEST_F(DeleteData, EveryJobDeletedLeavesForTheBottomApplication)
{
    addThreeJobs();
    fake.statuses[311] = 0;
    DamInit1DlgC* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The scope for all jobs hides the job and info fields, which describe a single job.
    choose(dialog->getScopeList(), DamInit1DlgC::kAllJobsItem);
    EXPECT_EQ(dialog->getJobField().getDisplayState(), LeafAdgC::kHidden) << "no job to pick for all jobs";
    EXPECT_EQ(dialog->getInfoField().getDisplayState(), LeafAdgC::kHidden);
    boxes.answers = {1};
    pressSoftKey(DamInit1DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedNotice})) << "no question for more";
    // With the host on top the data manager has been left, so the dialog pointer is not used from
    // here on.
    EXPECT_EQ(root().topApplication(), host);
    for (const char* job : {"ALPHA", "BRAVO", "CHARLIE"}) {
        EXPECT_FALSE(jobExists(job)) << job;
    }
    // System text 41 has to read empty once no job remains.
    EXPECT_EQ(fake.sysTexts[41], "");
}

TEST_F(DeleteData, MeasurementsOfEveryJobGoStartingWithTheShownOne)
{
    addThreeJobs();
    fake.statuses[311] = 1;
    // Replaces the BRAVO set by addThreeJobs(), so it has to come after that call.
    fake.sysTexts[913] = "CHARLIE";
    DamInit1DlgC* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getJobName(), UIStringC("CHARLIE"));
    choose(dialog->getScopeList(), DamInit1DlgC::kAllJobsItem);
    boxes.answers = {1};
    pressSoftKey(DamInit1DlgC::kDeleteKey);
    // The jobs still exist here, so leaving for the host follows from the scope for all jobs and
    // not from an empty job database.
    EXPECT_EQ(root().topApplication(), host);
    for (const char* job : {"ALPHA", "BRAVO", "CHARLIE"}) {
        // The 1 is the job record left in the measurement database; the 1 below is the fixed point
        // F1, which this data kind does not touch.
        EXPECT_EQ(measurementCount(job), 1) << job;
        EXPECT_EQ(fixedPointCount(job), 1) << job;
    }
}

TEST_F(DeleteData, WithoutJobsOnlyTheBackKeyIsLeft)
{
    // No job was added, so the scope list holds the single item saying so and the delete key has
    // nothing to work on.
    DamInit1DlgC* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getScopeList().getItemCount(), 1);
    EXPECT_EQ(dialog->getScopeList().getSelectedTextId(), DamInit1DlgC::kNoJobItem);
    EXPECT_EQ(dialog->getJobField().getDisplayState(), LeafAdgC::kHidden);
    EXPECT_EQ(dialog->getInfoField().getDisplayState(), LeafAdgC::kHidden);
    std::uint32_t state = 0;
    dialog->getSoftkeys().getKeyState(DamInit1DlgC::kDeleteKey, state);
    EXPECT_EQ(state, LeafAdgC::kHidden);
    // Compared before the back key, which replaces the dialog on top.
    expectPicture("DeleteDataWithoutJobs.frame.txt");
    pressSoftKey(DamInit1DlgC::kBackKey);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

TEST_F(DeleteData, Picture)
{
    addThreeJobs();
    fake.statuses[311] = 1;
    ASSERT_NE(openDialog(), nullptr);
    expectPicture("DeleteData.frame.txt");
}

} // namespace
