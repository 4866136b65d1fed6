// The traverse adjustment on numbers: a traverse closed and oriented at both
// ends and a closed loop, each against its compass-rule table computed by
// hand (latitudes and departures of the azimuths corrected by the angular
// misclosure, corrections in proportion to the leg lengths); the traverse
// closed on a known point without an azimuth, the open traverse, a single
// station, a misclosure across North and the walks that find no traverse.
#include "programs/traverse/TrvAdjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "programs/traverse/ProgramAngles.h"

namespace {

using namespace programAngle;

constexpr double kSecond = kArcSecond;

TrvKnownPointT point(const char* id, double north, double east, double height)
{
    return TrvKnownPointT{id, north, east, height};
}

// An averaged result of the tables below, its slope distance and elevation reduced on a plane (horizontal
// distance S cos e, height difference S sin e), as the tables were computed by hand: the adjustment takes
// the sights reduced.
TrvObservationT planeSight(const char* station, const char* target, double direction, double elevation,
                           double distance, double instrumentHeight, double targetHeight)
{
    // For the first leg, 211.300553 at 0.005584 rad gives about 211.2973 horizontal and 1.18 of
    // height. The instrument height 1.52 and target height 1.60 are passed on unapplied; with them
    // B lies 1.18 + 1.52 - 1.60 = 1.10 above A.
    return TrvObservationT{station,
                           target,
                           direction,
                           distance * std::cos(elevation),
                           distance * std::sin(elevation),
                           instrumentHeight,
                           targetHeight};
}

// Stations A, B, C, D from the known A (backsight R1) to the known D (closing
// point R2): angle errors of +4, -3, +6 and +2 seconds, distance errors of
// +12, -8 and +15 mm, 20 mm of height error on the leg B to C, and one side
// shot each at A and C. The true side shots are S1 (1250, 1050, 52.5) and S2
// (1150, 1500, 50).
const std::vector<TrvObservationT> kOrientedTraverse = {
    planeSight("A", "R1", 0.000000000000000, -0.008586290021084, 223.615041, 1.52, 1.60),
    planeSight("A", "B", 3.857820080733017, 0.005584491447601, 211.300553, 1.52, 1.60),
    planeSight("A", "S1", 1.892546881191539, 0.008202254715832, 70.713057, 1.52, 1.60),
    planeSight("B", "A", 0.000000000000000, -0.004637982432111, 211.299531, 1.48, 1.60),
    planeSight("B", "C", 3.892734390823750, -0.007896395576912, 197.560545, 1.48, 1.60),
    planeSight("C", "B", 0.000000000000000, 0.008858088486338, 197.562136, 1.55, 1.60),
    planeSight("C", "D", 2.246387298177673, 0.019633929287462, 185.914621, 1.55, 1.60),
    planeSight("C", "S2", 4.038115325544745, -0.021088412025245, 64.020945, 1.55, 1.60),
    planeSight("D", "C", 0.000000000000000, -0.018827250224088, 185.911736, 1.50, 1.60),
    planeSight("D", "R2", 2.404694705287662, 0.005408657135187, 203.378646, 1.50, 1.60),
};

// Tests copy this description and change single fields to get their variants. closingPointKnown is
// left at its default here, which the open traverse below relies on.
TrvTraverseT orientedTraverse()
{
    TrvTraverseT traverse;
    traverse.firstStation = point("A", 1200.0, 1100.0, 52.0);
    traverse.backsightId = "R1";
    // From A to R1 the differences are -200 north and -100 east, an azimuth of about 3.6052 rad.
    // Adding the direction 3.8578 to B and taking off a full turn gives about 1.1799 for the first
    // leg.
    traverse.startAzimuth = trvAzimuth(1200.0, 1100.0, 1000.0, 1000.0);
    traverse.lastStation = point("D", 1305.640, 1640.118, 55.0);
    traverse.closingId = "R2";
    // Taken from D towards R2, the same way the last sight at D runs. The opposite sense would put
    // half a turn into the angular misclosure.
    traverse.closingAzimuth = trvAzimuth(1305.640, 1640.118, 1500.0, 1700.0);
    return traverse;
}

// One row of a table. The three corrections are compared only for traverse points; in the rows of
// known points and side shots the zeros are fillers.
struct ExpectedPointT {
    const char* id;
    int number;
    double north;
    double east;
    double height;
    double correctionNorth;
    double correctionEast;
    double correctionHeight;
};

// Compares the points in order, so a table also fixes where side shots stand between the stations.
// One angle correction serves the whole table, because the angular misclosure is spread evenly
// over the stations.
void expectPoints(const std::vector<TrvAdjustedPointT>& points, const std::vector<ExpectedPointT>& expected,
                  double angleCorrection)
{
    // Stops before the indexing below can run past a shorter result. It leaves this helper only;
    // the calling test goes on.
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrvAdjustedPointT& p = points[i];
        const ExpectedPointT& e = expected[i];
        EXPECT_EQ(p.id, e.id) << i;
        EXPECT_EQ(p.number, e.number) << e.id;
        // The tables are rounded to six decimals, hence a tolerance of two units in the last one.
        EXPECT_NEAR(p.north, e.north, 2e-6) << e.id;
        EXPECT_NEAR(p.east, e.east, 2e-6) << e.id;
        EXPECT_NEAR(p.height, e.height, 2e-6) << e.id;
        // Known points and side shots carry HUGE_VAL, meaning "no correction", which differs from
        // a correction of zero.
        if (e.number == TrvAdjustedPointT::kTraversePoint) {
            EXPECT_NEAR(p.correctionNorth, e.correctionNorth, 2e-6) << e.id;
            EXPECT_NEAR(p.correctionEast, e.correctionEast, 2e-6) << e.id;
            EXPECT_NEAR(p.correctionHeight, e.correctionHeight, 2e-6) << e.id;
            EXPECT_NEAR(p.angleCorrection, angleCorrection, 1e-12) << e.id;
        } else {
            EXPECT_EQ(p.correctionNorth, HUGE_VAL) << e.id;
            EXPECT_EQ(p.angleCorrection, HUGE_VAL) << e.id;
        }
    }
}

