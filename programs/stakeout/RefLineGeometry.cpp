/*
 * Expresses a position as offset, distance along and height difference against a reference line or
 * arc, and turns such values back into a position to stake out. Intermediate results stay in one
 * file-local state, so the order of calls matters: defineRefLine sets up the shifted and rotated
 * frame, computeRefLineOffsets leaves the distance along that the inclined height needs, and the
 * line's stake-out target is built from the offset, distance and height difference left by earlier
 * calls or setters. The stake-out differences then compare a measurement with the station and
 * target kept there. Missing input travels through as the no-value double.
 */
#include "programs/stakeout/RefLineGeometry.h"

#include <cmath>

#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {

// Infinity compares equal to itself, so a plain comparison finds a missing value; a NaN could not
// be found that way.
constexpr double kNoValue = HUGE_VAL;

RefLineGeometryStateT state;

bool known(double value) { return value != kNoValue; }

// Adds one turn at most, which is enough for a result of atan2 and for the difference of two
// bearings in [0, 2 pi): -90 degrees becomes 270.
double normalised(double bearing) { return bearing < 0.0 ? bearing + angles::kTruncatedTwoPi : bearing; }

// Status 121 at 0 (or unreadable): the orientation was taken in face I.
void sampleOrientationFace()
{
    const short face = readStatus(status::orientationFace, 0);
    // A status other than 0 and 1 leaves the flag as the previous sample set it.
    if (face == 0) {
        state.orientationFaceOne = true;
    } else if (face == 1) {
        state.orientationFaceOne = false;
    }
}

// Needs the station and the target coordinates in the state already. East goes into atan2 first,
// which makes the angle a bearing clockwise from North: a target 10 m due East of the station
// gives 90 degrees.
void computeTargetBearing()
{
    // Tested as below the no-value double, so that an infinite value counts as missing too.
    if (state.targetEast < kNoValue && state.targetNorth < kNoValue && state.stationEast < kNoValue &&
        state.stationNorth < kNoValue) {
        state.targetBearing =
            normalised(std::atan2(state.targetEast - state.stationEast, state.targetNorth - state.stationNorth));
    } else {
        state.targetBearing = kNoValue;
    }
}

// Kept in the state because the remaining angle and distance are worked out in later calls that
// are not given the station.
void copyStation(const RLICoordPointC& station)
{
    state.stationEast = station.getEast();
    state.stationNorth = station.getNorth();
    state.stationHeight = station.getHeight();
}

// The rotated line direction: sin a, from the kept negative sine.
double directionSine() { return -state.negativeDirectionSine; }

} // namespace

const RefLineGeometryStateT& getRefLineGeometryState() { return state; }

// Zero counts as a known value, so after a reset it is lineDefined, not the zeros, that stops the
// line computations. The height mode returns to base point 1 as well.
void resetRefLineGeometry() { state = RefLineGeometryStateT{}; }

void defineRefLine(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2, const RLICoordPointC& station,
                   double rotation, double shiftAlong, double shiftAcross, double heightShift)
{
    // The station is taken over even when the line turns out to be undefined.
    copyStation(station);
    // The height shift is not tested here: without it the line still gives plan values, and the
    // height computations check it themselves.
    if (!basePoint1.hasPosition() || !basePoint2.hasPosition() || !known(rotation) || !known(shiftAlong) ||
        !known(shiftAcross)) {
        state.lineBearing = state.directionCosine = state.negativeDirectionSine = state.grade = kNoValue;
        state.lineDefined = false;
        return;
    }
    const double dE = basePoint2.getEast() - basePoint1.getEast();
    const double dN = basePoint2.getNorth() - basePoint1.getNorth();
    // The length in plan, so the grade is rise per horizontal metre: 2 m of rise over 40 m gives
    // 0.05.
    const double length = std::sqrt(dE * dE + dN * dN);
    const double bearing = std::atan2(dE, dN);
    state.lineBearing = bearing;
    // The rotation enters the frame's direction but not lineBearing, which stays the direction
    // between the base points.
    state.directionCosine = std::cos(bearing + rotation);
    state.negativeDirectionSine = -std::sin(bearing + rotation);
    // Base points one above the other have no grade.
    state.grade = basePoint1.hasHeight() && basePoint2.hasHeight() && length > 0.0
                      ? (basePoint2.getHeight() - basePoint1.getHeight()) / length
                      : kNoValue;
    // The shifts are taken along the unrotated line; the rotation turns the frame about the shifted origin.
    state.originShiftEast = shiftAcross * std::cos(bearing) + shiftAlong * std::sin(bearing);
    // For a line due North, 3 m along and 2 m across move the origin 3 m North and 2 m East: a
    // positive shift across goes to the right.
    state.originShiftNorth = shiftAlong * std::cos(bearing) - shiftAcross * std::sin(bearing);
    state.heightShift = heightShift;
    state.lineDefined = true;
}

