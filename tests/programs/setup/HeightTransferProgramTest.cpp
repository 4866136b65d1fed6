// The height-transfer program: the model's targets and height with its
// records, the face comparison on hand-computed pairs of readings, and the
// program with its measuring dialog over the scripted instrument: a target
// measured and recorded (into the job or to the interface), the saved dialog
// across a program called on top, and the pending target record.
#include <gtest/gtest.h>

#include <cmath>

#include "SetupDialogSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtResultDlgC.h"
#include "programs/setup/HgtTargetDlgC.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;

// Fourteen decimals are enough here, as the closest face case lies about 0.000008 from its limit,
// far more than the rounding of these constants.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

// The tests share one pattern: script the instrument through fake, start the program, press keys
// or take a target, then compare the model, the boxes shown and the records in the job.
class HeightTransferProgram : public SetupDialogTest {
protected:
    // The scripted station must be in place before the program is built, because the tests expect
    // its model to hold ST1 from the start. The tests never delete the returned pointer, and it
    // must not be used once shutDownRoot has run.
    HgtApplC* startProgram(int stopEdm = 0, int mode = HgtApplC::kFromFncMenu)
    {
        fake.sysTexts[912] = "ST1";
        fake.sysValues[86] = 100.0;
        auto* program = new HgtApplC(stopEdm, mode);
        start(program);
        return program;
    }
    // As a point search that found the point: the program stops, the point becomes the target, it starts again.
    void takeTarget(HgtApplC& program, const char* id, double east, double north, double height)
    {
        // Stopping takes the dialog off the stack and starting pushes it again, so the target has
        // to be added in between for the dialog to come back showing it. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        program.stop();
        HeightTransferModelC& m = program.getModel();
        ASSERT_EQ(m.addTarget(UIStringC(id), east, north, height), HeightTransferModelC::kNewTarget);
        ASSERT_TRUE(program.start());
    }
};

TEST_F(HeightTransferProgram, TargetsAreAddedUpToFiveAndNeverTheStationPoint)
{
    HeightTransferModelC m;
    m.stationPointId = UIStringC("ST1");
    m.stationPointEast = 1000.0;
    m.stationPointNorth = 2000.0;
    m.stationPointHeight = 100.0;
    EXPECT_EQ(m.addTarget(UIStringC("ST1"), 1000.0, 2000.0, 100.0), HeightTransferModelC::kStationPoint);
    // A target counts as the station point only when id and coordinates both agree. Here the
    // height differs by 1.0, which is enough to accept it.
    EXPECT_EQ(m.addTarget(UIStringC("ST1"), 1000.0, 2000.0, 101.0), HeightTransferModelC::kNewTarget)
        << "the same id elsewhere is a target";
    EXPECT_EQ(m.newTargetPending, 1);
    EXPECT_EQ(m.targetCount, 0) << "the count grows with the first observation";

    // The pending ST1 was never observed, so the count is still 0 and T0 takes over its slot,
    // which gives currentTarget 0 in the first pass.
    for (int i = 0; i < 5; ++i) {
        const std::string id = "T" + std::to_string(i) + "-LONGER-THAN-SEVENTEEN";
        ASSERT_EQ(m.addTarget(UIStringC(id.c_str()), 10.0 * i, 0.0, 5.0), HeightTransferModelC::kNewTarget);
        EXPECT_EQ(m.currentTarget, i);
        // Ids are cut to 17 characters: T0-LONGER-THAN-SEVENTEEN is kept as T0-LONGER-THAN-SE. The
        // digit stands near the front, so the cut ids stay distinct.
        EXPECT_EQ(std::string(m.entries[i].point.getPointId()), id.substr(0, 17));
        m.entries[i].faceI.measured = 1;
        m.targetCount = static_cast<std::uint16_t>(i + 1);
    }
    // The uncut id of 24 characters must still find the entry that keeps only 17 of them.
    const UIStringC second("T1-LONGER-THAN-SEVENTEEN");
    EXPECT_EQ(m.addTarget(second, 10.0, 0.0, 5.0), HeightTransferModelC::kMeasuredTarget);
    EXPECT_EQ(m.currentTarget, 1);
    EXPECT_EQ(m.existingTarget, 1);
    EXPECT_EQ(m.newTargetPending, 0);
    m.entries[1].faceI.measured = 0;
    EXPECT_EQ(m.addTarget(second, 10.0, 0.0, 5.0), HeightTransferModelC::kNewTarget) << "in the list, unmeasured";
    // The list is full only for a target that is not in it yet, since the call before succeeded
    // with five entries too. A refused target leaves nothing pending, even right after an accepted
    // one.
    EXPECT_EQ(m.addTarget(UIStringC("T9"), 1.0, 2.0, 3.0), HeightTransferModelC::kListFull);
    EXPECT_EQ(m.newTargetPending, 0);

    m.reset();
    EXPECT_EQ(m.targetCount, 0);
    EXPECT_STREQ(m.entries[4].point.getPointId(), "");
    EXPECT_EQ(m.entries[0].faceI.measured, 0);
}

