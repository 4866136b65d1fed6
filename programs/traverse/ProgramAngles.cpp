/*
 * Keeps angle differences, means and packed degrees consistent across North by working with the
 * programs' own full turn. meanOfDirections builds on wrappedDifference and normalizedDirection;
 * the others stand alone.
 */
#include "programs/traverse/ProgramAngles.h"

using namespace programAngle;

// The two angles may lie at most one turn apart, since a wider gap would give a negative result.
double foldedDifference(double a, double b)
{
    const double d = std::fabs(a - b);
    return d > kTwoPi - d ? kTwoPi - d : d;
}

double wrappedDifference(double from, double to)
{
    double d = std::fmod(to - from, kTwoPi);
    if (d > kPi) {
        d -= kTwoPi;
    } else if (d <= -kPi) {
        d += kTwoPi;
    }
    return d;
}

double normalizedDirection(double direction)
{
    double d = std::fmod(direction, kTwoPi);
    if (d < 0.0) {
        d += kTwoPi;
    }
    // A tiny negative remainder rounds up to a whole turn.
    return d >= kTwoPi ? d - kTwoPi : d;
}

double meanOfReadings(double first, double second)
{
    const double d = std::fabs(first - second);
    // Readings of 350 and 20 degrees differ by 330, so the mean is (370 + 360) / 2 = 365, returned
    // as 5.
    if (d > kTwoPi - d) {
        const double mean = (first + second + kTwoPi) / 2.0;
        return mean > kTwoPi ? mean - kTwoPi : mean;
    }
    return (first + second) / 2.0;
}

double meanOfDirections(double first, double second)
{
    return normalizedDirection(first + wrappedDifference(first, second) / 2.0);
}

double packedDegrees(double radians)
{
    const double degrees = radians * kDegreesPerRadian;
    const double d = std::trunc(degrees);
    const double minutesAll = (degrees - d) * 60.0;
    const double m = std::trunc(minutesAll);
    const double seconds = (minutesAll - m) * 60.0;
    return seconds * 0.0001 + m * 0.01 + d;
}
