// The processors of free station and height transfer: the face comparison on
// hand-computed readings, the rows they hand the adjustments (through fakes
// that keep them), the result flags of the adjustments' codes, and once the
// real height adjustment on a station with a known height.
#include "programs/setup/MeasSetProcessors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "programs/setup/HeightAdjustment.h"
#include "programs/setup/PlanAdjustment.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;
using station_adjustment::kMissing;

// Fills a shared array of five target entries and runs the processors over an inclusive range of
// it, with a height offset and flags. The results land in an object registered through setOutput,
// which must happen before compute. Most tests replace the adjustment by overriding solve, which
// shows both the rows handed in and what becomes of the values handed back. The final test leaves
// solve alone and checks the whole path against a constructed geometry.
TargetFaceMeasC face(double hz, double v, double slopeDistance, double targetHeight = 0.0)
{
    TargetFaceMeasC observation;
    observation.hz = hz;
    observation.v = v;
    observation.slopeDistance = slopeDistance;
    observation.targetHeight = targetHeight;
    observation.measured = 1;
    return observation;
}

void setPoint(TargetMeasEntryC& entry, const char* id, double east, double north, double height)
{
    entry.point.setPointId(id);
    entry.point.setEast(east);
    entry.point.setNorth(north);
    entry.point.setHeight(height);
}

class FakeHeightProcessorC : public HeightTransferProcessorC {
public:
    // Set by the test before compute; solve returns it unchanged, which makes the failure paths
    // reachable without contrived geometry.
    int code = kStationSolved;
    double solvedHeight = 0.0;
    StationRowsT rows;
    double east = 0.0;

protected:
    int solve(StationRowsT& given, double stationEast, double, EstimateT& height, ResidualT* residuals) override
    {
        // Copied so that the test can inspect the rows after compute has returned.
        rows = given;
        east = stationEast;
        height.value = solvedHeight;
        height.sigma = 0.004;
        for (int k = 0; k < given.count; ++k) {
            // The first row is reported missing and the later ones get 0.001 times their row
            // number, so a test can see both the marker's translation and which row a residual
            // came from.
            residuals[k].residual = k == 0 ? kMissing : 0.001 * k;
        }
        // The estimates are filled in whatever the code is, so a test with a failing code shows
        // that the caller discards them.
        return code;
    }
};

class FakePlanProcessorC : public PlanPositionProcessorC {
public:
    int code = kStationSolved;

protected:
    int solve(StationRowsT& rows, EstimateT& east, EstimateT& north, EstimateT& orientation, EstimateT&,
              ResidualT* direction, ResidualT* distance) override
    {
        // Value and sigma of each estimate. The fourth estimate is left untouched.
        east = {1000.0, 0.001};
        north = {2000.0, 0.002};
        orientation = {0.5, 0.0001};
        for (int k = 0; k < rows.count; ++k) {
            direction[k].residual = 0.0001;
            // No distance residual is supplied, so the output must turn the marker into kNoValue
            // while still using the direction residual.
            distance[k].residual = kMissing;
        }
        return code;
    }
};

class MeasSetProcessorsTest : public ::testing::Test {
protected:
    // The set refers to the fixture's array, so entries filled in after this call are still seen
    // by compute.
    void SetUp() override { set.setEntries(entries, 5); }
    TargetMeasEntryC entries[5];
    TargMeasSetC set;
};

