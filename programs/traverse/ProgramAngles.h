#pragma once
// Direction arithmetic of the traverse adjustment and sets-of-angles programs
// with the survey programs' own constants: pi is the fifteen-digit literal,
// not the nearest double, and stored results depend on that. Angles are
// radians; the no-value double is HUGE_VAL.
#include <cmath>

namespace programAngle {
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.570796326794895;
inline constexpr double kThreeHalfPi = 4.712388980384685;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kArcSecond = 4.848136811095356e-06;
// 180 divided by the programs' pi.
inline constexpr double kDegreesPerRadian = 57.29577951308239;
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
