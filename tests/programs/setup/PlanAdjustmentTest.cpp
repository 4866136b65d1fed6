// The free-station plan adjustment: a synthetic free station recovered from
// its own observations, the same with one gross blunder that the robust
// search flags, the reduction of raw observations against hand-computed
// values, and the result codes of the computation.
#include "programs/setup/PlanAdjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StationTestGeometry.h"
#include "programs/setup/Resections.h"

namespace {

using namespace setuptest;
using station_adjustment::kMissing;

constexpr double kCenteringM = 0.025;

struct PlanResultT {
    int code = 0;
    EstimateT east{kMissing, kMissing};
    EstimateT north{kMissing, kMissing};
    EstimateT orientation{kMissing, kMissing};
    EstimateT scale{kMissing, kMissing};
    double secondEast = kMissing;
    double secondNorth = kMissing;
    double secondOrientation = kMissing;
    ResidualT directions[station_adjustment::kMaxTargets];
    ResidualT distances[station_adjustment::kMaxTargets];
};

class PlanAdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override { resetPlanAdjustmentStorage(); }
    void TearDown() override { resetPlanAdjustmentStorage(); }

    // The computation on reduced observations, with what the result starts with.
    static PlanResultT compute(std::vector<ReducedObservationT> observations, const std::vector<TargetPointT>& targets,
                               int mode = 0, PlanResultT given = PlanResultT())
    {
        PlanResultT result = given;
        std::vector<RawObservationT> raw(observations.size());
        result.code = computePlanPosition(1, raw.data(), observations.data(), targets.data(),
                                          static_cast<int>(targets.size()), result.east, result.north,
                                          result.orientation, result.secondEast, result.secondNorth,
                                          result.secondOrientation, result.scale, result.directions, result.distances,
                                          kCenteringM, mode);
        return result;
    }

    const StationT station_{1000.0, 2000.0, 1.2};
    const std::vector<TargetPointT> targets_ = {point(1085.2, 2110.4), point(1160.0, 1950.3), point(960.5, 1870.0),
                                                point(890.25, 2040.75), point(1010.0, 2230.0)};
};

TEST_F(PlanAdjustmentTest, SyntheticFreeStationIsRecovered)
{
    for (const int mode : {0, 1}) {
        const PlanResultT result = compute(observeAll(station_, targets_), targets_, mode);
        ASSERT_EQ(result.code, kStationSolved) << "mode " << mode;
        EXPECT_NEAR(result.east.value, 1000.0, 1e-6);
        EXPECT_NEAR(result.north.value, 2000.0, 1e-6);
        EXPECT_NEAR(result.orientation.value, 1.2, 1e-9);
        EXPECT_NEAR(result.scale.value, 1.0, 1e-9);
        EXPECT_LT(result.east.sigma, 1e-6);
        for (std::size_t j = 0; j < targets_.size(); ++j) {
            EXPECT_NEAR(result.directions[j].residual, 0.0, 1e-9);
            EXPECT_NEAR(result.distances[j].residual, 0.0, 1e-6);
            EXPECT_EQ(result.directions[j].outlier + result.distances[j].outlier, 0);
        }
    }
    // Directions only: no distance scale to estimate.
    std::vector<ReducedObservationT> directions = observeAll(station_, targets_);
    for (ReducedObservationT& observation : directions) {
        observation.horizontalDistance = kMissing;
    }
    const PlanResultT result = compute(directions, targets_);
    ASSERT_EQ(result.code, kStationSolved);
    EXPECT_NEAR(result.east.value, 1000.0, 1e-6);
    EXPECT_NEAR(result.north.value, 2000.0, 1e-6);
    EXPECT_EQ(result.scale.value, 1.0);
    EXPECT_EQ(result.scale.sigma, 0.0) << "a scale without distances is held fixed";
    EXPECT_EQ(result.distances[0].residual, kMissing);
}

