#pragma once
// One sight reduced to the horizontal on the curved earth: the one computation that the services'
// live measurement and every computation of the application that starts from a slope distance and
// a zenith angle share (the stored measurement's coordinates, the station adjustments, the
// orientation's residuals, the offsets). It lies below both libraries, beside the angle factors,
// because neither may include the other's headers.
//
// The air bends the line of sight into an arc of radius R / (k sin z), so the chord to the target
// runs k HD / 2R below the direction aimed at, and the level surface falls HD^2 / 2R below the
// instrument's horizon (Kahmen, Vermessungskunde, trigonometric heights): HD = S sin(z + k HD / 2R),
// dH = S cos(z + k HD / 2R) + HD^2 / 2R, which is S cos z + (1 - k) HD^2 / 2R. HD is the horizontal
// distance on the ground; the sea-level and projection scale turn it into the grid distance of the
// coordinates and scale nothing else, neither the slope nor the height difference.

namespace sight_reduction {

// The earth radius of the instrument's computation (its default of system value 537).
inline constexpr double kEarthRadiusM = 6378000.0;

struct ReducedSightT {
    double horizontalDistanceM = 0.0; // on the ground, not scaled to the grid
    double heightDifferenceM = 0.0;   // from the telescope to the target, along the vertical
};

// slopeM: the meter's slope distance with its own ppm; zenithRad: the zenith angle read in either
// face (above pi in face II); refraction: the coefficient k.
ReducedSightT reduceSight(double slopeM, double zenithRad, double refraction, double earthRadiusM);
ReducedSightT reduceSight(double slopeM, double zenithRad, double refraction);

// A point aimed at with angles only on the vertical of a measured one, whose horizontal distance on
// the ground is held: the slope distance to it along the bent line of sight and its height difference.
struct HeldSightT {
    double slopeDistanceM = 0.0;
    double heightDifferenceM = 0.0;
};
HeldSightT reduceHeldSight(double horizontalM, double zenithRad, double refraction, double earthRadiusM);

// What a reduction takes besides the sight: the refraction coefficient, the earth radius and the
// grid scale in force where the sight was taken.
struct SightCorrectionsT {
    double refraction = 0.0;
    double earthRadiusM = kEarthRadiusM;
    double gridScale = 1.0;
};

// The factor that turns a horizontal distance on the ground into the grid distance of the
// coordinates: 1 + (sea-level ppm + projection ppm) 1e-6.
inline double gridScale(double seaLevelPpm, double projectionPpm)
{
    return 1.0 + (seaLevelPpm + projectionPpm) * 1e-6;
}

} // namespace sight_reduction
