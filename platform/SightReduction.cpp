#include "platform/SightReduction.h"

#include <cmath>

namespace sight_reduction {

namespace {

// A held horizontal distance is divided by the sine of the sight: closer to the zenith than this the
// sine is held at it, so that the division does not break down.
constexpr double kMinimumSine = 1e-6;

double boundedSine(double angle)
{
    const double sine = std::sin(angle);
    if (std::fabs(sine) < kMinimumSine) {
        return sine < 0.0 ? -kMinimumSine : kMinimumSine;
    }
    return sine;
}

// The zenith angle of the chord to a target at the horizontal distance HD. Face two reads the zenith
// angle the other way round, so the chord lies on the other side.
double chordZenith(double zenithRad, double horizontalM, double refraction, double earthRadiusM)
{
    const double bend = refraction * horizontalM / (2.0 * earthRadiusM);
    return zenithRad + (std::sin(zenithRad) < 0.0 ? -bend : bend);
}

} // namespace

ReducedSightT reduceSight(double slopeM, double zenithRad, double refraction, double earthRadiusM)
{
    // The bend is small enough for the first horizontal distance, S sin z, to place the chord.
    const double chord = chordZenith(zenithRad, std::fabs(slopeM * std::sin(zenithRad)), refraction, earthRadiusM);
    ReducedSightT sight;
    sight.horizontalDistanceM = std::fabs(slopeM * std::sin(chord));
    sight.heightDifferenceM =
        slopeM * std::cos(chord) + sight.horizontalDistanceM * sight.horizontalDistanceM / (2.0 * earthRadiusM);
    return sight;
}

ReducedSightT reduceSight(double slopeM, double zenithRad, double refraction)
{
    return reduceSight(slopeM, zenithRad, refraction, kEarthRadiusM);
}

HeldSightT reduceHeldSight(double horizontalM, double zenithRad, double refraction, double earthRadiusM)
{
    const double chord = chordZenith(zenithRad, horizontalM, refraction, earthRadiusM);
    HeldSightT sight;
    sight.slopeDistanceM = horizontalM / std::fabs(boundedSine(chord));
    sight.heightDifferenceM = sight.slopeDistanceM * std::cos(chord) + horizontalM * horizontalM / (2.0 * earthRadiusM);
    return sight;
}

} // namespace sight_reduction