TEST_F(PlanAdjustmentTest, AGrossBlunderIsFlaggedAndTheRobustWeightsKeepTheStation)
{
    // Target 2's direction read 0.01 rad (about 1 m at 100 m) off.
    std::vector<ReducedObservationT> observations = observeAll(station_, targets_);
    observations[2].hz += 0.01;
    const PlanResultT robust = compute(observations, targets_, 1);
    ASSERT_EQ(robust.code, kStationSolved);
    EXPECT_NEAR(robust.east.value, 1000.0, 1e-3);
    EXPECT_NEAR(robust.north.value, 2000.0, 1e-3);
    EXPECT_EQ(robust.directions[2].outlier, 1);
    EXPECT_NEAR(robust.directions[2].residual, 0.01, 1e-4);
    for (const int j : {0, 1, 3, 4}) {
        EXPECT_EQ(robust.directions[j].outlier, 0) << j;
        EXPECT_EQ(robust.distances[j].outlier, 0) << j;
    }
    // Plain weighting after the robust pass spreads the blunder but still flags it.
    const PlanResultT plain = compute(observations, targets_, 0);
    ASSERT_EQ(plain.code, kStationSolved);
    EXPECT_EQ(plain.directions[2].outlier, 1);
    EXPECT_GT(plain.east.sigma, robust.east.sigma);
}

TEST_F(PlanAdjustmentTest, ResultCodes)
{
    const std::vector<ReducedObservationT> all = observeAll(station_, targets_);
    auto without = [](std::vector<ReducedObservationT> observations, bool directions, bool distances) {
        for (ReducedObservationT& observation : observations) {
            if (directions) {
                observation.hz = kMissing;
            }
            if (distances) {
                observation.horizontalDistance = kMissing;
            }
        }
        return observations;
    };
    const std::vector<TargetPointT> two(targets_.begin(), targets_.begin() + 2);
    std::vector<ReducedObservationT> twoObservations(all.begin(), all.begin() + 2);
    twoObservations[1].horizontalDistance = kMissing;
    PlanResultT stationGiven;
    stationGiven.east.value = 1000.0;
    stationGiven.north.value = 2000.0;
    PlanResultT stationOnTarget;
    stationOnTarget.east.value = targets_[3].east;
    stationOnTarget.north.value = targets_[3].north;
    std::vector<TargetPointT> twins = targets_;
    twins[4] = twins[1];
    // Directions only from a station on the circle through the three targets: no resection gives a start.
    auto onCircle = [](double degrees) {
        const double angle = degrees * station_adjustment::kPi / 180.0;
        return point(100.0 * std::sin(angle), 100.0 * std::cos(angle));
    };
    const std::vector<TargetPointT> circle = {onCircle(10), onCircle(100), onCircle(220)};
    const TargetPointT onTheCircle = onCircle(300);
    const std::vector<ReducedObservationT> dangerous =
        without(observeAll(StationT{onTheCircle.east, onTheCircle.north, 0.3}, circle), false, true);

    struct CaseT {
        const char* name;
        std::vector<ReducedObservationT> observations;
        std::vector<TargetPointT> targets;
        PlanResultT given;
        int code;
    };
    const std::vector<CaseT> cases = {
        {"no target", {}, {}, PlanResultT(), kStationTooFewObservations},
        {"eleven targets", std::vector<ReducedObservationT>(11), std::vector<TargetPointT>(11, point(1, 1)),
         PlanResultT(), kStationUnusableGeometry},
        {"station on a target", all, targets_, stationOnTarget, kStationAtTarget},
        {"two targets at one place", all, twins, PlanResultT(), kStationTargetsCoincide},
        {"station on a target before twin targets", all, twins, stationOnTarget, kStationAtTarget},
        {"one direction", {all[0]}, {targets_[0]}, PlanResultT(), kStationTooFewObservations},
        {"two directions, no distance", without({all[0], all[1]}, false, true), two, PlanResultT(),
         kStationTooFewObservations},
        {"two directions, one distance", twoObservations, two, PlanResultT(), kStationSolved},
        // The orientation needs a direction: too few observations before any starting value.
        {"station given, no direction", without(all, true, false), targets_, stationGiven,
         kStationTooFewObservations},
        {"station given, directions", all, targets_, stationGiven, kStationSolved},
        {"station on the danger circle", dangerous, circle, PlanResultT(), kStationNoStartingValues},
    };
    for (const CaseT& c : cases) {
        const PlanResultT result = compute(c.observations, c.targets, 0, c.given);
        EXPECT_EQ(result.code, c.code) << c.name;
    }
}

