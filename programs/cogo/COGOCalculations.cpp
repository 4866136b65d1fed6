/*
 * Solves the COGO geometry inside the shared work area: each calculation reads its points,
 * azimuths and distances there and writes its results back. Azimuths are radians clockwise from
 * North, so East takes the sine and North the cosine. An unset number is infinity, and several
 * calculations end by refusing infinite or NaN results. Some leave numbers behind even when they
 * answer false, so only the return value tells. Distance 1 is a result of the inverse and the
 * distance offset but an input of the traverse, set point and extension.
 */
#include "programs/cogo/COGOCalculations.h"

#include <cmath>

#include "platform/Angles.h"
#include "programs/cogo/COGOWorkAreaC.h"

namespace {
constexpr double kNoValue = HUGE_VAL;
// Two points closer than this in plan have no azimuth between them (metres).
constexpr double kCoincidentPlan = 0.003;
// A grade steeper than this (percent) is not shown.
constexpr double kSteepestGrade = 307.0;
// Slope standing for a line that runs North-South.
constexpr double kVerticalSlope = 1e20;

bool isSet(double value)
{
    return value < kNoValue;
}

// A result that came out infinite or not a number is no result.
bool isUsable(double value)
{
    return std::isfinite(value);
}

// Whether X lies ahead of P on the ray from P along the azimuth (or on P itself).
bool isAhead(const COGOPointT& from, double azimuth, const COGOPointT& point)
{
    const double toPoint = cogo::direction(from.east, from.north, point.east, point.north);
    const double distance = std::hypot(point.east - from.east, point.north - from.north);
    // This is the signed length along the ray, negative when the point lies more than a quarter
    // turn off the azimuth. For the start point itself it is 0, which passes whatever direction
    // came out.
    return std::cos(toPoint - azimuth) * distance >= 0.0;
}

// The slope (North per East) of the line along the azimuth.
double slopeOf(double azimuth)
{
    // Turns the clockwise azimuth into an angle counted anticlockwise from East: azimuth π/4 gives
    // slope 1, 3π/4 gives -1. The added turn keeps the fmod argument positive for azimuths from 0
    // to 2π.
    const double fromEast =
        std::fmod((angles::kTruncatedHalfPi - azimuth) + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
    // Near these angles the tangent is huge and rounding decides its sign, so both get one fixed
    // slope that computeBearingBearing can recognise.
    if (std::fabs(fromEast - angles::kTruncatedHalfPi) < 1e-14 ||
        std::fabs(fromEast - angles::kTruncatedThreeHalfPi) < 1e-14) {
        return kVerticalSlope;
    }
    return std::tan(fromEast);
}

void clearPlan(COGOPointT& point)
{
    point.east = kNoValue;
    point.north = kNoValue;
}

// Both coordinates must be unset; a point with only its East cleared is not empty here.
bool planIsEmpty(const COGOPointT& point)
{
    return point.east == kNoValue && point.north == kNoValue;
}
} // namespace

namespace cogo {

double direction(double east1, double north1, double east2, double north2)
{
    // With East as its first argument atan2 counts clockwise from North. Due West gives -π/2,
    // which the added turn brings to 3π/2; identical points give 0.
    return std::fmod(std::atan2(east2 - east1, north2 - north1) + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
}

bool computeInverse(COGOWorkAreaC& area)
{
    const COGOPointT& from = area.point(1);
    const COGOPointT& to = area.point(2);
    const double dEast = to.east - from.east;
    const double dNorth = to.north - from.north;
    // Tested per axis, while the grade tests the distance: 0.0025 East and 0.0025 North coincide
    // and get azimuth 0, yet the distance of 0.0035 still yields a grade, which the text then
    // hides.
    const bool coincide = std::fabs(dEast) <= kCoincidentPlan && std::fabs(dNorth) <= kCoincidentPlan;
    area.azimuth1 = coincide ? 0.0 : direction(from.east, from.north, to.east, to.north);
    area.distance1 = std::sqrt(dEast * dEast + dNorth * dNorth);
    // A missing height leaves height difference, slope distance and grade unset without failing
    // the inverse.
    area.heightDifference = isSet(from.height) && isSet(to.height) ? to.height - from.height : kNoValue;
    area.slopeDistance = isSet(area.heightDifference)
                             ? std::sqrt(area.heightDifference * area.heightDifference + dEast * dEast + dNorth * dNorth)
                             : kNoValue;
    area.grade = area.distance1 < kCoincidentPlan || !isSet(area.heightDifference)
                     ? kNoValue
                     : area.heightDifference / area.distance1 * 100.0;
    // Only the text is held back; the grade keeps its number. For 3 East, 4 North and 0.5 up, the
    // distance is 5 and the text "+10.0%".
    if (coincide || !isSet(area.grade) || std::fabs(area.grade) > kSteepestGrade) {
        area.gradeText = UIStringC("--.-%");
    } else if (area.grade > -0.000000001) {
        area.gradeText.format("%+03.1f%%", area.grade);
    } else {
        area.gradeText.format("%03.1f%%", area.grade);
    }
    return isUsable(area.azimuth1) && isUsable(area.distance1);
}

bool computeTraverse(COGOWorkAreaC& area)
{
    const COGOPointT& from = area.point(1);
    COGOPointT& to = area.point(2);
    to.east = from.east + area.distance1 * std::sin(area.azimuth1);
    to.north = from.north + area.distance1 * std::cos(area.azimuth1);
    // The sign of distance 2 goes into the direction, so the length below must be absolute, or a
    // left offset would land on the right. From (0, 0) with azimuth 0, distance 10 and offset -2,
    // point 2 becomes East -2, North 10.
    const double offsetDirection =
        area.distance2 > 0.0 ? area.azimuth1 + angles::kTruncatedHalfPi : area.azimuth1 - angles::kTruncatedHalfPi;
    to.east = to.east + std::fabs(area.distance2) * std::sin(offsetDirection);
    to.north = to.north + std::fabs(area.distance2) * std::cos(offsetDirection);
    return isUsable(to.east) && isUsable(to.north);
}

bool computeBearingBearing(COGOWorkAreaC& area)
{
    const COGOPointT& first = area.point(1);
    const COGOPointT& second = area.point(2);
    COGOPointT& crossing = area.point(3);
    const double m1 = slopeOf(area.azimuth1);
    const double m2 = slopeOf(area.azimuth2);
    // A first ray running North-South fixes the East, and the North comes from the second line.
    // The second ray needs no such branch: its slope of 1e20 dominates the quotient below, and the
    // North is taken along the first line.
    if (m1 > 1e19) {
        crossing.east = first.east;
        crossing.north = (first.east - second.east) * m2 + second.north;
    } else if (m1 - m2 != 0.0) {
        // Rays from (0, 0) at π/4 and from East 10, North 0 at 7π/4 have slopes 1 and -1 and meet
        // at East 5, North 5.
        crossing.east = (m1 * first.east + (second.north - first.north) - m2 * second.east) / (m1 - m2);
        crossing.north = (crossing.east - first.east) * m1 + first.north;
    } else {
        clearPlan(crossing);
        return false;
    }
    // Lines also meet behind their start points, rays do not, hence both isAhead checks. The slope
    // test refuses nearly parallel rays, and also two North-South ones, which went through the
    // first branch.
    return isUsable(crossing.east) && isUsable(crossing.north) && isAhead(first, area.azimuth1, crossing) &&
           isAhead(second, area.azimuth2, crossing) && std::fabs(m1 - m2) >= 1e-14;
}

bool computeBearingDistance(COGOWorkAreaC& area)
{
    const COGOPointT& start = area.point(1);
    const COGOPointT& centre = area.point(2);
    COGOPointT& nearer = area.point(3);
    COGOPointT& farther = area.point(4);
    const double azimuth = area.azimuth1;
    const double radius = area.circleDistance2;
    double alpha = kNoValue;
    if (radius != 0.0) {
        // The centre's distance from the ray, positive to the right, over the radius; beyond 1 or
        // -1 the line misses the circle. With radius 100 and the centre 100.0005 to the right, s
        // is 1.000005 and is pulled to 1.
        double s = ((centre.east - start.east) * std::cos(azimuth) - (centre.north - start.north) * std::sin(azimuth)) /
                   radius;
        // A ray that touches the circle within this band counts as a tangent.
        if (s > 0.99999 && s < 1.00001) {
            s = 1.0;
        } else if (s > -1.00001 && s < -0.99999) {
            s = -1.0;
        }
        if (s >= -1.0 && s <= 1.0) {
            alpha = std::fmod(std::asin(s) + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
        }
    }
    if (alpha == kNoValue) {
        clearPlan(nearer);
        clearPlan(farther);
        return false;
    }
    // Directions from the centre to the crossings. Start (0, 0), azimuth 0, centre East 3, North
    // 10 and radius 5 give s = 0.6 and crossings at North 6 and North 14, both at East 0.
    const double theta3 = azimuth + alpha + angles::kTruncatedPi;
    const double theta4 = azimuth - alpha;
    nearer.east = centre.east + radius * std::sin(theta3);
    nearer.north = centre.north + radius * std::cos(theta3);
    farther.east = centre.east + radius * std::sin(theta4);
    farther.north = centre.north + radius * std::cos(theta4);
    if (!isAhead(start, azimuth, nearer)) {
        clearPlan(nearer);
    }
    if (!isAhead(start, azimuth, farther)) {
        clearPlan(farther);
    }
    // When point 1 lies inside the circle, the nearer crossing is behind it and has just been
    // cleared. The farther one moves up, so a single result is found in point 3.
    if (planIsEmpty(nearer) && !planIsEmpty(farther)) {
        nearer.east = farther.east;
        nearer.north = farther.north;
        clearPlan(farther);
    }
    // A tangent yields the same place twice. If a point is empty, the difference is infinite or
    // NaN and the test simply fails.
    if (std::fabs(nearer.east - farther.east) < 1e-8 && std::fabs(nearer.north - farther.north) < 1e-8) {
        clearPlan(farther);
    }
    return !(planIsEmpty(nearer) && planIsEmpty(farther));
}

bool computeDistanceDistance(COGOWorkAreaC& area)
{
    const COGOPointT& first = area.point(1);
    const COGOPointT& second = area.point(2);
    COGOPointT& left = area.point(3);
    COGOPointT& right = area.point(4);
    const double r1 = area.circleDistance1;
    const double r2 = area.circleDistance2;
    const double dEast = second.east - first.east;
    const double dNorth = second.north - first.north;
    const double beta = direction(first.east, first.north, second.east, second.north);
    const double d = std::sqrt(dEast * dEast + dNorth * dNorth);
    clearPlan(left);
    clearPlan(right);
    // Coinciding centres or a zero radius give no crossing.
    if (r1 * d == 0.0 || d > r1 + r2) {
        return false;
    }
    // Cosine of the angle at point 1 between point 2 and a crossing. Radii 5 and 5 at distance 6
    // give 0.6; with point 2 due North the crossings lie at East -4 and East 4, North 3.
    const double c = (r1 * r1 + d * d - r2 * r2) / ((r1 * d) * 2.0);
    // One circle inside the other ends here: radii 5 and 2 at distance 1 give 2.2. The negated
    // form also refuses a NaN.
    if (!(std::fabs(c) <= 1.0)) {
        return false;
    }
    const double gamma = std::acos(c);
    left.east = first.east + r1 * std::sin(beta - gamma);
    left.north = first.north + r1 * std::cos(beta - gamma);
    right.east = first.east + r1 * std::sin(gamma + beta);
    right.north = first.north + r1 * std::cos(gamma + beta);
    if (left.east == right.east && left.north == right.north) {
        clearPlan(right);
    }
    return true;
}

bool computeFourPoint(COGOWorkAreaC& area)
{
    COGOPointT& crossing = area.point(5);
    clearPlan(crossing);
    for (int number = 1; number <= 4; ++number) {
        if (!area.point(number).hasPlan()) {
            return false;
        }
    }
    const COGOPointT& p1 = area.point(1);
    const COGOPointT& p2 = area.point(2);
    const COGOPointT& p3 = area.point(3);
    const COGOPointT& p4 = area.point(4);
    if ((p1.east - p2.east == 0.0 && p1.north - p2.north == 0.0) ||
        (p3.east - p4.east == 0.0 && p3.north - p4.north == 0.0)) {
        return false;
    }
    // Relative to the centroid, so that large coordinates keep their digits.
    const double meanEast = (p4.east + p3.east + p2.east + p1.east) * 0.25;
    const double meanNorth = (p4.north + p3.north + p2.north + p1.north) * 0.25;
    const double u1 = p1.east - meanEast;
    const double u2 = p2.east - meanEast;
    const double u3 = p3.east - meanEast;
    const double u4 = p4.east - meanEast;
    const double v1 = p1.north - meanNorth;
    const double v2 = p2.north - meanNorth;
    const double v3 = p3.north - meanNorth;
    const double v4 = p4.north - meanNorth;
    const double a = v3 - v4;
    const double b = u1 - u2;
    const double c = v1 - v2;
    const double d = u3 - u4;
    // Cross product of the two line directions, 0 when they are parallel. The lines count as
    // endless, so a crossing outside the stretches between the points is accepted.
    const double det = a * b - d * c;
    if (det == 0.0) {
        return false;
    }
    const double p = v2 * u1 - v1 * u2;
    const double q = v4 * u3 - v3 * u4;
    const double k = 1.0 / det;
    crossing.east = (p * d - q * b) * k + meanEast;
    crossing.north = (p * a - q * c) * k + meanNorth;
    return isUsable(crossing.east) && isUsable(crossing.north);
}

bool computeDistanceOffset(COGOWorkAreaC& area)
{
    const COGOPointT& p1 = area.point(1);
    const COGOPointT& p2 = area.point(2);
    const COGOPointT& p3 = area.point(3);
    COGOPointT& foot = area.point(4);
    const double dEast = p2.east - p1.east;
    const double dNorth = p2.north - p1.north;
    const double azimuth = direction(p1.east, p1.north, p2.east, p2.north);
    const double square = azimuth - angles::kTruncatedHalfPi;
    // Slopes here are East per North, the reverse of slopeOf: m1 for the line, m2 for its
    // perpendicular through point 3.
    const double m1 = std::tan(azimuth);
    const double m2 = std::tan(square);
    // A slope of exactly 0 would divide by zero below: such a line runs along an axis.
    if (azimuth == 0.0 || m1 == 0.0) {
        foot.east = p1.east;
        foot.north = p3.north;
        area.distance1 = std::fabs(p3.north - p1.north);
        area.distance2 = std::fabs(p1.east - p3.east);
    } else if (square == 0.0 || m2 == 0.0) {
        foot.east = p3.east;
        foot.north = p1.north;
        area.distance1 = std::fabs(p3.east - p1.east);
        area.distance2 = std::fabs(p1.north - p3.north);
    } else {
        foot.north = (p1.north * m1 - p1.east + p3.east - p3.north * m2) / (m1 - m2);
        foot.east = (p1.east / m1 - p1.north + p3.north - p3.east / m2) / (1.0 / m1 - 1.0 / m2);
        area.distance1 = std::hypot(foot.east - p1.east, foot.north - p1.north);
        area.distance2 = std::hypot(foot.east - p3.east, foot.north - p3.north);
    }
    const double toPoint = direction(p1.east, p1.north, p3.east, p3.north);
    // More than half a turn clockwise from the line means that point 3 is on the left, so the
    // offset turns negative, the same sign rule computeSetPointByDistanceOffset follows.
    if (std::fmod(toPoint - azimuth + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi) > angles::kTruncatedPi &&
        area.distance2 > 0.0) {
        area.distance2 = -area.distance2;
    }
    const double toFoot = direction(p1.east, p1.north, foot.east, foot.north);
    const double footDistance = std::hypot(foot.east - p1.east, foot.north - p1.north);
    // A foot behind point 1 gets a negative distance. With point 1 at (0, 0), point 2 at (0, 10)
    // and point 3 at (-2, -3), the foot is (0, -3), distance 1 is -3 and distance 2 is -2.
    if (std::cos(toFoot - azimuth) * footDistance < 0.0) {
        area.distance1 = -area.distance1;
    }
    if (m1 == m2 || (p1.east == p2.east && p1.north == p2.north)) {
        foot.east = kNoValue;
    }
    return isUsable(foot.east) && isUsable(foot.north) && !(dEast == 0.0 && dNorth == 0.0);
}

bool computeSetPointByDistanceOffset(COGOWorkAreaC& area)
{
    const COGOPointT& p1 = area.point(1);
    const COGOPointT& p2 = area.point(2);
    COGOPointT& target = area.point(3);
    const double dEast = p2.east - p1.east;
    const double dNorth = p2.north - p1.north;
    const double azimuth = std::atan2(dEast, dNorth) + angles::kTruncatedTwoPi;
    const double radius = std::sqrt(area.distance1 * area.distance1 + area.distance2 * area.distance2);
    // The two distances are legs of a right triangle, with the angle positive to the right of the
    // line. Point 1 at East 100, North 200, a line due North, 30 along and -5 off give East 95,
    // North 230.
    const double theta = std::fmod(std::atan2(area.distance2, area.distance1) + azimuth + angles::kTruncatedTwoPi,
                                   angles::kTruncatedTwoPi);
    target.north = std::cos(theta) * radius + p1.north;
    target.east = std::sin(theta) * radius + p1.east;
    area.lineFootNorth = p1.north + area.distance1 * std::cos(azimuth);
    area.lineFootEast = p1.east + area.distance1 * std::sin(azimuth);
    return isUsable(target.east) && isUsable(target.north) && !(dEast == 0.0 && dNorth == 0.0);
}

bool computeExtension(COGOWorkAreaC& area)
{
    const COGOPointT& p1 = area.point(1);
    const COGOPointT& p2 = area.point(2);
    COGOPointT& target = area.point(3);
    const double azimuth = direction(p1.east, p1.north, p2.east, p2.north);
    const double length = area.distance1;
    const COGOPointT* base = nullptr;
    // Point 1 wins when both ids are equal. The direction runs from point 1 to point 2 for either
    // base: on the line from (0, 0) to (0, 50), length 10 gives North 10 from point 1 and North 60
    // from point 2.
    if (area.extensionBaseId == area.pointId(1)) {
        base = &p1;
    } else if (area.extensionBaseId == area.pointId(2)) {
        base = &p2;
    }
    if (base == nullptr) {
        clearPlan(target);
        return false;
    }
    target.east = base->east + length * std::sin(azimuth);
    target.north = base->north + length * std::cos(azimuth);
    return isUsable(target.east) && isUsable(target.north) &&
           !(p2.east - p1.east == 0.0 && p2.north - p1.north == 0.0);
}

bool computePlaneOffset(COGOWorkAreaC& area)
{
    COGOPointT& foot = area.point(5);
    clearPlan(foot);
    for (int number = 1; number <= 4; ++number) {
        if (!area.point(number).has3D()) {
            return false;
        }
    }
    const COGOPointT& p1 = area.point(1);
    const COGOPointT& p2 = area.point(2);
    const COGOPointT& p3 = area.point(3);
    const COGOPointT& p4 = area.point(4);
    // (x, y, z) = (North, East, Height).
    const double a = p2.north - p1.north;
    const double b = p2.east - p1.east;
    const double c = p2.height - p1.height;
    const double d = p3.north - p1.north;
    const double e = p3.east - p1.east;
    const double f = p3.height - p1.height;
    // Normal of the plane, as the cross product of the edges from point 1 to points 2 and 3. Its
    // length is not 1, so the projection below divides by the squared length.
    const double nNorth = f * b - c * e;
    const double nEast = c * d - f * a;
    const double nHeight = e * a - b * d;
    const double lengthSquared = nHeight * nHeight + nEast * nEast + nNorth * nNorth;
    const double length = std::sqrt(lengthSquared);
    double k = 0.0;
    // Records the axis with the largest share of the normal; North wins a tie, then East. The axis
    // is overwritten even when the check below refuses the plane.
    if (std::fabs(nNorth) >= std::fabs(nEast) && std::fabs(nNorth) >= std::fabs(nHeight)) {
        area.planeAxis[0] = 1.0, area.planeAxis[1] = 0.0, area.planeAxis[2] = 0.0;
        k = nNorth;
    } else if (std::fabs(nEast) >= std::fabs(nNorth) && std::fabs(nEast) >= std::fabs(nHeight)) {
        area.planeAxis[0] = 0.0, area.planeAxis[1] = 1.0, area.planeAxis[2] = 0.0;
        k = nEast;
    } else {
        area.planeAxis[0] = 0.0, area.planeAxis[1] = 0.0, area.planeAxis[2] = 1.0;
        k = nHeight;
    }
    // Three points (nearly) on a line span no plane; this also keeps the divisor below from 0.
    if (!(k * k * length >= 0.01)) {
        return false;
    }
    // Steps from point 4 along the normal onto the plane. With a normal of (0, 0, 1), a plane at
    // height 10 and point 4 at height 12, t is -2 and the distance 2, which carries no sign for
    // the side.
    const double t =
        -(nHeight * (p4.height - p1.height) + nEast * (p4.east - p1.east) + nNorth * (p4.north - p1.north)) /
        lengthSquared;
    foot.north = p4.north + t * nNorth;
    foot.east = p4.east + t * nEast;
    foot.height = p4.height + t * nHeight;
    area.planeOffsetDistance = std::sqrt((p4.height - foot.height) * (p4.height - foot.height) +
                                         (p4.east - foot.east) * (p4.east - foot.east) +
                                         (p4.north - foot.north) * (p4.north - foot.north));
    return true;
}

} // namespace cogo
