// The free-station program over the scripted instrument: its pages in order
// from the begin panel, target acceptance (typed coordinates, the job's one
// fixed point, the point search for none or several records), the measuring
// page's count and records, the computation with its boxes and the
// tolerance check, the edits of the residuals page, the store page and the
// tolerance dialog, with pictures of the pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SetupDialogSupport.h"
#include "StationTestGeometry.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/CoordViewDlgC.h"
#include "programs/setup/FreeStationApplC.h"
#include "programs/setup/FstMeasureDlgC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/FstResidualsDlgC.h"
#include "programs/setup/FstResultPages.h"
#include "programs/setup/FstSetupPages.h"
#include "programs/setup/InitDlgC.h"
#include "programs/setup/MeasMdlC.h"
#include "system/FstSetToleranceDlgC.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;
using S = FreeStationApplC;

constexpr double kPi = 3.14159265358979;

// Drives the program in two ways: through soft keys and ESC like a user, or by filling its model
// and calling acceptTarget(), compute() or setState() directly when the pages in between do not
// matter. Results are read from the program's state, the top dialog, the boxes shown and the job's
// records.
class FreeStationProgram : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        // The measuring module is one instance for the whole process, so state left by one test
        // would reach the next. It is reset on both sides, the second time after the base class
        // has finished its own teardown.
        MeasMdlC::getInstance().reset();
    }
    void TearDown() override
    {
        SetupDialogTest::TearDown();
        MeasMdlC::getInstance().reset();
    }

    // The program started from the menus and led through its begin panel and setup page to the target page.
    FreeStationApplC* startAtTarget()
    {
        // EXPECT is used here and not ASSERT, because a fatal assertion can only stand in a
        // function that returns void. After a failed step the function carries on, and the later
        // checks fail as well.
        program = start(new FreeStationApplC());
        EXPECT_EQ(topId(), S::kBeginPanelId);
        EXPECT_TRUE(pressSoftKey(InitDlgC::kSoftkeysId, InitDlgC::kStartKeyId));
        EXPECT_EQ(topId(), FstSetupDlgC::kDialogId);
        EXPECT_TRUE(pressSoftKey(FstSetupDlgC::kSoftkeys, FstSetupDlgC::kContinueKey));
        EXPECT_EQ(topId(), FstTargetDlgC::kDialogId);
        return program;
    }
    // A target as the target page hands it over, accepted by the program.
    void accept(const char* id, double east, double north, double height, CommandC** command = nullptr)
    {
        // Writes the model fields directly and skips the page's input. A caller that passes its
        // own command sees what the program puts there and has to delete it; otherwise the local
        // pointer starts null and whatever comes back is deleted here.
        FreeStationModelC& m = program->getModel();
        m.targetId = UIStringC(id);
        m.targetPointEast = east;
        m.targetPointNorth = north;
        m.targetPointHeight = height;
        CommandC* own = nullptr;
        program->acceptTarget(command != nullptr ? command : &own);
        delete own;
    }
    // Targets measured in face I from a station at (1000, 2000) oriented 0.3, as the measuring page keeps them.
    void measuredTargets(const std::vector<TargetPointT>& points, bool withDistance)
    {
        FreeStationModelC& m = program->getModel();
        const StationT station{1000.0, 2000.0, 0.3};
        for (std::size_t i = 0; i < points.size(); ++i) {
            TargetMeasEntryC& entry = m.entries[i];
            const std::string id = "K" + std::to_string(i + 1);
            entry.point.setPointId(id.c_str());
            entry.point.setEast(points[i].east);
            entry.point.setNorth(points[i].north);
            entry.point.setHeight(points[i].height);
            entry.faceI.hz = directionTo(station, points[i]);
            // Level sights with equal instrument and target heights of 1.55 put the station at the
            // height of the targets, 101.55 for the four points below.
            entry.faceI.v = kPi / 2;
            entry.faceI.slopeDistance = withDistance ? distanceTo(station, points[i]) : kNoValue;
            entry.faceI.targetHeight = 1.55;
            entry.faceI.projectionPpm = entry.faceI.heightReductionPpm = 0.0;
            entry.faceI.refraction = 0.13;
            entry.faceI.measured = 1;
        }
        // Entries count only up to this number, so points left behind it from an earlier, longer
        // list take no part.
        m.targetCount = static_cast<std::uint16_t>(points.size());
        m.solution.instrumentHeight = 1.55;
    }
    // The program's own measurement records of targets; the begin panel's orientation of the instrument's
    // station carries no point id.
    std::vector<FSMeasurementC> ownMeasurements()
    {
        std::vector<FSMeasurementC> own;
        for (const FSMeasurementC& record : recordsInJob<FSMeasurementC>()) {
            if (record.getApplicationId() == 105 && record.getPointId()[0] != '\0') {
                own.push_back(record);
            }
        }
        return own;
    }
    void compute()
    {
        // Whatever command the program hands back is dropped; tests look at the state, the model
        // and the boxes instead.
        CommandC* command = nullptr;
        program->compute(&command);
        delete command;
    }

    // From the station (1000, 2000) these lie 50 m North, 50 m East, 120 m South and 120 m West,
    // so the directions are well spread and the station is firmly fixed even after one point is
    // left out.
    const std::vector<TargetPointT> four_ = {point(1000.0, 2050.0, 101.55), point(1050.0, 2000.0, 101.55),
                                             point(1000.0, 1880.0, 101.55), point(880.0, 2000.0, 101.55)};
    // Null until startAtTarget() runs. Once the program has ended, the tests only compare this
    // address and do not follow it.
    FreeStationApplC* program = nullptr;
};

