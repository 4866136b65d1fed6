// The height-transfer dialogs driven by keys inside a height-transfer
// program whose data holds measured targets: the result's keys with the
// target count at its limits and the other face already measured, setting
// the station height with and without a height held by the instrument (the
// station record read back from the job), the existing-height choices, the
// face change, the station dialog, and pictures of each screen.
#include <gtest/gtest.h>

#include <cmath>

#include "SetupDialogSupport.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/HeightTransferModelC.h"
#include "programs/setup/HgtExistDlgC.h"
#include "programs/setup/HgtFaceDlgC.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "programs/setup/HgtResultDlgC.h"
#include "programs/setup/HgtStationDlgC.h"
#include "programs/setup/HgtTargetDlgC.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;

// Opens one dialog on top of a program whose data is already filled, so a test can change the
// model through model(), press keys and check the stack, the message boxes and the fake system
// values. The program pointer is set by open(), so model() may be used only after it.
class HeightTransferDialogs : public SetupDialogTest {
protected:
    // The program with its data as after two targets, the second measured in face I.
    template <class Dialog>
    Dialog* open(int startMode = 1)
    {
        program = new HgtHostApplC(nullptr, startMode);
        // The data goes in before the program starts and before the dialog is built, because the
        // dialog looks for it while it is being constructed.
        HeightTransferModelC& m = program->getModel();
        m.solution.stationId = UIStringC("ST1");
        m.solution.instrumentHeight = 1.55;
        m.solution.height = 98.765;
        m.solution.sigmaHeight = 0.004;
        // Residuals and targets are indexed from 0, so index 1 belongs to the current target T2.
        m.solution.residuals[1].residualHeight = -0.003;
        m.stationPointEast = 1000.0;
        m.stationPointNorth = 2000.0;
        m.targetCount = 2;
        m.currentTarget = 1;
        // The two targets differ in each value that a test checks: T2 has height 101 m and slope
        // distance 41 m against 100 m and 40 m for T1, so a dialog that takes the wrong entry is
        // noticed. Face II is left as constructed, without a measurement.
        for (int i = 0; i < 2; ++i) {
            TargetMeasEntryC target;
            target.point.setPointId(i == 0 ? "T1" : "T2");
            target.point.setHeight(100.0 + i);
            target.faceI.hz = 0.5 + i;
            target.faceI.v = 1.55;
            target.faceI.slopeDistance = 40.0 + i;
            target.faceI.targetHeight = 1.7;
            target.faceI.measured = 1;
            m.targets.setEntry(i, target);
        }
        start(program);
        // The dialogs find the program's data on top when they are built.
        auto* dialog = new Dialog();
        // The dialog is put on the stack by a push command bound to the program. The command is
        // deleted after it has run, while the dialog stays open and is returned to the test.
        auto* push = new DlgCmdC(0);
        push->setRequest(dialog, DlgCmdC::Push);
        push->setApplication(program);
        push->execute();
        delete push;
        // An EXPECT is needed here, since a fatal ASSERT works only in functions returning void.
        EXPECT_EQ(top(), dialog);
        return dialog;
    }
    HeightTransferModelC& model() { return program->getModel(); }
    // Compares addresses without dereferencing the program, so the question can still be asked
    // after the program has ended.
    bool leftProgram() { return topApplication() != program; }

    HgtHostApplC* program = nullptr;
};

TEST_F(HeightTransferDialogs, ResultShowsTheTargetInItsFaceAndTheStationHeight)
{
    HgtResultDlgC* dialog = open<HgtResultDlgC>();
    expectPicture("HeightTransferResult.frame.txt");
    EXPECT_EQ(dialog->getTargetId(), UIStringC("T2"));
    EXPECT_EQ(dialog->getValue(HgtResultDlgC::kSlopeDistance), 41.0);
    // Station height minus target height: 98.765 - 101.0 = -2.235 m, negative because the station
    // lies below the target.
    EXPECT_NEAR(dialog->getValue(HgtResultDlgC::kHeightAboveTarget), 98.765 - 101.0, 1e-12);
    EXPECT_EQ(dialog->getValue(HgtResultDlgC::kResidual), -0.003);
    EXPECT_EQ(dialog->getValue(HgtResultDlgC::kTargetCount), 2.0);
    // In face II the face II block shows: here nothing measured.
    fake.statuses[122] = 1;
    // The face changed after the dialog was built, so it is opened again to fill its values from
    // the other block.
    dialog->onOpened();
    EXPECT_EQ(dialog->getValue(HgtResultDlgC::kSlopeDistance), kNoValue);
}