// Targets below zero are shifted for the adjustment and the height comes back unshifted; the result
// record holds the difference to the instrument's station height.
TEST_F(HeightTransferProgram, TheHeightOfTargetsBelowZeroAndItsRecords)
{
    HeightTransferModelC m;
    m.solution.stationId = UIStringC("ST1");
    m.solution.east = 0.0;
    m.solution.north = 0.0;
    m.solution.instrumentHeight = 1.5;
    const double station = 1.234;
    const struct {
        double east, north, height;
    } targets[] = {{30.0, 0.0, 3.2}, {0.0, 45.0, -1.0}};
    for (int i = 0; i < 2; ++i) {
        const double horizontal = std::hypot(targets[i].east, targets[i].north);
        // The height equation is solved backwards so that both targets lead to the same station
        // height. For A the rise is 3.2 - 1.234 - 1.5 = 0.466, less about 0.00006 for the distance
        // term; for B it is about -3.734. The 0.13 must equal face.refraction below.
        const double rise = targets[i].height - station - 1.5 - (1.0 - 0.13) * horizontal * horizontal / 12756000.0;
        ASSERT_EQ(m.addTarget(UIStringC(i == 0 ? "A" : "B"), targets[i].east, targets[i].north, targets[i].height),
                  HeightTransferModelC::kNewTarget);
        TargetFaceMeasC& face = m.entries[i].faceI;
        face.hz = 1.0;
        // V is counted from the zenith: A, above the instrument, gets an angle below a quarter
        // turn, and B, below it, a larger one.
        face.v = std::atan2(horizontal, rise);
        face.slopeDistance = std::hypot(horizontal, rise);
        face.targetHeight = 0.0;
        face.refraction = 0.13;
        face.projectionPpm = face.heightReductionPpm = 0.0;
        face.measured = 1;
        ++m.targetCount;
    }
    ASSERT_TRUE(m.computeHeight());
    EXPECT_NEAR(m.solution.height, station, 0.002);

    // The computed solution is replaced by chosen values before storing. 2.25 - 1.0 is exact in
    // binary, so the difference can be compared with EXPECT_EQ.
    fake.sysValues[86] = 1.0;
    m.solution.height = 2.25;
    m.solution.sigmaHeight = 0.003;
    m.solution.residuals[1].residualHeight = -0.001;
    // Index 1 is B. Only this call writes a target point record, whereas storeAll writes the
    // result and one residual for each of the two targets.
    ASSERT_TRUE(m.storeTargetPoint(1, 123, 0));
    ASSERT_TRUE(m.storeAll());
    const auto results = recordsInJob<FSHeightTransferResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getValue1(), 0.003);
    EXPECT_EQ(results[0].getValue2(), 1.25) << "the height minus the instrument's station height";
    const auto residuals = recordsInJob<FSHeightTransferResidualC>();
    ASSERT_EQ(residuals.size(), 2u);
    EXPECT_STREQ(residuals[1].getPointId(), "B");
    EXPECT_EQ(residuals[1].getValue1(), -0.001);
    EXPECT_EQ(residuals[1].getValue2(), kNoValue);
    const auto points = recordsInJob<FSHeightTransferTargetPointC>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].getPointId(), "B");
    EXPECT_EQ(points[0].getHeight(), -1.0);
}