TEST_F(FreeStationProgram, TheBeginPanelLeadsToSetupAndTheSetupStartsFromTheInstrumentsStation)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    EXPECT_EQ(m.solution.stationId, UIStringC("ST1"));
    EXPECT_EQ(m.solution.instrumentHeight, 1.55);
    EXPECT_EQ(m.jobName, UIStringC("JOB1"));

    // Back to setup: a new free station from the instrument's station.
    m.solution.stationId = UIStringC("OTHER");
    ASSERT_TRUE(pressSoftKey(FstTargetDlgC::kSoftkeys, FstTargetDlgC::kBackKey));
    EXPECT_EQ(topId(), FstSetupDlgC::kDialogId);
    EXPECT_EQ(m.solution.stationId, UIStringC("ST1"));

    // ESC on the setup page always asks; 1 goes back to the begin panel.
    boxes.answers = {0, 1};
    press(kEsc);
    EXPECT_EQ(topId(), FstSetupDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(boxes.shown, (std::vector<int>{FstExitMsgBoxC::kDialogId, FstExitMsgBoxC::kDialogId}));
    EXPECT_EQ(topId(), S::kBeginPanelId);
    // ESC on the panel with nothing changed ends the program.
    press(kEsc);
    EXPECT_NE(topApplication(), program);
}

TEST_F(FreeStationProgram, TypedTargetsAreAddedReplacedAndLimitedToFive)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    accept("T1", 1010.0, 2020.0, 101.5);
    EXPECT_EQ(topId(), FstMeasureDlgC::kDialogId);
    EXPECT_EQ(m.currentTarget, 0);
    EXPECT_EQ(m.newTargetPending, 1);
    EXPECT_EQ(m.storeTargetPending, 1);
    EXPECT_EQ(m.targetCount, 0) << "counted with its first kept face";
    // Fills all five entries behind the program's back with T1 to T5 at East 1010 to 1014. Only
    // the count set afterwards decides which of them are listed.
    for (int i = 0; i < 5; ++i) {
        m.entries[i].point.setPointId(("T" + std::to_string(i + 1)).c_str());
        m.entries[i].point.setEast(1010.0 + i);
        m.entries[i].point.setNorth(2020.0);
        m.entries[i].point.setHeight(101.5);
    }
    // T1 to T3 are listed; entries 3 and 4 hold points but are free.
    m.targetCount = 3;
    accept("T2", 1011.0, 2020.0, 101.5);
    EXPECT_EQ(m.currentTarget, 1) << "the same id and coordinates: the listed target";
    EXPECT_EQ(m.newTargetPending, 0);
    // North differs by half a metre, so T2 no longer matches entry 1. The target goes to the first
    // free entry, index 3, the value of targetCount.
    accept("T2", 1011.0, 2020.5, 101.5);
    EXPECT_EQ(m.currentTarget, 3) << "the same id elsewhere: a new target";
    // With all five listed, T9 has no entry to go to: the box appears, while the current target
    // and the page stay as they were.
    m.targetCount = 5;
    boxes.shown.clear();
    accept("T9", 1.0, 2.0, 3.0);
    EXPECT_EQ(boxes.shown, std::vector<int>{FstMaxPntsMsgBoxC::kDialogId});
    EXPECT_EQ(m.currentTarget, 3);
    EXPECT_EQ(topId(), FstMeasureDlgC::kDialogId);
}

