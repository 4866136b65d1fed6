// The geometry of the road stake-out by entered elements: the chainage and
// offset of the current point against the element, the point to stake at a
// chainage and side, and the differences of a measurement to it with their
// direction words. Lines and curves are closed-form; a spiral's station comes
// from an alignment of lead lines around a clothoid element, its stake point
// from the clothoid's series expansion.
#include <algorithm>
#include <memory>

#include "appsvc/Geometry.h"
#include "platform/Angles.h"
#include "platform/SightReduction.h"
#include "programs/road/AlignmentC.h"
#include "programs/road/LineC.h"
#include "programs/road/RoadStoDataC.h"
#include "programs/road/RoadValues.h"
#include "programs/road/SpiralC.h"

using road::areValues;
using road::isValue;
using road::kNoValue;

namespace {
constexpr double kZeroTolerance = 0.0001;
constexpr double kCentreAngleThreshold = 0.0001;
// The series ends once a term is no larger than this, in the unit of the length; kSeriesMaxTerms
// stops one that does not get there.
constexpr double kSeriesTermLimit = 0.0001;
constexpr int kSeriesMaxTerms = 30;
// A difference this small below zero still takes the word of the positive side.
constexpr double kLabelTolerance = -0.000001;
constexpr int kTextUp = 14;
constexpr int kTextDown = 15;
constexpr int kTextLeft = 16;
constexpr int kTextRight = 17;

// atan2 of the East and North differences, brought into [0, 2 pi) by fmod; no value without coordinates.
double bearingOf(double fromEast, double fromNorth, double toEast, double toNorth)
{
    if (!areValues({fromEast, fromNorth, toEast, toNorth})) {
        return kNoValue;
    }
    // East comes first in atan2, so 0 is North and angles grow clockwise. Due West gives -1.571,
    // which becomes 4.712.
    return std::fmod(std::atan2(toEast - fromEast, toNorth - fromNorth) + angles::kTwoPi, angles::kTwoPi);
}

// Takes small rounding residues out of a result: -0.00005 becomes a plain 0. The limit itself is
// not included, so 0.0001 stays, and a missing value passes through.
double roundedToZero(double value)
{
    return isValue(value) && std::fabs(value) < kZeroTolerance ? 0.0 : value;
}

// One missing operand makes the result missing, so callers can chain these without tests of their
// own.
double sum(double a, double b)
{
    return areValues({a, b}) ? road::valueOrNone(a + b) : kNoValue;
}

double difference(double a, double b)
{
    return areValues({a, b}) ? road::valueOrNone(a - b) : kNoValue;
}

// Picks one of two text numbers by the sign of the value. With kLabelTolerance, -0.0000005 still
// takes notBelow, while -0.00001 takes below.
UIStringC labelOf(double value, int notBelow, int below, bool dashesWithoutValue)
{
    if (!isValue(value) && dashesWithoutValue) {
        return UIStringC("---");
    }
    return UIStringC(value >= kLabelTolerance ? notBelow : below);
}
} // namespace

// fmod keeps the sign, so it leaves less than one turn either way for normalizeAngleInPlace() to
// deal with. A missing angle is set to kNoValue and not wrapped.
void RoadStoDataC::normaliseAngle(double& angle)
{
    if (!isValue(angle)) {
        angle = kNoValue;
        return;
    }
    angle = std::fmod(angle, angles::kTwoPi);
    normalizeAngleInPlace(angle);
}

// Returns 1 only for a usable direction. A bearing and distance that are both 0 count as
// coinciding points, while a bearing of 0 with a real distance is due North and passes.
int RoadStoDataC::bearingAndDistance(double fromEast, double fromNorth, double toEast, double toNorth, double& bearing,
                                     double& distance)
{
    computeBearingAndDistance(fromEast, fromNorth, toEast, toNorth, bearing, distance);
    return areValues({bearing, distance}) && !(bearing == 0.0 && distance == 0.0) ? 1 : 0;
}

double RoadStoDataC::angleDifference(double a, double b)
{
    if (!areValues({a, b})) {
        return kNoValue;
    }
    double angle = b - a + angles::kPi;
    normaliseAngle(angle);
    return angle - angles::kPi;
}