TEST_F(MeasSetProcessorsTest, FaceComparisonGivesDifferencesAndStatus)
{
    TargetMeasProcessorC processor;
    TargetMeasResultC result;
    EXPECT_FALSE(processor.compute(&set, 0, 0, 0.0, 1)) << "no output";
    processor.setOutput(&result);

    setPoint(entries[0], "P1", 10.0, 20.0, 5.0);
    entries[0].faceI = face(0.1, 1.5, 50.0);
    // The ideal second face is hz + π and 2π − v. Here 3.2416 − 0.1 − π leaves 7.3e-6, and 1.5 +
    // 4.7832 − 2π leaves about 1.5e-5.
    entries[0].faceII = face(3.2416, 4.7832, 50.002);
    ASSERT_TRUE(processor.compute(&set, 0, 0, 0.0, 1));
    EXPECT_NEAR(result.hz, 7.3e-6, 1e-7);
    EXPECT_NEAR(result.v, std::fabs(1.5 + 4.7832 - 6.28318530717958), 1e-12);
    EXPECT_NEAR(result.slopeDistance, -0.002, 1e-12);
    EXPECT_EQ(result.getStatus(), 0);
    // 3.24 − 0.1 − π is about −0.0016, yet the result is positive: the angle difference is given
    // as a magnitude.
    entries[0].faceII.hz = 3.2400;
    processor.compute(&set, 0, 0, 0.0, 1);
    EXPECT_NEAR(result.hz, 0.0016, 1e-5);

    struct CaseT {
        const char* id;
        bool faceI;
        bool faceII;
        // Conditions combine as bits, as the last case shows. A single face still leaves the entry
        // usable, but an empty id or one with an asterisk does not, even with both faces measured.
        std::uint16_t status;
        bool usable;
    } const cases[] = {
        {"P1", true, false, TargetMeasResultC::kFaceIOnly, true},
        {"P1", false, true, TargetMeasResultC::kFaceIIOnly, true},
        {"P1", false, false, TargetMeasResultC::kNotMeasured, false},
        {"P*", true, true, TargetMeasResultC::kUnusablePoint, false},
        {"", true, false, TargetMeasResultC::kFaceIOnly | TargetMeasResultC::kUnusablePoint, false},
    };
    for (const CaseT& c : cases) {
        setPoint(entries[1], c.id, 10.0, 20.0, 5.0);
        // The same entry serves every case, so an unmeasured face must be reset to the default or
        // the previous reading would remain.
        entries[1].faceI = c.faceI ? face(0.1, 1.5, 50.0) : TargetFaceMeasC();
        entries[1].faceII = c.faceII ? face(3.2416, 4.78, 50.0) : TargetFaceMeasC();
        EXPECT_EQ(processor.compute(&set, 1, 1, 0.0, 1), c.usable) << c.id << c.faceI << c.faceII;
        EXPECT_EQ(result.getStatus(), c.status) << c.id << c.faceI << c.faceII;
        if (c.faceI != c.faceII) {
            EXPECT_EQ(result.hz, 0.0) << "one face: no difference";
        }
    }
}