TEST_F(FreeStationProgram, ATargetWithoutCoordinatesIsLookedUpInTheJob)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    storeFixedPoint("F1", 1100.0, 2100.0, 104.0);
    // Two records share the id F2 with different East values, so the job cannot decide between
    // them; F1 has just one record and is taken without asking.
    storeFixedPoint("F2", 1200.0, 2200.0, 105.0);
    storeFixedPoint("F2", 1201.0, 2200.0, 105.0);

    accept("F1", kNoValue, kNoValue, kNoValue);
    EXPECT_EQ(topId(), FstMeasureDlgC::kDialogId);
    EXPECT_EQ(m.entries[0].point.getEast(), 1100.0) << "the job's one fixed point";
    EXPECT_EQ(m.entries[0].point.getHeight(), 104.0);

    struct CaseT {
        const char* id;
        int box;
        std::uint8_t idCheck;
        bool keepsId;
    } const cases[] = {{"F2", FstMorePointMsgBoxC::kDialogId, 1, true}, {"NONE", 0, 0, false}};
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.id);
        boxes.shown.clear();
        // Cleared so that the 1 below can only come from this call.
        m.searchPending = 0;
        // Goes in as a plain Nop and must come back as an application call; the cast gives null if
        // the program left the Nop in place. What comes back belongs to the test.
        CommandC* command = new NopCmdC(0);
        accept(c.id, kNoValue, kNoValue, kNoValue, &command);
        auto* call = dynamic_cast<ApplCmdC*>(command);
        ASSERT_NE(call, nullptr) << "the point search is called";
        EXPECT_EQ(call->getOperation(), ApplCmdC::Call);
        EXPECT_EQ(m.searchPending, 1);
        EXPECT_EQ(m.pointSearch.getPointId(), UIStringC(c.id));
        // With several records the id is kept in the model; with none it is emptied, though the
        // search itself still gets the typed id in both cases.
        EXPECT_EQ(m.targetId.isEmpty(), !c.keepsId);
        EXPECT_EQ(boxes.shown, c.box != 0 ? std::vector<int>{c.box} : std::vector<int>{});
        delete command;
    }

    // Refused: no id, a wildcard, no target height.
    for (const char* id : {"", "F*"}) {
        boxes.shown.clear();
        accept(id, 1.0, 2.0, 3.0);
        EXPECT_EQ(boxes.shown, std::vector<int>{FstInvTargetMsgBoxC::kDialogId}) << id;
    }
    // Id and coordinates of T1 are fine now; the missing target height alone has to be enough.
    fake.sysValues[87] = kNoValue;
    boxes.shown.clear();
    accept("T1", 1.0, 2.0, 3.0);
    EXPECT_EQ(boxes.shown, std::vector<int>{FstInvTargetMsgBoxC::kDialogId});
    EXPECT_TRUE(m.targetId.isEmpty());

    // A refused target leaves a listed one alone; only the entry of a target not yet counted is emptied.
    m.entries[0].point.setPointId("T1");
    m.targetCount = 1;
    m.currentTarget = 0;
    accept("", 1.0, 2.0, 3.0);
    EXPECT_STREQ(m.entries[0].point.getPointId(), "T1");
    m.entries[1].point.setPointId("NEW");
    m.currentTarget = 1;
    accept("", 1.0, 2.0, 3.0);
    EXPECT_STREQ(m.entries[1].point.getPointId(), "");
}

