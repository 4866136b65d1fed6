// The free-station model: reset, the choice of the orientation reference,
// the height offset handed to the height computation, the order of excluded
// targets, the orientation written to the instrument and the records of a
// set-up, on fakes of the adjustments that keep what they were given; and
// once the real plan adjustment on a resection of exact figures.
#include "programs/setup/FreeStationModelC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SetupDialogSupport.h"
#include "StationTestGeometry.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;

// Good to about 3e-15, far inside the 1e-12 tolerances below; doubled it gives 6.28318530717958,
// the modulus written out in the orientation test.
constexpr double kPi = 3.14159265358979;

// One face as the instrument would deliver it, angles in radians. Both ppm corrections are zero,
// so the slope distance enters unscaled, and kNoValue as distance makes a face that contributes
// angles only. The face counts because measured is set; without it the other values would stand in
// an unmeasured face.
TargetFaceMeasC faceOf(double hz, double v, double slopeDistance, double targetHeight = 0.0)
{
    TargetFaceMeasC face;
    face.hz = hz;
    face.v = v;
    face.slopeDistance = slopeDistance;
    face.targetHeight = targetHeight;
    face.projectionPpm = face.heightReductionPpm = 0.0;
    face.refraction = 0.13;
    face.measured = 1;
    return face;
}

// Fills only the point of an entry. The faces and the excluded flag keep what an earlier step left
// there, so a test that reuses entries has to overwrite or reset those itself.
void setTarget(FreeStationModelC& m, int index, const char* id, double east, double north, double height)
{
    AppCoordPointAdapterC& point = m.entries[index].point;
    point.setPointId(id);
    point.setCode("CODE");
    point.setEast(east);
    point.setNorth(north);
    point.setHeight(height);
}

// Solves every plan computation to one station and remembers how many rows it was given.
class FakePlanC : public PlanPositionProcessorC {
public:
    // Returned by solve() as it stands; a test sets kStationSingular here to make the computation
    // fail. A rowCount of -1 means that solve() has not run.
    int code = kStationSolved;
    int rowCount = -1;

protected:
    // The station is fixed, but the residuals grow with the row number, so a check can tell which
    // row a value came from: the third row (k = 2) gets 0.0003 for the direction and 0.003 for the
    // distance. Estimates and residuals are written even when code reports a failure, so the model
    // has to discard them itself.
    int solve(StationRowsT& rows, EstimateT& east, EstimateT& north, EstimateT& orientation, EstimateT&,
              ResidualT* direction, ResidualT* distance) override
    {
        rowCount = rows.count;
        east = {1000.0, 0.002};
        north = {2000.0, 0.003};
        orientation = {0.5, 0.0004};
        for (int k = 0; k < rows.count; ++k) {
            direction[k].residual = 0.0001 * (k + 1);
            distance[k].residual = 0.001 * (k + 1);
        }
        return code;
    }
};

// Keeps the offset and flags of the height computation.
class FakeHeightC : public HeightTransferProcessorC {
public:
    // No case expects -1, so a matching offset also proves that compute() was called.
    double offset = -1.0;
    std::uint32_t flags = 0;
    bool result = true;

    // Ignores the targets and writes the height straight into the output, which must be the
    // model's StationSolutionC for the cast to hold. With result false nothing is written, so a
    // height left from before stays unless the model clears it.
    bool compute(const TargMeasSetC*, std::uint16_t, std::uint16_t, double heightOffset,
                 std::uint32_t given) override
    {
        offset = heightOffset;
        flags = given;
        if (result) {
            auto* solution = static_cast<StationSolutionC*>(getOutput());
            solution->height = 100.0;
            solution->sigmaHeight = 0.004;
        }
        return result;
    }
};