TEST(TrvAdjustment, TraverseClosedAndOrientedAtBothEndsFollowsItsCompassRuleTable)
{
    const TrvAdjustmentT result = adjustTraverse(kOrientedTraverse, orientedTraverse());
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.kind, TrvAdjustmentT::kClosedBetweenKnownPoints);
    EXPECT_EQ(result.stationCount, 4);
    // The angle errors built into the sights add up: 4 - 3 + 6 + 2 = 9 seconds.
    EXPECT_NEAR(result.angularMisclosure, 9.0 * kSecond, 1e-12);
    // The sum of the three horizontal leg lengths; side shots, backsight and closing sight do not
    // count.
    EXPECT_NEAR(result.length, 594.730432, 2e-6);
    // Computed minus known, so the corrections in the table have the opposite sign.
    EXPECT_NEAR(result.misclosureNorth, 0.016326, 2e-6);
    EXPECT_NEAR(result.misclosureEast, 0.018491, 2e-6);
    EXPECT_NEAR(result.misclosureHeight, 0.020000, 2e-6);
    // The correction columns hold the share of the single leg, while the coordinates contain the
    // sum so far. B's height is 53.1 - 0.007106, but C's is 51.42 - 0.007106 - 0.006643 =
    // 51.406251. S2 starts from the corrected C and so keeps the 6.251 mm by which C is still too
    // high. S1 hangs on the known A and comes out exact. Each of the four stations takes a quarter
    // of the 9 seconds, -2.25.
    expectPoints(result.points,
                 {
                     {"A", 1, 1200.0, 1100.0, 52.0, 0, 0, 0},
                     {"S1", 3, 1250.000000, 1050.000000, 52.500000, 0, 0, 0},
                     {"B", 2, 1280.509115, 1295.349208, 53.092894, -0.005800, -0.006570, -0.007106},
                     {"C", 2, 1210.873648, 1480.219760, 51.406251, -0.005423, -0.006142, -0.006643},
                     {"S2", 3, 1149.997984, 1499.993793, 50.006251, 0, 0, 0},
                     {"D", 1, 1305.640, 1640.118, 55.0, 0, 0, 0},
                 },
                 -2.25 * kSecond);
}