TEST_F(FreeStationProgram, TheMeasuringPageCountsKeepsAndRecordsEachFace)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    accept("T1", 1010.0, 2020.0, 101.5);
    auto* page = dynamic_cast<FstMeasureDlgC*>(top());
    ASSERT_NE(page, nullptr);
    // The target's number followed by blanks where the measured faces will stand; with both faces
    // it reads 1/I II further down.
    EXPECT_EQ(page->getFaceText(), UIStringC("1/    "));
    ASSERT_TRUE(pressSoftKey(FstMeasureDlgC::kSoftkeys, FstMeasureDlgC::kMeasureKeepKey));
    // The target is counted only now, with its first kept face; accepting it left the count at 0.
    EXPECT_EQ(m.targetCount, 1);
    EXPECT_EQ(m.entries[0].faceI.measured, 1);
    EXPECT_EQ(m.entries[0].faceI.slopeDistance, 25.125);
    // Two observations: the next target is asked for.
    EXPECT_EQ(topId(), FstTargetDlgC::kDialogId);
    EXPECT_EQ(m.dataChanged, 1);
    const auto points = recordsInJob<FSFreeStationTargetPointC>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].getSetupText(), "ST1");
    const auto measurements = ownMeasurements();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_STREQ(measurements[0].getPointId(), "T1");
    EXPECT_EQ(measurements[0].getApplicationSubId(), 0);

    // The same face again asks first; face II (V at or beyond π) completes the target.
    ASSERT_TRUE(pressSoftKey(FstTargetDlgC::kSoftkeys, FstTargetDlgC::kMeasureKey));
    ASSERT_EQ(topId(), FstMeasureDlgC::kDialogId);
    boxes.shown.clear();
    // 0 declines the replacement, so no second record may be written.
    boxes.answers = {0};
    press(kAllKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{ConfirmSetDlgC::kDialogId});
    EXPECT_EQ(ownMeasurements().size(), 1u);
    // The same sight in the other face: Hz turned by half a circle, V as 2π - 1.5, about 4.78 and
    // thus beyond π. The program has to recognise face II from V and fill the empty face instead
    // of replacing face I.
    fake.measured[21] = 1.25 + kPi;
    fake.measured[22] = 2 * kPi - 1.5;
    fake.statuses[122] = 1;
    press(kAllKey);
    EXPECT_EQ(m.entries[0].faceII.measured, 1);
    EXPECT_EQ(static_cast<FstMeasureDlgC*>(top())->getFaceText(), UIStringC("1/I II"));
    // Every kept face writes its own measurement, whereas the target point was stored with the
    // first one.
    EXPECT_EQ(ownMeasurements().size(), 2u);
    EXPECT_EQ(countInJob(FSFreeStationTargetPointC::kItemType), 1) << "the point record once";
}

// A program called on top stops this one: the page goes and comes back anew, and a view over it goes with it.
TEST_F(FreeStationProgram, StoppedOverAViewTheMeasuringPageComesBackAlone)
{
    startAtTarget();
    accept("T1", 1010.0, 2020.0, 101.5);
    ASSERT_TRUE(pressSoftKey(FstMeasureDlgC::kSoftkeys, FstMeasureDlgC::kViewKey));
    ASSERT_EQ(topId(), FstCoordViewDlgC::kDialogId);
    program->stop();
    EXPECT_EQ(program->getState(), S::kClosed);
    // Both dialogs have to go, the page and the view pushed over it; one left behind would show up
    // as a second dialog after the restart.
    EXPECT_EQ(program->dialogCount(), 0);
    // The page is built again from the program's state. The view was only pushed on top and is no
    // state of its own, so it does not return, while the target survives because the model belongs
    // to the program and not to the page.
    ASSERT_TRUE(program->start());
    EXPECT_EQ(topId(), FstMeasureDlgC::kDialogId);
    EXPECT_EQ(program->dialogCount(), 1);
    EXPECT_EQ(program->getModel().targetId, UIStringC("T1"));
}