// Moves the point to the shifted origin and projects it on the rotated direction and on the normal
// to its right. With a line due East from 0/0, a point at East 5, North -1 gets 5 along and offset
// 1, so right of the line is positive.
void computeRefLineOffsets(const RLICoordPointC& basePoint1, double east, double north)
{
    if (!state.lineDefined || !known(east) || !known(north) || !basePoint1.hasPosition()) {
        state.offset = state.along = kNoValue;
        return;
    }
    const double dE = east - basePoint1.getEast() - state.originShiftEast;
    const double dN = north - basePoint1.getNorth() - state.originShiftNorth;
    state.along = dN * state.directionCosine + dE * directionSine();
    state.offset = dE * state.directionCosine - dN * directionSine();
}

// The inclined mode reads the distance along from the state, so computeRefLineOffsets has to run
// for the same point first. The other two modes compare with a single base height.
void computeRefLinePointOffsets(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2, double height)
{
    // Cleared first, so that the early returns and the mode without heights do not leave the
    // previous point's difference behind.
    state.heightDifference = kNoValue;
    if (!state.lineDefined || !known(height) || !known(state.heightShift)) {
        return;
    }
    switch (state.heightMode) {
    case kHeightToBasePoint1:
        if (basePoint1.hasHeight()) {
            state.heightDifference = height - basePoint1.getHeight() - state.heightShift;
        }
        return;
    case kHeightToBasePoint2:
        if (basePoint2.hasHeight()) {
            state.heightDifference = height - basePoint2.getHeight() - state.heightShift;
        }
        return;
    case kHeightToInclinedLine:
        if (basePoint1.hasHeight() && known(state.grade) && known(state.along)) {
            // With base height 100, grade 0.1, 20 m along and a height shift of 0.5, a point at
            // 103 lies 103 - 100 - 2 - 0.5 = 0.5 above the line.
            state.heightDifference = (height - basePoint1.getHeight()) - state.grade * state.along - state.heightShift;
        }
        return;
    default: return;
    }
}

// The inverse of computeRefLineOffsets: offset and distance along are turned back by the same sine
// and cosine, then the origin shift and base point 1 are added. For the line due East, 5 along and
// offset 1 give East 5, North -1 again.
void computeRefLineResults(const RLICoordPointC& basePoint1)
{
    if (!state.lineDefined || !known(state.offset) || !known(state.along) || !basePoint1.hasPosition()) {
        state.computedEast = state.computedNorth = kNoValue;
        return;
    }
    state.computedEast = basePoint1.getEast() + state.along * directionSine() + state.offset * state.directionCosine +
                         state.originShiftEast;
    state.computedNorth = basePoint1.getNorth() + state.along * state.directionCosine - state.offset * directionSine() +
                          state.originShiftNorth;
}

// The inverse of computeRefLinePointOffsets; it must use the height mode under which the height
// difference was taken, or the result refers to another height.
void computeRefLineHeight(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2)
{
    state.heightValue = kNoValue;
    const double dh = state.heightDifference;
    const double hs = state.heightShift;
    if (!known(dh) || !known(hs)) {
        return;
    }
    switch (state.heightMode) {
    case kHeightToBasePoint1:
        if (basePoint1.hasHeight()) {
            state.heightValue = basePoint1.getHeight() + hs + dh;
        }
        return;
    case kHeightToBasePoint2:
        if (basePoint2.hasHeight()) {
            state.heightValue = basePoint2.getHeight() + hs + dh;
        }
        return;
    case kHeightToInclinedLine:
        if (basePoint1.hasHeight() && known(state.grade) && known(state.along)) {
            state.heightValue = state.grade * state.along + basePoint1.getHeight() + hs + dh;
        }
        return;
    default: return;
    }
}