// A loop from A (backsight R, 300 m North) round B, C and D back to A with
// 8 seconds of angular and 15 mm of height misclosure; no heights of instrument or target.
TEST(TrvAdjustment, ClosedLoopFollowsItsCompassRuleTable)
{
    // A's sight to D is no side shot and gets no row. It is the backsight when the walk returns to
    // A from D, from which the closing angle to R is turned.
    const std::vector<TrvObservationT> loop = {
        planeSight("A", "R", 0.000000000000000, 0.000000000000000, 300.000000, 0.0, 0.0),
        planeSight("A", "B", 1.190304494092965, 0.003713751764239, 269.270097, 0.0, 0.0),
        planeSight("A", "D", 2.601182849592831, 0.001714984170069, 291.548023, 0.0, 0.0),
        planeSight("B", "A", 0.000000000000000, -0.003713889688249, 269.260097, 0.0, 0.0),
        planeSight("B", "C", 4.449418489387826, 0.004000170673016, 249.990000, 0.0, 0.0),
        planeSight("C", "B", 0.000000000000000, -0.003999978666871, 250.002000, 0.0, 0.0),
        planeSight("C", "D", 4.815460892633768, -0.005093324173816, 291.559377, 0.0, 0.0),
        planeSight("D", "C", 0.000000000000000, 0.005144912158312, 291.551453, 0.0, 0.0),
        planeSight("D", "A", 4.712408372931934, -0.001714948876782, 291.554023, 0.0, 0.0),
    };
    TrvTraverseT traverse;
    traverse.firstStation = point("A", 1000.0, 1000.0, 100.0);
    traverse.backsightId = "R";
    traverse.startAzimuth = 0.0;
    // Ending on the first station is what makes this a loop. The closing sight then goes to the
    // backsight R again, with the same azimuth as at the start.
    traverse.lastStation = traverse.firstStation;
    traverse.closingId = "R";
    traverse.closingAzimuth = 0.0;
    const TrvAdjustmentT result = adjustTraverse(loop, traverse);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.kind, TrvAdjustmentT::kClosedLoop);
    // A counts twice, once at the start and once on return, so the 8 seconds are divided by five:
    // 1.6 each.
    EXPECT_EQ(result.stationCount, 5);
    EXPECT_NEAR(result.angularMisclosure, 8.0 * kSecond, 1e-11);
    EXPECT_NEAR(result.length, 1102.365429, 2e-6);
    EXPECT_NEAR(result.misclosureNorth, 0.013227, 2e-6);
    // Negative here, so the east corrections in the table are positive while the north ones are
    // negative.
    EXPECT_NEAR(result.misclosureEast, -0.008347, 2e-6);
    EXPECT_NEAR(result.misclosureHeight, 0.015000, 2e-6);
    // B takes 269.268 / 1102.365 of the 15 mm, that is 3.664 mm, and its height drops from 101.0
    // to 100.996336. The closing A appears a second time, with its known coordinates and no
    // corrections.
    expectPoints(result.points,
                 {
                     {"A", 1, 1000.0, 1000.0, 100.0, 0, 0, 0},
                     {"B", 2, 1099.998786, 1250.012002, 100.996336, -0.003231, 0.002039, -0.003664},
                     {"C", 2, 900.001896, 1400.002041, 101.992934, -0.003000, 0.001893, -0.003402},
                     {"D", 2, 749.995736, 1149.996516, 100.503967, -0.003498, 0.002208, -0.003967},
                     {"A", 1, 1000.0, 1000.0, 100.0, 0, 0, 0},
                 },
                 -1.6 * kSecond);
}