TEST_F(FreeStationProgram, TheComputationNeedsThreeObservations)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    // One target with distance: two observations.
    measuredTargets({four_[0]}, true);
    compute();
    EXPECT_EQ(boxes.shown, std::vector<int>{FstMorePntsMsgBoxC::kDialogId});
    EXPECT_EQ(fake.alarmBeeps, 2);
    EXPECT_EQ(topId(), FstTargetDlgC::kDialogId);

    // Both cases reach exactly three observations: three directions, or direction and distance to
    // one target plus a direction to another.
    struct CaseT {
        const char* name;
        std::vector<TargetPointT> points;
        bool withDistance;
    } const cases[] = {{"three angles", {four_[0], four_[1], four_[2]}, false},
                       {"distance and angle", {four_[0], four_[1]}, true}};
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        // Drops the target of the round before, whose observations would otherwise be added to
        // this one.
        m.reset();
        measuredTargets(c.points, c.withDistance);
        if (c.points.size() == 2) {
            // Taken away after the fact, because measuredTargets() gives a distance either to all
            // targets or to none.
            m.entries[1].faceI.slopeDistance = kNoValue;
        }
        compute();
        EXPECT_EQ(program->getState(), S::kDeviations);
        EXPECT_NEAR(m.solution.east, 1000.0, 0.01);
        EXPECT_NEAR(m.solution.north, 2000.0, 0.01);
    }
}

TEST_F(FreeStationProgram, TheToleranceCheckLeavesOutAHeightNotComputed)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    fake.statuses[225] = 1;
    // Tolerances that the computed deviations meet, except the height's.
    fake.sysValues[430] = fake.sysValues[431] = 1.0;
    // No real deviation gets below this, so the height is the only value that can exceed its
    // tolerance.
    fake.sysValues[432] = 1e-12;
    fake.sysValues[433] = 1.0;
    measuredTargets(four_, true);
    compute();
    // These two guard the premise: without a computed height, or with a deviation under the limit,
    // the state checked next would prove nothing.
    ASSERT_NE(m.solution.height, kNoValue);
    ASSERT_GT(m.solution.sigmaHeight, 1e-12);
    EXPECT_EQ(program->getState(), S::kToleranceExceeded);
    EXPECT_EQ(topId(), FstExceedToleranceDlgC::kDialogId);

    // Without target heights no height: the check leaves it out.
    for (int i = 0; i < 4; ++i) {
        // The tolerance for the height stays at 1e-12, so reaching the deviations page shows that
        // a missing height is skipped and not counted as exceeded.
        m.entries[i].point.setHeight(kNoValue);
    }
    boxes.shown.clear();
    compute();
    EXPECT_EQ(boxes.shown, std::vector<int>{FstInvHeightMsgBoxC::kDialogId});
    EXPECT_EQ(program->getState(), S::kDeviations);

    // The height is still missing, but a second tolerance is now out of reach: leaving out the
    // height must not switch off the rest of the check.
    fake.sysValues[430] = 1e-12;
    compute();
    EXPECT_EQ(program->getState(), S::kToleranceExceeded);
    fake.statuses[225] = 0;
    compute();
    EXPECT_EQ(program->getState(), S::kDeviations) << "the check off";
}

