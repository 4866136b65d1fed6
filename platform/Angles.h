#pragma once
// Pi and the factors of the angle units, written once for every folder. Angles are radians
// everywhere else; these are the only places a pi or a unit factor is spelled as a number.
#include <numbers>

namespace angles {

// Pi and the unit factors to full double precision.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;                    // 6.283185307179586
inline constexpr double kHalfPi = kPi / 2;                   // 1.5707963267948966
inline constexpr double kThreeHalfPi = 1.5 * kPi;            // 4.71238898038469
inline constexpr double kGonPerRadian = 200 / kPi;           // 63.66197723675813
inline constexpr double kRadiansPerGon = kPi / 200;
inline constexpr double kDegreesPerRadian = 180 / kPi;       // 57.29577951308232
inline constexpr double kRadiansPerDegree = kPi / 180;
inline constexpr double kArcMinutesPerRadian = 10800 / kPi;  // 3437.7467707849396
inline constexpr double kArcSecondsPerRadian = 648000 / kPi; // 206264.80624709636
inline constexpr double kRadiansPerArcSecond = kPi / 648000;

// The fifteen-digit pi of the instrument's computations, a hair below pi. The survey programs,
// the measurement records, the application library's angle code (fields, drawn arcs, the level)
// and the services' angle reductions were made with it, and their stored, exported and sent
// values depend on it to the last bit: a full circle divided by a quarter turn gives 3 steps and
// a remainder, not 4, and azimuths are normalised below it.
// Where they compute, they use it and the multiples below; each equals the literal those
// computations always wrote (2, 1/2, 3/2 and 1/4 times it round to the same double).
inline constexpr double kTruncatedPi = 3.14159265358979;
inline constexpr double kTruncatedTwoPi = 2 * kTruncatedPi;         // 6.28318530717958
inline constexpr double kTruncatedHalfPi = kTruncatedPi / 2;        // 1.570796326794895
inline constexpr double kTruncatedThreeHalfPi = 1.5 * kTruncatedPi; // 4.712388980384685
inline constexpr double kTruncatedQuarterPi = kTruncatedPi / 4;     // 0.7853981633974475
inline constexpr double kTruncatedRadiansPerGon = kTruncatedPi / 200;           // 0.01570796326794895
inline constexpr double kTruncatedRadiansPerDegree = kTruncatedPi / 180;        // 0.017453292519943278
inline constexpr double kTruncatedRadiansPerMil = kTruncatedPi / 3200;          // 0.0009817477042468094
inline constexpr double kTruncatedRadiansPerArcSecond = kTruncatedPi / 648000;  // 4.848136811095355e-6
inline constexpr double kTruncatedArcSecondsPerRadian = 648000 / kTruncatedPi;  // 206264.80624709657

// Factors that the unit conversions, the remote measurement answer and the traverse trace have
// always multiplied with, kept as they were written: none is a quotient of either pi in double,
// and the shown, sent and logged values follow them to the last digit.
inline constexpr double kConversionGonPerRadian = 63.661977236758204;          // shown angles in gon
inline constexpr double kConversionDegreesPerRadian = 57.29577951308239;       // shown angles and DMS texts
inline constexpr double kConversionMilsPerRadian = 1018.5916357881313;         // shown angles in mil
inline constexpr double kConversionRadiansPerArcSecond = 4.848136811095356e-6; // DMS entries, arc seconds
inline constexpr double kRemoteGonPerRadian = 63.66197723675814;               // remote angle answers in gon
inline constexpr double kTraceGonPerRadian = 63.66197722844561;                // the traverse record's trace
// The largest face difference of a direction measured in both faces: one gon, cut after eight
// decimals, for the horizontal and the vertical reading alike.
inline constexpr double kFaceCheckLimit = 0.01570796;
// Ulma SLOPE lines flag the second face for a zenith angle above pi cut after ten decimals.
inline constexpr double kUlmaSecondFaceLimit = 3.1415926535;

} // namespace angles
