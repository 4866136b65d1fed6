// The reference-line model: the circle, chord and line constructions against
// hand-computed values, the point tests, a defining point stored and read back,
// the last line definition recalled from the job, and the line values of a
// stored point.
#include "programs/stakeout/RefLineModelC.h"

#include <cmath>

#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/StakeoutTestSupport.h"

namespace {

using namespace stakeouttest;

// Missing values are tested with EXPECT_EQ, since infinity equals itself; EXPECT_NEAR would
// subtract infinity from infinity, get NaN and fail.
constexpr double kNoValue = HUGE_VAL;
constexpr double kPi = 3.14159265358979;
constexpr int kPointSelectedBox = 4995;

// Leaving out the height gives a plan-only point, so a test that passes none also covers the
// missing height.
RLICoordPointC point(double east, double north, double height = kNoValue)
{
    RLICoordPointC p(east, north);
    p.setHeight(height);
    return p;
}

// The model instance and the reference line geometry both outlive a test, so they are reset before
// and after each one; otherwise a line defined in one test would still be defined in the next.
class RefLineModel : public StakeoutTest {
protected:
    void SetUp() override
    {
        StakeoutTest::SetUp();
        RefLineModelC::releaseInstance();
        resetRefLineGeometry();
    }
    void TearDown() override
    {
        // The reverse of the order in SetUp: the model goes first, and the base fixture is taken
        // down last.
        RefLineModelC::releaseInstance();
        resetRefLineGeometry();
        StakeoutTest::TearDown();
    }
    RefLineModelC& model() { return RefLineModelC::getInstance(); }