TEST_F(HeightTransferDialogs, NextTargetAndMeasureAgainKeepTheCountWithinFive)
{
    struct CaseT {
        const char* name;
        std::uint16_t targetCount;
        std::int16_t key;
        std::uint16_t countAfter;
        bool toTarget;
        int box;
    };
    // The next-target key leaves the count alone and is refused at five. Measuring again takes one
    // target back, 5 to 4, which also makes room at the limit. At 0 the count must stay 0, since
    // an unsigned 16-bit value lowered further would become 65535.
    const CaseT cases[] = {
        {"next target", 2, HgtResultDlgC::kNextTargetKey, 2, true, 0},
        {"next target after five", 5, HgtResultDlgC::kNextTargetKey, 5, false, HgtWarning5DlgC::kDialogId},
        {"measure again after five", 5, HgtResultDlgC::kMeasureAgainKey, 4, true, 0},
        {"measure again without a count", 0, HgtResultDlgC::kMeasureAgainKey, 0, true, 0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        open<HgtResultDlgC>();
        // Only the count changes; the current target stays at index 1 in each row, which is why
        // measuring again shows T2 even with a count of 0 or 5.
        model().targetCount = c.targetCount;
        ASSERT_TRUE(pressSoftKey(HgtResultDlgC::kSoftkeys, c.key));
        EXPECT_EQ(model().targetCount, c.countAfter);
        EXPECT_EQ(topId(), c.toTarget ? HgtTargetDlgC::kDialogId : HgtResultDlgC::kDialogId);
        // The whole list is compared, so an unexpected extra box fails the row as well as a
        // missing one.
        EXPECT_EQ(boxes.shown, c.box != 0 ? std::vector<int>{c.box} : std::vector<int>{});
        if (c.toTarget) {
            EXPECT_EQ(model().newTargetNumbering, 1);
            EXPECT_EQ(model().existingTarget, 0);
            // The measuring dialog takes the repetition over: the current target again, or none yet.
            EXPECT_EQ(model().remeasure, 0);
            auto* measuring = dynamic_cast<HgtTargetDlgC*>(top());
            ASSERT_NE(measuring, nullptr);
            EXPECT_EQ(measuring->getTargetId(), UIStringC(c.key == HgtResultDlgC::kMeasureAgainKey ? "T2" : ""));
            EXPECT_EQ(model().newTargetPending, c.key == HgtResultDlgC::kMeasureAgainKey ? 1 : 0);
        }
        boxes.shown.clear();
        // Each row needs a fresh program, so the old one is shut down before the loop opens the
        // next.
        appsvctest::shutDownRoot();
    }
}

TEST_F(HeightTransferDialogs, OtherFaceAsksBeforeClearingAMeasuredBlock)
{
    struct CaseT {
        const char* name;
        short face;
        bool otherMeasured;
        int answer;
        bool toFace;
    };
    const CaseT cases[] = {
        {"face I, face II not measured", 0, false, 0, true},
        {"face I, face II measured, confirmed", 0, true, 1, true},
        {"face I, face II measured, declined", 0, true, 0, false},
        {"face II, face I measured, confirmed", 1, true, 1, true},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        // The face is set before opening, so the dialog is already built in the face of the row.
        fake.statuses[122] = c.face;
        open<HgtResultDlgC>();
        // This is a copy of the entry, and the reference below points into that copy. The change
        // reaches the model only through setEntry().
        TargetMeasEntryC entry = *model().targets.getEntry(1);
        TargetFaceMeasC& other = c.face == 0 ? entry.faceII : entry.faceI;
        // The direction is filled even when the block counts as not measured, so the check after
        // the key can tell a cleared block (no value) from an untouched one (3.6).
        other.hz = 3.6;
        other.measured = c.otherMeasured ? 1 : 0;
        model().targets.setEntry(1, entry);
        boxes.answers = {c.answer};
        ASSERT_TRUE(pressSoftKey(HgtResultDlgC::kSoftkeys, HgtResultDlgC::kOtherFaceKey));
        EXPECT_EQ(boxes.count(ConfirmSetDlgC::kDialogId), c.otherMeasured ? 1 : 0);
        EXPECT_EQ(topId(), c.toFace ? HgtFaceDlgC::kDialogId : HgtResultDlgC::kDialogId);
        EXPECT_EQ(model().remeasureFace, c.face);
        const TargetMeasEntryC& after = *model().targets.getEntry(1);
        const TargetFaceMeasC& otherAfter = c.face == 0 ? after.faceII : after.faceI;
        // The mark survives only in the declined row; after a confirmation the block is empty
        // before the face dialog takes over.
        EXPECT_EQ(otherAfter.measured, c.otherMeasured && !c.toFace ? 1 : 0);
        EXPECT_EQ(otherAfter.hz == kNoValue, c.toFace && c.otherMeasured);
        boxes.shown.clear();
        // The first row asks nothing and leaves its answer unused, which would otherwise remain
        // queued.
        boxes.answers.clear();
        appsvctest::shutDownRoot();
    }
}

TEST_F(HeightTransferDialogs, SettingTheHeightStoresTheRecordsAndTheStation)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        makeCurrentJob(mode == 1 ? "FROMFNC" : "FROMSST");
        // The first round writes 98.765 here. Left in place, it would count as a height already
        // held, and the second round would end in the existing-height dialog instead of setting
        // the height.
        fake.sysValues.erase(86);
        fake.writtenTemp.clear();
        open<HgtResultDlgC>(mode);
        // ENTER sets the height as the key does.
        press(kEnter);
        EXPECT_TRUE(leftProgram());
        EXPECT_EQ(fake.sysValues[86], 98.765);
        EXPECT_EQ(fake.sysTexts[912], "ST1");
        EXPECT_EQ(fake.tempValue(1010), 1.0);
        EXPECT_EQ(boxes.count(HgtWarning4DlgC::kDialogId), mode == 1 ? 1 : 0);
        EXPECT_EQ(countInJob(FSHeightTransferResultC::kItemType), 1);
        // One residual record for each of the two targets, next to the single result record.
        EXPECT_EQ(countInJob(FSHeightTransferResidualC::kItemType), 2);
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSStationC::kItemType);
        ASSERT_TRUE(cursor.firstInJob(jobName.c_str(), true));
        FSStationC station;
        ASSERT_TRUE(station.load(cursor.getKey()));
        EXPECT_STREQ(station.getStationNr(), "ST1");
        EXPECT_EQ(station.getHeight(), 98.765);
        EXPECT_EQ(station.getApplicationId(), 123);
        boxes.shown.clear();
        appsvctest::shutDownRoot();
    }
}