// Expects offset, distance along and height difference in the state, computed or set by the
// caller, and the station from defineRefLine.
void computeRefLineStakeTarget(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2)
{
    computeRefLineResults(basePoint1);
    computeRefLineHeight(basePoint1, basePoint2);
    // The target gets its own copy, so that later changes to the computed coordinates do not move
    // the point being staked out.
    state.targetEast = state.computedEast;
    state.targetNorth = state.computedNorth;
    state.targetHeight = state.heightValue;
    sampleOrientationFace();
    // Comes last because it reads the target coordinates copied above.
    computeTargetBearing();
}

// Offset and distance along for a circle. The distance is measured on the circle of the given
// radius, not on the one through the point, so points on the same ray from the centre share it.
void computeRefArcOffsets(const RLICoordPointC& centre, const RLICoordPointC& startPoint, double radius, double east,
                          double north, double height)
{
    if (!known(east) || !known(north) || !centre.hasPosition() || !startPoint.hasPosition() || !known(radius)) {
        state.offset = state.along = kNoValue;
    } else {
        const double dE = east - centre.getEast();
        const double dN = north - centre.getNorth();
        // Positive inside the circle: radius 10 and a point 8 m from the centre give 2.
        state.offset = radius - std::sqrt(dE * dE + dN * dN);
        const double bearing = normalised(std::atan2(dE, dN));
        // Overwrites the bearing left by defineRefLine; the line's sine and cosine stay, so the
        // line computations are not affected.
        state.lineBearing = bearing;
        const double startBearing =
            normalised(std::atan2(startPoint.getEast() - centre.getEast(), startPoint.getNorth() - centre.getNorth()));
        // Clockwise from the start point, so a point just short of it lies nearly a full turn on.
        state.along = normalised(bearing - startBearing) * radius;
    }
    // Worked out even when the plan values are missing. Neither the height mode nor the height
    // shift plays a part for the arc.
    state.heightDifference = known(height) && centre.hasHeight() ? height - centre.getHeight() : kNoValue;
}

// Lays the arc length off clockwise from the start point. Unlike the line's target, it takes its
// values as arguments and copies the station itself.
void computeRefArcStakeTarget(const RLICoordPointC& centre, const RLICoordPointC& startPoint,
                              const RLICoordPointC& station, double radius, double arcLength, double offset)
{
    if (!centre.hasPosition() || !startPoint.hasPosition() || !known(radius) || !known(arcLength) || !known(offset)) {
        state.computedEast = state.computedNorth = state.heightValue = kNoValue;
        return;
    }
    copyStation(station);
    // A positive offset moves the target towards the centre.
    const double targetRadius = radius - offset;
    const double startBearing =
        std::atan2(startPoint.getEast() - centre.getEast(), startPoint.getNorth() - centre.getNorth());
    // The small addend keeps the division defined for a radius of 0. Radius 10, arc length 15.708
    // and a start due North give about 90 degrees; with offset 2 the target lies 8 m East of the
    // centre.
    const double phi = arcLength / (radius + 1e-8) + startBearing;
    state.targetEast = state.computedEast = centre.getEast() + targetRadius * std::sin(phi);
    state.targetNorth = state.computedNorth = centre.getNorth() + targetRadius * std::cos(phi);
    // The height is not computed here: the target takes the height value that is in the state at
    // the time of the call.
    state.targetHeight = state.heightValue;
    sampleOrientationFace();
    computeTargetBearing();
}