// The turn at the centre from the start to the point, positive clockwise. The return value tells a
// real angle (1) from the substitute 0 or no value (0).
int RoadStoDataC::signedCentreAngle(double centreEast, double centreNorth, double startEast, double startNorth,
                                    double pointEast, double pointNorth, double& angle)
{
    double toStart = kNoValue;
    double toPoint = kNoValue;
    double distance = kNoValue;
    const int startFound = bearingAndDistance(centreEast, centreNorth, startEast, startNorth, toStart, distance);
    const int pointFound = bearingAndDistance(centreEast, centreNorth, pointEast, pointNorth, toPoint, distance);
    if (startFound == 1 && pointFound == 1) {
        angle = angleDifference(toStart, toPoint);
        return 1;
    }
    // Coinciding points have no angle between them: 0; missing ones have none at all.
    angle = areValues({centreEast, centreNorth, startEast, startNorth, pointEast, pointNorth}) ? 0.0 : kNoValue;
    return 0;
}

// Sums the position on a clothoid at an arc length from its straight end: x along the tangent
// there, y across it, and turn as the change of direction in radians. A negative
// signedParameterSquared flips y and turn but not x, and so selects the side. The outputs are
// written only after the whole sum has succeeded, so a false return leaves them without value. A
// length of 0 gives three zeros and true.
bool RoadStoDataC::clothoidSeries(double length, double signedParameterSquared, double& x, double& y, double& turn)
{
    x = kNoValue;
    y = kNoValue;
    turn = kNoValue;
    if (!areValues({length, signedParameterSquared}) || signedParameterSquared == 0.0) {
        return false;
    }
    // For a length of 100 and a squared parameter of 20000, tau is 10000 / 40000 = 0.25, and the
    // sums come to about x = 99.377 and y = 8.296.
    const double tau = length * length / (2.0 * signedParameterSquared);
    if (!isValue(tau)) {
        return false;
    }
    // The terms L, L tau/3, -L tau^2/10, -L tau^3/42, L tau^4/216, ... go to y and x in turn.
    double sumX = length;
    double sumY = 0.0;
    double term = length;
    int n = 0;
    // Each term is made from the one before, which avoids powers and factorials. The sign factor
    // alternates, so the signs of the terms change in pairs.
    const auto nextTerm = [&]() {
        const double sign = n % 2 == 0 ? 1.0 : -1.0;
        ++n;
        term = term * (2.0 * n - 1.0) * tau * sign / ((2.0 * n + 1.0) * n);
    };
    while (std::fabs(term) > kSeriesTermLimit) {
        // With a large tau the terms grow before they shrink. One still above the limit after 30
        // terms is a failure, not a rough result.
        if (n >= kSeriesMaxTerms) {
            return false;
        }
        nextTerm();
        sumY += term;
        nextTerm();
        sumX += term;
    }
    if (!areValues({sumX, sumY})) {
        return false;
    }
    x = sumX;
    y = sumY;
    turn = tau;
    return true;
}

// The return value speaks for the element, not for the point: a valid line without a current point
// gives true and leaves the along distance and offset as computeStation() cleared them.
bool RoadStoDataC::computeLineStation()
{
    if (!areValues({startEast, startNorth, endEast, endNorth}) ||
        positionsEqual(startEast, startNorth, endEast, endNorth)) {
        return false;
    }
    if (!areValues({pointEast, pointNorth})) {
        return true;
    }
    const double b = bearingOf(startEast, startNorth, endEast, endNorth);
    const double toPoint = bearingOf(startEast, startNorth, pointEast, pointNorth);
    const double d = planDistance(startEast, startNorth, pointEast, pointNorth);
    // The point is turned into the line's own axes, right positive. For a line due North from 0/0
    // and a point at East 3, North 4, d is 5, the offset 3 and the along distance 4. A point
    // behind the start gets a negative along distance.
    currentOffset = road::valueOrNone(d * std::sin(toPoint - b));
    currentAlong = road::valueOrNone(d * std::cos(toPoint - b));
    return true;
}