TEST_F(HeightTransferDialogs, WithoutASolutionNothingIsSetOrStored)
{
    fake.sysValues.erase(86);
    open<HgtResultDlgC>();
    model().solution.height = kNoValue;
    press(kEnter);
    EXPECT_EQ(boxes.shown, std::vector<int>{FstInvHeightMsgBoxC::kDialogId});
    EXPECT_FALSE(leftProgram());
    // Asked with count(), because reading through [] would itself create the entry.
    EXPECT_EQ(fake.sysValues.count(86), 0u);
    EXPECT_EQ(countInJob(FSHeightTransferResultC::kItemType), 0);
    EXPECT_EQ(countInJob(FSStationC::kItemType), 0);
}

TEST_F(HeightTransferDialogs, AHeightHeldAlreadyIsNeverOverwrittenWithoutAsking)
{
    struct CaseT {
        std::int16_t key;
        double heightAfter; // system value 86 afterwards
        bool station;       // a station record stored
        bool left;
    };
    // Held 100.000 m, new 100.010 m: the mean is (100.000 + 100.010) / 2 = 100.005 m. A station
    // record goes with a changed height only, and the back key alone stays in the program.
    const CaseT cases[] = {
        {HgtExistDlgC::kSetNewKey, 100.010, true, true},
        {HgtExistDlgC::kSetMeanKey, 100.005, true, true},
        {HgtExistDlgC::kLeaveKey, 100.000, false, true},
        {HgtExistDlgC::kKeepOldKey, 100.000, false, true},
        {HgtExistDlgC::kBackKey, 100.000, false, false},
    };
    int number = 0;
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.key);
        // A job of its own for each row lets the record counts start from zero.
        makeCurrentJob("HELD" + std::to_string(++number));
        fake.sysValues[86] = 100.0;
        open<HgtResultDlgC>();
        model().solution.height = 100.010;
        ASSERT_TRUE(pressSoftKey(HgtResultDlgC::kSoftkeys, HgtResultDlgC::kSetHeightKey));
        ASSERT_EQ(topId(), HgtExistDlgC::kDialogId);
        auto* exist = static_cast<HgtExistDlgC*>(top());
        EXPECT_NEAR(exist->getDifference(), 0.010, 1e-9);
        if (number == 1) {
            expectPicture("HeightTransferExisting.frame.txt");
        }
        EXPECT_EQ(countInJob(FSHeightTransferResultC::kItemType), 1) << "the records are stored before asking";
        ASSERT_TRUE(pressSoftKey(HgtExistDlgC::kSoftkeys, c.key));
        EXPECT_NEAR(fake.sysValues[86], c.heightAfter, 1e-9);
        EXPECT_EQ(countInJob(FSStationC::kItemType), c.station ? 1 : 0);
        EXPECT_EQ(leftProgram(), c.left);
        if (!c.left) {
            EXPECT_EQ(topId(), HgtResultDlgC::kDialogId);
        }
        // Still exactly one: the choice neither removes the result record nor stores it a second
        // time.
        EXPECT_EQ(countInJob(FSHeightTransferResultC::kItemType), 1) << "the stored records stay";
        appsvctest::shutDownRoot();
    }
}

