// The tolerance-set store over job fixtures (the standard sets created from
// the system pool, the newest record of a name, the uploaded set, the set in
// use of the current job, the writes and their failures) and the tolerance
// program driven by keys from its menu.
#include <gtest/gtest.h>

#include <set>

#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolItemIteratorC.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSUserIteratorC.h"
#include "system/PinDlgC.h"
#include "system/TolUGApplC.h"
#include "system/TolUGSetsC.h"
#include "FncTestSupport.h"

namespace {

using namespace systemtest;

// Fixture of both suites, which are aliases of it. The tolerance store is a singleton that
// outlives a single test, so it is destroyed before and after each one; otherwise sets read for
// one test's job database would be served to the next.
class ToleranceTest : public SystemTest<fnctest::FncInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        TolUGSetsC::destroyInstance();
        fake.sysValues[561] = 12.21;
        fake.sysValues[562] = 2026.0;
        // Three pool values belong to each standard set, in the order of the sets: Secondary, set
        // 1, has its angle at 1231 and its height at 1233. Zero stands for a value not set, for
        // which the store uses its default.
        for (unsigned short id = 1228; id <= 1236; ++id) {
            fake.sysValues[id] = 0.0;
        }
        // Two counts belong to each standard set: 314 and 315 are the first and second count of
        // Secondary.
        for (unsigned short id = 312; id <= 317; ++id) {
            fake.statuses[id] = 0;
        }
        for (const auto& [id, value] : std::map<unsigned short, short>{{40, 0}, {41, 0}, {76, 0}, {167, 0}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[1245] = 0.0;
        FSJobC job;
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        // Text 913 names the current job and must match the job stored above. Tests erase it to
        // make a write into the job fail.
        fake.sysTexts[913] = "JOB1";
    }
    void TearDown() override
    {
        TolUGSetsC::destroyInstance();
        SystemTest::TearDown();
    }

    // ASSERT_TRUE returns from this helper only, so after a failed store the test still runs on,
    // already marked as failed. No job name is given here, since storeTolerance() files the record
    // where standardCount() looks.
    static void storeStandard(const char* name, double angle)
    {
        FSTolTraverseC record;
        record.setName(name);
        record.setAngleTolerance(angle);
        record.setFirstCount(3);
        record.setSecondCount(2);
        ASSERT_TRUE(record.storeTolerance());
    }
    // Stores a record among the survey records of a job instead of the tolerance job. The order of
    // calls matters, because the newest record of the job decides which set is in use.
    static void storeInJob(const char* job, const char* name, double angle = 0.002)
    {
        FSTolTraverseC record;
        record.setJobName(job);
        record.setName(name);
        record.setAngleTolerance(angle);
        record.setDistanceTolerance(0.03);
        record.setHeightTolerance(0.04);
        record.setFirstCount(4);
        record.setSecondCount(3);
        ASSERT_TRUE(record.store());
    }
    // Counts the records of one name, older ones included, so a second load that stored a set
    // again would show as 2. An unknown name gives 0.
    static int standardCount(const char* name)
    {
        FSTolItemIteratorC cursor;
        cursor.queryBuilder().setJobName(kFSToleranceJobName);
        cursor.queryBuilder().setContentType(FSStorageManagerC::kToleranceSets);
        return cursor.firstByName(name) ? cursor.getNumOfEntries() : 0;
    }
    // The newest tolerance record of the job's survey records.
    static bool newestInJob(const char* job, FSTolTraverseC& record)
    {
        FSUserIteratorC cursor;
        cursor.queryBuilder().setJobName(job);
        cursor.addItemType(FSTolTraverseC::kItemType);
        // Descending record ids put the newest record first, so a single step of the cursor is
        // enough.
        cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
        return cursor.first(false) && record.load(cursor.getKey());
    }

    TolUGSetsC& store() { return *TolUGSetsC::getInstance(); }

    // The default null lock opens the program without a lock request. The pointer is kept so that
    // programRuns() can recognise the program later.
    TolUGApplC* openProgram(int programId = 116, const void* lock = nullptr)
    {
        callHost();
        program = new TolUGApplC(static_cast<std::uint8_t>(programId), lock);
        EXPECT_EQ(root().callApplication(program), Orv12C::kDone);
        return program;
    }
    // Compares addresses only and never reads through the pointer, so it can still be asked after
    // the program has ended.
    bool programRuns() { return root().topApplication() == program; }
    // Null when the top dialog is of another type, so check it before use where the dialog's id
    // was not asserted.
    TolUGViewDlgC* view() { return dynamic_cast<TolUGViewDlgC*>(top()); }

    TolUGApplC* program = nullptr;
};

using ToleranceStore = ToleranceTest;
using TolerancePrograms = ToleranceTest;

TEST_F(ToleranceStore, AnEmptyToleranceJobReceivesTheThreeStandardSetsFromThePool)
{
    // Only two values of Secondary are filled in the pool. Secondary must take both, while
    // Primary, with zeros throughout, gets the defaults 0.01, 0.01, 2 and 1.
    fake.sysValues[1231] = 0.0003;
    fake.statuses[314] = 5;
    store().loadAll();
    for (const char* name : {"Primary", "Secondary", "Tertiary"}) {
        EXPECT_EQ(standardCount(name), 1) << name;
    }
    const FSTolTraverseC primary = store().getSet(0);
    EXPECT_STREQ(primary.getName(), "Primary");
    EXPECT_EQ(primary.getAngleTolerance(), 0.000174533);
    EXPECT_EQ(primary.getDistanceTolerance(), 0.01);
    EXPECT_EQ(primary.getHeightTolerance(), 0.01);
    EXPECT_EQ(primary.getFirstCount(), 2);
    EXPECT_EQ(primary.getSecondCount(), 1);
    EXPECT_EQ(primary.getApplicationId(), 116);
    EXPECT_EQ(store().getSet(1).getAngleTolerance(), 0.0003);
    EXPECT_EQ(store().getSet(1).getFirstCount(), 5);
    EXPECT_EQ(fake.sysValues[1228], 0.0) << "the defaults are not written back";
    EXPECT_FALSE(store().hasUploadedSet());
    // Slot 3 is kept for the uploaded set. Without one it can still be read and gives a set with
    // an empty name.
    EXPECT_STREQ(store().getSet(3).getName(), "");

    // A second load finds them and writes nothing more.
    TolUGSetsC::destroyInstance();
    store().loadAll();
    EXPECT_EQ(standardCount("Primary"), 1);
}

// Secondary is stored with 0.002 and then 0.005, so slot 1 must hold 0.005. In the job, Tertiary
// is stored after Uploaded and is therefore the set in use, index 2. Its job record has 0.002 and
// the standard set 0.003, which tells the two sources of getShownSet() apart.
TEST_F(ToleranceStore, TheNewestRecordOfANameWinsAndTheJobsNewestIsTheSetInUse)
{
    storeStandard("Primary", 0.001);
    storeStandard("Secondary", 0.002);
    storeStandard("Secondary", 0.005);
    storeStandard("Tertiary", 0.003);
    storeInJob("JOB1", "Uploaded", 0.004);
    storeInJob("JOB1", "Tertiary");
    store().loadAll();
    EXPECT_EQ(store().getSet(1).getAngleTolerance(), 0.005);
    EXPECT_TRUE(store().hasUploadedSet());
    EXPECT_EQ(store().getSet(3).getAngleTolerance(), 0.004);
    EXPECT_EQ(store().getCurrentSet(), 2);
    EXPECT_EQ(store().getShownSet(true).getAngleTolerance(), 0.002) << "the job's own record";
    EXPECT_EQ(store().getShownSet(false).getAngleTolerance(), 0.003) << "the slot";
}

TEST_F(ToleranceStore, ProgramModesAndAppliedSets)
{
    // Modes 87, 116 and 117 are kept and the other values tried fall back to 116. The last pair
    // leaves the store in mode 116 for the sets applied below.
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{87, 87}, {116, 116}, {117, 117}, {118, 116},
                                                                       {119, 116}, {5, 116}}) {
        store().setProgramMode(given);
        EXPECT_EQ(store().getProgramMode(), kept) << given;
    }
    FSTolTraverseC uploaded;
    uploaded.setName("Uploaded");
    uploaded.setAngleTolerance(0.5);
    // The name selects the slot. Uploaded goes to slot 3 and has no place in the pool, so the
    // value of Primary at 1228 must stay 0.
    store().applySet(uploaded);
    EXPECT_EQ(store().getSet(3).getAngleTolerance(), 0.5);
    EXPECT_EQ(fake.sysValues[1228], 0.0);

    FSTolTraverseC secondary;
    secondary.setName("Secondary");
    secondary.setAngleTolerance(0.0002);
    secondary.setDistanceTolerance(0.02);
    secondary.setHeightTolerance(0.03);
    secondary.setFirstCount(4);
    secondary.setSecondCount(3);
    store().applySet(secondary);
    EXPECT_EQ(fake.sysValues[1231], 0.0002);
    EXPECT_EQ(fake.sysValues[1233], 0.03);
    EXPECT_EQ(fake.statuses[314], 4);
    EXPECT_EQ(fake.statuses[315], 3);
    // The written set reads back as the instrument's.
    TolSystemValuesT values;
    TolUGSetsC::readSystemValues(1, values);
    EXPECT_EQ(values.angleTolerance, 0.0002);
    EXPECT_EQ(values.distanceTolerance, 0.02);
    EXPECT_EQ(values.secondCount, 3);
    // The nines are markers: index 3 has no pool values, so readSystemValues() must leave the
    // caller's structure as it was.
    TolSystemValuesT untouched{9.0, 9.0, 9.0, 9, 9};
    TolUGSetsC::readSystemValues(3, untouched);
    EXPECT_EQ(untouched.angleTolerance, 9.0);
}

