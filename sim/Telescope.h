#pragma once
// The telescope as the angle encoders see it: a horizontal circle reading and
// a zenith angle, both radians in [0, 2 pi). A zenith angle between 0 and pi
// is face one; beyond pi the telescope has been transited (face two). The
// circles turn about the standing axis, so a leaning instrument reads the line
// of sight in its own leaning frame: the longitudinal tilt l changes the zenith
// reading by -l and the transversal tilt t the circle reading by -t cot z, in
// either face, with l and t as the compensator reads them. The horizontal
// circle reads the direction held here with the tilting axis' error added
// (hzReading).
#include "platform/Angles.h"
#include "sim/Scene.h"

namespace sim {

// What the dual-axis compensator reads, in the alidade's frame: the standing
// axis' lean towards the circle reading's direction and to its right.
struct TiltReading {
    double longitudinalRad = 0.0; // along the circle reading's horizontal direction
    double transversalRad = 0.0;  // across it, positive to the right
    bool inRange = true;          // both axes within the compensator range
};

class Telescope {
public:
    double hzRad() const { return hzRad_; }
    double vRad() const { return vRad_; }
    int face() const; // 1 or 2

    void turnTo(double hzRad, double vRad);
    void turnBy(double deltaHzRad, double deltaVRad);
    // Transits the telescope and turns the alidade half a circle: the same
    // point is sighted in the other face.
    void changeFace();
    // Sights the target's centre, keeping the current face; false when the
    // target stands at the telescope centre.
    bool pointAt(const Scene& scene, const Target& target);

    Vector3 lineOfSight(const Scene& scene) const;
    // What the horizontal circle reads for the direction sighted: off it by the
    // tilting axis' error times the cotangent of the zenith angle, with the
    // opposite sign in face two.
    double hzReading(const Scene& scene) const;
    // The standing axis' tilt resolved into the alidade's two axes; it turns
    // with the horizontal circle reading, so face two reads the opposite sign.
    TiltReading tilt(const Scene& scene) const;

private:
    double hzRad_ = 0.0;
    double vRad_ = angles::kHalfPi;
};

// Reduces an angle to [0, 2 pi).
double normalizeAngle(double rad);

} // namespace sim