// Needs a target computation before it, which leaves the target bearing and the orientation face.
// Without withDistance only the angle is worked out.
void computeRefLineStakeDifferences(double& angleDifference, double& distanceDifference, double horizontalDistance,
                                    double horizontalAngle, bool withDistance)
{
    const short face = readStatus(status::lastMeasurementFace, 0);
    double reading = horizontalAngle;
    // The current face is not the one in which the orientation was taken.
    if (known(reading) && ((face == 1 && state.orientationFaceOne) || (face == 0 && !state.orientationFaceOne))) {
        reading += angles::kTruncatedPi;
    }
    // Half a turn added above may carry the reading past a full turn, which the difference
    // absorbs: target 30 degrees and reading 210 in the other face become 30 - 390, which is 0.
    angleDifference = refLineAngleDifference(reading, state.targetBearing);
    distanceDifference = kNoValue;
    if (withDistance && known(horizontalDistance) && state.targetEast < kNoValue && state.targetNorth < kNoValue &&
        state.stationEast < kNoValue && state.stationNorth < kNoValue) {
        const double dE = state.targetEast - state.stationEast;
        const double dN = state.targetNorth - state.stationNorth;
        // Positive when the target lies farther from the station than the measured point: 50 m to
        // the target and 48 m measured leave 2 m to go.
        distanceDifference = std::sqrt(dE * dE + dN * dN) - horizontalDistance;
    }
}

void computeRefLineTargetDistance(double& horizontalDistance)
{
    horizontalDistance = kNoValue;
    if (!known(state.targetEast) || !known(state.targetNorth) || !known(state.stationEast) ||
        !known(state.stationNorth)) {
        return;
    }
    const double dE = state.targetEast - state.stationEast;
    const double dN = state.targetNorth - state.stationNorth;
    horizontalDistance = std::sqrt(dE * dE + dN * dN);
}

double refLineAngleDifference(double a, double b)
{
    if (!known(a) || !known(b)) {
        return kNoValue;
    }
    // Two full turns are added because fmod keeps the sign of its argument. From 350 to 10
    // degrees: -340 + 720 = 380, which leaves 20. From 10 to 350: 1060 leaves 340, and the step
    // below makes it -20.
    double d = std::fmod(b - a + 4 * angles::kTruncatedPi, angles::kTruncatedTwoPi);
    if (d > angles::kTruncatedPi) {
        d -= angles::kTruncatedTwoPi;
    } else if (d < -angles::kTruncatedPi) {
        d += angles::kTruncatedTwoPi;
    }
    return d;
}

