// The closed-form resections and the candidate generator, on observations
// generated from known stations: the three-point resection and its danger
// circle, the distance-distance intersection of a 3-4-5 triangle, the
// triangle with one distance and its special cases, and the order in which
// the enumerations hand out their combinations.
#include "programs/setup/Resections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "StationTestGeometry.h"

namespace {

using namespace setuptest;
using station_adjustment::kMissing;

// The enumerations resume where the previous call stopped, and currentTargetCombination takes no
// arguments, so the position of a walk lives outside the calls. The storage is reset on both sides
// of each test so that neither an earlier test nor an aborted one can shift where the next walk
// starts.
class ResectionsTest : public ::testing::Test {
protected:
    void SetUp() override { resetCandidateStations(); }
    void TearDown() override { resetCandidateStations(); }
};

TEST_F(ResectionsTest, ThreeDirectionsGiveTheStation)
{
    // The orientation of 0.3 must drop out: the solver is told nothing of it, and only differences
    // between the directions determine the position.
    const StationT station{1000.0, 2000.0, 0.3};
    const TargetPointT targets[3] = {point(1100, 2150), point(1250, 1950), point(900, 1850)};
    const ReducedObservationT observations[3] = {observe(station, targets[0], false), observe(station, targets[1], false),
                                                 observe(station, targets[2], false)};
    double east = 0.0;
    double north = 0.0;
    ASSERT_TRUE(solveThreePoints(observations, targets, east, north));
    EXPECT_NEAR(east, 1000.0, 1e-8);
    EXPECT_NEAR(north, 2000.0, 1e-8);
}

TEST_F(ResectionsTest, AStationOnTheCircleThroughTheTargetsHasNoSolution)
{
    // The angle counts clockwise from north, so 0 degrees is (0, 100) and 90 degrees is (100, 0).
    auto onCircle = [](double degrees) {
        const double angle = degrees * station_adjustment::kPi / 180.0;
        return point(100.0 * std::sin(angle), 100.0 * std::cos(angle));
    };
    const TargetPointT targets[3] = {onCircle(10), onCircle(100), onCircle(220)};
    // A chord is seen under half its arc from the circle. From 300 degrees the targets at 10 and
    // 100 appear 45 degrees apart, those at 100 and 220 appear 60 degrees apart, and so they do
    // from every other point of the arc between 220 and 10 degrees. The directions therefore
    // cannot tell these stations apart.
    const TargetPointT at = onCircle(300);
    const StationT station{at.east, at.north, 0.3};
    const ReducedObservationT observations[3] = {observe(station, targets[0], false), observe(station, targets[1], false),
                                                 observe(station, targets[2], false)};
    double east = 0.0;
    double north = 0.0;
    EXPECT_FALSE(solveThreePoints(observations, targets, east, north));
}

TEST_F(ResectionsTest, DirectionsAtRightAnglesAreNudgedOffTheInfiniteCotangent)
{
    const StationT station{0.0, 0.0, 0.0};
    // East, north and south of the station, and north, east and south.
    const std::vector<std::vector<TargetPointT>> layouts = {{point(100, 0), point(0, 100), point(0, -100)},
                                                            {point(0, 100), point(100, 0), point(0, -100)}};
    // Both layouts hold a pair of targets in opposite directions, 180 degrees apart, where the
    // cotangent is infinite; it is the second and third target in one and the first and third in
    // the other. The station is the centre of the circle through the targets, so the danger circle
    // plays no part.
    for (const auto& layout : layouts) {
        const ReducedObservationT observations[3] = {observe(station, layout[0], false),
                                                     observe(station, layout[1], false),
                                                     observe(station, layout[2], false)};
        // The expected station is (0, 0), so the outputs start at 1 to keep untouched values from
        // passing.
        double east = 1.0;
        double north = 1.0;
        ASSERT_TRUE(solveThreePoints(observations, layout.data(), east, north));
        // The tolerance is 1e-5 here against 1e-8 for an ordinary resection, which leaves room for
        // the shift that a nudged angle brings to the position.
        EXPECT_NEAR(east, 0.0, 1e-5);
        EXPECT_NEAR(north, 0.0, 1e-5);
    }
}

TEST_F(ResectionsTest, TwoDistancesFitTheMeasuredFigureOntoTheKnownPoints)
{
    // Sides 60 and 80 m to targets 100 m apart (a 3-4-5 triangle), measured with a scale of 1.0001.
    const StationT station{500.0, 300.0, 0.25};
    const TargetPointT targets[2] = {point(560, 300), point(500, 380)};
    ReducedObservationT observations[2] = {observe(station, targets[0]), observe(station, targets[1])};
    for (ReducedObservationT& observation : observations) {
        // The distances become 60.006 and 80.008 m, and with the right angle between them the
        // measured baseline is 100.01 m. Only a fit that also scales this figure to the known 100
        // m meets the 1e-9 m tolerance below; taking the distances as they stand would miss the
        // station by millimetres.
        observation.horizontalDistance *= 1.0001;
    }
    double east = 0.0;
    double north = 0.0;
    ASSERT_TRUE(solveTwoPointsTwoDistances(observations, targets, east, north));
    EXPECT_NEAR(east, 500.0, 1e-9);
    EXPECT_NEAR(north, 300.0, 1e-9);

    // Both targets at one local position: the measured figure has no length.
    observations[1] = observations[0];
    // A figure without length gives neither scale nor rotation, so the fit has to report failure
    // even though the known points are still 100 m apart.
    EXPECT_FALSE(solveTwoPointsTwoDistances(observations, targets, east, north));
}

TEST_F(ResectionsTest, OneDistanceGivesNoneOneOrTwoStations)
{
    struct CaseT {
        const char* name;
        TargetPointT first;
        TargetPointT second;
        ReducedObservationT firstObservation;
        ReducedObservationT secondObservation;
        int solutions;
        double east; // the station expected among the solutions
        double north;
    };
    const StationT origin{0.0, 0.0, 0.0};
    const TargetPointT north100 = point(0, 100);
    const TargetPointT south100 = point(0, -100);
    const TargetPointT near = point(30, 100);
    const TargetPointT wide = point(95, 40);
    const TargetPointT behindRight = point(50, -80);
    // 148° between the directions, but a distance longer than the 187 m baseline.
    ReducedObservationT tooLong = observe(origin, north100);
    tooLong.horizontalDistance = 200.0;
    ReducedObservationT behind = observe(origin, point(0, 50));
    ReducedObservationT noSecondDistance = observe(origin, point(0, 100), false);
    // The sine rule explains the counts. In the second case the sight to the first target is 100
    // m, the baseline 30 m and the angle 16.7 degrees, so the sine at the second target is 0.958:
    // 73.3 and 106.7 degrees both close the triangle. In the third the baseline of 112.4 m exceeds
    // the 100 m distance, which rules out the obtuse angle. The last two cases differ only in the
    // second distance, and without it no station is returned.
    const CaseT cases[] = {
        {"between the targets", north100, south100, observe(origin, north100), observe(origin, south100, false), 1, 0, 0},
        {"near angle, distance beyond the baseline", north100, near, observe(origin, north100), observe(origin, near, false),
         2, 0, 0},
        {"distance within the baseline", north100, wide, observe(origin, north100), observe(origin, wide, false), 1, 0, 0},
        {"wide angle, distance beyond the baseline", north100, behindRight, tooLong, observe(origin, behindRight, false), 0,
         0, 0},
        {"one line of sight, the second farther", point(0, 50), north100, behind, observe(origin, north100), 1, 0, 0},
        {"one line of sight, no second distance", point(0, 50), north100, behind, noSecondDistance, 0, 0, 0},
    };
    for (const CaseT& c : cases) {
        const TargetPointT targets[2] = {c.first, c.second};
        const ReducedObservationT observations[2] = {c.firstObservation, c.secondObservation};
        double east[2] = {};
        double north[2] = {};
        // The distance belongs to the first target, so the order of the pair matters: swapping the
        // two poses a different triangle.
        const int solutions = solveTwoPointsOneDistance(observations, targets, east, north);
        EXPECT_EQ(solutions, c.solutions) << c.name;
        if (solutions == 0) {
            continue;
        }
        // Which of two stations comes first is left open, so either slot may hold the expected
        // one. The second slot is compared only when two were reported, since otherwise it holds
        // kMissing.
        const bool first = std::hypot(east[0] - c.east, north[0] - c.north) < 1e-8;
        const bool second = solutions == 2 && std::hypot(east[1] - c.east, north[1] - c.north) < 1e-8;
        EXPECT_TRUE(first || second) << c.name << ": " << east[0] << ", " << north[0];
        if (solutions == 1) {
            EXPECT_EQ(east[1], kMissing) << c.name;
        } else {
            // The other station sees the targets under the same angle, at the same distance from the first.
            const int other = first ? 1 : 0;
            EXPECT_NEAR(std::hypot(east[other] - c.first.east, north[other] - c.first.north),
                        c.firstObservation.horizontalDistance, 1e-8)
                << c.name;
        }
    }
}

TEST_F(ResectionsTest, PairsRunOverTheTargetsWithADistanceFirst)
{
    const StationT station{0.0, 0.0, 0.0};
    std::vector<TargetPointT> targets = {point(10, 100), point(100, 10), point(-100, 20), point(-30, -90),
                                         point(60, -70)};
    std::vector<ReducedObservationT> observations = observeAll(station, targets);
    observations[4].horizontalDistance = kMissing;
    // Walks the pairs from the start and returns those handed out with the number skipped. The
    // minimum says how many targets of a pair must have a distance. A result of 0 ends the walk,
    // and 2 is a step without a usable pair, after which the walk goes on. The observations are
    // captured by reference, so a later walk sees them as reassigned below.
    auto walk = [&](int minimum) {
        std::vector<std::pair<int, int>> pairs;
        int skipped = 0;
        for (int result = nextTargetPair(observations.data(), targets.data(), 5, minimum, true); result != 0;
             result = nextTargetPair(observations.data(), targets.data(), 5, minimum, false)) {
            if (result == 2) {
                ++skipped;
                continue;
            }
            const TargetCombinationT& combination = currentTargetCombination();
            // Targets are recognised by their coordinates, which works because the five positions
            // differ; -1 would expose a point that is not in the list.
            auto index = [&](const TargetPointT& target) {
                for (int i = 0; i < 5; ++i) {
                    if (targets[i].east == target.east && targets[i].north == target.north) {
                        return i;
                    }
                }
                return -1;
            };
            pairs.emplace_back(index(combination.targets[0]), index(combination.targets[1]));
        }
        return std::make_pair(pairs, skipped);
    };
    // Both with a distance: only the pairs of the first target, since the
    // fifth target (without a distance) ends the walk.
    const auto [twoDistances, twoSkipped] = walk(2);
    // The pairs (1, 2), (1, 3) and (2, 3) also have two distances but are not reached, because the
    // walk is over at (0, 4).
    EXPECT_EQ(twoDistances, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(twoSkipped, 0);
    const auto [oneDistance, oneSkipped] = walk(1);
    // Four targets can stand first, each with four partners, which makes 16. Target 4 appears only
    // in second place, and (1, 0) counts beside (0, 1) because the distance used is that of the
    // first target.
    ASSERT_EQ(oneDistance.size(), 16u);
    EXPECT_EQ(oneDistance.front(), std::make_pair(0, 1));
    EXPECT_EQ(oneDistance[4], std::make_pair(1, 0));
    EXPECT_EQ(oneDistance.back(), std::make_pair(3, 4));
    EXPECT_EQ(oneSkipped, 0);
    EXPECT_EQ(nextTargetPair(observations.data(), targets.data(), 5, 1, false), 0) << "it stays exhausted";

    // With all distances the reversed pairs are skipped.
    observations = observeAll(station, targets);
    const auto [allPairs, allSkipped] = walk(2);
    // Five targets make 20 ordered pairs. With two distances the order adds nothing, so 10 are
    // handed out and the 10 reversed ones return 2.
    EXPECT_EQ(allPairs.size(), 10u);
    EXPECT_EQ(allSkipped, 10);
}

TEST_F(ResectionsTest, TriplesRunInLexicographicOrder)
{
    const StationT station{0.0, 0.0, 0.0};
    const std::vector<TargetPointT> targets = {point(10, 100), point(100, 10), point(-100, 20), point(-30, -90)};
    const std::vector<ReducedObservationT> observations = observeAll(station, targets);
    std::vector<double> firstEasts;
    std::vector<double> lastEasts;
    for (int result = nextTargetTriple(observations.data(), targets.data(), 4, true); result != 0;
         result = nextTargetTriple(observations.data(), targets.data(), 4, false)) {
        firstEasts.push_back(currentTargetCombination().targets[0].east);
        lastEasts.push_back(currentTargetCombination().targets[2].east);
    }
    // The triples are (0, 1, 2), (0, 1, 3), (0, 2, 3) and (1, 2, 3); the easts of their first and
    // last targets identify them.
    EXPECT_EQ(firstEasts, (std::vector<double>{10, 10, 10, 100}));
    EXPECT_EQ(lastEasts, (std::vector<double>{-100, -30, -30, -30}));
    // Two targets form no triple, so even the starting call returns 0.
    EXPECT_EQ(nextTargetTriple(observations.data(), targets.data(), 2, true), 0);
}

TEST_F(ResectionsTest, TheGeneratorHandsOutEveryStageOnceAndThenNothing)
{
    // The station inside a triangle of targets: every pair has one solution.
    const StationT station{250.0, 400.0, 5.9};
    // The targets lie 100 m from the station at 0, 120 and 240 degrees. Each baseline is 173.2 m,
    // longer than the distances, so one distance leaves a single station.
    const std::vector<TargetPointT> targets = {point(250, 500), point(336.6025, 350), point(163.3975, 350)};
    const std::vector<ReducedObservationT> observations = observeAll(station, targets);
    std::uint8_t restart[3] = {1, 1, 1};
    int candidates = 0;
    double east = 0.0;
    double north = 0.0;
    double orientation = 0.0;
    while (nextCandidateStation(observations.data(), targets.data(), 3, east, north, orientation, 3, 3, restart) == 1) {
        ++candidates;
        EXPECT_NEAR(east, 250.0, 1e-6) << candidates;
        EXPECT_NEAR(north, 400.0, 1e-6) << candidates;
        // An orientation of 5.9 lies above pi, so this also fixes the range: the equivalent -0.383
        // would fail.
        EXPECT_NEAR(orientation, 5.9, 1e-9) << candidates;
    }
    // Three pairs with two distances, six ordered pairs with one, one triple.
    EXPECT_EQ(candidates, 10);
    // The generator clears the restart flags itself, so passing the same array again continues the
    // finished walk instead of starting a new one.
    EXPECT_EQ(restart[0] + restart[1] + restart[2], 0);
    EXPECT_EQ(nextCandidateStation(observations.data(), targets.data(), 3, east, north, orientation, 3, 3, restart), 0);
}

} // namespace
