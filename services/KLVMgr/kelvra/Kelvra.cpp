// Our own calculation library, in place of the instrument's Kelvra.
#include "services/KLVMgr/kelvra/Kelvra.h"

#include <cmath>
#include <initializer_list>

#include "platform/Angles.h"
#include "platform/SightReduction.h"

namespace kelvra {

namespace {
constexpr double kMinimumSine = 1e-6; // closer to the zenith the face formulas break down

// ICAO standard atmosphere, troposphere (ICAO Doc 7488/3): sea-level pressure and
// temperature, temperature lapse rate, and the exponent g0 M / (R* L).
constexpr double kSeaLevelPressureHpa = 1013.25;
constexpr double kSeaLevelTemperatureK = 288.15;
constexpr double kLapseRateKPerM = 0.0065;
constexpr double kBarometricExponent = 5.25588;
constexpr double kTroposphereTopM = 11000.0; // geopotential
// Surveyed heights are geometric; the atmosphere is laid out in geopotential
// height H = r0 z / (r0 + z) (U.S. Standard Atmosphere 1976, eq. 18).
constexpr double kGeopotentialRadiusM = 6356766.0;

double wrapTwoPi(double angle)
{
    double wrapped = std::fmod(angle, angles::kTwoPi);
    if (wrapped < 0.0) {
        wrapped += angles::kTwoPi;
    }
    return wrapped;
}

// Into (-pi, pi].
double wrapPi(double angle)
{
    double wrapped = wrapTwoPi(angle);
    if (wrapped > angles::kPi) {
        wrapped -= angles::kTwoPi;
    }
    return wrapped;
}

bool finite(double value) { return std::isfinite(value); }

// Half the face difference of the horizontal readings: HzI - HzII + pi, halved.
double halfFaceDifference(const CalibrationSetT& set) { return wrapPi(set.face1.hz - set.face2.hz + angles::kPi) / 2.0; }

bool usableSet(const CalibrationSetT& set)
{
    const FaceRecordT* faces[2] = {&set.face1, &set.face2};
    for (const FaceRecordT* face : faces) {
        if (!finite(face->hz) || !finite(face->v) || !finite(face->inclineLongitudinal) ||
            !finite(face->inclineTransversal)) {
            return false;
        }
    }
    return true;
}
} // namespace

// Angles: the reading model of a theodolite (Deumlich and Staiger, Instrumentenkunde
// der Vermessungstechnik): Hz = Hz0 + c / sin z + (k - it) / tan z and z = z0 + i - il,
// where c is the collimation error, k the tilting-axis error, i the vertical index
// error and il, it the longitudinal and transversal tilt as the compensator reads
// them, the standing axis' lean towards the circle reading's direction and to its
// right (a lean towards the target tips the instrument's zenith towards it, so the
// zenith reading falls short by il; a lean to the right lowers the tilting axis'
// right end, which swings a raised line of sight to the right, so the circle
// reading falls short by it / tan z); with z the zenith reading the same
// expressions hold in both faces. Distances: the slope distance with the constant,
// the atmospheric and the individual ppm (the meter's own scale), reduced to the
// horizontal on the curved earth by the one sight reduction the application uses too
// (platform/SightReduction.h); the sea-level and projection ppm turn the horizontal
// distance into the grid distance of the coordinates and scale nothing else. Once
// measured, the horizontal distance is held while the telescope turns: a point aimed at
// with angles only lies on the same vertical as the measured one (remote heights, angle
// offsets).
std::int32_t computeMeasurement(const SensorInputT& input, OutputT& output)
{
    const double zenithReading = input.angleLine[0];
    if (!finite(input.hz) || !finite(zenithReading)) {
        return kNoSensorData;
    }
    const double longitudinal = input.angleLine[1] - input.inclineIndex[1];
    const double transversal = input.angleLine[2] - input.inclineIndex[0];
    output.inclineLongitudinal = longitudinal;
    output.inclineTransversal = transversal;

    std::int32_t code = kOk;
    double z = zenithReading - input.verticalIndex;
    double tiltTerm = input.tiltingAxis;
    if (input.compensatorOn != 0) {
        const double range = input.angleLine[3];
        if (input.sensorState == 2) {
            code = kCompensatorFailed;
        } else if (input.sensorState == 1 ||
                   (range > 0.0 && (std::fabs(longitudinal) > range || std::fabs(transversal) > range))) {
            code = kCompensatorOutOfRange;
        } else {
            z += longitudinal;
            tiltTerm -= transversal;
        }
    }
    z = wrapTwoPi(z);
    double sine = std::sin(z);
    if (std::fabs(sine) < kMinimumSine) {
        sine = sine < 0.0 ? -kMinimumSine : kMinimumSine;
    }
    const double cotangent = std::cos(z) / sine;
    const double hz = input.hz - input.collimation / sine - tiltTerm * cotangent;
    output.hz = wrapTwoPi(hz - input.orientationOffset);
    output.v = z;

    const double radius = input.earthRadius > 0.0 ? input.earthRadius : sight_reduction::kEarthRadiusM;
    const double refraction = finite(input.refractionCoefficient) ? input.refractionCoefficient : 0.0;
    auto ppmSum = [](std::initializer_list<double> parts) {
        double sum = 0.0;
        for (double part : parts) {
            sum += finite(part) ? part : 0.0;
        }
        return sum;
    };
    const double slopePpm = ppmSum({input.atmosphericPpm, input.individualPpm});
    // The EDM is adjusted to the standard prism (-34.4 mm): only the difference to it is added.
    const double constant = finite(input.prismConstantNegated) ? 0.0344 - input.prismConstantNegated : 0.0;
    const double measured = finite(input.slopeDistance) ? input.slopeDistance : 0.0;
    double slope = measured > 0.0 ? (measured + constant) * (1.0 + slopePpm * 1e-6) : 0.0;
    const bool held = input.newDistance == 0 && slope > 0.0 && finite(input.lastHorizontalDistance) &&
                      input.lastHorizontalDistance > 0.0;
    double horizontal = 0.0;
    double heightDifference = 0.0;
    if (held) {
        const sight_reduction::HeldSightT sight =
            sight_reduction::reduceHeldSight(input.lastHorizontalDistance, z, refraction, radius);
        horizontal = input.lastHorizontalDistance;
        slope = sight.slopeDistanceM;
        heightDifference = sight.heightDifferenceM;
    } else if (slope > 0.0) {
        const sight_reduction::ReducedSightT sight = sight_reduction::reduceSight(slope, z, refraction, radius);
        horizontal = sight.horizontalDistanceM;
        heightDifference = sight.heightDifferenceM;
    }
    output.slopeDistance = slope;
    output.horizontalDistance = horizontal;
    output.heightDifference = heightDifference;

    // Face two looks the other way: its circle reading is half a turn off the direction.
    const double direction = z > angles::kPi ? output.hz + angles::kPi : output.hz;
    const double gridDistance =
        horizontal * sight_reduction::gridScale(ppmSum({input.seaLevelPpm}), ppmSum({input.projectionPpm}));
    auto orZero = [](double value) { return finite(value) ? value : 0.0; };
    output.east = orZero(input.station[0]) + gridDistance * std::sin(direction);
    output.north = orZero(input.station[1]) + gridDistance * std::cos(direction);
    output.height = orZero(input.station[2]) + orZero(input.station[4]) + heightDifference - orZero(input.station[3]);
    return code;
}

// ICAO standard atmosphere: p = p0 (1 - L H / T0)^(g0 M / (R* L)), H geopotential.
std::int32_t heightToPressure(double heightM, double& pressureHpa)
{
    if (!finite(heightM) || heightM < -1000.0) {
        return kInvalidInput;
    }
    const double geopotential = kGeopotentialRadiusM * heightM / (kGeopotentialRadiusM + heightM);
    if (geopotential > kTroposphereTopM) {
        return kInvalidInput;
    }
    pressureHpa = kSeaLevelPressureHpa *
                  std::pow(1.0 - kLapseRateKPerM * geopotential / kSeaLevelTemperatureK, kBarometricExponent);
    return kOk;
}

// The inverse: H = T0 / L (1 - (p / p0)^(1 / exponent)), then back to a geometric height.
std::int32_t pressureToHeight(double pressureHpa, double& heightM)
{
    if (!finite(pressureHpa) || pressureHpa <= 0.0 || pressureHpa > 1200.0) {
        return kInvalidInput;
    }
    const double geopotential = kSeaLevelTemperatureK / kLapseRateKPerM *
                                (1.0 - std::pow(pressureHpa / kSeaLevelPressureHpa, 1.0 / kBarometricExponent));
    if (geopotential > kTroposphereTopM) {
        return kInvalidInput;
    }
    heightM = kGeopotentialRadiusM * geopotential / (kGeopotentialRadiusM - geopotential);
    return kOk;
}

// The atmospheric correction of the Leica TPS instruments (Leica TPS1200 user manual,
// "Atmospheric correction"): dD = 286.338 - (0.29535 p / (1 + a t) - 4.126e-4 h /
// (1 + a t) 10^x), a = 1 / 273.15, x = 7.5 t / (237.3 + t) + 0.7857; p in hPa, t in
// degrees Celsius, h relative humidity in percent. It is 0 ppm at 1013.25 hPa, 12 degrees
// Celsius and 60 %.
std::int32_t atmosphericCorrection(double pressureHpa, double temperatureC, double humidityPercent, double& ppm)
{
    const double humidity = humidityPercent == HUGE_VAL ? 60.0 : humidityPercent;
    if (!finite(pressureHpa) || !finite(temperatureC) || !finite(humidity) || pressureHpa <= 0.0 ||
        pressureHpa > 1500.0 || temperatureC <= -100.0 || temperatureC >= 100.0 || humidity < 0.0 ||
        humidity > 100.0) {
        return kInvalidInput;
    }
    const double expansion = 1.0 + temperatureC / 273.15;
    const double exponent = 7.5 * temperatureC / (237.3 + temperatureC) + 0.7857;
    ppm = 286.338 - (0.29535 * pressureHpa / expansion - 4.126e-4 * humidity / expansion * std::pow(10.0, exponent));
    return kOk;
}

// Reduction to sea level (Rueeger, Electronic Distance Measurement, chapter 13):
// D0 = D R / (R + H), as a scale correction (R / (R + H) - 1) 1e6 = -H / (R + H) 1e6 ppm.
std::int32_t geometricReduction(double heightM, double earthRadiusM, double& ppm)
{
    if (!finite(heightM) || !finite(earthRadiusM) || earthRadiusM <= 0.0 || earthRadiusM + heightM <= 0.0) {
        return kInvalidInput;
    }
    ppm = -heightM / (earthRadiusM + heightM) * 1e6;
    return kOk;
}

// Point scale factor of the transverse Mercator projection to second order
// (Snyder, Map Projections: A Working Manual, USGS PP 1395, eq. 8-7 on the sphere):
// k = k0 (1 + E^2 / (2 R^2)), E the distance from the central meridian; as (k - 1) 1e6 ppm.
std::int32_t projectionCorrection(double centralScale, double eastOffsetM, double earthRadiusM, double& ppm)
{
    if (!finite(centralScale) || !finite(eastOffsetM) || !finite(earthRadiusM) || centralScale <= 0.0 ||
        earthRadiusM <= 0.0) {
        return kInvalidInput;
    }
    const double ratio = eastOffsetM / earthRadiusM;
    ppm = (centralScale * (1.0 + ratio * ratio / 2.0) - 1.0) * 1e6;
    return kOk;
}

// Two-face determination of the instrument errors (Deumlich and Staiger; Leica TPS
// user manuals, "Check and adjust"). The face records come out of the measurement
// computation with the errors in force already applied, so each result is what is
// left over: the change to be added to the value in force.
// Collimation: c = (HzI - HzII +- pi) / 2 * sin zI, from a target near the horizon.
std::int32_t collimation(const CalibrationSetT& set, double& a, double& b)
{
    if (!usableSet(set)) {
        return kInvalidInput;
    }
    a = halfFaceDifference(set) * std::sin(set.face1.v);
    b = 0.0;
    return kOk;
}

// Tilting axis: k = (HzI - HzII +- pi) / 2 * tan zI, from a steep target once the
// collimation is known (the remaining collimation term is taken as 0).
std::int32_t tiltingAxis(const CalibrationSetT& set, double& a, double& b)
{
    if (!usableSet(set)) {
        return kInvalidInput;
    }
    const double cosine = std::cos(set.face1.v);
    if (std::fabs(cosine) < 0.05) {
        return kInvalidInput; // a target near the horizon does not show the tilting axis
    }
    a = halfFaceDifference(set) * std::tan(set.face1.v);
    b = 0.0;
    return kOk;
}

// Vertical index: i = (zI + zII - 2 pi) / 2.
std::int32_t verticalIndex(const CalibrationSetT& set, double& a, double& b)
{
    if (!usableSet(set)) {
        return kInvalidInput;
    }
    a = wrapPi(set.face1.v + set.face2.v - angles::kTwoPi) / 2.0;
    b = 0.0;
    return kOk;
}

// Compensator index: the true tilt changes sign between the faces, the index error
// does not, so each index is the mean of the two face readings. a: longitudinal
// (system value 964), b: transversal (system value 963).
std::int32_t compensatorIndex(const CalibrationSetT& set, double& a, double& b)
{
    if (!usableSet(set)) {
        return kInvalidInput;
    }
    a = (set.face1.inclineLongitudinal + set.face2.inclineLongitudinal) / 2.0;
    b = (set.face1.inclineTransversal + set.face2.inclineTransversal) / 2.0;
    return kOk;
}

} // namespace kelvra