TEST_F(PlanAdjustmentTest, TwoDirectionsWithOneDistanceSolveTheTriangle)
{
    const StationT origin{0.0, 0.0, 0.4};
    const std::vector<TargetPointT> targets = {point(0, 100), point(30, 100)};
    std::vector<ReducedObservationT> observations = observeAll(origin, targets);
    observations[1].horizontalDistance = kMissing;
    const PlanResultT result = compute(observations, targets);
    // The distance is longer than the baseline: two stations, the true one among them.
    ASSERT_EQ(result.code, kStationTwoSolutions);
    const bool first = std::hypot(result.east.value, result.north.value) < 1e-8;
    const bool second = std::hypot(result.secondEast, result.secondNorth) < 1e-8;
    EXPECT_TRUE(first || second);
    EXPECT_NEAR(first ? result.orientation.value : result.secondOrientation, 0.4, 1e-9);
    EXPECT_EQ(result.east.sigma, 0.0);
    EXPECT_EQ(result.directions[0].residual, 0.0);
    EXPECT_EQ(result.distances[1].residual, kMissing);
}

TEST_F(PlanAdjustmentTest, ReductionOfRawObservations)
{
    // Hand-computed with R = 6378000 m: V 1.5, 100 m, k 0.13, 3 + 2 ppm, i 1.6, t 1.3.
    RawObservationT raw = rawObservation(1.5, 100.0, 1.6, 1.3, 0.13);
    raw.hz = 0.7;
    raw.firstDistancePpm = 3.0;
    raw.secondDistancePpm = 2.0;
    // The chord to the target runs k HD / 2R below the line of sight and the level surface falls HD^2 / 2R below
    // the horizon: dH = 100 cos(1.5 + 0.13 x 99.7495 / 2R) + 99.7495^2 / 2R + 1.6 - 1.3, which the form
    // 100 cos 1.5 + 0.87 (100 sin(1.5 - 0.87 x 100 sin 1.5 / 2R))^2 / 2R + 0.3 gives to 1 nm.
    const double zenith = 1.5;
    const double ground = 100.0 * std::sin(zenith + 0.13 * 99.7495 / 12756000.0);
    const double height = 100.0 * std::cos(zenith + 0.13 * ground / 12756000.0) + ground * ground / 12756000.0 + 0.3;
    const double curvature = 0.87 * 100.0 * std::sin(zenith) / 12756000.0;
    const double across = 100.0 * std::sin(zenith - curvature);
    ReducedObservationT reduced;
    reduceObservations(&reduced, &raw, 1);
    EXPECT_EQ(reduced.hz, 0.7);
    EXPECT_NEAR(reduced.heightDifference, height, 1e-10);
    EXPECT_NEAR(reduced.heightDifference, 100.0 * std::cos(zenith) + 0.87 * across * across / 12756000.0 + 0.3, 1e-9);
    EXPECT_NEAR(reduced.heightDifference, 7.37440, 1e-5);
    // On the ground 100 sin(1.5 + 0.13 x 99.75 / 2R) = 99.7495 m, 5 ppm longer in the grid.
    EXPECT_NEAR(reduced.horizontalDistance, 100.0 * std::sin(1.5 + 0.13 * 99.7495 / 12756000.0) * 1.000005, 1e-6);
    EXPECT_NEAR(raw.slopeDistance, 100.0005, 1e-12);
    EXPECT_EQ(raw.distanceScaled, 1);

    // Reduced once more: the distance is not scaled twice.
    ReducedObservationT again;
    reduceObservations(&again, &raw, 1);
    EXPECT_NEAR(again.horizontalDistance, reduced.horizontalDistance, 1e-12);
    EXPECT_NEAR(raw.slopeDistance, 100.0005, 1e-12);

    // A face II reading becomes the face I reading; a zenith of 0 loses the target.
    RawObservationT faceII = rawObservation(station_adjustment::kTwoPi - 1.5, 100.0, kMissing, kMissing, 0.13);
    faceII.hz = 0.7 + station_adjustment::kPi;
    reduceObservations(&again, &faceII, 1);
    EXPECT_NEAR(faceII.v, 1.5, 1e-12);
    EXPECT_NEAR(again.hz, 0.7, 1e-12);
    EXPECT_EQ(again.heightDifference, kMissing) << "without heights";
    RawObservationT zenith0 = faceII;
    zenith0.v = 0.0;
    reduceObservations(&again, &zenith0, 1);
    EXPECT_EQ(again.hz, kMissing);
    EXPECT_EQ(again.horizontalDistance, kMissing);
    const TargetPointT target = point(1, 1);
    const ObservationCountsT counts = countObservations(&again, &target, 1);
    EXPECT_EQ(counts.directions + counts.distances, 0);
}