// The model runs on two fakes that are members of the fixture and so outlive every call in a test
// body. A test fills entries, calls the computations in program order and reads either the model
// or what a fake kept.
class FreeStationModel : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        model.useProcessors(&plan, &height);
        // The records are read back from the fixture's job, so the model has to store under the
        // same name.
        model.jobName = UIStringC(jobName.c_str());
        model.solution.stationId = UIStringC("FS1");
        model.solution.instrumentHeight = 1.55;
    }
    // Three targets measured in face I at the distances given (no value: angles only).
    void threeTargets(double d0, double d1, double d2)
    {
        // Around the fake station (1000, 2000) the points lie 100 m East, North and West, which
        // gives azimuths of π/2, 0 and 3π/2. The distances passed in need not agree with that,
        // because the fake never looks at them.
        setTarget(model, 0, "A", 1100.0, 2000.0, 12.3);
        setTarget(model, 1, "B", 1000.0, 2100.0, 7.0);
        setTarget(model, 2, "C", 900.0, 2000.0, 9.0);
        const double distances[] = {d0, d1, d2};
        for (int i = 0; i < 3; ++i) {
            model.entries[i].faceI = faceOf(0.3 * i, 1.5, distances[i], 1.6);
        }
        model.targetCount = 3;
    }

    FreeStationModelC model;
    FakePlanC plan;
    FakeHeightC height;
};

TEST_F(FreeStationModel, ResetClearsTargetsSolutionAndReference)
{
    // Each field checked below first gets a value that differs from its reset state, otherwise a
    // field that reset() forgot would go unnoticed.
    threeTargets(50.0, 60.0, 70.0);
    model.entries[1].excluded = 1;
    model.currentTarget = 2;
    model.dataChanged = 1;
    model.refPointId = UIStringC("B");
    model.refAzimuth = 1.0;
    model.anyFaceI = 0;
    model.solution.east = 5.0;
    model.reset();
    EXPECT_EQ(model.targetCount, 0);
    EXPECT_EQ(model.currentTarget, 0);
    EXPECT_EQ(model.dataChanged, 0);
    EXPECT_EQ(model.solution.east, kNoValue);
    EXPECT_TRUE(model.solution.stationId.isEmpty());
    EXPECT_TRUE(model.refPointId.isEmpty());
    EXPECT_EQ(model.refAzimuth, kNoValue);
    EXPECT_EQ(model.anyFaceI, 1);
    for (const TargetMeasEntryC& entry : model.entries) {
        EXPECT_STREQ(entry.point.getPointId(), "");
        EXPECT_EQ(entry.point.getEast(), kNoValue);
        EXPECT_EQ(entry.faceI.measured, 0);
        EXPECT_EQ(entry.excluded, 0);
    }
    // The list still spans all five entries; how many of them are in use is told by targetCount,
    // which is 0 by now.
    EXPECT_EQ(model.targets.getCount(), 5);
}