// The oriented traverse ended at C: closed on the known D without an azimuth,
// or left open when D is no known point.
TEST(TrvAdjustment, ClosedOnAKnownPointSpreadsTheMisclosureByLengthAndTheOpenOneNothing)
{
    TrvTraverseT traverse = orientedTraverse();
    // HUGE_VAL marks coordinates that are not known. The walk now ends at C, and D is only the
    // point sighted from there; D's own sights are not used.
    traverse.lastStation = point("C", HUGE_VAL, HUGE_VAL, HUGE_VAL);
    traverse.closingId = "D";
    traverse.closingAzimuth = HUGE_VAL;

    const TrvAdjustmentT open = adjustTraverse(kOrientedTraverse, traverse);
    ASSERT_TRUE(open.found);
    EXPECT_EQ(open.kind, TrvAdjustmentT::kOpen);
    // A, B and C are occupied; D is not counted, though it gets a point.
    EXPECT_EQ(open.stationCount, 3);
    // Without a known end there is nothing to compare with, so the misclosures are HUGE_VAL and
    // not zero.
    EXPECT_EQ(open.misclosureNorth, HUGE_VAL);
    EXPECT_EQ(open.angularMisclosure, HUGE_VAL);
    // Side shots at every station, then the point each station leads to.
    const char* openIds[] = {"A", "S1", "B", "C", "S2", "D"};
    // D is numbered as a traverse point here because its coordinates are computed from C.
    const int openNumbers[] = {1, 3, 2, 2, 3, 2};
    ASSERT_EQ(open.points.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(open.points[static_cast<std::size_t>(i)].id, openIds[i]);
        EXPECT_EQ(open.points[static_cast<std::size_t>(i)].number, openNumbers[i]);
        EXPECT_EQ(open.points[static_cast<std::size_t>(i)].correctionNorth, HUGE_VAL);
    }
    // Refers into the open result, which stays unchanged when the description is altered below.
    const TrvAdjustedPointT& computedD = open.points.back();

    // With the flag and the coordinates of D set, the same walk counts as closed. The azimuth is
    // still missing, so only the position and height misclosures can be formed.
    traverse.closingPointKnown = true;
    traverse.closingPoint = point("D", 1305.640, 1640.118, 55.0);
    const TrvAdjustmentT closed = adjustTraverse(kOrientedTraverse, traverse);
    ASSERT_TRUE(closed.found);
    EXPECT_EQ(closed.kind, TrvAdjustmentT::kClosedWithoutAzimuth);
    EXPECT_EQ(closed.angularMisclosure, HUGE_VAL);
    // The misclosure is the open traverse's end against the known point.
    EXPECT_NEAR(closed.misclosureNorth, computedD.north - 1305.640, 1e-9);
    EXPECT_NEAR(closed.misclosureEast, computedD.east - 1640.118, 1e-9);
    EXPECT_NEAR(closed.misclosureHeight, computedD.height - 55.0, 1e-9);
    // A, S1, B, C and D: S2, shot from the last station, has no row in this result, unlike in the
    // open one. B and C still stand at indexes 2 and 3 in both, which the loop below relies on.
    ASSERT_EQ(closed.points.size(), 5u);
    EXPECT_EQ(closed.points[1].id, "S1");
    // Horizontal lengths of the foresights from A, B and C, the weights by which the misclosure is
    // shared out.
    const double lengths[] = {211.300553 * std::cos(0.005584491447601), 197.560545 * std::cos(-0.007896395576912),
                              185.914621 * std::cos(0.019633929287462)};
    EXPECT_NEAR(closed.length, lengths[0] + lengths[1] + lengths[2], 1e-9);
    // Two legs only: the third ends on D, which keeps its known coordinates and shows no
    // correction.
    for (int leg = 0; leg < 2; ++leg) {
        const TrvAdjustedPointT& p = closed.points[static_cast<std::size_t>(leg + 2)];
        EXPECT_EQ(p.number, TrvAdjustedPointT::kTraversePoint);
        EXPECT_NEAR(p.correctionNorth, -closed.misclosureNorth * lengths[leg] / closed.length, 1e-12);
        EXPECT_NEAR(p.correctionHeight, -closed.misclosureHeight * lengths[leg] / closed.length, 1e-12);
        // No angular misclosure was found, so no angle was corrected.
        EXPECT_EQ(p.angleCorrection, HUGE_VAL);
        // Each point moves by the corrections of every leg up to it.
        EXPECT_NEAR(p.north - open.points[static_cast<std::size_t>(leg + 2)].north,
                    leg == 0 ? p.correctionNorth : p.correctionNorth + closed.points[2].correctionNorth, 1e-9);
    }
    EXPECT_EQ(closed.points.back().id, "D");
    // Compared exactly, since the known value is taken over and not computed.
    EXPECT_EQ(closed.points.back().north, 1305.640);
}

