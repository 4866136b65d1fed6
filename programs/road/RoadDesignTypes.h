#pragma once
// The plain values of the road design computations: one element of a
// horizontal alignment, an intersection point of a layout by intersection
// points, a vertical element, and the running start at which the element
// dialogs append the next element. X is North and Y East in metres; azimuths
// are radians clockwise from North in [0, 2 pi); the no-value double is
// HUGE_VAL.
#include <cmath>
#include <cstdint>

namespace roaddesign {

inline constexpr double kNoValue = HUGE_VAL;
// A radius at or above this is infinite (the straight end of a spiral).
inline constexpr double kInfiniteRadius = 99999999.0;
// How an infinite radius is entered and stored.
inline constexpr double kEnteredInfiniteRadius = 99999999.999;
// Coordinates, chainages and heights beyond this are out of range.
inline constexpr double kLargestValue = 99999999.999;
// Chainages closer than this are one chainage.
inline constexpr double kChainageTolerance = 0.001;
// Chainages are entered below this (the largest 32-bit count of millimetres).
inline constexpr double kChainageLimit = 4294967.295;
// The start point and 99 elements; the table holds one more for its closing entry.
inline constexpr int kMaxElements = 99;
inline constexpr int kTableCapacity = kMaxElements + 1;
inline constexpr int kMaxStations = 20000;
inline constexpr int kMaxVerticalPoints = 100;
inline constexpr int kMaxVerticalElements = 101;

inline bool isSet(double value) { return value != kNoValue && !std::isnan(value); }

} // namespace roaddesign

// One element of a horizontal alignment.
struct RoadElementT {
    enum KindT : std::int32_t { kStartPoint = 0, kStraight = 1, kArc = 2, kSpiral = 3, kEnd = 4 };
    enum DirectionT : std::int32_t { kLeft = 0, kRight = 1 };

    std::int32_t kind = kStartPoint;
    double startChainage = 0.0;
    double x = 0.0;
    double y = 0.0;
    // The tangent at the start, in the direction of growing chainage.
    double azimuth = 0.0;
    // The arc's radius, or the radius at the start of a spiral.
    double radius = 0.0;
    double length = 0.0;
    double endChainage = 0.0;
    double endRadius = 0.0;
    std::int32_t direction = kLeft;
    // Of a layout by intersection points: 0 the spiral before the arc, 1 the one after it.
    std::int32_t spiralSide = 0;
};

// An element with the distance along it at which a point is wanted, and where the X, Y and azimuth go.
struct RoadElementWorkT {
    RoadElementT element;
    double distance = 0.0;
    double* result = nullptr;
};

// One intersection point of the tangents of a layout by intersection points.
struct IntersectionPointT {
    double x = 0.0;
    double y = 0.0;
    // Filled in by the layout; positive turns right.
    double deflection = 0.0;
    double entryLength = 0.0;
    double exitLength = 0.0;
    double radius = 0.0;
    double chainage = 0.0;
    // Above 0 the spiral joins a curve of this radius instead of a straight.
    double radiusBefore = 0.0;
    double radiusAfter = 0.0;
};

// A vertical point (as entered) or an expanded vertical element.
struct VerticalElementT {
    // Points: 0 no curve, 2 parabolic, 3 circular. Elements: 1 grade, 2 parabolic, 3 circular, 0 closing entry.
    enum TypeT : std::int16_t { kNone = 0, kGrade = 1, kParabolic = 2, kCircular = 3 };

    std::int16_t type = kNone;
    double startChainage = 0.0;
    double startHeight = 0.0;
    double vertexChainage = 0.0;
    double vertexHeight = 0.0;
    // Horizontal for a grade and a parabola; the arc length of a circular curve.
    double length = 0.0;
    // Rise per metre.
    double gradeIn = 0.0;
    double gradeOut = 0.0;
    double radius = 0.0;
};

// Where the next element of a definition by elements begins, and how many
// elements are defined: shared by the element dialogs and the road design
// data for the life of the library.
struct RoadRunningStartT {
    double chainage = 0.0;
    double north = 0.0;
    double east = 0.0;
    double azimuth = 0.0;
    double elementNumber = 0.0;

    void reset() { *this = RoadRunningStartT(); }
    static RoadRunningStartT& instance();
};