TEST_F(FreeStationModel, TheReferenceIsTheFirstTargetOfTheLongestDistance)
{
    // In the first case B and C tie at 85.0 and the earlier one, index 1, is taken. Without any
    // distance there is nothing to compare and index 0 remains.
    struct CaseT {
        const char* name;
        double d0, d1, d2;
        int chosen;
    } const cases[] = {
        {"40.2, 85.0, 85.0", 40.2, 85.0, 85.0, 1},
        {"longest last", 40.2, 50.0, 85.0, 2},
        {"angles only", kNoValue, kNoValue, kNoValue, 0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        threeTargets(c.d0, c.d1, c.d2);
        // The plan position comes first, because the azimuth to the reference is taken from the
        // computed station.
        ASSERT_TRUE(model.computePlanPosition());
        ASSERT_TRUE(model.chooseOrientationRef());
        EXPECT_EQ(model.refIndex, c.chosen);
        EXPECT_EQ(model.refPointId, UIStringC(model.entries[c.chosen].point.getPointId()));
        EXPECT_EQ(model.refCode, UIStringC("CODE"));
        EXPECT_EQ(model.anyFaceI, 1);
    }
    // B lies due North of the station (1000, 2000), C due West.
    threeTargets(10.0, 20.0, 30.0);
    model.computePlanPosition();
    model.chooseOrientationRef();
    // C is chosen with 30 m. Its offset from the station is East -100, North 0, and azimuths run
    // clockwise from North within 0 to 2π, so West is 3π/2 and not -π/2.
    EXPECT_NEAR(model.refAzimuth, 1.5 * kPi, 1e-12);
    // Now B is the farthest, and its offset of East 0, North 100 gives azimuth 0.
    threeTargets(10.0, 90.0, 30.0);
    model.computePlanPosition();
    model.chooseOrientationRef();
    EXPECT_NEAR(model.refAzimuth, 0.0, 1e-12);

    for (int i = 0; i < 3; ++i) {
        model.entries[i].faceII = model.entries[i].faceI;
        model.entries[i].faceII.v = 2 * kPi - 1.5;
        setFaceMeasured(model.entries[i].faceI, 0);
    }
    model.chooseOrientationRef();
    EXPECT_EQ(model.anyFaceI, 0) << "face II only";
}

TEST_F(FreeStationModel, PlanPositionNeedsAPointForEveryCountedTarget)
{
    threeTargets(50.0, 60.0, 70.0);
    ASSERT_TRUE(model.computePlanPosition());
    EXPECT_EQ(plan.rowCount, 3);
    EXPECT_EQ(model.solution.east, 1000.0);
    // Row 2 of the fake, 0.001 * 3, has to arrive at index 2: residuals are stored by target.
    EXPECT_EQ(model.solution.residuals[2].residualDist, 0.003);
    // The fourth entry has no point id, so raising the count alone makes the computation refuse.
    model.targetCount = 4;
    EXPECT_FALSE(model.computePlanPosition()) << "four counted, three with a point id";
    model.targetCount = 3;
    // The fake still fills in residuals along with the singular code, so the empty residual below
    // shows that neither these nor the ones from the first computation are kept.
    plan.code = kStationSingular;
    EXPECT_FALSE(model.computePlanPosition());
    EXPECT_EQ(model.solution.getResultFlags(), StationSolutionC::kSingular);
    EXPECT_EQ(model.solution.residuals[0].residualHz, kNoValue) << "no residuals of an earlier computation";
}

TEST_F(FreeStationModel, TheHeightOffsetLiftsTargetsAtOrBelowZero)
{
    // The other two targets are at 12.3 and 9.0, so entry 1 is the lowest known one. A height of
    // -0.5 gets offset 1.5 and a height of 0 gets 1.0, which both bring the lowest target to 1. At
    // 7.0 no lift is needed, and a target without a height must not be taken for a low one.
    struct CaseT {
        double lowHeight;
        double offset;
    } const cases[] = {{-0.5, 1.5}, {7.0, 0.0}, {0.0, 1.0}, {kNoValue, 0.0}};
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.lowHeight);
        threeTargets(50.0, 60.0, 70.0);
        // Set after threeTargets(), which puts B back to 7.0 on each round.
        model.entries[1].point.setHeight(c.lowHeight);
        ASSERT_TRUE(model.computeHeight());
        EXPECT_DOUBLE_EQ(height.offset, c.offset);
        EXPECT_EQ(height.flags, 5u) << "a Height of exactly 0 is unknown";
    }
    height.result = false;
    // A leftover height that the failing fake does not touch; only the model can clear it.
    model.solution.height = 3.0;
    EXPECT_FALSE(model.computeHeight());
    EXPECT_EQ(model.solution.height, kNoValue) << "no height of an earlier computation";
}

TEST_F(FreeStationModel, ExcludedTargetsMoveBehindTheIncludedInTheirOrder)
{
    const char* ids[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        setTarget(model, i, ids[i], 10.0 * i, 0.0, 1.0);
    }
    // A- B+ C- D+ has to become B+ D+ A- C-: both groups keep their inner order, so this is a
    // stable partition and not a swap with the last entry.
    model.entries[0].excluded = 1;
    model.entries[2].excluded = 1;
    model.moveExcludedLast();
    std::string order;
    for (int i = 0; i < 5; ++i) {
        order += model.entries[i].point.getPointId();
        order += model.entries[i].excluded != 0 ? "-" : "+";
    }
    EXPECT_EQ(order, "B+D+A-C-+") << "the empty fifth entry stays where it is";
}