TEST_F(HeightTransferProgram, TheFaceComparisonShowsTheFirstLimitExceeded)
{
    struct CaseT {
        const char* name;
        double hzII, vII, slopeII, targetHeightII;
        int box;
        const char* limit;
    } const cases[] = {
        {"all within", 0.1 + kPi + 0.0157, kTwoPi - 1.5, 50.1, 1.5, 0, ""},
        {"Hz a half turn and 0.0158 off", 0.1 + kPi + 0.0158, kTwoPi - 1.5, 50.0, 1.5, 3940, "0.015708"},
        {"V", 0.1 + kPi, kTwoPi - 1.5 + 0.016, 50.0, 1.5, 3950, "0.015708"},
        {"slope distance", 0.1 + kPi, kTwoPi - 1.5, 50.25, 1.5, 3960, "0.200000"},
        {"no distance in face II", 0.1 + kPi, kTwoPi - 1.5, kNoValue, 1.5, 0, ""},
        {"target height 1.5003", 0.1 + kPi, kTwoPi - 1.5, 50.0, 1.5003, 3970, "0.000200"},
        {"Hz before V", 0.1 + kPi + 0.02, kTwoPi - 1.5 + 0.02, 50.0, 1.5, 3940, "0.015708"},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes pile up across cases, so a box from the previous row would otherwise
        // count for this one.
        boxes.shown.clear();
        boxes.texts.clear();
        TargetMeasEntryC entry;
        entry.faceI.hz = 0.1;
        entry.faceI.v = 1.5;
        entry.faceI.slopeDistance = 50.0;
        entry.faceI.targetHeight = 1.5;
        entry.faceI.measured = 1;
        entry.faceII.hz = c.hzII;
        entry.faceII.v = c.vII;
        entry.faceII.slopeDistance = c.slopeII;
        entry.faceII.targetHeight = c.targetHeightII;
        entry.faceII.measured = 1;
        TargetFaceMeasC difference(1);
        computeFaceDifferences(entry, difference);
        EXPECT_EQ(checkFaceDifferences(difference, UIStringC("P7")), c.box);
        // Box 0 means that nothing was shown, so there is no text to read and the case ends here.
        if (c.box == 0) {
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        ASSERT_EQ(boxes.shown, std::vector<int>{c.box});
        EXPECT_EQ(boxes.texts[0], UIStringC(c.limit));
    }
}

TEST_F(HeightTransferProgram, ATargetMeasuredAndRecordedOpensTheResult)
{
    HgtApplC* program = startProgram();
    ASSERT_EQ(topId(), HgtTargetDlgC::kDialogId);
    HeightTransferModelC& m = program->getModel();
    EXPECT_EQ(m.solution.stationId, UIStringC("ST1"));
    EXPECT_EQ(m.solution.instrumentHeight, 1.55);
    // The first measurement event checks the station once.
    measurementEvent();
    EXPECT_EQ(m.checkStationPending, 0);
    EXPECT_EQ(topApplication(), program);

    takeTarget(*program, "T1", 1010.0, 2020.0, 101.5);
    auto* dialog = dynamic_cast<HgtTargetDlgC*>(top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTargetId(), UIStringC("T1"));
    EXPECT_EQ(dialog->getHeightShown(), 101.5);
    // The number shown counts from 1, while the model's slots count from 0.
    EXPECT_EQ(dialog->getTargetNumber(), 1.0);

    press(kAllKey);
    // The streamed element is read only when the check fails, which is when the list has one.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0];
    EXPECT_EQ(topId(), HgtResultDlgC::kDialogId);
    EXPECT_EQ(m.targetCount, 1);
    EXPECT_EQ(m.anyMeasured, 1);
    EXPECT_EQ(m.entries[0].faceI.measured, 1);
    // The distance and the target height come from the scripted instrument and not from the
    // target's coordinates.
    EXPECT_EQ(m.entries[0].faceI.slopeDistance, 25.125);
    EXPECT_EQ(m.entries[0].faceI.targetHeight, 1.6);
    EXPECT_EQ(targetRecordPending, 0);
    const auto points = recordsInJob<FSHeightTransferTargetPointC>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].getPointId(), "T1");
    const auto measurements = recordsInJob<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_STREQ(measurements[0].getPointId(), "T1");
    EXPECT_EQ(measurements[0].getApplicationId(), 123);
    EXPECT_EQ(measurements[0].getSlopeDistance(), 25.125);
    EXPECT_NE(m.solution.height, kNoValue) << "one target in one face gives a height";
}