TEST_F(PlanAdjustmentTest, LongSightsReduceToTheGridDistanceOfTheirTargets)
{
    // Targets on the curved earth (R 6378 km) seen through air of k 0.142, under a grid scale of 0.9996
    // (-300 and -100 ppm): d m away on the ground and h above the telescope, a target's chord is
    // sqrt(d^2 + (h - d^2/2R)^2) long and it is seen at atan2(d, h - 0.858 d^2/2R); its coordinates lie
    // 0.9996 d from the station, h - i + t above it.
    const struct {
        double ground, rise;
    } cases[] = {{2000.0, 20.0}, {1500.0, 50.0}, {1000.0, -30.0}};
    for (const auto& c : cases) {
        const double curvature = c.ground * c.ground / 12756000.0;
        RawObservationT raw = rawObservation(std::atan2(c.ground, c.rise - 0.858 * curvature),
                                             std::hypot(c.ground, c.rise - curvature), 1.55, 0.0, 0.142);
        raw.firstDistancePpm = -100.0;
        raw.secondDistancePpm = -300.0;
        ReducedObservationT reduced;
        reduceObservations(&reduced, &raw, 1);
        EXPECT_NEAR(reduced.horizontalDistance, 0.9996 * c.ground, 1e-4) << c.ground << " m, " << c.rise << " m";
        EXPECT_NEAR(reduced.heightDifference, c.rise + 1.55, 1e-4) << c.ground << " m, " << c.rise << " m";
    }
}

TEST_F(PlanAdjustmentTest, TwoTargetsWithFlaggedResidualsAndAPoorPositionAreRefused)
{
    // Two targets with directions and distances that cannot agree: the fixed
    // scale leaves one redundancy, both distances are flagged and the position
    // is worse than 50 × (centering + 0.1 mm).
    const StationT origin{0.0, 0.0, 0.0};
    const std::vector<TargetPointT> targets = {point(0, 100), point(100, 0)};
    std::vector<ReducedObservationT> observations = observeAll(origin, targets);
    observations[0].horizontalDistance = 103.0;
    observations[1].horizontalDistance = 103.0;
    PlanResultT fixedScale;
    fixedScale.scale.value = 1.0;
    const PlanResultT result = compute(observations, targets, 1, fixedScale);
    EXPECT_EQ(result.code, kStationUnusableGeometry);
    EXPECT_GE(result.distances[0].outlier + result.distances[1].outlier + result.directions[0].outlier +
                  result.directions[1].outlier,
              2);
}

TEST_F(PlanAdjustmentTest, SingularEquationsAndDivergence)
{
    // The adjustment itself, station and orientation held, only the scale free.
    const std::vector<TargetPointT> targets = {point(1100, 2000)};
    const std::vector<ReducedObservationT> observations = {observe(StationT{1000.0, 2000.0, 0.0}, targets[0])};
    PlanAdjustmentSettingsT settings;
    settings.counts = countObservations(observations.data(), targets.data(), 1);
    settings.eastGiven = settings.northGiven = settings.orientationGiven = true;
    settings.distanceSigmaM = 0.0255;
    auto run = [&](double startScale) {
        EstimateT east{1000.0, 0.0};
        EstimateT north{2000.0, 0.0};
        EstimateT orientation{0.0, 0.0};
        EstimateT scale{startScale, 0.0};
        double e2 = kMissing;
        double n2 = kMissing;
        double o2 = kMissing;
        ResidualT directions[1];
        ResidualT distances[1];
        return adjustPlanPosition(observations.data(), targets.data(), 1, settings, east, north, orientation, scale, e2,
                                  n2, o2, directions, distances);
    };
    EXPECT_EQ(run(1.0), kStationSolved);
    // A scale so large that its column of the normal matrix vanishes.
    EXPECT_EQ(run(1e7), kStationSingular);
    // Far below 1 the scale creeps up too slowly for ten iterations.
    EXPECT_EQ(run(0.05), kStationNoConvergence);
}

} // namespace