// First and last station are both A, so the walk has no leg and only the direction to the closing
// point B is checked. The start azimuth 0 and direction 1.0 give 1.0, against a closing azimuth 3
// seconds smaller.
TEST(TrvAdjustment, SingleStationIsFoundThroughItsFirstStationRuleAndClosesOnItself)
{
    const std::vector<TrvObservationT> single = {
        planeSight("A", "R1", 0.0, 0.0, 100.0, 1.5, 1.5),
        planeSight("A", "B", 1.0, 0.0, 80.0, 1.5, 1.5),
        planeSight("A", "S1", 2.0, 0.0, 50.0, 1.5, 1.5),
    };
    TrvTraverseT traverse;
    traverse.firstStation = point("A", 0.0, 0.0, 10.0);
    traverse.backsightId = "R1";
    traverse.startAzimuth = 0.0;
    traverse.lastStation = traverse.firstStation;
    traverse.closingId = "B";
    traverse.closingAzimuth = 1.0 - 3.0 * kSecond;
    const TrvAdjustmentT result = adjustTraverse(single, traverse);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.kind, TrvAdjustmentT::kClosedLoop);
    EXPECT_EQ(result.stationCount, 1);
    // Exact zeros: the end is the start itself, with no leg in between to bring in rounding.
    EXPECT_EQ(result.misclosureNorth, 0.0);
    EXPECT_EQ(result.misclosureEast, 0.0);
    EXPECT_EQ(result.misclosureHeight, 0.0);
    EXPECT_EQ(result.length, 0.0);
    EXPECT_NEAR(result.angularMisclosure, 3.0 * kSecond, 1e-12);
    // Start and end are the same station listed twice. Neither the closing point B nor the side
    // shot S1 gets a row.
    ASSERT_EQ(result.points.size(), 2u);
    EXPECT_EQ(result.points[0].id, "A");
    EXPECT_EQ(result.points[1].id, "A");
    EXPECT_EQ(result.points[1].number, TrvAdjustedPointT::kKnownPoint);
}

// The plain difference of the two azimuths would be almost a full turn. It has to be brought back
// to the short way round: -1 second minus +2 seconds gives -3.
TEST(TrvAdjustment, AzimuthJustBelowAFullTurnMissesAClosingAzimuthJustAboveNorthBySeconds)
{
    const std::vector<TrvObservationT> single = {
        planeSight("A", "R1", 0.0, 0.0, 100.0, 0.0, 0.0),
        planeSight("A", "B", kTwoPi - 1.0 * kSecond, 0.0, 80.0, 0.0, 0.0),
    };
    TrvTraverseT traverse;
    traverse.firstStation = point("A", 0.0, 0.0, 0.0);
    traverse.backsightId = "R1";
    traverse.startAzimuth = 0.0;
    // A last station other than the first makes this a traverse between known points, although
    // only one station is occupied.
    traverse.lastStation = point("Z", 5.0, 5.0, 0.0);
    traverse.closingId = "B";
    traverse.closingAzimuth = 2.0 * kSecond;
    const TrvAdjustmentT result = adjustTraverse(single, traverse);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.kind, TrvAdjustmentT::kClosedBetweenKnownPoints);
    EXPECT_NEAR(result.angularMisclosure, -3.0 * kSecond, 1e-12);
}

