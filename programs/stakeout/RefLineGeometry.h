#pragma once
// The computation core of the reference line and the reference arc, which the
// construction program shares: one process-wide state that the operations
// below read and write. A line is defined from two base points with a
// rotation and three shifts; a position becomes line values (offset across,
// distance along, a height difference by one of four height modes) and line
// values become a position again; the same for a circle; the stake-out target
// of either seen from the station, and the angle and distance still to go to
// it; level and inclined-line values; the counters of a grid's nodes.
// Lengths are metres, angles radians, bearings clockwise from North; a value
// that cannot be computed is the no-value double, never an error.
#include <cstdint>

#include "programs/stakeout/RLICoordPointC.h"

// Height modes: against base point 1, against base point 2, against the
// inclined line through base point 1 with the grade, no height at all.
enum RefLineHeightModeT : std::int32_t {
    kHeightToBasePoint1 = 0,
    kHeightToBasePoint2 = 1,
    kHeightToInclinedLine = 2,
    kNoHeight = 3,
};

// The state as the operations leave it; zero-filled when the library is
// loaded, so that a program finds what the one before it left.
struct RefLineGeometryStateT {
    bool lineDefined = false;
    // Base point 1 to 2 as atan2 gives it; the arc offsets leave the centre-to-point bearing here.
    double lineBearing = 0.0;
    double directionCosine = 0.0;
    double negativeDirectionSine = 0.0;
    double grade = 0.0;
    double originShiftEast = 0.0;
    double originShiftNorth = 0.0;
    double heightShift = 0.0;
    std::int32_t heightMode = 0;
    double offset = 0.0;
    double along = 0.0;
    double heightDifference = 0.0;
    double slopeAlong = 0.0;
    double slopeOffset = 0.0;
    double computedEast = 0.0;
    double computedNorth = 0.0;
    double heightValue = 0.0;
    double stationEast = 0.0;
    double stationNorth = 0.0;
    double stationHeight = 0.0;
    double targetEast = 0.0;
    double targetNorth = 0.0;
    double targetHeight = 0.0;
    double targetBearing = 0.0;
    // Set when the orientation was taken in face I, so that a reading in the other face is turned by half a turn.
    bool orientationFaceOne = false;
    double gridAlongCount = 0.0;
    double gridAcrossCount = 0.0;
};

const RefLineGeometryStateT& getRefLineGeometryState();
// Back to the state at load (every value 0, nothing defined).
void resetRefLineGeometry();

// Line definition and line values.
void defineRefLine(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2, const RLICoordPointC& station,
                   double rotation, double shiftAlong, double shiftAcross, double heightShift);
void computeRefLineOffsets(const RLICoordPointC& basePoint1, double east, double north);
void computeRefLinePointOffsets(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2, double height);
void computeRefLineResults(const RLICoordPointC& basePoint1);
void computeRefLineHeight(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2);
void computeRefLineStakeTarget(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2);

// Arc values.
void computeRefArcOffsets(const RLICoordPointC& centre, const RLICoordPointC& startPoint, double radius, double east,
                          double north, double height);
void computeRefArcStakeTarget(const RLICoordPointC& centre, const RLICoordPointC& startPoint,
                              const RLICoordPointC& station, double radius, double arcLength, double offset);

// Stake-out differences to the target of the last target computation; horizontalDistance is the measured one
// scaled to the grid of the coordinates.
void computeRefLineStakeDifferences(double& angleDifference, double& distanceDifference, double horizontalDistance,
                                    double horizontalAngle, bool withDistance);
// The plan distance from the station to the target; no value without the East and North of both.
void computeRefLineTargetDistance(double& horizontalDistance);

// b - a in (-pi, pi]: the angle still to turn clockwise from a to b.
double refLineAngleDifference(double a, double b);
// The bearing from point 1 to point 2 in [0, 2 pi); North comes before East.
double refLineBearing(double north1, double east1, double north2, double east2);
void convertRefLineToSlope();
void convertRefLineFromSlope();
// convertRefLineFromSlope, with the height difference then taken against the height that the height mode names:
// the inclined values place a point off the inclined line through both base heights whatever the mode compares
// with. No height difference in the mode without heights.
void convertRefLineFromSlopeByHeightMode(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2);
// Whether the height mode, the base heights and the height shift of the defined line give heights at all.
bool refLineHeightModeGivesHeights(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2);

// Grid nodes.
double stepRefGridAlong(double start, double step, bool forward);
double stepRefGridAcross(double step, bool forward);
double getRefGridAlong(double start, double step);
double getRefGridAcross(double step);
void resetRefGridCounts();
// One counter back to the first grid line.
void resetRefGridAlongCount();
void resetRefGridAcrossCount();

// Single fields.
double getRefLineResult1();
void setRefLineResult1(double value);
double getRefLineResult2();
void setRefLineResult2(double value);
double getRefLineResult3();
void setRefLineResult3(double value);
void resetRefLineResults12();
void resetRefLineResult3();
double getRefLineSlopeAlong();
void setRefLineSlopeAlong(double value);
double getRefLineSlopeOffset();
void setRefLineSlopeOffset(double value);
void resetRefLineSlopeValues();
double getRefLineAuxValue1();
double getRefLineAuxValue2();
void resetRefLineTargetCoords();
double getRefLineHeightValue();
void resetRefLineHeightValue();
double getRefLineTargetEast();
double getRefLineTargetNorth();
double getRefLineTargetHeight();
double getRefLineGrade();
std::int32_t getRefLineHeightMode();
void setRefLineHeightMode(std::int32_t mode);
