#include <gtest/gtest.h>

#include "platform/Angles.h"

// Each constant is exactly the double of the decimal that stored, exported and sent values were
// computed with: a constant one bit off would move them.
TEST(Angles, ConstantsAreTheDoublesOfTheirDecimals)
{
    struct Case {
        const char* name;
        double constant;
        double decimal;
    } cases[] = {
        {"pi", angles::kPi, 3.141592653589793},
        {"2 pi", angles::kTwoPi, 6.283185307179586},
        {"pi / 2", angles::kHalfPi, 1.5707963267948966},
        {"3 pi / 2", angles::kThreeHalfPi, 4.71238898038469},
        {"gon per radian", angles::kGonPerRadian, 63.66197723675813},
        {"degrees per radian", angles::kDegreesPerRadian, 57.29577951308232},
        {"arc minutes per radian", angles::kArcMinutesPerRadian, 3437.7467707849396},
        {"arc seconds per radian", angles::kArcSecondsPerRadian, 206264.80624709636},
        {"truncated pi", angles::kTruncatedPi, 3.14159265358979},
        {"truncated 2 pi", angles::kTruncatedTwoPi, 6.28318530717958},
        {"truncated pi / 2", angles::kTruncatedHalfPi, 1.570796326794895},
        {"truncated 3 pi / 2", angles::kTruncatedThreeHalfPi, 4.712388980384685},
        {"truncated pi / 4", angles::kTruncatedQuarterPi, 0.7853981633974475},
        {"truncated 3 pi", 3 * angles::kTruncatedPi, 9.42477796076937},
        {"truncated 4 pi", 4 * angles::kTruncatedPi, 12.56637061435916},
        {"truncated 5 pi", 5 * angles::kTruncatedPi, 15.70796326794895},
        {"2 / truncated pi", 2 / angles::kTruncatedPi, 0.636619772367582},
        {"radians per gon", angles::kTruncatedRadiansPerGon, 0.01570796326794895},
        {"radians per degree", angles::kTruncatedRadiansPerDegree, 0.017453292519943278},
        {"radians per mil", angles::kTruncatedRadiansPerMil, 0.0009817477042468094},
        {"radians per arc second", angles::kTruncatedRadiansPerArcSecond, 4.848136811095355e-6},
        {"arc seconds per radian, truncated", angles::kTruncatedArcSecondsPerRadian, 206264.80624709657},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.constant, c.decimal) << c.name;
    }
}
