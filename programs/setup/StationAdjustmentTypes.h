#pragma once
// The records and constants that the station adjustments (free-station plan
// position, station height, the closed-form resections and the least-squares
// routines under them) share. Inside them a missing value is -9999.0, not the
// program's no-value double: the processors that call them convert at the
// boundary both ways. Angles are radians, lengths metres.
#include <cmath>
#include <cstdint>

#include "platform/Angles.h"

namespace station_adjustment {

inline constexpr double kMissing = -9999.0;
// A value within 1e-12 of -9999.0 counts as missing.
inline bool isMissing(double value) { return std::fabs(value + 9999.0) < 1e-12; }
inline bool isPresent(double value) { return !isMissing(value); }

// The computations use these decimals, not the full-precision doubles, so that
// their results agree with the stored results of earlier instruments.
inline constexpr double kPi = angles::kTruncatedPi;
inline constexpr double kTwoPi = angles::kTruncatedTwoPi;
inline constexpr double kHalfPi = angles::kTruncatedHalfPi;
inline constexpr double kFivePi = 5 * angles::kTruncatedPi;
inline constexpr double kTwoOverPi = 2 / angles::kTruncatedPi;

inline constexpr int kMaxTargets = 10;
inline constexpr int kUnknowns = 4;
// Iteration limits of the robust and the plain weighting.
inline constexpr int kRobustIterations = 20;
inline constexpr int kPlainIterations = 10;
// The share of flagged residuals below which the robust sums are trusted.
inline constexpr double kFlaggedShareLimit = 0.41;

} // namespace station_adjustment

// Result codes of the station computations.
enum StationResultT : int {
    kStationTooFewObservations = 1030,
    kStationUnusableGeometry = 1031, // more than ten targets, a target at the station, no usable pair
    kStationSolved = 1032,
    kStationTwoSolutions = 1033,     // two targets with one distance: both solutions returned
    kStationNoStartingValues = 1042,
    kStationSingular = 1043,
    kStationNoConvergence = 1044,
    kStationTargetsCoincide = 1045,
    kStationAtTarget = 1046,
};

// One target's observation as measured (the face mean of its measurements).
struct RawObservationT {
    double hz = station_adjustment::kMissing;
    double v = station_adjustment::kMissing;
    double slopeDistance = station_adjustment::kMissing;
    double instrumentHeight = station_adjustment::kMissing;
    double targetHeight = station_adjustment::kMissing;
    // 1 once the slope distance has been multiplied by its ppm factor.
    std::uint16_t distanceScaled = 0;
    double refraction = station_adjustment::kMissing;
    double firstDistancePpm = station_adjustment::kMissing;
    double secondDistancePpm = station_adjustment::kMissing;
};

// The observation reduced to the horizontal: the height difference runs from
// the station point on the ground to the target point.
struct ReducedObservationT {
    double hz = station_adjustment::kMissing;
    double horizontalDistance = station_adjustment::kMissing;
    double heightDifference = station_adjustment::kMissing;
};

// The known point of a target.
struct TargetPointT {
    double east = station_adjustment::kMissing;
    double north = station_adjustment::kMissing;
    double height = station_adjustment::kMissing;
};

// A residual and whether it was flagged as an outlier (1).
struct ResidualT {
    double residual = station_adjustment::kMissing;
    std::uint16_t outlier = 0;
};

// A result with its standard deviation.
struct EstimateT {
    double value = station_adjustment::kMissing;
    double sigma = station_adjustment::kMissing;
};