TEST_F(FreeStationProgram, ResidualEditsComputeAgain)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    measuredTargets(four_, true);
    compute();
    ASSERT_TRUE(pressSoftKey(3628, FstDeviationDlgC::kResidualsKey));
    ASSERT_EQ(topId(), FstResidualsDlgC::kDialogId);
    auto* page = static_cast<FstResidualsDlgC*>(top());
    EXPECT_EQ(page->getShownId(), UIStringC("K1"));

    // Exclude K1: it goes behind the others and the deviations follow the new computation.
    boxes.answers = {1};
    ASSERT_TRUE(pressSoftKey(FstResidualsDlgC::kSoftkeys, FstResidualsDlgC::kExcludeKey));
    EXPECT_EQ(program->getState(), S::kDeviations);
    // The order is now K2, K3, K4, K1. K1 moved from index 0 to 3, and the current target has to
    // move with it or the residuals page would open on K2.
    EXPECT_STREQ(m.entries[3].point.getPointId(), "K1");
    EXPECT_EQ(m.entries[3].excluded, 1);
    EXPECT_EQ(m.currentTarget, 3) << "the current target follows its entry";

    // Take it back in.
    ASSERT_TRUE(pressSoftKey(3628, FstDeviationDlgC::kResidualsKey));
    page = static_cast<FstResidualsDlgC*>(top());
    EXPECT_EQ(page->getShownId(), UIStringC("K1"));
    boxes.answers = {1};
    ASSERT_TRUE(pressSoftKey(FstResidualsDlgC::kSoftkeys, FstResidualsDlgC::kExcludeKey));
    // Including K1 again does not bring back the old order; it stays at index 3.
    EXPECT_EQ(m.entries[3].excluded, 0);
    EXPECT_EQ(program->getState(), S::kDeviations);

    // Delete the excluded last one: the freed entry starts included; a target added later counts.
    ASSERT_TRUE(pressSoftKey(3628, FstDeviationDlgC::kResidualsKey));
    // Set directly, to reach an excluded last entry without another round through the page.
    m.entries[3].excluded = 1;
    boxes.answers = {1};
    ASSERT_TRUE(pressSoftKey(FstResidualsDlgC::kSoftkeys, FstResidualsDlgC::kDeleteKey));
    EXPECT_EQ(m.targetCount, 3);
    // The deleted entry was the last, so index 3 would now point behind the list; the current
    // target steps back to 2.
    EXPECT_EQ(m.currentTarget, 2);
    // The next target is put into this freed entry. If the flag stayed set, K9 would be left out
    // of the computation without anyone having excluded it.
    EXPECT_EQ(m.entries[3].excluded, 0);
    EXPECT_STREQ(m.entries[3].point.getPointId(), "");
    EXPECT_EQ(program->getState(), S::kDeviations);
    ASSERT_TRUE(pressSoftKey(3628, FstDeviationDlgC::kAnotherTargetKey));
    EXPECT_EQ(topId(), FstTargetDlgC::kDialogId);
    accept("K9", 880.0, 2000.0, 101.55);
    EXPECT_EQ(m.currentTarget, 3);
    EXPECT_EQ(m.entries[3].excluded, 0);
    // Three targets with direction and distance give six. K9 is included but has no measured face,
    // so it adds nothing.
    EXPECT_EQ(m.targets.getNumOfIncludedPlanObservations(), 6) << "three with distance; K9 not measured yet";

    // Remeasure: cancelled keeps the faces, confirmed empties them and opens the measuring page.
    program->setState(S::kResiduals);
    boxes.answers = {0};
    ASSERT_TRUE(pressSoftKey(FstResidualsDlgC::kSoftkeys, FstResidualsDlgC::kRemeasureKey));
    EXPECT_EQ(m.targetCleared, 0);
    // The expected value depends on which target the page shows: entries 0 to 2 have a measured
    // face I, while K9 in entry 3 never had one.
    const int shown = m.currentTarget;
    EXPECT_EQ(m.entries[shown].faceI.measured, shown < 3 ? 1 : 0);
    boxes.answers = {1};
    ASSERT_TRUE(pressSoftKey(FstResidualsDlgC::kSoftkeys, FstResidualsDlgC::kRemeasureKey));
    EXPECT_EQ(m.targetCleared, 1);
    EXPECT_EQ(m.entries[shown].faceI.measured, 0);
    EXPECT_EQ(topId(), FstMeasureDlgC::kDialogId);
}

TEST_F(FreeStationProgram, TheStorePageWritesTheInstrumentAndThenTheRecords)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    measuredTargets(four_, true);
    m.solution.stationId = UIStringC("FS1");
    compute();
    // Set after the computation and before the page opens, because opening the page already turns
    // this reading by the orientation: with the station oriented 0.3 it becomes about 1.3.
    fake.sysValues[21] = 1.0;
    program->setState(S::kStore);
    ASSERT_EQ(topId(), FstStoreDlgC::kDialogId);
    EXPECT_NEAR(fake.sysValues[84], 1000.0, 0.001);
    EXPECT_EQ(fake.sysTexts[912], "FS1");
    EXPECT_NEAR(fake.sysValues[21], 1.0 + m.solution.orientation, 1e-9);
    // The begin panel made sure of a station and an orientation before.
    const int stations = countInJob(FSStationC::kItemType);
    const int orientations = countInJob(FSOrientationResultC::kItemType);
    EXPECT_EQ(countInJob(FSStationResultC::kItemType), 0) << "the records follow";

    auto* page = static_cast<FstStoreDlgC*>(top());
    // The instrument is written when the page opens, the records only when its timer fires. The
    // test passes that event itself with the id of the page's own timer, so it does not have to
    // wait.
    ASSERT_TRUE(page->getTimer().isRunning());
    pass(TimerEvtC(page->getTimer().getId()));
    // The page went with the program, so neither pointer is followed from here on.
    EXPECT_NE(topApplication(), program) << "the program ended";
    EXPECT_EQ(countInJob(FSStationC::kItemType), stations + 1);
    EXPECT_EQ(countInJob(FSStationResultC::kItemType), 1);
    // One residual for each of the four targets.
    EXPECT_EQ(countInJob(FSStationResidualC::kItemType), 4);
    EXPECT_EQ(countInJob(FSOrientationResultC::kItemType), orientations + 1);
    const auto own = ownMeasurements();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].getApplicationSubId(), 103) << "the orientation measurement";
}

