// The height-transfer adjustment against hand-computed values: three targets
// whose height differences scatter by a centimetre, the robust start when one
// target is a metre off, a single raw observation from a known station, the
// distances filled from coordinates and the failed plan computation.
#include "programs/setup/HeightAdjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StationTestGeometry.h"
#include "programs/setup/PlanAdjustment.h"

namespace {

using namespace setuptest;
using station_adjustment::kMissing;

constexpr double kInputSigmaM = 0.025;

class HeightAdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetHeightAdjustmentStorage();
        resetPlanAdjustmentStorage();
    }
    void TearDown() override
    {
        resetHeightAdjustmentStorage();
        resetPlanAdjustmentStorage();
    }

    // Height differences already reduced.
    int adjustReduced(const std::vector<double>& heightDifferences, const std::vector<TargetPointT>& targets, int mode)
    {
        std::vector<ReducedObservationT> reduced(heightDifferences.size());
        for (std::size_t j = 0; j < reduced.size(); ++j) {
            reduced[j].heightDifference = heightDifferences[j];
        }
        std::vector<RawObservationT> raw(reduced.size());
        return computeStationHeight(1, raw.data(), reduced.data(), targets.data(), static_cast<int>(targets.size()),
                                    kMissing, kMissing, height, residuals, kInputSigmaM, mode);
    }

    EstimateT height;
    ResidualT residuals[station_adjustment::kMaxTargets];
};

TEST_F(HeightAdjustmentTest, ThreeTargetsGiveTheMeanAndItsDeviation)
{
    // Start heights 98.00, 98.01 and 97.99 m: the mean 98.00, residuals 0 and ±0.01 m,
    // σ = sqrt(Σv² / (f·n)) = sqrt(2e-4 / 6).
    const std::vector<TargetPointT> targets = {point(kMissing, kMissing, 100.0), point(kMissing, kMissing, 101.5),
                                               point(kMissing, kMissing, 99.2)};
    ASSERT_EQ(adjustReduced({2.0, 3.49, 1.21}, targets, 0), kStationSolved);
    EXPECT_NEAR(height.value, 98.0, 1e-9);
    EXPECT_NEAR(height.sigma, std::sqrt(2e-4 / 6.0), 1e-9);
    EXPECT_NEAR(residuals[0].residual, 0.0, 1e-9);
    EXPECT_NEAR(residuals[1].residual, -0.01, 1e-9);
    EXPECT_NEAR(residuals[2].residual, 0.01, 1e-9);
    EXPECT_EQ(residuals[0].outlier + residuals[1].outlier + residuals[2].outlier, 0);

    // One target: no redundancy, no deviation.
    ASSERT_EQ(adjustReduced({2.0}, {targets[0]}, 0), kStationSolved);
    EXPECT_NEAR(height.value, 98.0, 1e-12);
    EXPECT_EQ(height.sigma, 0.0);
}

TEST_F(HeightAdjustmentTest, TheRobustStartKeepsTheTargetsThatAgree)
{
    // Two targets give 98.00 m, the third 97.00 m: both agreeing candidates
    // reject one target, so the start is their mean, and the robust weights
    // leave the third target nearly without influence.
    const std::vector<TargetPointT> targets = {point(kMissing, kMissing, 100.0), point(kMissing, kMissing, 101.5),
                                               point(kMissing, kMissing, 99.2)};
    ASSERT_EQ(adjustReduced({2.0, 3.5, 2.2}, targets, 1), kStationSolved);
    EXPECT_NEAR(height.value, 98.0, 5e-4);
    EXPECT_EQ(residuals[2].outlier, 1);
    EXPECT_EQ(residuals[0].outlier + residuals[1].outlier, 0);
    // Plain weighting takes the mean of all three.
    ASSERT_EQ(adjustReduced({2.0, 3.5, 2.2}, targets, 0), kStationSolved);
    EXPECT_NEAR(height.value, (98.0 + 98.0 + 97.0) / 3.0, 1e-9);
}

TEST_F(HeightAdjustmentTest, ARawObservationFromAKnownStation)
{
    // V 1.52, 50.02 m, i 1.55 m, t 1.70 m, k 0.13 to a target 50 m away at 105.000 m: the horizontal
    // distance 50.02 sin(1.52 + 0.13 x 49.9555 / 2R) = 49.955483 m gives the height difference
    // 49.955483 tan(pi/2 - 1.52) + 0.87 x 49.955483^2 / 2R + 1.55 - 1.70 = 2.389910 m.
    RawObservationT raw = rawObservation(1.52, 50.02, 1.55, 1.70, 0.13);
    raw.hz = 0.9;
    ReducedObservationT reduced;
    const TargetPointT target = point(1030.0, 2040.0, 105.0);
    ResidualT residual;
    ASSERT_EQ(computeStationHeight(0, &raw, &reduced, &target, 1, 1000.0, 2000.0, height, &residual, kInputSigmaM, 0),
              kStationSolved);
    EXPECT_NEAR(reduced.horizontalDistance, 49.9554827, 1e-7);
    EXPECT_NEAR(reduced.heightDifference, 2.3899100, 1e-7);
    EXPECT_NEAR(height.value, 102.6100900, 1e-7);
    EXPECT_EQ(height.sigma, 0.0);
}

TEST_F(HeightAdjustmentTest, DistancesFromCoordinatesAndAFailedPlanComputation)
{
    // No distance measured: 50 m from the coordinates; the zenith gives the rest.
    RawObservationT raw = rawObservation(station_adjustment::kHalfPi, kMissing, 1.5, 1.5, 1.0);
    ReducedObservationT reduced;
    const TargetPointT target = point(1030.0, 2040.0, 105.0);
    fillHeightDifferences(&reduced, &raw, 1, &target, 1000.0, 2000.0);
    EXPECT_NEAR(reduced.horizontalDistance, 50.0, 1e-12);
    EXPECT_NEAR(reduced.heightDifference, 0.0, 1e-12);

    // Station position unknown and only one direction: the plan computation
    // fails, and only the target with a measured distance takes part.
    RawObservationT observations[2] = {rawObservation(1.5, 40.0, 1.5, 1.5, 0.13),
                                       rawObservation(1.5, kMissing, 1.5, 1.5, 0.13)};
    observations[0].hz = 0.3;
    const TargetPointT targets[2] = {point(1010.0, 2040.0, 103.0), point(980.0, 1990.0, 99.0)};
    ReducedObservationT reducedPair[2];
    ResidualT pairResiduals[2];
    ASSERT_EQ(computeStationHeight(0, observations, reducedPair, targets, 2, kMissing, kMissing, height, pairResiduals,
                                   kInputSigmaM, 0),
              kStationSolved);
    EXPECT_EQ(reducedPair[1].heightDifference, kMissing);
    EXPECT_EQ(pairResiduals[1].residual, kMissing);
    EXPECT_NEAR(height.value, 103.0 - reducedPair[0].heightDifference, 1e-12);
}

TEST_F(HeightAdjustmentTest, ResultCodes)
{
    EXPECT_EQ(adjustReduced({}, {}, 0), kStationTooFewObservations);
    EXPECT_EQ(adjustReduced(std::vector<double>(11, 1.0), std::vector<TargetPointT>(11, point(0, 0, 10)), 0),
              kStationUnusableGeometry);
    // Targets without a known Height give no height observation.
    EXPECT_EQ(adjustReduced({1.0, 2.0}, {point(0, 0), point(1, 1)}, 0), kStationTooFewObservations);
    EXPECT_EQ(height.value, kMissing);
    EXPECT_EQ(height.sigma, kMissing);
}

} // namespace
