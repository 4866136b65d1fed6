/*
 * Keeps the two circle readings and derives face, line of sight, circle error and compensator tilt
 * from them. turnBy, changeFace and pointAt go through turnTo, which reduces both angles to [0, 2
 * pi), the range that face relies on. Lean, orientation and axis error come from the Scene passed
 * in and are not stored here.
 */
#include "sim/Telescope.h"

#include <cmath>

#include "platform/Angles.h"

namespace sim {

double normalizeAngle(double rad)
{
    if (!std::isfinite(rad)) {
        return 0.0;
    }
    double reduced = std::fmod(rad, angles::kTwoPi);
    if (reduced < 0.0) {
        reduced += angles::kTwoPi;
    }
    // fmod of a value just below a multiple can round up to 2 pi itself.
    return reduced >= angles::kTwoPi ? 0.0 : reduced;
}

int Telescope::face() const
{
    // Exactly 0 and exactly pi count as face two.
    return vRad_ > 0.0 && vRad_ < angles::kPi ? 1 : 2;
}

void Telescope::turnTo(double hzRad, double vRad)
{
    hzRad_ = normalizeAngle(hzRad);
    vRad_ = normalizeAngle(vRad);
}

void Telescope::turnBy(double deltaHzRad, double deltaVRad)
{
    turnTo(hzRad_ + deltaHzRad, vRad_ + deltaVRad);
}

void Telescope::changeFace()
{
    // hz 10 and v 80 degrees become 190 and 280; a second call leads back.
    turnTo(hzRad_ + angles::kPi, angles::kTwoPi - vRad_);
}

bool Telescope::pointAt(const Scene& scene, const Target& target)
{
    // Where the bent line of sight finds it, read in the leaning instrument's frame.
    Vector3 seen = apparentOffset(scene, target.position);
    double hz = 0.0;
    double zenith = 0.0;
    if (!circleReadings(scene, seen, hz, zenith)) {
        return false;
    }
    // Read before turning, since turnTo changes vRad_ and with it the face.
    bool faceTwo = face() == 2;
    if (faceTwo) {
        turnTo(hz + angles::kPi, angles::kTwoPi - zenith);
    } else {
        turnTo(hz, zenith);
    }
    return true;
}

Vector3 Telescope::lineOfSight(const Scene& scene) const
{
    return sim::lineOfSight(scene, hzRad_, vRad_);
}

double Telescope::hzReading(const Scene& scene) const
{
    const double sine = std::sin(vRad_);
    // Near zenith and nadir the cotangent grows without bound, so the error is left out.
    if (std::fabs(sine) < 1e-9) {
        return hzRad_;
    }
    return normalizeAngle(hzRad_ + scene.tiltingAxisRad * std::cos(vRad_) / sine);
}

TiltReading Telescope::tilt(const Scene& scene) const
{
    double azimuth = hzRad_ + scene.orientationRad;
    TiltReading reading;
    // Facing east under a lean to north, longitudinal is 0 and transversal is minus the lean.
    reading.longitudinalRad = scene.tiltNorthRad * std::cos(azimuth) + scene.tiltEastRad * std::sin(azimuth);
    reading.transversalRad = scene.tiltEastRad * std::cos(azimuth) - scene.tiltNorthRad * std::sin(azimuth);
    reading.inRange = std::fabs(reading.longitudinalRad) <= scene.compensatorRangeRad
                      && std::fabs(reading.transversalRad) <= scene.compensatorRangeRad;
    return reading;
}

} // namespace sim
