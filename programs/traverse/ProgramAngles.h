#pragma once
// Direction arithmetic of the traverse adjustment and sets-of-angles programs
// with the survey programs' own constants: pi is the fifteen-digit literal,
// not the nearest double, and stored results depend on that. Angles are
// radians; the no-value double is HUGE_VAL.
#include <cmath>

#include "platform/Angles.h"

namespace programAngle {
inline constexpr double kPi = angles::kTruncatedPi;
inline constexpr double kHalfPi = angles::kTruncatedHalfPi;
inline constexpr double kThreeHalfPi = angles::kTruncatedThreeHalfPi;
inline constexpr double kTwoPi = angles::kTruncatedTwoPi;
inline constexpr double kArcSecond = angles::kConversionRadiansPerArcSecond;
// 180 divided by the programs' pi, as the packed degrees have always been computed.
inline constexpr double kDegreesPerRadian = angles::kConversionDegreesPerRadian;
} // namespace programAngle

// |a - b| taken the shorter way round the circle.
double foldedDifference(double a, double b);
// to - from brought into (-pi, pi].
double wrappedDifference(double from, double to);
// The direction brought into [0, 2 pi) by whole turns.
double normalizedDirection(double direction);
// The mean of two readings of one direction: across North the sum is taken
// with a full turn added, and a turn taken off a mean beyond it.
double meanOfReadings(double first, double second);
// The mean of two directions as the first plus half their wrapped difference, in [0, 2 pi).
double meanOfDirections(double first, double second);
// The angle as D + M / 100 + S / 10000 (degrees, whole minutes, seconds with
// their fraction), every part with the angle's sign: 30.5 degrees is 30.3.
double packedDegrees(double radians);
