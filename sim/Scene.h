#pragma once
// The world the simulated instrument stands in: where it is set up, how it is
// levelled, and the targets it can sight. Everything the board and the
// distance meter answer about angles, tilt, distance and signal follows from it.
//
// Coordinates are metres in a local east / north / height frame. Angles in
// memory are radians; the scene file uses decimal degrees for directions and
// arc seconds for tilts, as a surveyor would write them down.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Angles.h"

namespace sim {

struct Vector3 {
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

enum class TargetKind { Prism, Surface };

// What sends the beam back. A prism's glass lengthens the light's path, so the
// meter reads beyond the prism's centre; a foil or a plain surface sends the
// light back where it meets it.
enum class Reflector { Standard, Mini, Foil, Surface };

// The reflector's constant: what is added to the distance that an unadjusted
// meter reads to give the distance to the target's centre (metres). The
// standard prism's -34.4 mm is the one the meter is adjusted to.
double reflectorConstantM(Reflector reflector);

struct Target {
    std::string name;
    TargetKind kind = TargetKind::Prism;
    Vector3 position;
    // Prism: how far off the line of sight (metres) the beam still returns from
    // it. Surface: the radius of the flat disc.
    double radiusM = 0.05;
    // Surface only: fraction of the light sent back straight on (0 to 1).
    double reflectivity = 0.8;
    // Surface only: the disc's normal; all zero means it faces the instrument.
    Vector3 normal;
    // Prism only: the standard prism, a mini prism or a foil (a surface is always one).
    Reflector reflector = Reflector::Standard;
};

struct Scene {
    Vector3 station;
    double instrumentHeightM = 0.0;
    // The azimuth (clockwise from north) at which the horizontal circle reads 0.
    double orientationRad = 0.0;
    // The standing axis' lean towards north and towards east. The instrument's
    // frame leans with it: its circles read the line of sight in that frame.
    double tiltNorthRad = 0.0;
    double tiltEastRad = 0.0;
    // The compensator measures up to this tilt in each of its two axes.
    double compensatorRangeRad = 180.0 * angles::kTruncatedRadiansPerArcSecond; // three arc minutes
    // The tilting axis' error: the horizontal circle reads this much times the
    // cotangent of the zenith angle off the direction sighted.
    double tiltingAxisRad = 0.0;
    // The air bends a line of sight into an arc of radius R / k; the instrument's
    // default coefficient, so that its heights come out as the scene's.
    double refractionCoefficient = 0.142;
    int batteryPercent = 100;
    int boardTemperatureC = 24;
    std::vector<Target> targets;

    // The centre of the telescope: the station raised by the instrument height.
    Vector3 instrumentCentre() const;
    const Target* findTarget(std::string_view name) const;
};

// What the distance meter sees along a line of sight.
struct Sighting {
    bool found = false; // false: nothing in the beam
    std::string targetName;
    Reflector reflector = Reflector::Standard;
    double distanceM = 0.0;         // slope distance from the telescope centre to the target's centre
    // Returned signal relative to full scale; above 1 saturates the receiver.
    double signalRatio = 0.0;
    // The strongest return of another target in the beam at the same time (0: none).
    double otherSignalRatio = 0.0;
};

// The nearest target hit by the beam leaving the telescope centre along the
// unit vector direction, with the strongest return of any other target it hits
// as well. Reflector modes see prisms only; reflectorless modes also see plain
// surfaces.
Sighting sight(const Scene& scene, const Vector3& direction, bool reflectorless);

// The line of sight for a horizontal circle reading and a zenith angle (either
// face: a zenith angle above pi looks back over the top), in the world's frame:
// the circles of a leaning instrument read in the frame of its standing axis.
Vector3 lineOfSight(const Scene& scene, double hzRad, double vRad);

// The face-one circle readings of a direction in the world's frame: the inverse
// of lineOfSight. False for a null direction.
bool circleReadings(const Scene& scene, const Vector3& direction, double& hzRad, double& vRad);

// The earth is a sphere of this radius. Scene heights are heights above its level
// surface, and east and north lie in the horizon of the telescope centre.
constexpr double kEarthRadiusM = 6378000.0;

// Where a point appears from the telescope centre: the level surface falls
// d^2 / 2R below the horizon at the horizontal distance d, and the bent line of
// sight arrives k d / 2R above the chord, so the point is seen raised by k d^2 / 2R.
Vector3 apparentOffset(const Scene& scene, const Vector3& position);

// What the meter measures to a point: the length of the chord (the arc of the
// bent line of sight is longer by well under a micrometre at 2 km).
double pathLength(const Scene& scene, const Vector3& position);

// Scene files are plain text, one statement a line, '#' starts a comment:
//   station E N H                 instrument-height M
//   orientation DEG               tilt NORTH_ARCSEC EAST_ARCSEC
//   compensator-range ARCSEC      battery PERCENT
//   board-temperature CELSIUS     refraction K
//   tilting-axis ARCSEC
//   prism NAME E N H [radius M] [reflector standard|mini|foil]
//   surface NAME E N H [radius M] [reflectivity F] [normal E N H]
// Names are up to 32 characters without blanks and must be unique.
struct SceneError {
    int line = 0; // 1-based; 0 for errors of the whole file
    std::string message;
};

constexpr std::size_t kMaxSceneBytes = 1 << 20;
constexpr std::size_t kMaxSceneLineLength = 1024;
constexpr std::size_t kMaxTargets = 4096;
constexpr std::size_t kMaxTargetNameLength = 32;

std::optional<Scene> parseScene(std::string_view text, SceneError* error = nullptr);
std::optional<Scene> loadSceneFile(const std::filesystem::path& path, SceneError* error = nullptr);

} // namespace sim