TEST_F(FreeStationModel, TheOrientationTurnsTheHzReadingAndFaceIIOnlyAddsAHalfTurn)
{
    // B is the farthest with 90 m and becomes the reference; it lies due North of the station, so
    // its azimuth is 0.
    threeTargets(50.0, 90.0, 30.0);
    ASSERT_TRUE(model.computePlanPosition());
    ASSERT_TRUE(model.chooseOrientationRef());
    fake.sysValues[21] = 1.0;
    // 7 is neither of the two values expected later, so the 0 below must have been written by the
    // call.
    fake.statuses[121] = 7;
    ASSERT_TRUE(model.writeOrientation());
    EXPECT_NEAR(fake.sysValues[21], 1.5, 1e-12) << "Hz + the orientation 0.5";
    EXPECT_EQ(fake.statuses[121], 0);
    EXPECT_EQ(fake.sysTexts[72], "B");
    EXPECT_EQ(fake.sysTexts[73], "CODE");
    EXPECT_NEAR(fake.sysValues[426], 0.0, 1e-12);

    model.anyFaceI = 0;
    // The first call has overwritten the reading with 1.5, so it is set again. 6.0 + 0.5 + π is
    // about 9.642, beyond a full circle, and wraps to about 3.358.
    fake.sysValues[21] = 6.0;
    ASSERT_TRUE(model.writeOrientation());
    EXPECT_NEAR(fake.sysValues[21], std::fmod(6.5 + kPi, 6.28318530717958), 1e-12);
    EXPECT_EQ(fake.statuses[121], 1);

    // Without a solved orientation there is nothing to turn the reading by, and the call has to
    // fail.
    model.solution.orientation = kNoValue;
    EXPECT_FALSE(model.writeOrientation());
}

TEST_F(FreeStationModel, TheRecordsOfASetUp)
{
    threeTargets(50.0, 90.0, 30.0);
    // Only B gets a second face. Its Hz is half a turn further, its V is 2π - 1.5, and its
    // distance is 0.2 longer than in face I, so a mean can be told from either single face.
    model.entries[1].faceII = faceOf(0.3 + kPi, 2 * kPi - 1.5, 90.2, 1.6);
    model.solution.stationCode = UIStringC("NAIL");
    // The three computations fill the solution and the reference that the store calls below write
    // out, so they have to run first.
    ASSERT_TRUE(model.computePlanPosition());
    ASSERT_TRUE(model.chooseOrientationRef());
    ASSERT_TRUE(model.computeHeight());
    FSRecordKeyT key;
    ASSERT_TRUE(model.storeStation(105, 0, &key));
    EXPECT_TRUE(key.isValid());
    ASSERT_TRUE(model.storeStationResult(105, 0));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(model.storeResidual(i, 105, 0));
    }
    ASSERT_TRUE(model.storeTargetPoint(2, 105, 0));
    ASSERT_TRUE(model.storeOrientationTarget(105, 0));
    ASSERT_TRUE(model.storeOrientationMeasurement(105, 103));
    ASSERT_TRUE(model.storeOrientationResult(105, 0));
    // Index 5 is one past the last of the five entries and must be refused without a record; the
    // count of three residuals below confirms it.
    EXPECT_FALSE(model.storeResidual(5, 105, 0));

    const auto stations = recordsInJob<FSStationC>();
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_STREQ(stations[0].getStationNr(), "FS1");
    EXPECT_STREQ(stations[0].getDescription(), "NAIL");
    EXPECT_EQ(stations[0].getEast(), 1000.0);
    EXPECT_EQ(stations[0].getHeight(), 100.0);
    EXPECT_EQ(stations[0].getInstrumentHeight(), 1.55);
    EXPECT_EQ(stations[0].getApplicationId(), 105);

    const auto results = recordsInJob<FSStationResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getValue3(), 0.004);
    // The position's deviation combines those of East and North: the root of 0.002² + 0.003² is
    // about 0.0036.
    EXPECT_DOUBLE_EQ(results[0].getValue4(), std::sqrt(0.002 * 0.002 + 0.003 * 0.003));

    const auto residuals = recordsInJob<FSStationResidualC>();
    ASSERT_EQ(residuals.size(), 3u);
    EXPECT_STREQ(residuals[2].getPointId(), "C");
    // 0.0001 * 3 need not round to the same double as the literal 0.0003, so this comparison
    // allows for the last digits.
    EXPECT_DOUBLE_EQ(residuals[2].getValue1(), 0.0003);
    EXPECT_EQ(residuals[2].getValue2(), 0.003);
    for (const auto& residual : residuals) {
        EXPECT_EQ(residual.getValue4(), kNoValue);
        EXPECT_EQ(residual.getValue5(), kNoValue);
        EXPECT_EQ(residual.getValue6(), kNoValue);
    }

    const auto points = recordsInJob<FSFreeStationTargetPointC>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].getPointId(), "C");
    EXPECT_STREQ(points[0].getSetupText(), "FS1");

    const auto targets = recordsInJob<FSOrientationTargetPointC>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_STREQ(targets[0].getPointId(), "B");
    EXPECT_EQ(targets[0].getNorth(), 2100.0);

    const auto measurements = recordsInJob<FSMeasurementC>();
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_STREQ(measurements[0].getPointId(), "B");
    EXPECT_EQ(measurements[0].getApplicationSubId(), 103);
    EXPECT_NEAR(measurements[0].getSlopeDistance(), 90.1, 1e-9) << "the mean of both faces";
    // Face II's V of 2π - 1.5 is folded back to 1.5 before the mean is taken.
    EXPECT_NEAR(measurements[0].getV(), 1.5, 1e-9);
    EXPECT_TRUE(measurements[0].getDistanceFlag());
    EXPECT_EQ(measurements[0].getPrismConstant(), -0.03);

    const auto orientations = recordsInJob<FSOrientationResultC>();
    ASSERT_EQ(orientations.size(), 1u);
    EXPECT_STREQ(orientations[0].getPointId(), "B");
    // This is the azimuth to the reference B, 0 for due North. The solved orientation of 0.5 is a
    // different quantity and goes into value 1, its deviation into value 2.
    EXPECT_NEAR(orientations[0].getOrientation(), 0.0, 1e-12);
    EXPECT_EQ(orientations[0].getValue1(), 0.5);
    EXPECT_EQ(orientations[0].getValue2(), 0.0004);
    EXPECT_EQ(orientations[0].getStatus(), 1);
    EXPECT_EQ(orientations[0].getMethod(), 3);
    EXPECT_EQ(orientations[0].getNumOfPoints(), 3);
}