TEST_F(FreeStationProgram, TheToleranceDialogWritesOnlyOnConfirm)
{
    // The dialog works on a model alone, so it is hosted by a plain application and the
    // free-station program is never started.
    FreeStationModelC model;
    fake.statuses[225] = 0;
    fake.sysValues[430] = 0.01;
    fake.sysValues[431] = 0.02;
    fake.sysValues[432] = 0.03;
    fake.sysValues[433] = 0.001;
    auto* dialog = new FstSetToleranceDlgC(&model);
    start(new HostApplC(dialog));
    EXPECT_FALSE(dialog->isOn());
    expectPicture("FreeStationTolerances.frame.txt");
    // ESC drops the change.
    ASSERT_TRUE(pressSoftKey(FstSetToleranceDlgC::kSoftkeys, FstSetToleranceDlgC::kOnKey));
    EXPECT_TRUE(dialog->isOn());
    // Changes the stored tolerance while the dialog still holds 0.01. If ESC wrote the dialog's
    // values back, the next dialog would read 0.01, and the 5.0 expected at the end would fail.
    fake.sysValues[430] = 5.0;
    press(kEsc);
    EXPECT_EQ(fake.statuses[225], 0);

    dialog = new FstSetToleranceDlgC(&model);
    start(new HostApplC(dialog));
    // The text follows the dialog's own switch and not the stored status: it changes from 71 to 70
    // with the key, before anything has been confirmed.
    EXPECT_EQ(dialog->getOnOffText(), UIStringC(71));
    ASSERT_TRUE(pressSoftKey(FstSetToleranceDlgC::kSoftkeys, FstSetToleranceDlgC::kOnKey));
    EXPECT_EQ(dialog->getOnOffText(), UIStringC(70));
    // Changed behind the open dialog once more; this time the confirm key has to overwrite 9.0
    // with the 5.0 read when the dialog was built.
    fake.sysValues[430] = 9.0;
    ASSERT_TRUE(pressSoftKey(FstSetToleranceDlgC::kSoftkeys, FstSetToleranceDlgC::kConfirmKey));
    EXPECT_EQ(fake.statuses[225], 1);
    EXPECT_EQ(fake.sysValues[430], 5.0) << "the dialog's value, read when it was built";
    EXPECT_EQ(boxes.shown.back(), FstTolOnMsgBoxC::kDialogId);
}

TEST_F(FreeStationProgram, PicturesOfThePages)
{
    startAtTarget();
    FreeStationModelC& m = program->getModel();
    // The pages are opened by state, without the keys that lead to them, so each picture depends
    // only on the model as it stands.
    program->setState(S::kSetup);
    expectPicture("FreeStationSetup.frame.txt");
    program->setState(S::kTarget);
    expectPicture("FreeStationTarget.frame.txt");
    accept("T1", 1010.0, 2020.0, 101.5);
    expectPicture("FreeStationMeasuring.frame.txt");
    // Removes T1 and the solution so that the later pictures show only the four measured targets;
    // the station id goes too and is set again below.
    m.reset();
    measuredTargets(four_, true);
    m.solution.stationId = UIStringC("FS1");
    // The results and residuals pages show the solution, so it has to be computed before their
    // states are set.
    compute();
    program->setState(S::kResults);
    expectPicture("FreeStationResults.frame.txt");
    program->setState(S::kResiduals);
    expectPicture("FreeStationResiduals.frame.txt");
}

} // namespace