TEST_F(MeasSetProcessorsTest, HeightRowsSkipExcludedEntriesAndMarkMissingValues)
{
    FakeHeightProcessorC processor;
    StationSolutionC solution;
    // The plan position is an input to the height transfer: it is read from the output object and
    // passed to solve.
    solution.east = 100.0;
    solution.instrumentHeight = 1.6;
    processor.setOutput(&solution);
    setPoint(entries[0], "A", 10.0, 20.0, 0.0);
    entries[0].faceI = face(0.1, 1.5, 50.0, 1.2);
    setPoint(entries[1], "B", 30.0, 40.0, 7.0);
    entries[1].faceI = face(0.2, 1.5, 60.0);
    entries[1].excluded = 1;
    setPoint(entries[2], "C", kNoValue, 50.0, 3.0);
    entries[2].faceII = face(3.5, 4.8, kNoValue, 1.0);

    processor.solvedHeight = 12.5;
    // The offset of 2.0 is added to the target heights before solving, 0 + 2 and 3 + 2, and
    // subtracted from the solved 12.5 afterwards.
    ASSERT_TRUE(processor.compute(&set, 0, 3, 2.0, kHeightCompute));
    // B is excluded and the fourth entry was never measured, so only A and C give rows.
    ASSERT_EQ(processor.rows.count, 2);
    EXPECT_EQ(processor.east, 100.0);
    EXPECT_EQ(processor.rows.points[0].height, 2.0) << "a Height of 0.0 is used with the offset";
    EXPECT_EQ(processor.rows.points[1].height, 5.0) << "the second row is the third entry";
    EXPECT_EQ(processor.rows.points[1].east, kMissing);
    EXPECT_EQ(processor.rows.raw[0].instrumentHeight, 1.6);
    EXPECT_EQ(processor.rows.raw[0].refraction, 0.13) << "the default refraction";
    EXPECT_NEAR(processor.rows.raw[1].hz, 3.5 - 3.14159265358979, 1e-12) << "face II reduced to face I";
    EXPECT_NEAR(processor.rows.raw[1].v, 6.28318530717958 - 4.8, 1e-12);
    EXPECT_EQ(processor.rows.raw[1].slopeDistance, kMissing);
    EXPECT_EQ(processor.rows.raw[1].targetHeight, kMissing) << "no distance where another row has one";
    EXPECT_EQ(processor.rows.raw[0].targetHeight, 1.2);
    EXPECT_EQ(solution.height, 10.5) << "the offset comes off the solved height";
    EXPECT_EQ(solution.sigmaHeight, 0.004);
    EXPECT_EQ(solution.residuals[0].residualHeight, kNoValue);
    // Residuals are stored by row, so index 1 belongs to C and not to the skipped B.
    EXPECT_EQ(solution.residuals[1].residualHeight, 0.001);
    EXPECT_EQ(solution.getResultFlags(), StationSolutionC::kSolved);

    ASSERT_TRUE(processor.compute(&set, 0, 3, 0.0, kHeightCompute | kZeroHeightUnknown));
    EXPECT_EQ(processor.rows.points[0].height, kMissing) << "with flags 5 a Height of 0.0 is unknown";

    // −9997 less the offset of 2 is −9999, the missing marker, so the check has to come after the
    // subtraction.
    processor.solvedHeight = -9999.0 + 2.0;
    ASSERT_TRUE(processor.compute(&set, 0, 3, 2.0, kHeightCompute));
    EXPECT_EQ(solution.height, kNoValue) << "missing after the offset is taken off";

    for (std::uint32_t refused : {0u, 2u, 3u}) {
        EXPECT_FALSE(processor.compute(&set, 0, 3, 0.0, refused)) << refused;
    }
    // The five entries have indices 0 to 4, so a range starting at 5 is refused.
    EXPECT_FALSE(processor.compute(&set, 5, 5, 0.0, kHeightCompute));
}

TEST_F(MeasSetProcessorsTest, OnlyASolutionIsCopiedAndTheLastCodeStays)
{
    // Each code listed sets a single bit; 1099 shares the flag 1 with 1031.
    struct CaseT {
        int code;
        std::uint16_t flags;
    } const cases[] = {{1030, 2}, {1031, 1}, {1032, 128}, {1033, 256}, {1042, 16}, {1043, 4},
                       {1044, 8}, {1045, 32}, {1046, 64}, {1099, 1}};
    for (const CaseT& c : cases) {
        EXPECT_EQ(stationResultFlags(c.code), c.flags) << c.code;
    }

    FakePlanProcessorC plan;
    FakeHeightProcessorC height;
    StationSolutionC solution;
    // Both processors write to the same solution, as when a height transfer follows a plan
    // position, so each run's effect on the other's values can be seen.
    plan.setOutput(&solution);
    height.setOutput(&solution);
    setPoint(entries[0], "A", 10.0, 20.0, 3.0);
    entries[0].faceI = face(0.1, 1.5, 40.0);
    setPoint(entries[1], "B", 30.0, 40.0, 4.0);
    entries[1].faceI = face(0.2, 1.5, 80.0);

    plan.code = kStationNoStartingValues;
    EXPECT_FALSE(plan.compute(&set, 0, 2, 0.0, 1));
    EXPECT_EQ(solution.getResultFlags(), 16);
    // The fake did return 1000.0, but after a failure the estimate is not copied.
    EXPECT_EQ(solution.east, kNoValue);
    EXPECT_EQ(solution.residuals[0].residualHz, kNoValue);

    plan.code = kStationSolved;
    ASSERT_TRUE(plan.compute(&set, 0, 2, 0.0, 1));
    EXPECT_EQ(solution.east, 1000.0);
    EXPECT_EQ(solution.sigmaNorth, 0.002);
    EXPECT_EQ(solution.orientation, 0.5);
    EXPECT_EQ(solution.residuals[1].residualDist, kNoValue);
    // The cross residual is the direction residual in radians times the row's own slope distance,
    // 80 · 0.0001 = 0.008. The 40 of the first row would give half of that.
    EXPECT_NEAR(solution.residuals[1].residualCross, 80.0 * 0.0001, 1e-12);

    height.code = kStationSingular;
    height.solvedHeight = 55.0;
    EXPECT_FALSE(height.compute(&set, 0, 2, 0.0, kHeightCompute));
    EXPECT_EQ(solution.getResultFlags(), 4) << "the height failure replaces the plan result";
    EXPECT_EQ(solution.height, kNoValue);
    // Only the flags are replaced; the coordinates solved earlier survive the failed height run.
    EXPECT_EQ(solution.east, 1000.0);
}