TEST_F(HeightTransferProgram, RecordingRefusesAnInvalidTargetAndSendsToTheInterface)
{
    HgtApplC* program = startProgram();
    // Without a target the key only raises the warning, and the measuring dialog stays on top.
    press(kAllKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{HgtWarning2DlgC::kDialogId}) << "no target yet";
    EXPECT_EQ(topId(), HgtTargetDlgC::kDialogId);

    boxes.shown.clear();
    // The status is switched while the program already exists, so the destination cannot be fixed
    // when the program is built.
    fake.statuses[76] = 1;
    takeTarget(*program, "T1", 1010.0, 2020.0, 101.5);
    press(kAllKey);
    EXPECT_EQ(topId(), HgtResultDlgC::kDialogId);
    EXPECT_EQ(countInJob(FSMeasurementC::kItemType), 0) << "sent to the interface, not stored";
    EXPECT_EQ(countInJob(FSHeightTransferTargetPointC::kItemType), 0);
}

TEST_F(HeightTransferProgram, TheSavedDialogHasOneOwner)
{
    {
        // Stopped over the measuring dialog: it is kept off the stack and deleted with the program.
        HgtApplC* program = startProgram(1);
        DialogAdgC* measuring = top();
        // Stopping moves the dialog from the stack to the saved pointer and starting moves it
        // back. Only one of the two may hold it, or it would have two owners at deletion.
        program->stop();
        EXPECT_EQ(program->getSavedDialog(), measuring);
        EXPECT_EQ(program->dialogCount(), 0);
        ASSERT_TRUE(program->start());
        EXPECT_EQ(top(), measuring);
        EXPECT_EQ(program->getSavedDialog(), nullptr) << "cleared when pushed";
        // The flag is not part of the program object, so it would outlive it. It is set by hand
        // here to show that the program's end clears it.
        targetRecordPending = 1;
        appsvctest::shutDownRoot();
        EXPECT_EQ(targetRecordPending, 0) << "cleared when the program ends";
    }
    {
        // The measuring dialog replaced by the result dialog, then the program stopped and deleted.
        HgtApplC* program = startProgram();
        takeTarget(*program, "T1", 1010.0, 2020.0, 101.5);
        press(kAllKey);
        ASSERT_EQ(topId(), HgtResultDlgC::kDialogId);
        program->stop();
        // The saved dialog is the one on top at the stop, here the result dialog and not the
        // measuring dialog the program opened with.
        EXPECT_EQ(program->getSavedDialog()->getId(), HgtResultDlgC::kDialogId);
        ASSERT_TRUE(program->start());
        EXPECT_EQ(topId(), HgtResultDlgC::kDialogId);
        // This time the program ends after a restart, with its dialog back on the stack.
        appsvctest::shutDownRoot();
    }
}

} // namespace