    void storeBasePoint(int index, const char* id, double east, double north, double height)
    {
        // A failed ASSERT in a helper leaves only the helper. The calling test is marked as failed
        // but carries on with its next line.
        ASSERT_TRUE(model().setPointAndStore(index, UIStringC(id), east, north, height)) << id;
    }
    // The shift record closes a line definition: base points stored before it belong to the line,
    // later ones do not. It carries the same job name and application id as the stored base
    // points.
    void storeDefinition()
    {
        FSRefLineShiftC shift;
        shift.setJobName("JOB1");
        shift.setApplicationId(115);
        ASSERT_TRUE(shift.store());
    }
    FSRecordKeyT fixedPointKey(const char* id, double east, double north, double height)
    {
        FSRecordKeyT key;
        saveFixedPoint(key, UIStringC(id), UIStringC("JOB1"), east, north, height, UIStringC("C1"));
        return key;
    }
};

TEST_F(RefLineModel, CircleThroughThreePointsAndItsFailures)
{
    // The output starts at 7 / 7 / 7, so a centre that was never written cannot pass as the
    // expected 0 / 0 / 3.
    RLICoordPointC centre = point(7, 7, 7);
    EXPECT_EQ(RefLineModelC::circleCentreFromThreePoints(centre, point(0, 10, 3), point(10, 0), point(0, -10)), 0);
    EXPECT_NEAR(centre.getEast(), 0, 1e-9);
    EXPECT_NEAR(centre.getNorth(), 0, 1e-9);
    EXPECT_EQ(centre.getHeight(), 3) << "the first point's height";
    // Off the axes: the circle of radius 5 about (3, 4) through three of its points.
    EXPECT_EQ(RefLineModelC::circleCentreFromThreePoints(centre, point(8, 4), point(3, 9), point(-2, 4)), 0);
    EXPECT_NEAR(centre.getEast(), 3, 1e-9);
    EXPECT_NEAR(centre.getNorth(), 4, 1e-9);

    RLICoordPointC unchanged = point(7, 7);
    // Three points on one straight line have no circle and give -2, whether the middle point is
    // passed second or, as in the next call, last. A missing coordinate gives -1 instead, and both
    // failures leave the output as it was.
    EXPECT_EQ(RefLineModelC::circleCentreFromThreePoints(unchanged, point(0, 0), point(5, 5), point(10, 10)), -2);
    EXPECT_EQ(RefLineModelC::circleCentreFromThreePoints(unchanged, point(0, 0), point(10, 10), point(5, 5)), -2);
    EXPECT_EQ(RefLineModelC::circleCentreFromThreePoints(unchanged, point(0, 0), point(kNoValue, 5), point(1, 2)),
              -1);
    EXPECT_EQ(unchanged.getEast(), 7);
    EXPECT_EQ(unchanged.getNorth(), 7);
}

// The centre lies level with the middle of the chord, at North 10. Its distance from the chord
// follows from Pythagoras: with radius 15 and half chord 10 it is sqrt(225 - 100), about 11.18 m.
// The sign of the radius only picks the side.
TEST_F(RefLineModel, CentreFromChordLiesRightOfTheChordForAPositiveRadius)
{
    struct Case {
        const char* name;
        double radius, east, north;
    };
    // The chord runs 20 m North from the origin.
    const Case cases[] = {
        {"half the chord: the middle", 10, 0, 10},
        {"positive: to the right", 15, std::sqrt(125.0), 10},
        {"negative: to the left", -15, -std::sqrt(125.0), 10},
        {"a hair short of half the chord: the middle", 9.99999999, 0, 10},
    };
    for (const Case& c : cases) {
        RLICoordPointC centre;
        RefLineModelC::arcCentreFromChord(centre, point(0, 0, 4), point(0, 20), c.radius);
        // The radius is taken 0.5 nm long in the sine, which moves the middle of a semicircle by 0.1 mm.
        EXPECT_NEAR(centre.getEast(), c.east, 2e-4) << c.name;
        // The tolerance has to be this wide because of the semicircle: 0.5 nm more on a radius of
        // 10 shifts the centre by sqrt(2 * 10 * 0.5e-9), which is 1e-4 m.
        EXPECT_NEAR(centre.getNorth(), c.north, 2e-4) << c.name;
        EXPECT_EQ(centre.getHeight(), 4) << c.name;
    }
}

// Directions are mathematical angles, 0 to the East and kPi / 2 to the North. Each distance runs
// from the line's own point along its own direction and is negative when the crossing lies behind
// that point.
TEST_F(RefLineModel, LinesIntersectWithSignedDistancesAndParallelsDoNot)
{
    RLICoordPointC crossing;
    double toA = 0;
    double toB = 0;
    // East from the origin, North from (5, -5).
    EXPECT_EQ(RefLineModelC::intersectLines(crossing, point(0, 0), 0, point(5, -5), kPi / 2, &toA, &toB), 0);
    EXPECT_NEAR(crossing.getEast(), 5, 1e-9);
    EXPECT_NEAR(crossing.getNorth(), 0, 1e-9);
    EXPECT_EQ(crossing.getHeight(), kNoValue);
    EXPECT_NEAR(toA, 5, 1e-9);
    EXPECT_NEAR(toB, 5, 1e-9);
    // Line A along North; the crossing lies behind B on its own direction.
    EXPECT_EQ(RefLineModelC::intersectLines(crossing, point(3, 0), kPi / 2, point(10, 1), 0, &toA, &toB), 0);
    EXPECT_NEAR(crossing.getEast(), 3, 1e-9);
    EXPECT_NEAR(crossing.getNorth(), 1, 1e-9);
    EXPECT_NEAR(toA, 1, 1e-9);
    EXPECT_NEAR(toB, -7, 1e-9);
    // Opposite directions count as parallel too. The distance still holds 1 from the call before,
    // so the next check proves that the failure overwrites it. Either distance pointer may be
    // null.
    EXPECT_EQ(RefLineModelC::intersectLines(crossing, point(0, 0), 0.3, point(0, 5), 0.3 + kPi, &toA, nullptr), -2);
    EXPECT_EQ(toA, kNoValue);
    EXPECT_EQ(RefLineModelC::intersectLines(crossing, point(kNoValue, 0), 0, point(0, 5), 1, nullptr, nullptr), -1);
}

// The angle runs from the second point to the first, counterclockwise from East, and is brought
// into 0 to 2 pi: for 3 / -4, atan2 gives -0.927, which becomes 5.356. Coinciding points get the
// same angle as due South, so only the distance of 0 tells the two apart.
TEST_F(RefLineModel, DirectionAndDistanceAreMathematical)
{
    struct Case {
        double east, north, angle, distance;
    };
    const Case cases[] = {
        {0, 10, kPi / 2, 10}, {0, -10, 4.712388980384685, 10}, {0, 0, 4.712388980384685, 0},
        {10, 0, 0, 10},       {-10, 0, kPi, 10},               {3, -4, 2 * kPi + std::atan2(-4.0, 3.0), 5},
    };
    for (const Case& c : cases) {
        double angle = 0;
        double distance = 0;
        EXPECT_NEAR(RefLineModelC::directionAndDistance(point(c.east, c.north), point(0, 0), angle, distance),
                    c.distance, 1e-12);
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.east << " / " << c.north;
    }
}

// The limit lies above 0.009 m and no higher than 0.01 m, measured in plan. The steps below change
// single slots and build on what earlier ones left, so their order matters.
TEST_F(RefLineModel, PointTestsAndTheArcRadius)
{
    RefLineModelC& m = model();
    m.points[0] = point(0, 0, 100);
    m.points[1] = point(0.003, 0.004, 100);
    EXPECT_FALSE(m.basePointsDistinct()) << "0.005 m apart";
    m.points[1] = point(0.006, 0.008, 100);
    EXPECT_TRUE(m.basePointsDistinct()) << "0.01 m apart";
    // In plan: a height difference does not make a line, a missing height changes nothing.
    m.points[1] = point(0.006, 0, 100.009);
    EXPECT_FALSE(m.basePointsDistinct()) << "0.0108 m apart in space, 0.006 m in plan";
    m.points[1] = point(0.0, 0.0, 101.0);
    EXPECT_FALSE(m.basePointsDistinct()) << "one above the other";
    m.points[1] = point(0.006, 0.008, kNoValue);
    EXPECT_TRUE(m.basePointsDistinct());
    m.points[1] = point(0.0, 0.009);
    EXPECT_FALSE(m.basePointsDistinct()) << "0.009 m apart in plan";
    EXPECT_FALSE(m.pointsApart(0, 1));
    m.points[2] = point(0.0, 0.02);
    EXPECT_TRUE(m.pointsApart(0, 2));
    // Slots 0 and 2 are 0.02 m apart and slots 1 and 2 are 0.011 m apart, so the 0.009 m between 0
    // and 1 is enough to fail all three.
    EXPECT_FALSE(m.threePointsApart(0, 1, 2));
    // A point without a position counts as not apart from another, so an empty slot cannot pass
    // for a usable one.
    m.points[3] = RLICoordPointC();
    EXPECT_FALSE(m.pointsApart(0, 3));

    // Centre distances 10.000 and 10.003 agree, 10.000 and 10.005 do not, though the radius is taken.
    m.points[1] = point(0, 10);
    m.points[2] = point(10.003, 0);
    // Slot 0 is the centre, 1 the start and 2 the end. The radius is the mean of both centre
    // distances: (10 + 10.003) / 2 = 10.0015.
    EXPECT_TRUE(m.computeArcRadiusFromPoints());
    EXPECT_NEAR(m.arcRadius, 10.0015, 1e-12);
    m.points[2] = point(10.005, 0);
    // False here does not mean that the radius is untouched: the mean is written although the
    // distances disagree. Only a missing point leaves the old radius.
    EXPECT_FALSE(m.computeArcRadiusFromPoints());
    EXPECT_NEAR(m.arcRadius, 10.0025, 1e-12);
    m.points[2] = RLICoordPointC();
    EXPECT_FALSE(m.computeArcRadiusFromPoints());
    EXPECT_NEAR(m.arcRadius, 10.0025, 1e-12) << "unchanged without the end point";
    // Takes the distance from the centre to this one point, without a mean or a comparison.
    m.radiusFromCentre(1);
    EXPECT_NEAR(m.arcRadius, 10, 1e-12);
}

TEST_F(RefLineModel, AStoredPointIsAJobRecordAndMovesThePointIdOn)
{
    // The running id starts as P1, so the B8 expected below can only come from the stored id B7.
    fake.sysTexts[11] = "P1";
    storeBasePoint(1, "B7", 1010.0, 2020.0, 101.5);
    const auto stored = recordsOf<FSRefLineGivenPointC>();
    // Has to be an ASSERT, because the lines after it index the first record.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].getPointId(), "B7");
    EXPECT_EQ(stored[0].getEast(), 1010.0);
    EXPECT_EQ(stored[0].getNorth(), 2020.0);
    EXPECT_EQ(stored[0].getHeight(), 101.5);
    EXPECT_EQ(stored[0].getApplicationId(), 115);
    EXPECT_STREQ(stored[0].getJobName(), "JOB1");
    EXPECT_EQ(fake.sysTexts[11], "B8") << "the running id moves past the stored one";
    EXPECT_STREQ(model().points[1].getCode(), "");

    FSStorageManagerC::getInstance()->setMemoryFull(true);
    // The slot is filled before the record is written, so a filled slot does not prove that the
    // job holds the point; only the return value does.
    EXPECT_FALSE(model().setPointAndStore(0, UIStringC("B9"), 1, 2, 3));
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_STREQ(model().points[0].getPointId(), "B9") << "a failed store leaves the slot filled";
}

TEST_F(RefLineModel, APointFromARecordNeedsEastAndNorth)
{
    RefLineModelC& m = model();
    EXPECT_TRUE(m.loadPointFromRecord(2, fixedPointKey("F1", 1005, 2005, 99), true));
    EXPECT_STREQ(m.points[2].getPointId(), "F1");
    EXPECT_STREQ(m.points[2].getCode(), "C1");
    EXPECT_EQ(m.points[2].getEast(), 1005);
    EXPECT_EQ(boxes.count(kPointSelectedBox), 1);

    // The slot still holds F1 here. A refused record clears it instead of leaving the old point in
    // place, and no further box appears.
    EXPECT_FALSE(m.loadPointFromRecord(2, fixedPointKey("F2", kNoValue, kNoValue, 99), true));
    EXPECT_FALSE(m.points[2].hasPosition());
    EXPECT_FALSE(m.points[2].hasHeight()) << "the slot is empty afterwards";
    EXPECT_STREQ(m.points[2].getPointId(), "");
    // F3 has all its coordinates, so it is the false flag alone that gets it refused.
    EXPECT_FALSE(m.loadPointFromRecord(2, fixedPointKey("F3", 1, 2, 3), false));
    EXPECT_EQ(boxes.count(kPointSelectedBox), 1);
}

// Recall goes by the newest definition: B1 and B3 come back, not the A points of the earlier line,
// nor C1, which was stored after the definition.
TEST_F(RefLineModel, TheLastLineDefinitionGivesBackItsBasePoints)
{
    RefLineModelC& m = model();
    // No definition yet: nothing to recall.
    storeBasePoint(0, "A1", 0, 0, 0);
    storeBasePoint(1, "A2", 0, 50, 0);
    EXPECT_FALSE(m.restoreBasePointFromJob(1));
    storeDefinition();
    // A second line: base point 2 refused once as lying 5 mm from base point 1, then a good one.
    storeBasePoint(0, "B1", 10, 10, 1);
    storeBasePoint(1, "B2", 10.003, 10.004, 1);
    storeBasePoint(1, "B3", 60, 10, 2);
    storeDefinition();
    // Points stored after the newest definition do not count.
    storeBasePoint(0, "C1", 99, 99, 9);

    m.points[0].reset();
    // Recall fills in the id and the coordinates but leaves the code alone, which this marker
    // shows.
    m.points[0].setCode("KEPT");
    ASSERT_TRUE(m.restoreBasePointFromJob(0));
    EXPECT_STREQ(m.points[0].getPointId(), "B1");
    EXPECT_EQ(m.points[0].getEast(), 10);
    EXPECT_EQ(m.points[0].getHeight(), 1);
    EXPECT_STREQ(m.points[0].getCode(), "KEPT");
    // Two records for base point 2 precede the definition. B2 is sqrt(0.003² + 0.004²) = 0.005 m
    // from B1 and is passed over for B3.
    ASSERT_TRUE(m.restoreBasePointFromJob(1));
    EXPECT_STREQ(m.points[1].getPointId(), "B3");
    EXPECT_EQ(m.points[1].getEast(), 60);

    // The arc program recalls nothing.
    m.builder = 1;
    EXPECT_FALSE(m.restoreBasePointFromJob(0));
}

TEST_F(RefLineModel, LineValuesOfAStoredPoint)
{
    RefLineModelC& m = model();
    m.points[0] = point(1000, 2000, 100);
    m.points[1] = point(1000, 2100, 101);
    // The model reads the line and the height mode from the shared geometry state, so both must be
    // set before a point is computed.
    defineRefLine(m.points[0], m.points[1], m.station, 0, 0, 0, 0);
    setRefLineHeightMode(kHeightToBasePoint1);
    // The line runs North from 1000 / 2000, so along is 2030 - 2000 = 30, the offset is 1002 -
    // 1000 = 2 to the right, and the height difference to base point 1 is 100.5 - 100 = 0.5.
    EXPECT_TRUE(m.computeLineResultsOfPoint(fixedPointKey("S1", 1002, 2030, 100.5), true));
    EXPECT_NEAR(m.stakeAlong, 30, 1e-9);
    EXPECT_NEAR(m.stakeOffset, 2, 1e-9);
    EXPECT_NEAR(m.stakeHeightDifference, 0.5, 1e-9);
    EXPECT_EQ(boxes.count(kPointSelectedBox), 1);

    // A height-only point has no line values, but its height difference makes it consistent.
    EXPECT_TRUE(m.computeLineResultsOfPoint(fixedPointKey("S2", kNoValue, kNoValue, 100.5), true));
    EXPECT_EQ(m.stakeAlong, kNoValue);
    // With heights switched off, the same kind of height-only point has no value left at all and
    // is refused.
    setRefLineHeightMode(kNoHeight);
    EXPECT_FALSE(m.computeLineResultsOfPoint(fixedPointKey("S3", kNoValue, kNoValue, 100.5), true));
    EXPECT_FALSE(m.computeLineResultsOfPoint(FSRecordKeyT{}, true));
    EXPECT_EQ(m.stakeOffset, kNoValue);
}

} // namespace