TEST_F(MeasSetProcessorsTest, TheHeightAdjustmentFindsTheStationHeight)
{
    // Cleared before and after, so that nothing held in the adjustments' storage passes between
    // this test and others.
    resetHeightAdjustmentStorage();
    resetPlanAdjustmentStorage();
    // Station at height 50.000 with instrument height 1.500; targets on
    // prisms 1.200 high at horizontal distances 40 and 70 m, zenith angles
    // from the height differences, seen in both faces.
    const double stationHeight = 50.0;
    const double instrumentHeight = 1.5;
    const double targetHeight = 1.2;
    struct TargetT {
        double east, north, height;
    } const targets[] = {{40.0, 0.0, 52.3}, {0.0, 70.0, 47.1}};
    StationSolutionC solution;
    solution.east = 0.0;
    solution.north = 0.0;
    solution.instrumentHeight = instrumentHeight;
    for (int i = 0; i < 2; ++i) {
        const double horizontal = std::hypot(targets[i].east, targets[i].north);
        // From the instrument's axis to the prism: 52.3 + 1.2 − 51.5 = 2.0 for the first target
        // and −3.2 for the second.
        const double rise = targets[i].height + targetHeight - stationHeight - instrumentHeight;
        // Earth curvature lifts the target by (1 - k) d² / 2R seen from the station.
        const double curvature = (1.0 - 0.13) * horizontal * horizontal / 12756000.0;
        // Measured from the vertical, so a target above the axis gets less than π/2. The curvature
        // term is only about 0.1 mm at 40 m and 0.3 mm at 70 m.
        const double zenith = std::atan2(horizontal, rise - curvature);
        const double slope = std::hypot(horizontal, rise - curvature);
        setPoint(entries[i], i == 0 ? "T1" : "T2", targets[i].east, targets[i].north, targets[i].height);
        entries[i].faceI = face(1.0, zenith, slope, targetHeight);
        entries[i].faceI.refraction = 0.13;
        // The slope was computed without any scale correction, so none may be applied to it.
        entries[i].faceI.projectionPpm = entries[i].faceI.heightReductionPpm = 0.0;
        // An exact counterpart of face I, so the two faces contribute no discrepancy of their own.
        entries[i].faceII = face(1.0 + 3.14159265358979, 6.28318530717958 - zenith, slope, targetHeight);
    }
    HeightTransferProcessorC processor;
    processor.setOutput(&solution);
    ASSERT_TRUE(processor.compute(&set, 0, 2, 0.0, kHeightCompute));
    EXPECT_NEAR(solution.height, stationHeight, 0.002);
    // Two targets for one unknown height leave one redundant observation, from which a sigma can
    // be estimated.
    EXPECT_NE(solution.sigmaHeight, kNoValue);
    EXPECT_NEAR(solution.residuals[0].residualHeight, 0.0, 0.002);
    resetHeightAdjustmentStorage();
    resetPlanAdjustmentStorage();
}

} // namespace