// Goes from the start point to the centre, at the base angle of the triangle of centre, start and
// end. The opening angle comes from the arc length and not from the chord, so radius, length and
// both points must fit together for the end to lie on the circle as well. A radius not above 0,
// another direction than 0 or 1, or coinciding ends give false.
bool RoadStoDataC::curveCentre(double& east, double& north) const
{
    east = kNoValue;
    north = kNoValue;
    if (!areValues({radius, elementLength, startEast, startNorth, endEast, endNorth}) || radius <= 0.0 ||
        (direction != 0 && direction != 1) || positionsEqual(startEast, startNorth, endEast, endNorth)) {
        return false;
    }
    const double theta = elementLength / radius;
    // A right quarter circle of radius 100 from 0/0 to East 100, North 100 is 157.08 long: theta
    // is pi/2 and beta pi/4. The chord bearing pi/4 plus beta points due East, to the centre at
    // East 100, North 0. Beyond half a circle beta is negative, which puts the centre on the other
    // side of the chord.
    const double beta = (angles::kPi - theta) * 0.5;
    // This bearing runs from the end back to the start, hence the half turn added in the next
    // line.
    const double a = bearingOf(endEast, endNorth, startEast, startNorth);
    const double c = direction == 1 ? a + angles::kPi + beta : a - beta + angles::kPi;
    east = startEast + radius * std::sin(c);
    north = startNorth + radius * std::cos(c);
    return areValues({east, north});
}

// Gets the size of the along distance from the cosine rule and its sign from signedCentreAngle().
// As for the line, true without a current point only says that the curve itself is valid.
bool RoadStoDataC::computeCurveStation()
{
    double centreEast = kNoValue;
    double centreNorth = kNoValue;
    if (!curveCentre(centreEast, centreNorth)) {
        return false;
    }
    if (!areValues({pointEast, pointNorth})) {
        return true;
    }
    // A point at the centre is as near to every point of the curve as to any other.
    if (positionsEqual(centreEast, centreNorth, pointEast, pointNorth)) {
        return true;
    }
    const double toPoint = planDistance(centreEast, centreNorth, pointEast, pointNorth);
    const double toStart = planDistance(centreEast, centreNorth, startEast, startNorth);
    const double fromStart = planDistance(startEast, startNorth, pointEast, pointNorth);
    if (!(toPoint > 0.0) || !(toStart > 0.0)) {
        return true;
    }
    // For a point in line with the start, rounding can carry the quotient just past 1, where acos
    // would give NaN.
    const double cosine = std::clamp(
        (toStart * toStart + toPoint * toPoint - fromStart * fromStart) / toStart / toPoint * 0.5, -1.0, 1.0);
    // acos gives 0 to pi without a sign, and the arc is measured on the element's radius, not on
    // the point's. A point more than half a turn beyond the start therefore counts as lying before
    // it.
    double along = radius * std::acos(cosine);
    double offset = std::fabs(toPoint - radius);
    double phi = 0.0;
    signedCentreAngle(centreEast, centreNorth, startEast, startNorth, pointEast, pointNorth, phi);
    // On a right curve the centre lies to the right, so a point outside the circle is on the left
    // and gets a negative offset; a left curve is the mirror image. With radius 100, a point 90
    // from the centre has offset 10 on a right curve and -10 on a left one.
    if (direction == 1) {
        if (toPoint > radius) {
            offset = -offset;
        }
        if (phi < kCentreAngleThreshold) {
            along = -along;
        }
    } else {
        if (toPoint < radius) {
            offset = -offset;
        }
        if (phi > kCentreAngleThreshold) {
            along = -along;
        }
    }
    currentAlong = road::valueOrNone(along);
    currentOffset = road::valueOrNone(offset);
    return true;
}