// Three known points seen from (500, 500) at 3-4-5 figures: directions alone
// fix the station (the classical resection), and with distances the
// adjustment keeps it.
TEST_F(FreeStationModel, TheRealAdjustmentSolvesAResectionOfExactFigures)
{
    // Takes the fakes out again, so that the model computes with its own adjustments.
    model.useProcessors(nullptr, nullptr);
    const StationT station{500.0, 500.0, 0.4};
    // Seen from the station the offsets are (300, 400), (-600, 800) and (-300, -400), so the
    // distances are exactly 500, 1000 and 500.
    const TargetPointT known[] = {point(800.0, 900.0, 20.0), point(-100.0, 1300.0, 15.0), point(200.0, 100.0, 18.0)};
    // Three directions just determine the three unknowns East, North and orientation; the three
    // distances make the second round overdetermined.
    for (const bool withDistance : {false, true}) {
        SCOPED_TRACE(withDistance ? "with distances" : "directions only");
        model.reset();
        // Has to follow reset(), which clears the solution.
        model.solution.instrumentHeight = 1.5;
        const char* ids[] = {"K1", "K2", "K3"};
        for (int i = 0; i < 3; ++i) {
            setTarget(model, i, ids[i], known[i].east, known[i].north, known[i].height);
            const double horizontal = distanceTo(station, known[i]);
            // A vertical angle of π/2 is a level sight, so the horizontal distance can be passed
            // as the slope distance. The points' differing heights do not fit level sights, but
            // only the plan position is computed here.
            model.entries[i].faceI = faceOf(directionTo(station, known[i]), kPi / 2,
                                            withDistance ? horizontal : kNoValue, 1.5);
        }
        model.targetCount = 3;
        ASSERT_TRUE(model.computePlanPosition());
        EXPECT_NEAR(model.solution.east, 500.0, 1e-3);
        EXPECT_NEAR(model.solution.north, 500.0, 1e-3);
        EXPECT_NEAR(model.solution.orientation, 0.4, 1e-6);
        ASSERT_TRUE(model.chooseOrientationRef());
        EXPECT_EQ(model.refIndex, withDistance ? 1 : 0) << "K2 lies farthest, 1000 m against 500 and 500";
    }
}

} // namespace
