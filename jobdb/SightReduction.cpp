#include "jobdb/SightReduction.h"

#include <cmath>

namespace sight_reduction {

ReducedSightT reduceSight(double slopeM, double zenithRad, double refraction)
{
    constexpr double kInverseTwoEarthRadii = 1.0 / (2.0 * kEarthRadiusM);
    const double sine = std::sin(zenithRad);
    // The bend is small enough for the first horizontal distance, S sin z, to place the chord.
    // Face two reads the zenith angle the other way round, so the chord lies on the other side.
    const double bend = refraction * std::fabs(slopeM * sine) * kInverseTwoEarthRadii;
    const double chordZenith = zenithRad + (sine < 0.0 ? -bend : bend);
    ReducedSightT sight;
    sight.horizontalDistanceM = std::fabs(slopeM * std::sin(chordZenith));
    sight.heightDifferenceM = slopeM * std::cos(chordZenith) +
                              sight.horizontalDistanceM * sight.horizontalDistanceM * kInverseTwoEarthRadii;
    return sight;
}

} // namespace sight_reduction