// Builds a small alignment of line, spiral and line and lets it find the station. The lines extend
// the spiral along its end tangents, so points before the start or past the end can still be
// related to it.
bool RoadStoDataC::computeSpiralStation()
{
    AlignmentC alignment;
    PathC& path = alignment.getHorizontalPath();
    // This line and the last one are empty place holders. They can be set only once the spiral has
    // given its end directions.
    path.append(std::make_unique<LineC>());
    const RoadPointC start(UIStringC("startPt"), startEast, startNorth);
    const RoadPointC end(UIStringC("endPt"), endEast, endNorth);
    // The radius turns the way the element does: positive to the right.
    const double signedRadius = isValue(radius) && direction == 1 ? radius : (isValue(radius) ? -radius : kNoValue);
    // The straight end has a radius without value: the start for type 0, the end otherwise.
    const double startRadius = spiralType == 0 ? kNoValue : signedRadius;
    const double endRadius = spiralType == 0 ? signedRadius : kNoValue;
    alignment.setSideMode(AlignmentC::kCentreLine);
    auto spiral = std::make_unique<SpiralC>();
    if (!isValue(radius) || radius <= 0.0 || !spiral->setFromRadii(start, end, startRadius, endRadius, elementLength)) {
        return false;
    }
    // Both directions are read before the spiral is moved into the path, since the pointer is
    // empty afterwards.
    const double startDirection = spiral->getStartDirection();
    const double endDirection = spiral->getEndDirection();
    if (!areValues({startDirection, endDirection})) {
        return false;
    }
    path.append(std::move(spiral));
    path.append(std::make_unique<LineC>());

    path.goToFirst();
    RoadPointC far;
    // The far point lies behind the start, half a turn from the start direction, so the lead line
    // runs forwards into the spiral.
    transformPoint(far, &start, startDirection - angles::kPi, road::kLeadLineLength, 0.0);
    auto leadIn = std::make_unique<LineC>();
    if (!leadIn->setFromPoints(far, start)) {
        return false;
    }
    path.replaceAt(std::move(leadIn), path.getCurrentIndex());
    path.goToLast();
    transformPoint(far, &end, endDirection, road::kLeadLineLength, 0.0);
    auto leadOut = std::make_unique<LineC>();
    if (!leadOut->setFromPoints(end, far)) {
        return false;
    }
    path.replaceAt(std::move(leadOut), path.getCurrentIndex());

    // Tested only after the alignment is complete, so that true again means a valid element even
    // without a current point.
    if (!areValues({pointEast, pointNorth})) {
        return true;
    }
    const RoadPoint3DC current(UIStringC("currentPt"), pointEast, pointNorth, pointHeight);
    double chainage = kNoValue;
    double offset = kNoValue;
    double heightDifference = kNoValue;
    alignment.computeChainageOffsetOfPoint(current, chainage, offset, heightDifference, nullptr);
    currentAlong = chainage;
    // The alignment gives what is still to go to the centre line; the stake-out gives the side, right positive.
    currentOffset = isValue(offset) ? -offset : kNoValue;
    return true;
}

// Clears the old station, lets the element's own method fill the along distance and offset, and
// derives the chainage from them. Clearing must come first, because those methods can return true
// without writing either value. The height is taken over even when the element cannot be computed.
bool RoadStoDataC::computeStation()
{
    currentHeight = road::valueOrNone(pointHeight);
    currentAlong = kNoValue;
    currentOffset = kNoValue;
    currentChainage = kNoValue;
    bool computed = false;
    switch (elementType) {
    case kLine: computed = computeLineStation(); break;
    case kCurve: computed = computeCurveStation(); break;
    case kSpiral: computed = computeSpiralStation(); break;
    default: break;
    }
    if (!computed) {
        currentAlong = kNoValue;
        currentOffset = kNoValue;
    }
    // The chainage comes from the along distance before that is rounded.
    currentChainage = roundedToZero(sum(currentAlong, startChainage));
    currentOffset = roundedToZero(currentOffset);
    currentAlong = roundedToZero(currentAlong);
    return computed;
}

// The bearing of the tangent at the start point, for both spiral types. It comes from the chord
// between the end points, corrected by the angle between chord and tangent that the series gives
// for the full length.
double RoadStoDataC::spiralRotation(double length, double parameter) const
{
    if (!isValue(parameter)) {
        return kNoValue;
    }
    double a2 = parameter * parameter;
    // In the series a positive square turns left. A right-hand spiral that begins straight needs
    // the negative sign; one that ends straight is followed backwards from its end, where the
    // sides are exchanged.
    if ((direction == 1 && spiralType == 0) || (direction == 0 && spiralType == 1)) {
        a2 = -a2;
    }
    double x = kNoValue;
    double y = kNoValue;
    double tau = kNoValue;
    const double chord = bearingOf(startEast, startNorth, endEast, endNorth);
    if (!clothoidSeries(length, a2, x, y, tau) || !isValue(chord)) {
        return kNoValue;
    }
    // For type 0 the origin is the start, so taking the chord's angle off is enough. For the other
    // type the series starts at the end point, so tau is taken off as well to come from the end
    // tangent to the start tangent.
    double rotation =
        spiralType == 0 ? chord - std::atan2(-y, x) : chord - std::atan2(y, -x) - tau - angles::kTruncatedPi;
    normaliseAngle(rotation);
    return rotation;
}