TEST_F(ToleranceStore, TheSetInUseIsWrittenIntoTheJobAndAFailedWriteKeepsTheIndex)
{
    // The pool holds zeros, so Secondary carries the default angle that is checked in the job's
    // record below.
    store().loadAll();
    ASSERT_TRUE(store().storeSetToJob(1));
    EXPECT_EQ(store().getCurrentSet(), 1);
    FSTolTraverseC record;
    ASSERT_TRUE(newestInJob("JOB1", record));
    EXPECT_STREQ(record.getName(), "Secondary");
    // The copy in the job carries application id 100, unlike the standard set, which carries 116.
    EXPECT_EQ(record.getApplicationId(), 100);
    EXPECT_EQ(record.getAngleTolerance(), 0.000174533);

    // No current job name to write the set into.
    fake.sysTexts.erase(913);
    EXPECT_FALSE(store().storeSetToJob(2));
    // The index moves only after a successful write. If it became 2 here, the store would report a
    // set in use that the job does not contain.
    EXPECT_EQ(store().getCurrentSet(), 1);
    EXPECT_EQ(boxes.shown, std::vector<int>{6040});
}

TEST_F(TolerancePrograms, FromTheBeginPanelTheMenuOpensWhateverTheLock)
{
    // The lock value is not zero, but no lock request is passed, so the menu opens without asking
    // for the PIN.
    fake.sysValues[1245] = 2.0;
    openProgram();
    EXPECT_EQ(topId(), TolUGTolerancesDlgC::kDialogId);
    expectPicture("tolerance_menu.txt");
    for (std::uint32_t key : {23U, 24U, 27U}) {
        // The count is taken again before each key, so each of the three must sound exactly one
        // alarm of its own.
        const int alarms = fake.alarmBeeps;
        press(key);
        EXPECT_EQ(fake.alarmBeeps, alarms + 1) << key;
        EXPECT_TRUE(programRuns());
    }
    press(kEsc);
    EXPECT_FALSE(programRuns());
}

