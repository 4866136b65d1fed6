#pragma once
// The COGO work area: the one record of points, angles, distances and results
// that every COGO dialog reads and writes and every calculation works on.
// Coordinates are East, North, Height in metres; angles radians, azimuths
// counted from North clockwise in [0, 2π); a value that is not set holds
// HUGE_VAL, and a coordinate counts as set when it is below it.
#include <cmath>
#include <cstdint>

#include "shell/resources/UIStringC.h"

struct COGOPointT {
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;

    bool hasPlan() const { return east < HUGE_VAL && north < HUGE_VAL; }
    bool has3D() const { return hasPlan() && height < HUGE_VAL; }
    void clear() { east = north = height = HUGE_VAL; }
};

class COGOWorkAreaC {
public:
    static constexpr double kNoValue = HUGE_VAL;
    // The calculations, in the order of calculationType.
    enum CalculationT : std::int32_t {
        kInverse = 0,
        kTraverse = 1,
        kBearingBearing = 2,
        kBearingDistance = 3,
        kDistanceDistance = 4,
        kFourPoint = 5,
        kDistanceOffset = 6,
        kSetPoint = 7,
        kExtension = 8,
        kPlaneOffset = 9,
    };

    // Points 1 to 5 and their ids 1 to 4 by number.
    COGOPointT& point(int number) { return points_[number - 1]; }
    const COGOPointT& point(int number) const { return points_[number - 1]; }
    UIStringC& pointId(int number) { return pointIds_[number - 1]; }
    const UIStringC& pointId(int number) const { return pointIds_[number - 1]; }

    // Every value but the point ids as after construction.
    void clearValues();

    UIStringC extensionBaseId;
    UIStringC resultPointId;
    UIStringC secondResultPointId;
    double azimuth1 = kNoValue;
    double azimuth2 = kNoValue;
    double inverseAngle = kNoValue;
    UIStringC gradeText;
    double grade = kNoValue;
    double distance1 = kNoValue;
    double distance2 = 0.0;
    double slopeDistance = kNoValue;
    double heightDifference = kNoValue;
    double circleDistance1 = kNoValue;
    double circleDistance2 = kNoValue;
    UIStringC resultTitle;
    double planeOffsetDistance = kNoValue;
    // The point on the line at distance 1 from point 1 of the set-point calculation.
    double lineFootNorth = kNoValue;
    double lineFootEast = kNoValue;
    // Unit vector (North, East, Height) along the axis in which the plane's normal is largest.
    double planeAxis[3] = {kNoValue, kNoValue, kNoValue};
    std::int32_t currentDialogId = -1;
    std::int32_t measureOption = 1;
    std::uint8_t distanceMeasured = 0;
    std::uint8_t pointTaken = 0;
    std::int32_t pointFieldCode = 0;
    std::int32_t calculationType = kInverse;

private:
    UIStringC pointIds_[4];
    COGOPointT points_[5];
};