// Places the series in the plane, with its straight end at the origin and rotation as the bearing
// of the tangent there. The arc length is s - s0, and a turning of 1 bends it to the right. East,
// North and tangent are all set or all without value.
void RoadStoDataC::spiralPointFromOrigin(double s0, double s, double originEast, double originNorth, double parameter,
                                         double rotation, std::int32_t turning, double& east, double& north,
                                         double& tangent) const
{
    east = kNoValue;
    north = kNoValue;
    tangent = kNoValue;
    if (!areValues({s0, s, originEast, originNorth, parameter, rotation})) {
        return;
    }
    double a2 = parameter * parameter;
    if (turning == 1) {
        a2 = -a2;
    }
    double x = kNoValue;
    double y = kNoValue;
    double tau = kNoValue;
    if (!clothoidSeries(s - s0, a2, x, y, tau)) {
        return;
    }
    tangent = rotation - tau;
    normaliseAngle(tangent);
    // x goes along the bearing and y to its left. With a rotation of 0 this is simply East - y and
    // North + x, and the tangent turns left by tau in the same sense.
    east = road::valueOrNone(originEast + x * std::sin(rotation) - y * std::cos(rotation));
    north = road::valueOrNone(originNorth + x * std::cos(rotation) + y * std::sin(rotation));
    if (!areValues({east, north, tangent})) {
        east = kNoValue;
        north = kNoValue;
        tangent = kNoValue;
    }
}

// The centre line point and the forward tangent at chainage s. A spiral that begins straight is
// computed directly from its start point; type 1 needs its end tangent first and is then measured
// back from the end.
void RoadStoDataC::spiralPoint(double s0, double s, double spiralRadius, double parameter, double rotation,
                               double& east, double& north, double& tangent) const
{
    if (spiralType != 1) {
        spiralPointFromOrigin(s0, s, startEast, startNorth, parameter, rotation, direction, east, north, tangent);
        return;
    }
    // The spiral ends straight: its origin is the end point, and from there it turns the other way.
    east = kNoValue;
    north = kNoValue;
    tangent = kNoValue;
    if (!areValues({spiralRadius, parameter, s0, s}) || spiralRadius == 0.0) {
        return;
    }
    // The length from the straight end to where the radius is reached: parameter 100 and radius
    // 200 give 50. It replaces elementLength here, so the two should agree.
    const double fullLength = parameter / spiralRadius * parameter;
    const std::int32_t reversed = direction == 1 ? 0 : 1;
    double unusedEast = kNoValue;
    double unusedNorth = kNoValue;
    double startTangent = kNoValue;
    // Only the tangent is wanted from this call. Turned the reversed way, it differs from rotation
    // by the full tau of the spiral.
    spiralPointFromOrigin(0.0, fullLength, startEast, startNorth, parameter, rotation, reversed, unusedEast,
                          unusedNorth, startTangent);
    if (!isValue(startTangent)) {
        return;
    }
    // Twice rotation less startTangent adds that tau on the element's own side, which gives the
    // forward bearing at the end; the half turn then makes it look back along the spiral.
    double originRotation = 2.0 * rotation - startTangent - angles::kTruncatedPi;
    normaliseAngle(originRotation);
    double backTangent = kNoValue;
    // The distance is counted from the end: with a full length of 50, a point 20 after the start
    // is taken at 30.
    spiralPointFromOrigin(0.0, fullLength - (s - s0), endEast, endNorth, parameter, originRotation, reversed, east,
                          north, backTangent);
    if (!isValue(backTangent)) {
        return;
    }
    // The tangent found here points backwards, so half a turn restores the direction of growing
    // chainage, on which left and right offsets depend.
    tangent = backTangent + angles::kTruncatedPi;
    normaliseAngle(tangent);
}