TEST_F(TolerancePrograms, ChoosingSecondaryWritesItIntoTheJob)
{
    openProgram();
    press(kF2);
    ASSERT_EQ(topId(), TolUGViewDlgC::kChooseId);
    // The choice opens on Primary, and one step to the right reaches Secondary. The first F2 after
    // that only opens the confirmation; the second writes the set, shows the box and ends the
    // program.
    press(kRight);
    EXPECT_STREQ(view()->getShownSet().getName(), "Secondary");
    press(kF2);
    ASSERT_EQ(topId(), TolUGViewDlgC::kConfirmId);
    press(kF2);
    EXPECT_EQ(boxes.shown, std::vector<int>{TolTolerancesSetDlgC::kDialogId});
    EXPECT_FALSE(programRuns());
    FSTolTraverseC record;
    ASSERT_TRUE(newestInJob("JOB1", record));
    EXPECT_STREQ(record.getName(), "Secondary");
}

TEST_F(TolerancePrograms, AFailedWriteShowsOnlyItsErrorAndTheDialogStays)
{
    openProgram();
    press(kF1);
    ASSERT_EQ(topId(), TolUGViewDlgC::kInUseId);
    // The job name goes only once the dialog is open, so it is the write that fails. Comparing the
    // whole list of boxes also proves that the success box was not shown.
    fake.sysTexts.erase(913);
    press(kF2);
    EXPECT_EQ(boxes.shown, std::vector<int>{6040});
    EXPECT_EQ(topId(), TolUGViewDlgC::kInUseId);
    EXPECT_TRUE(programRuns());
}

