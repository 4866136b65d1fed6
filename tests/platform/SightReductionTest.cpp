// A sight reduced to the horizontal, against the geometry of a target on the
// curved earth seen through bent air (R 6378 km, k 0.142): a target d metres
// away on the ground and h above the telescope lies h - d^2 / 2R above the
// telescope's horizon, so the meter reads the chord sqrt(d^2 + (h - d^2/2R)^2),
// and the air raises it by k d^2 / 2R, so it is seen at the zenith angle
// atan2(d, h - (1 - k) d^2 / 2R). For 2 km and 20 m: the slope 2000.0969 m at
// 99.3720 gon, which reduce to 2000.0000 m and 20.0000 m.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/SightReduction.h"

namespace {

using sight_reduction::gridScale;
using sight_reduction::reduceSight;
using sight_reduction::ReducedSightT;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 6378000.0;
constexpr double kRefraction = 0.142;

struct SeenT {
    double slope;
    double zenith;
};

SeenT seen(double groundM, double riseM, double radius = kRadius)
{
    const double curvature = groundM * groundM / (2.0 * radius);
    return {std::hypot(groundM, riseM - curvature), std::atan2(groundM, riseM - (1.0 - kRefraction) * curvature)};
}

TEST(SightReduction, TheGroundDistanceAndTheHeightOfTheTarget)
{
    const struct {
        const char* what;
        double ground, rise;
    } cases[] = {{"2 km, 20 m up", 2000.0, 20.0},  {"2 km, 20 m down", 2000.0, -20.0},
                 {"1.5 km, 50 m up", 1500.0, 50.0}, {"50 m, 2 m up", 50.0, 2.0},
                 {"level at 1 km", 1000.0, 0.0}};
    for (const auto& c : cases) {
        const SeenT sight = seen(c.ground, c.rise);
        for (const double zenith : {sight.zenith, 2.0 * kPi - sight.zenith}) {
            SCOPED_TRACE(zenith > kPi ? "face II" : "face I");
            const ReducedSightT reduced = reduceSight(sight.slope, zenith, kRefraction);
            EXPECT_NEAR(reduced.horizontalDistanceM, c.ground, 1e-5) << c.what;
            // The bend is placed with S sin z for the ground distance: 28 micrometres at 1.5 km and 50 m.
            EXPECT_NEAR(reduced.heightDifferenceM, c.rise, 5e-5) << c.what;
        }
    }
    const SeenT far = seen(2000.0, 20.0);
    EXPECT_NEAR(far.slope, 2000.0969, 1e-4);
    EXPECT_NEAR(far.zenith * 200.0 / kPi, 99.3720, 1e-4);
}

TEST(SightReduction, AnotherEarthRadiusBendsAndFallsByItsOwnRadius)
{
    // 6000 km: the level surface falls 0.3333 m at 2 km instead of 0.3136 m.
    const double radius = 6000000.0;
    const SeenT sight = seen(2000.0, 20.0, radius);
    const ReducedSightT reduced = sight_reduction::reduceSight(sight.slope, sight.zenith, kRefraction, radius);
    EXPECT_NEAR(reduced.horizontalDistanceM, 2000.0, 1e-5);
    EXPECT_NEAR(reduced.heightDifferenceM, 20.0, 5e-5);
    EXPECT_GT(std::fabs(reduceSight(sight.slope, sight.zenith, kRefraction).heightDifferenceM - 20.0), 0.015);
}

TEST(SightReduction, AHeldHorizontalDistanceGivesTheSlopeAndHeightOfAPointAbove)
{
    // The point 50 m above the telescope on the vertical of a target 2 km away, seen in either face.
    const SeenT sight = seen(2000.0, 50.0);
    for (const double zenith : {sight.zenith, 2.0 * kPi - sight.zenith}) {
        SCOPED_TRACE(zenith > kPi ? "face II" : "face I");
        const sight_reduction::HeldSightT held = sight_reduction::reduceHeldSight(2000.0, zenith, kRefraction, kRadius);
        EXPECT_NEAR(held.slopeDistanceM, sight.slope, 1e-4);
        EXPECT_NEAR(held.heightDifferenceM, 50.0, 1e-4);
    }
}

TEST(SightReduction, TheGridScaleTurnsGroundIntoGrid)
{
    // A scale of 0.9996: 2000 m on the ground are 1999.2 m in the grid.
    EXPECT_NEAR(2000.0 * gridScale(-300.0, -100.0), 1999.2, 1e-9);
    EXPECT_EQ(gridScale(0.0, 0.0), 1.0);
}

} // namespace