// Sets designEast and designNorth from the stake chainage, the side and its offset. A return of 1
// does not promise a point: missing input also gives 1, with coordinates that hold no value, so
// these must be tested before use.
int RoadStoDataC::computeDesignPoint()
{
    if (elementType != kLine && elementType != kCurve && elementType != kSpiral) {
        return 0;
    }
    const double s = difference(stakeChainage, startChainage);
    // Only the offset of the chosen side has to be known; the centre line needs none.
    const bool offsetsKnown = (side == kLeftSide && isValue(leftOffset)) ||
                              (side == kRightSide && isValue(rightOffset)) || side == kCentreLine;
    if (elementType == kLine) {
        if (side != kLeftSide && side != kRightSide && side != kCentreLine) {
            return 1;
        }
        const double b = bearingOf(startEast, startNorth, endEast, endNorth);
        if (!isValue(s) || !isValue(b) || !offsetsKnown) {
            designEast = kNoValue;
            designNorth = kNoValue;
            return 1;
        }
        double north = startNorth + s * std::cos(b);
        double east = startEast + s * std::sin(b);
        // Each offset is positive towards its own side. On a line due North from 0/0, 10 along
        // with a right offset of 2 gives East 2, North 10.
        if (side == kLeftSide) {
            north += leftOffset * std::cos(b - angles::kPi / 2.0);
            east += leftOffset * std::sin(b - angles::kPi / 2.0);
        } else if (side == kRightSide) {
            north += rightOffset * std::cos(b + angles::kPi / 2.0);
            east += rightOffset * std::sin(b + angles::kPi / 2.0);
        }
        designEast = road::valueOrNone(east);
        designNorth = road::valueOrNone(north);
        return 1;
    }
    if (elementType == kCurve) {
        if (side != kLeftSide && side != kRightSide && side != kCentreLine) {
            return 1;
        }
        double centreEast = kNoValue;
        double centreNorth = kNoValue;
        designEast = kNoValue;
        designNorth = kNoValue;
        if (!curveCentre(centreEast, centreNorth) || !isValue(s) || !offsetsKnown) {
            return 1;
        }
        const double k = 1.0 / radius;
        const double theta = k * elementLength;
        const double beta = (angles::kPi - theta) * 0.5;
        // psi is the bearing from the centre to the stake point: a and beta give the bearing to
        // the start, and phi goes on from there, clockwise on a right curve. On the quarter circle
        // in curveCentre(), s = 78.54 makes phi pi/4 and gives East 29.29, North 70.71.
        const double phi = s * k;
        const double a = bearingOf(endEast, endNorth, startEast, startNorth);
        double psi = 0.0;
        double r = radius;
        // An offset to the outer side lengthens the radius and one to the inner side shortens it.
        // On a right curve of radius 100, 5 to the left gives 105 and 5 to the right 95.
        if (direction == 0) {
            psi = a - beta - phi;
            r = side == kRightSide ? radius + rightOffset : (side == kLeftSide ? radius - leftOffset : radius);
        } else {
            psi = a + phi + beta;
            r = side == kLeftSide ? radius + leftOffset : (side == kRightSide ? radius - rightOffset : radius);
        }
        designNorth = road::valueOrNone(centreNorth + r * std::cos(psi));
        designEast = road::valueOrNone(centreEast + r * std::sin(psi));
        if (!areValues({designEast, designNorth})) {
            designEast = kNoValue;
            designNorth = kNoValue;
        }
        return 1;
    }
    const double rotation = spiralRotation(elementLength, spiralParameter);
    double tangent = kNoValue;
    spiralPoint(startChainage, stakeChainage, radius, spiralParameter, rotation, designEast, designNorth, tangent);
    if (side == kCentreLine) {
        return 1;
    }
    if (side != kLeftSide && side != kRightSide) {
        return 0;
    }
    const double offset = side == kLeftSide ? leftOffset : rightOffset;
    // The offset is set off square to the tangent at the stake point, not to the chord, so it
    // follows the bend of the spiral.
    const double across = side == kLeftSide ? tangent - angles::kPi / 2.0 : tangent + angles::kPi / 2.0;
    if (!areValues({designEast, designNorth, offset, across})) {
        designEast = kNoValue;
        designNorth = kNoValue;
        return 1;
    }
    designEast = road::valueOrNone(designEast + offset * std::sin(across));
    designNorth = road::valueOrNone(designNorth + offset * std::cos(across));
    if (!areValues({designEast, designNorth})) {
        designEast = kNoValue;
        designNorth = kNoValue;
    }
    return 1;
}

// Stays in the range of atan2, from -pi to pi, unlike bearingOf(); turnAngleTo() does the
// wrapping.
double RoadStoDataC::bearingToStakePoint() const
{
    if (!areValues({designEast, stationEast, designNorth, stationNorth})) {
        return kNoValue;
    }
    return std::atan2(designEast - stationEast, designNorth - stationNorth);
}