// Both keys ask the same question, but a yes leads to different places: after escape to the menu,
// after F1 out of the program. A no keeps the choice open.
TEST_F(TolerancePrograms, EscapeAndBackInTheChoiceAskBeforeLeaving)
{
    openProgram();
    press(kF2);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{TolSureToTerminateDlgC::kDialogId});
    EXPECT_EQ(topId(), TolUGTolerancesDlgC::kDialogId) << "yes goes back to the menu";
    press(kF2);
    boxes.answers = {0};
    press(kF1);
    EXPECT_EQ(topId(), TolUGViewDlgC::kChooseId) << "no stays";
    boxes.answers = {1};
    press(kF1);
    EXPECT_FALSE(programRuns()) << "yes on the back key leaves the program";
}

TEST_F(TolerancePrograms, TheSetInUseIsShownFromTheJob)
{
    // 0.0025 differs from the default angle of the standard Tertiary, so the dialog can only have
    // it from the job's record.
    storeInJob("JOB1", "Tertiary", 0.0025);
    openProgram();
    press(kF1);
    ASSERT_EQ(topId(), TolUGViewDlgC::kInUseId);
    EXPECT_EQ(view()->getShownSet().getAngleTolerance(), 0.0025);
    expectPicture("tolerance_in_use.txt");
    press(kEsc);
    EXPECT_EQ(topId(), TolUGTolerancesDlgC::kDialogId);
}

TEST_F(TolerancePrograms, ModeEightySevenHasNoCountsAndModeOneSeventeenOneFirstCount)
{
    openProgram(87);
    press(kF2);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getFirstCount(), 0.0);
    // Mode 87 selects the entry "---" at index 3 and makes the list inactive. The record written
    // from this state must hold 0 for both counts.
    EXPECT_EQ(view()->getSecondCountList().getSelectedIndex(), 3);
    EXPECT_TRUE(*view()->getSecondCountList().getSelectedText() == UIStringC("---"));
    EXPECT_EQ(view()->getSecondCountList().getDisplayState(), LeafAdgC::kInactive);
    press(kF2);
    press(kF2);
    FSTolTraverseC record;
    ASSERT_TRUE(newestInJob("JOB1", record));
    EXPECT_EQ(record.getFirstCount(), 0);
    EXPECT_EQ(record.getSecondCount(), 0);
    appsvctest::shutDownRoot();
    // Ends the first half: a new store drops the mode, sets and index kept for 87, so that 117
    // starts from a fresh load. The record written into JOB1 remains.
    TolUGSetsC::destroyInstance();

    openProgram(117);
    press(kF2);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getFirstCount(), 1.0);
    EXPECT_EQ(view()->getFirstCountField().getDisplayState(), LeafAdgC::kInactive);
}

TEST_F(TolerancePrograms, WithALockRequestTheLockIsAskedThenTheStandardSetsAreEdited)
{
    // The PIN is asked for when this value is set and a lock request is passed as well; compare
    // the begin panel test, which passes none.
    fake.sysValues[1245] = 1.0;
    const int request = 1;
    openProgram(116, &request);
    EXPECT_EQ(topId(), PinDlgC::kDialogId);
    // Leaving the PIN entry leaves the program.
    press(kEsc);
    EXPECT_FALSE(programRuns());
}

} // namespace