double refLineBearing(double north1, double east1, double north2, double east2)
{
    if (!known(north1) || !known(east1) || !known(north2) || !known(east2)) {
        return kNoValue;
    }
    // atan2 gives -pi to pi; the added turn makes it positive and fmod takes a surplus turn off
    // again.
    return std::fmod(std::atan2(east2 - east1, north2 - north1) + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
}

void convertRefLineToSlope()
{
    // Without a grade the line counts as level, and both values pass through unchanged.
    const double g = known(state.grade) ? std::atan(state.grade) : 0.0;
    const double h = state.heightDifference;
    state.slopeOffset = known(h) ? std::cos(g) * h : kNoValue;
    state.slopeAlong = known(h) && known(state.along) ? state.along / std::cos(g) + std::sin(g) * h : kNoValue;
}

void convertRefLineFromSlope()
{
    const double g = known(state.grade) ? std::atan(state.grade) : 0.0;
    // Must come before the distance along, which uses the height difference found here: 4 / 0.8 =
    // 5, then (13 - 0.6 * 5) * 0.8 = 8.
    state.heightDifference = known(state.slopeOffset) ? state.slopeOffset / std::cos(g) : kNoValue;
    state.along = known(state.heightDifference) && known(state.slopeAlong)
                      ? (state.slopeAlong - std::sin(g) * state.heightDifference) * std::cos(g)
                      : kNoValue;
}

// The slope conversion yields the difference against the inclined line, which is then moved to the
// height of the current mode. The distance along it leaves in the state stays valid in every mode.
void convertRefLineFromSlopeByHeightMode(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2)
{
    convertRefLineFromSlope();
    const double toInclinedLine = state.heightDifference;
    state.heightDifference = kNoValue;
    if (!known(toInclinedLine)) {
        return;
    }
    switch (state.heightMode) {
    case kHeightToInclinedLine: state.heightDifference = toInclinedLine; return;
    case kHeightToBasePoint1:
    case kHeightToBasePoint2:
        if (!known(state.grade)) {
            // One base height only: the inclined line is the level one through it, the height compared with.
            state.heightDifference = toInclinedLine;
        } else if (known(state.along)) {
            // The grade comes from both base heights; the inclined line passes through both.
            const double baseRise = state.heightMode == kHeightToBasePoint2
                                        ? basePoint2.getHeight() - basePoint1.getHeight()
                                        : 0.0;
            // With base heights 100 and 107.5, grade 0.75 and 8 m along, a point 5 m above the
            // line is at 111: 5 + 6 = 11 above base point 1, and 11 - 7.5 = 3.5 above base point
            // 2.
            state.heightDifference = toInclinedLine + state.grade * state.along - baseRise;
        }
        return;
    default: return;
    }
}

bool refLineHeightModeGivesHeights(const RLICoordPointC& basePoint1, const RLICoordPointC& basePoint2)
{
    if (!known(state.heightShift)) {
        return false;
    }
    switch (state.heightMode) {
    case kHeightToBasePoint1: return basePoint1.hasHeight();
    case kHeightToBasePoint2: return basePoint2.hasHeight();
    // Both heights are asked for because the grade is derived from the two.
    case kHeightToInclinedLine: return basePoint1.hasHeight() && basePoint2.hasHeight();
    default: return false;
    }
}

// Moves the counter by one node and returns the node's distance, as start plus count times step,
// so rounding does not build up from node to node. From 100 with step 5, three steps forward give
// 115 and one back gives 110. Missing input leaves the counter where it was.
double stepRefGridAlong(double start, double step, bool forward)
{
    if (!known(start) || !known(step)) {
        return kNoValue;
    }
    state.gridAlongCount += forward ? 1.0 : -1.0;
    return start + state.gridAlongCount * step;
}

double stepRefGridAcross(double step, bool forward)
{
    if (!known(step)) {
        return kNoValue;
    }
    state.gridAcrossCount += forward ? 1.0 : -1.0;
    return state.gridAcrossCount * step;
}

// Gives the current node without moving the counter, so it can be called repeatedly.
double getRefGridAlong(double start, double step)
{
    return known(start) && known(step) ? start + state.gridAlongCount * step : kNoValue;
}

double getRefGridAcross(double step) { return known(step) ? state.gridAcrossCount * step : kNoValue; }

void resetRefGridCounts() { state.gridAlongCount = state.gridAcrossCount = 0.0; }
void resetRefGridAlongCount() { state.gridAlongCount = 0.0; }
void resetRefGridAcrossCount() { state.gridAcrossCount = 0.0; }

// The numbered results are offset (1), distance along (2) and height difference (3); the setters
// let a caller enter design values before a target is computed.
double getRefLineResult1() { return state.offset; }
void setRefLineResult1(double value) { state.offset = value; }
double getRefLineResult2() { return state.along; }
void setRefLineResult2(double value) { state.along = value; }
double getRefLineResult3() { return state.heightDifference; }
void setRefLineResult3(double value) { state.heightDifference = value; }
void resetRefLineResults12() { state.offset = state.along = kNoValue; }
void resetRefLineResult3() { state.heightDifference = kNoValue; }
double getRefLineSlopeAlong() { return state.slopeAlong; }
void setRefLineSlopeAlong(double value) { state.slopeAlong = value; }
double getRefLineSlopeOffset() { return state.slopeOffset; }
void setRefLineSlopeOffset(double value) { state.slopeOffset = value; }
void resetRefLineSlopeValues() { state.slopeAlong = state.slopeOffset = kNoValue; }
double getRefLineAuxValue1() { return state.computedEast; }
double getRefLineAuxValue2() { return state.computedNorth; }
// Clears the computed coordinates behind the two auxiliary values; targetEast and targetNorth keep
// the last target.
void resetRefLineTargetCoords() { state.computedEast = state.computedNorth = kNoValue; }
double getRefLineHeightValue() { return state.heightValue; }
void resetRefLineHeightValue() { state.heightValue = kNoValue; }
double getRefLineTargetEast() { return state.targetEast; }
double getRefLineTargetNorth() { return state.targetNorth; }
double getRefLineTargetHeight() { return state.targetHeight; }
double getRefLineGrade() { return state.grade; }
std::int32_t getRefLineHeightMode() { return state.heightMode; }
// Takes effect at the next computation. A height difference already in the state still refers to
// the earlier mode, and a value outside the known modes gives no heights.
void setRefLineHeightMode(std::int32_t mode) { state.heightMode = mode; }