// The shorter way round from a to b, positive clockwise.
double RoadStoDataC::turnAngleTo(double a, double b)
{
    if (!areValues({a, b})) {
        return kNoValue;
    }
    // Two full turns are added because fmod keeps the sign. From 6.0 to 0.5 the sum 7.066 leaves
    // 0.783; from 0.5 to 6.0 the remainder 5.5 exceeds half a turn and becomes -0.783.
    const double x = std::fmod(b - a + 4.0 * angles::kPi, 2.0 * angles::kPi);
    if (x > angles::kTruncatedPi) {
        return x - 2.0 * angles::kPi;
    }
    if (x < -angles::kTruncatedPi) {
        return x + 2.0 * angles::kPi;
    }
    return x;
}

double RoadStoDataC::planDistance(double east1, double north1, double east2, double north2)
{
    if (!areValues({east1, north1, east2, north2})) {
        return kNoValue;
    }
    return road::valueOrNone(std::sqrt((east2 - east1) * (east2 - east1) + (north2 - north1) * (north2 - north1)));
}

void RoadStoDataC::computeAlongAcross()
{
    const double r = planDistance(measuredEast, measuredNorth, designEast, designNorth);
    const double toMeasured = bearingOf(stationEast, stationNorth, measuredEast, measuredNorth);
    const double toDesign = bearingOf(stationEast, stationNorth, designEast, designNorth);
    if (!areValues({r, toMeasured, toDesign})) {
        acrossDifference = kNoValue;
        alongDifference = kNoValue;
        return;
    }
    const double delta = toMeasured - toDesign;
    acrossDifference = std::sin(delta) * r;
    alongDifference = std::cos(delta) * r;
}

// Works only on member values and in a fixed order: the bearing must precede the turn angle, and
// both distances their difference. Inputs that are missing leave just the results that depend on
// them without value.
int RoadStoDataC::computeDifferences()
{
    bearingToStake = bearingToStakePoint();
    // The measured distance is brought to the grid scale first, since the stake distance comes
    // from coordinates.
    reducedDistance = areValues({scalePpmA, scalePpmB, horizontalDistance})
                          ? road::valueOrNone(sight_reduction::gridScale(scalePpmA, scalePpmB) * horizontalDistance)
                          : kNoValue;
    stakeDistance = planDistance(stationEast, stationNorth, designEast, designNorth);
    if (isValue(vAngle) && isValue(hzAngle)) {
        // The orientation was set in the other face than the telescope is in now: Hz looks the other way.
        const bool otherFace = (vAngle > angles::kPi && faceFlag == 1) || (vAngle <= angles::kPi && faceFlag == 0);
        turnAngle = turnAngleTo(otherFace ? hzAngle + angles::kPi : hzAngle, bearingToStake);
    } else {
        turnAngle = kNoValue;
    }
    // What is still to go: a stake distance of 25.40 against a measured 25.00 gives 0.40, and a
    // negative value means the measured point is too far out.
    distanceDifference = difference(stakeDistance, reducedDistance);
    stationDistance = planDistance(stationEast, stationNorth, designEast, designNorth);
    designHeightCopy = designHeight;
    // Positive when the design height lies above the measured one.
    heightDifference = difference(designHeight, measuredHeight);
    computeAlongAcross();
    return 1;
}

// Brings the differences and their direction words up to date. The two reads come first because
// computeDifferences() fetches nothing itself, and the labels come last because they follow the
// final values.
void RoadStoDataC::updateDifferences()
{
    readMeasurement();
    readStation();
    computeDifferences();
    // Replaces the difference before it is copied and labelled, so number and word agree. A stake
    // distance is never negative, so its word is then the one for values not below zero, or dashes
    // when it is missing.
    if (showStakeDistance != 0) {
        distanceDifference = stakeDistance;
    }
    shownDistance = distanceDifference;
    turnLabel = labelOf(turnAngle, kTextRight, kTextLeft, true);
    distanceLabel = labelOf(distanceDifference, kTextUp, kTextDown, true);
    heightLabel = labelOf(heightDifference, kTextUp, kTextDown, true);
    acrossLabel = labelOf(acrossDifference, kTextUp, kTextDown, true);
    alongLabel = labelOf(alongDifference, kTextRight, kTextLeft, true);
}
