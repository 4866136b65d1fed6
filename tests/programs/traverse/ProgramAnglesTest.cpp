// The direction arithmetic of the traverse programs, the packed angle of
// their files and the normal quantile, against hand-computed and printed values.
#include "programs/traverse/ProgramAngles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "programs/traverse/NormalQuantile.h"

namespace {

using namespace programAngle;

constexpr double kDegree = kPi / 180.0;

std::string formatted(const char* format, double value)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(PackedAngle, WritesDegreesMinutesAndSecondsWithTheAnglesSign)
{
    struct Case {
        double radians;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        // 57 degrees 17 minutes 44.8 seconds.
        {1.0, "%.4f", "57.1745"},
        {1.0, "%.5f", "57.17448"},
        {30.5 * kDegree, "%.4f", "30.3000"},
        {-0.5 * kDegree, "%.4f", "-0.3000"},
        {-(10.0 + 20.0 / 60.0 + 30.0 / 3600.0) * kDegree, "%.4f", "-10.2030"},
        {0.0, "%.5f", "0.00000"},
        {(359.0 + 59.0 / 60.0 + 59.5 / 3600.0) * kDegree, "%.5f", "359.59595"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatted(c.format, packedDegrees(c.radians)), c.expected) << c.radians;
    }
}

TEST(ProgramAngles, DifferencesAndMeansGoTheShortWayAcrossNorth)
{
    const double second = kArcSecond;
    // A full circle less a second, and a second: as the program's 2 pi is a
    // little short of the circle, their difference is two seconds plus the
    // circle's shortfall, and their mean lies within 1e-14 of 0, not at 180 degrees.
    const double justBelow = 2.0 * 3.141592653589793 - second;
    EXPECT_NEAR(foldedDifference(justBelow, second), 2.0 * second, 1e-14);
    EXPECT_NEAR(meanOfReadings(justBelow, second), 0.0, 1e-14);
    EXPECT_NEAR(meanOfReadings(1.0, 1.0 + 2.0 * second), 1.0 + second, 1e-15);

    EXPECT_NEAR(wrappedDifference(kTwoPi - second, second), 2.0 * second, 1e-14);
    EXPECT_NEAR(wrappedDifference(second, kTwoPi - second), -2.0 * second, 1e-14);
    EXPECT_NEAR(wrappedDifference(0.0, kPi), kPi, 1e-15);
    EXPECT_NEAR(wrappedDifference(0.0, -kPi), kPi, 1e-15);
    EXPECT_NEAR(meanOfDirections(kTwoPi - 3.0 * second, second), kTwoPi - second, 1e-14);
    EXPECT_NEAR(meanOfDirections(second, kTwoPi - 3.0 * second), kTwoPi - second, 1e-14);
    EXPECT_NEAR(normalizedDirection(-second), kTwoPi - second, 1e-15);
    EXPECT_NEAR(normalizedDirection(3.0 * kTwoPi + 1.0), 1.0, 1e-13);
}

// The upper quantiles of the standard normal distribution as statistical
// tables print them; the rational approximation stays within 3e-3 of each.
TEST(NormalQuantile, FollowsThePrintedTableWithinTheApproximationsError)
{
    struct Case {
        double p;
        double z;
    };
    const Case table[] = {{0.5, 0.0},       {0.75, 0.6745},   {0.8, 0.8416},    {0.9, 1.2816},
                          {0.95, 1.6449},   {0.975, 1.9600},  {0.99, 2.3263},   {0.995, 2.5758},
                          {0.999, 3.0902},  {0.9995, 3.2905}, {0.99995, 3.8906}};
    for (const Case& c : table) {
        EXPECT_NEAR(inverseNormalDistribution(c.p), c.z, 3e-3) << c.p;
        EXPECT_NEAR(inverseNormalDistribution(1.0 - c.p), -c.z, 3e-3) << c.p;
    }
}

} // namespace