TEST(TrvAdjustment, WalksThatDoNotEndOnTheClosingPointFindNoTraverse)
{
    TrvTraverseT traverse = orientedTraverse();
    // No sight goes to X, so the walk runs out of stations without meeting its closing point.
    traverse.closingId = "X";
    EXPECT_FALSE(adjustTraverse(kOrientedTraverse, traverse).found);
    traverse = orientedTraverse();
    // Station A has no sight to this backsight, so there is no direction from which the first
    // angle could be turned.
    traverse.backsightId = "NONE";
    EXPECT_FALSE(adjustTraverse(kOrientedTraverse, traverse).found);
    EXPECT_FALSE(adjustTraverse({}, orientedTraverse()).found);

    // A to B to C and back to A leads to B again: the walk stops instead of circling.
    const std::vector<TrvObservationT> circle = {
        planeSight("A", "R1", 0.0, 0.0, 10.0, 0, 0), planeSight("A", "B", 1.0, 0.0, 10.0, 0, 0),
        planeSight("A", "C", 2.0, 0.0, 10.0, 0, 0),  planeSight("B", "A", 0.0, 0.0, 10.0, 0, 0),
        planeSight("B", "C", 1.0, 0.0, 10.0, 0, 0),  planeSight("C", "B", 0.0, 0.0, 10.0, 0, 0),
        planeSight("C", "A", 1.0, 0.0, 10.0, 0, 0),
    };
    traverse = orientedTraverse();
    // Q is sighted nowhere, so only the guard against circling can end this walk. Without it the
    // call would not return and the test would hang.
    traverse.closingId = "Q";
    EXPECT_FALSE(adjustTraverse(circle, traverse).found);
}

// At B, coming from A, the search meets C at index 0, replaces it by index 1 because the backsight
// is still missing, and finds A at index 2. Both roles are then filled, so the sight to C at index
// 3 no longer counts. A station measured again before its backsight thus uses the later reading.
TEST(TrvAdjustment, LegSearchTakesTheLaterRecordOfARoleOnlyWhileTheOtherIsMissing)
{
    const std::vector<TrvObservationT> observations = {
        planeSight("B", "C", 1.0, 0.0, 10.0, 0, 0), planeSight("B", "C", 1.1, 0.0, 10.0, 0, 0),
        planeSight("B", "A", 0.0, 0.0, 10.0, 0, 0), planeSight("B", "C", 1.2, 0.0, 10.0, 0, 0),
        planeSight("C", "B", 0.0, 0.0, 10.0, 0, 0),
    };
    // -1 is no valid index, so a role left unfilled would show in the checks.
    int backsight = -1;
    int foresight = -1;
    ASSERT_TRUE(findTrvLeg(observations, orientedTraverse(), "A", "B", backsight, foresight));
    EXPECT_EQ(backsight, 2);
    EXPECT_EQ(foresight, 1);
    // C has a sight back to B but none to A, so a leg arriving from A has no backsight there.
    EXPECT_FALSE(findTrvLeg(observations, orientedTraverse(), "A", "C", backsight, foresight));
    EXPECT_TRUE(isTrvStation(observations, "C"));
    // A occurs only as a target. A point counts as a station once a sight has been taken from it.
    EXPECT_FALSE(isTrvStation(observations, "A"));
}

TEST(TrvAdjustment, AzimuthRunsFromNorthTowardsEastInEveryQuadrant)
{
    struct Case {
        double north;
        double east;
        double azimuth;
    };
    // The axes are included because one difference is zero there, where a plain quotient of the
    // two would fail or lose the direction. Due west gives three quarters of a turn and not a
    // negative quarter, and two coinciding points give 0.
    const Case cases[] = {
        {1.0, 1.0, kPi / 4.0},        {-1.0, 1.0, kPi - kPi / 4.0}, {-1.0, -1.0, kPi + kPi / 4.0},
        {1.0, -1.0, kTwoPi - kPi / 4}, {1.0, 0.0, 0.0},             {-1.0, 0.0, kPi},
        {0.0, 2.0, kHalfPi},           {0.0, -2.0, kThreeHalfPi},   {0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // The start at 10 / 20 makes sure that differences are used and not the coordinates
        // themselves.
        EXPECT_NEAR(trvAzimuth(10.0, 20.0, 10.0 + c.north, 20.0 + c.east), c.azimuth, 1e-14)
            << c.north << " " << c.east;
    }
    EXPECT_NEAR(trvDistance(0.0, 0.0, 3.0, 4.0), 5.0, 1e-15);
}

} // namespace