TEST_F(HeightTransferDialogs, EscapeAsksBeforeLeaving)
{
    open<HgtResultDlgC>();
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{SureToTerminateDlgC::kDialogId});
    EXPECT_EQ(topId(), HgtResultDlgC::kDialogId);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_TRUE(leftProgram());
    EXPECT_EQ(fake.sysValues.count(86), 0u) << "nothing written";
    appsvctest::shutDownRoot();

    // With a height held, ENTER leads to the existing-height dialog, where a confirmed escape goes
    // back one dialog instead of ending the program.
    fake.sysValues[86] = 100.0;
    open<HgtResultDlgC>();
    press(kEnter);
    ASSERT_EQ(topId(), HgtExistDlgC::kDialogId);
    // Both flags are set to the opposite of what is expected, so the checks below prove that the
    // escape wrote them.
    model().newTargetNumbering = 0;
    model().existingTarget = 1;
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), HgtResultDlgC::kDialogId) << "back to the result, for another target";
    EXPECT_EQ(model().newTargetNumbering, 1);
    EXPECT_EQ(model().existingTarget, 0);
}

TEST_F(HeightTransferDialogs, TheFaceDialogWaitsForTheTelescopeToTurn)
{
    fake.angleStartResult = 3;
    HgtFaceDlgC* dialog = open<HgtFaceDlgC>();
    EXPECT_EQ(fake.angleStarts, 2) << "a refused start is tried once more";
    expectPicture("HeightTransferFace.frame.txt");
    model().remeasureFace = 0;
    model().newTargetPending = 1;
    fake.statuses[122] = 0;
    // Taken after opening, so the two attempts made there do not count against the events.
    const int starts = fake.angleStarts;
    measurementEvent();
    measurementEvent();
    EXPECT_EQ(top(), dialog);
    EXPECT_EQ(fake.angleStarts, starts) << "the events start no measurement of their own";
    fake.statuses[122] = 1;
    measurementEvent();
    EXPECT_EQ(topId(), HgtTargetDlgC::kDialogId);
    EXPECT_EQ(model().existingTarget, 1);
    EXPECT_EQ(model().newTargetPending, 0);
}

TEST_F(HeightTransferDialogs, TheStationDialogWritesTheInstrumentHeightOnlyWithOk)
{
    fake.sysValues[86] = 123.456;
    HgtStationDlgC* dialog = open<HgtStationDlgC>();
    expectPicture("HeightTransferStation.frame.txt");
    EXPECT_EQ(dialog->getInstrumentHeight(), 1.55);
    type("1.7");
    press(kEnter);
    EXPECT_EQ(fake.sysValues[88], 1.55) << "a confirmed entry stays in the dialog";
    ASSERT_TRUE(pressSoftKey(HgtStationDlgC::kSoftkeys, HgtStationDlgC::kBackKey));
    EXPECT_EQ(fake.sysValues[88], 1.55);
    // Nothing else was pushed on this program, so the stack is empty once the dialog has gone.
    EXPECT_EQ(top(), nullptr) << "the dialog popped itself";
    appsvctest::shutDownRoot();

    // The same entry again, ended with OK instead of back, so the key alone decides whether 1.7
    // reaches system value 88.
    open<HgtStationDlgC>();
    type("1.7");
    press(kEnter);
    ASSERT_TRUE(pressSoftKey(HgtStationDlgC::kSoftkeys, HgtStationDlgC::kOkKey));
    EXPECT_NEAR(fake.sysValues[88], 1.7, 1e-9);
}

} // namespace
