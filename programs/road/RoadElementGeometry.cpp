// The closed-form geometry of one alignment element (straight, arc, full
// clothoid), the clothoid series for spirals between two finite radii, and
// the tangent lengths of a curve with transition spirals at an intersection
// point. The clothoid formulas are the series of the Fresnel integrals
// (x = s - s^5 / 40 A^4 + ..., y = s^3 / 6 A^2 - ...); the transition shift
// and tangent lengths are those of the classical spiral-curve-spiral layout.
#include <cmath>

#include "programs/road/RoadDesignDataC.h"
#include "platform/Angles.h"
#include "programs/traverse/ProgramAngles.h"

using namespace roaddesign;
using programAngle::kHalfPi;
using programAngle::kPi;
using programAngle::kTwoPi;

namespace {
// The series stops when a term falls below this part of its sum.
constexpr double kSeriesPrecision = 1e-16;
// Counted for each of the two sums; the loop runs twice as many steps because the terms alternate
// between x and y.
constexpr int kMaxSeriesTerms = 20;

// Takes off at most one turn, and foldBelow adds at most one, so the argument must lie within a
// turn of the range. Exactly kTwoPi is left as it is.
double foldAbove(double azimuth) { return azimuth > kTwoPi ? azimuth - kTwoPi : azimuth; }
double foldBelow(double azimuth) { return azimuth < 0.0 ? azimuth + kTwoPi : azimuth; }
// Brings the result of atan2, which runs from -pi to pi, to the range of an azimuth, 0 to a full
// turn.
double positiveAtan2(double y, double x)
{
    const double angle = std::atan2(y, x);
    return angle < 0.0 ? angle + kTwoPi : angle;
}
// An infinite radius is stored as a very large number, so a plain comparison is enough: infinite
// to 200 is an entry spiral, 200 to infinite an exit spiral.
bool isEntrySpiral(const RoadElementT& e) { return e.radius > e.endRadius; }
// The finite radius that the three-term series of a full clothoid takes.
double spiralRadius(const RoadElementT& e) { return isEntrySpiral(e) ? e.endRadius : e.radius; }
} // namespace

// One object for the whole program, created at the first call; the dialogs and their fields all
// work on it.
RoadRunningStartT& RoadRunningStartT::instance()
{
    static RoadRunningStartT running;
    return running;
}

// x is north and y is east, with the azimuth clockwise from north, so the cosine belongs to x.
// This holds throughout the geometry.
int RoadDesignDataC::straightPointAt(const RoadElementT& e, double s, double& x, double& y)
{
    x = e.x + s * std::cos(e.azimuth);
    y = e.y + s * std::sin(e.azimuth);
    return 0;
}

// Goes along the chord, which leaves the tangent by half the turned angle. With radius 100,
// azimuth 0, a right turn and s = 157.08, half is 0.7854, the chord 141.42, and the point lies 100
// north and 100 east of the start.
int RoadDesignDataC::arcPointAt(const RoadElementT& e, double s, double& x, double& y)
{
    const double radius = std::fabs(e.radius);
    const double half = s / (2.0 * radius);
    const double chord = 2.0 * radius * std::sin(half);
    double chordAzimuth = 0.0;
    if (e.direction == RoadElementT::kRight) {
        chordAzimuth = e.azimuth + half;
    } else if (e.direction == RoadElementT::kLeft) {
        chordAzimuth = e.azimuth - half;
    } else {
        return 0;
    }
    x = e.x + chord * std::cos(chordAzimuth);
    y = e.y + chord * std::sin(chordAzimuth);
    return 0;
}

double RoadDesignDataC::arcAzimuthAt(const RoadElementT& e, double s)
{
    // The tangent turns by s / radius: from azimuth 6.0 a right turn of 0.5 gives 6.5, folded to
    // about 0.217.
    if (e.direction == RoadElementT::kRight) {
        return foldAbove(e.azimuth + s / e.radius);
    }
    if (e.direction == RoadElementT::kLeft) {
        return foldBelow(e.azimuth - s / e.radius);
    }
    return 0.0;
}

// Expects a full clothoid: e.x and e.y are its zero-curvature point, e.length its whole length and
// s the distance from that point. Other spirals must first be brought to this form, as
// spiralPointOnElement does.
int RoadDesignDataC::spiralPointAt(const RoadElementT& e, double s, double& x, double& y)
{
    // The full series rather than its first three terms: those are a centimetre off at a turn of 70 degrees.
    double along = 0.0;
    double beside = 0.0;
    if (const int code = clothoidSeries(s, spiralRadius(e), e.length, along, beside); code != 0) {
        return code;
    }
    const double chord = std::sqrt(along * along + beside * beside);
    const double deflection = positiveAtan2(beside, along);
    double chordAzimuth = e.azimuth;
    const bool right = e.direction == RoadElementT::kRight;
    const bool left = e.direction == RoadElementT::kLeft;
    // An exit spiral is walked against the road from its zero-curvature end, and seen that way a
    // right-hand road bends left; hence the opposite signs.
    if (isEntrySpiral(e)) {
        chordAzimuth = right ? e.azimuth + deflection : left ? e.azimuth - deflection : e.azimuth;
    } else {
        chordAzimuth = right ? e.azimuth - deflection : left ? e.azimuth + deflection : e.azimuth;
    }
    x = e.x + chord * std::cos(chordAzimuth);
    y = e.y + chord * std::sin(chordAzimuth);
    return 0;
}

double RoadDesignDataC::spiralAzimuthAt(const RoadElementT& e, double s)
{
    if (e.radius == e.endRadius) {
        return 0.0;
    }
    // The tangent angle grows with the square of the distance: radius 200 and length 100 give 0.25
    // at the full length, but only 0.0625 at s = 50.
    const double tau = s * s / (2.0 * spiralRadius(e) * e.length);
    const bool right = e.direction == RoadElementT::kRight;
    if (isEntrySpiral(e)) {
        return right ? foldAbove(e.azimuth + tau) : foldBelow(e.azimuth - tau);
    }
    // The base azimuth of an exit spiral points back along the road: the result is the forward one.
    if (right) {
        // Taking off tau can fall below zero and adding pi can pass a full turn, so both folds may
        // be needed.
        return foldAbove(foldBelow(e.azimuth - tau + kPi));
    }
    return foldAbove(e.azimuth + tau + kPi);
}

// Places the end of a spiral that runs from a finite radius out to infinite. The clothoid is only
// simple seen from its zero-curvature end, so the end azimuth is found first and the chord is then
// laid from there back to the known start.
int RoadDesignDataC::exitSpiralEnd(const RoadElementT& e, double& x, double& y, double& azimuth)
{
    const double r = e.radius;
    const double l = e.length;
    double along = 0.0;
    double beside = 0.0;
    if (const int code = clothoidSeries(l, r, l, along, beside); code != 0) {
        return code;
    }
    const double chord = std::sqrt(along * along + beside * beside);
    const double deflection = positiveAtan2(beside, along);
    if (e.direction == RoadElementT::kRight) {
        // The whole spiral turns by length / (2 radius): radius 200 and length 100 give 0.25.
        azimuth = foldAbove(e.azimuth + l / (2.0 * r));
    } else if (e.direction == RoadElementT::kLeft) {
        azimuth = foldBelow(e.azimuth - l / (2.0 * r));
    } else {
        azimuth = 0.0;
        return 0;
    }
    const double back = foldAbove(azimuth + kPi);
    // Direction from the end to the start. The chord leaves the backward tangent by the
    // deflection, and subtracting it from the start gives the end.
    const double toStart = e.direction == RoadElementT::kRight ? back - deflection : back + deflection;
    x = e.x - chord * std::cos(toStart);
    y = e.y - chord * std::sin(toStart);
    return 0;
}

// Gives the point and the forward azimuth where the next element begins. A nonzero code comes only
// from spirals. For a kind that is none of the three the outputs stay as the caller set them,
// unlike pointOnElement, which then gives the element's start.
int RoadDesignDataC::elementEnd(const RoadElementT& e, double& x, double& y, double& azimuth)
{
    switch (e.kind) {
    case RoadElementT::kStraight:
        straightPointAt(e, e.length, x, y);
        azimuth = e.azimuth;
        return 0;
    case RoadElementT::kArc:
        arcPointAt(e, e.length, x, y);
        azimuth = arcAzimuthAt(e, e.length);
        return 0;
    case RoadElementT::kSpiral:
        // A spiral between two finite radii is no full clothoid: the series of its own clothoid places its end.
        if (e.radius < kInfiniteRadius && e.endRadius < kInfiniteRadius) {
            return pointOnElement(e, e.length, x, y, azimuth);
        }
        // From here on at least one radius is infinite, so the spiral is a full clothoid, and the
        // smaller start radius marks an exit spiral.
        if (e.radius < e.endRadius) {
            return exitSpiralEnd(e, x, y, azimuth);
        }
        if (const int code = spiralPointAt(e, e.length, x, y); code != 0) {
            return code;
        }
        azimuth = spiralAzimuthAt(e, e.length);
        return 0;
    default: return 0;
    }
}

// Positive offsets lie to the right of the azimuth, negative ones to the left. With an offset,
// outAzimuth is the direction from the axis to the point and not that of the road: azimuth 0 and
// offset -5 give three quarters of a turn and a point 5 to the west. Without one, the road's own
// azimuth is returned.
int RoadDesignDataC::offsetPoint(double x, double y, double azimuth, double offset, double& outX, double& outY,
                                 double& outAzimuth)
{
    if (offset == 0.0) {
        outX = x;
        outY = y;
        outAzimuth = azimuth;
        return 0;
    }
    const double across = offset < 0.0 ? foldBelow(azimuth - kHalfPi) : foldAbove(azimuth + kHalfPi);
    outAzimuth = across;
    outX = x + std::fabs(offset) * std::cos(across);
    outY = y + std::fabs(offset) * std::sin(across);
    return 0;
}

// Azimuth from the first point to the second, from 0 to a full turn.
double RoadDesignDataC::bearingBetween(double x1, double y1, double x2, double y2)
{
    return positiveAtan2(y2 - y1, x2 - x1);
}

double RoadDesignDataC::distanceBetween(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// The turn at b on the way from a to c, positive to the right; only the first two values of each
// point are used. The difference of the bearings is brought to between -pi and pi: 350 degrees
// followed by 10 degrees gives -340, which becomes 20.
double RoadDesignDataC::deflectionAt(const double (&a)[3], const double (&b)[3], const double (&c)[3])
{
    double deflection = bearingBetween(b[0], b[1], c[0], c[1]) - bearingBetween(a[0], a[1], b[0], b[1]);
    if (deflection > kPi) {
        deflection -= kTwoPi;
    } else if (deflection < -kPi) {
        deflection += kTwoPi;
    }
    return deflection;
}

// Coordinates on a clothoid at distance s from its zero-curvature point, x along the tangent there
// and y beside it, always to the positive side; callers apply the direction. radius is the one
// reached at length. A zero or negative s or length gives the origin and counts as success.
int RoadDesignDataC::clothoidSeries(double s, double radius, double length, double& x, double& y)
{
    x = 0.0;
    y = 0.0;
    if (!(length > 0.0) || !(s > 0.0)) {
        return 0;
    }
    const double a = 2.0 * radius * length;
    // The terms s^(4k+1) / ((4k+1) a^(2k) (2k)!) and s^(4k+3) / ((4k+3) a^(2k+1) (2k+1)!) as one running power.
    const double ratio = s * s / a;
    double power = s; // s (s^2 / a)^n / n!
    bool xDone = false;
    bool yDone = false;
    for (int n = 0; n < 2 * kMaxSeriesTerms; ++n) {
        if (n > 0) {
            // With s = 100, radius 200 and length 100 the ratio is 0.25: step 0 adds 100 to x,
            // step 1 adds 25 / 3 to y, and step 2 takes 3.125 / 5 off x. The power must advance
            // even when one sum is done, because the other still builds on it.
            power *= ratio / n;
        }
        const double term = power / (2 * n + 1);
        // The signs run plus, plus, minus, minus, so each of the two sums alternates by itself.
        const double sign = (n / 2) % 2 == 0 ? 1.0 : -1.0;
        double& sum = n % 2 == 0 ? x : y;
        bool& done = n % 2 == 0 ? xDone : yDone;
        if (done) {
            continue;
        }
        if (!std::isfinite(term)) {
            return kPartialSpiral;
        }
        // The first two steps only start the sums; before them there is nothing to compare a term
        // with.
        if (n > 1 && term <= kSeriesPrecision * std::fabs(sum)) {
            done = true;
            if (xDone && yDone) {
                return 0;
            }
            continue;
        }
        sum += sign * term;
    }
    // Running out of steps before both sums have settled is a failure, and x and y then hold
    // unfinished sums.
    return xDone && yDone ? 0 : kPartialSpiral;
}

// For a spiral that widens between two finite radii: finds the point beyond its end where its
// clothoid would reach zero curvature, the forward azimuth there, and how far beyond the end it
// lies.
int RoadDesignDataC::partialSpiralOrigin(const RoadElementT& e, double& x, double& y, double& azimuth,
                                         double& beyondEnd)
{
    const double r1 = e.radius;
    const double r2 = e.endRadius;
    if (r2 <= r1) {
        return kPartialSpiral;
    }
    // Length 60 from radius 200 to 500 gives 60 * 200 / 300 = 40 beyond the end and 100 in all.
    // Radius times distance from the origin is then 20000 at both ends, as a clothoid requires.
    const double l2 = e.length * r1 / (r2 - r1);
    const double l1 = e.length + l2;
    double x1 = 0.0;
    double y1 = 0.0;
    if (clothoidSeries(l1, r1, l1, x1, y1) != 0) {
        return kPartialSpiral;
    }
    const double tau1 = l1 * l1 / (2.0 * r1 * l1);
    const double chord = std::sqrt(x1 * x1 + y1 * y1);
    // The angle at the start between the road's tangent and the chord to the origin.
    const double g = tau1 - positiveAtan2(y1, x1);
    const bool right = e.direction == RoadElementT::kRight;
    const double chordAzimuth = right ? e.azimuth + g : e.azimuth - g;
    const double originAzimuth = right ? e.azimuth + tau1 : e.azimuth - tau1;
    x = e.x + chord * std::cos(chordAzimuth);
    y = e.y + chord * std::sin(chordAzimuth);
    // Two turns are added because fmod keeps the sign of its argument, and a left turn can make
    // the azimuth negative.
    azimuth = std::fmod(originAzimuth + 4 * angles::kTruncatedPi, kTwoPi);
    beyondEnd = l2;
    return 0;
}

// Uses the same extended clothoid as partialSpiralOrigin, but takes the chord between its points
// at l1 and l2, which are the start and the end of the spiral.
int RoadDesignDataC::partialSpiralEnd(const RoadElementT& e, double& x, double& y, double& azimuth)
{
    const double r1 = e.radius;
    const double r2 = e.endRadius;
    if (r2 <= r1) {
        return kPartialSpiral;
    }
    const double l2 = e.length * r1 / (r2 - r1);
    const double l1 = e.length + l2;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (clothoidSeries(l2, r1, l1, x2, y2) != 0 || clothoidSeries(l1, r1, l1, x1, y1) != 0) {
        return kPartialSpiral;
    }
    const double tau2 = l2 * l2 / (2.0 * r1 * l1);
    const double tau1 = l1 * l1 / (2.0 * r1 * l1);
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    const double chord = std::sqrt(dx * dx + dy * dy);
    const double g = tau1 - positiveAtan2(dy, dx);
    const bool right = e.direction == RoadElementT::kRight;
    const double chordAzimuth = right ? e.azimuth + g : e.azimuth - g;
    // Only the part between the two ends turns the road: in the example of length 60 from radius
    // 200 to 500 that is 0.25 - 0.04 = 0.21.
    const double endAzimuth = right ? e.azimuth + (tau1 - tau2) : e.azimuth - (tau1 - tau2);
    x = e.x + chord * std::cos(chordAzimuth);
    y = e.y + chord * std::sin(chordAzimuth);
    azimuth = std::fmod(endAzimuth + 4 * angles::kTruncatedPi, kTwoPi);
    return 0;
}

namespace {
// A spiral whose radius shrinks from one finite radius to a smaller one: its
// clothoid's zero-curvature point lies before the start, l0 = L R2 / (R1 - R2)
// back along it. The copy becomes the full entry spiral from that point.
int entryFromShrinkingSpiral(RoadElementT& copy, double& distanceBefore)
{
    const double r1 = copy.radius;
    const double r2 = copy.endRadius;
    // Length 60 from radius 500 to 200 gives 40 before the start and a full length of 100.
    const double before = copy.length * r2 / (r1 - r2);
    const double full = before + copy.length;
    double x0 = 0.0;
    double y0 = 0.0;
    if (RoadDesignDataC::clothoidSeries(before, r2, full, x0, y0) != 0) {
        return RoadDesignDataC::kPartialSpiral;
    }
    const double tau0 = before * before / (2.0 * r2 * full);
    const double chord = std::sqrt(x0 * x0 + y0 * y0);
    const double deflection = positiveAtan2(y0, x0);
    const bool right = copy.direction == RoadElementT::kRight;
    const double originAzimuth = right ? copy.azimuth - tau0 : copy.azimuth + tau0;
    const double chordAzimuth = right ? originAzimuth + deflection : originAzimuth - deflection;
    // The chord runs from the origin to the start, so subtracting it leads back to the origin. The
    // copy is changed only from here on, after the series has succeeded.
    copy.x -= chord * std::cos(chordAzimuth);
    copy.y -= chord * std::sin(chordAzimuth);
    copy.azimuth = std::fmod(originAzimuth + 4 * angles::kTruncatedPi, kTwoPi);
    // With an infinite start radius the copy counts as an entry spiral, and spiralRadius picks the
    // end radius.
    copy.radius = kEnteredInfiniteRadius;
    copy.length = full;
    distanceBefore = before;
    return 0;
}
} // namespace

// Brings every spiral to a full clothoid based at its zero-curvature point, then reads the point
// and azimuth from that. It works on a copy, so the caller's element is unchanged, and result is
// written only through work.result.
int RoadDesignDataC::spiralPointOnElement(const RoadElementWorkT& work)
{
    RoadElementT copy = work.element;
    double s = work.distance;
    if (copy.radius < kInfiniteRadius && copy.endRadius < kInfiniteRadius) {
        if (copy.radius > copy.endRadius) {
            double before = 0.0;
            if (const int code = entryFromShrinkingSpiral(copy, before); code != 0) {
                return code;
            }
            // Distances now count from the clothoid's origin, which lies before the element's
            // start.
            s += before;
        } else {
            double x = 0.0;
            double y = 0.0;
            double azimuth = 0.0;
            double beyond = 0.0;
            if (const int code = partialSpiralOrigin(copy, x, y, azimuth, beyond); code != 0) {
                return code;
            }
            copy.x = x;
            copy.y = y;
            copy.azimuth = azimuth;
            // The length now reaches to the origin, so that length - s below is the distance from
            // it: with 60 + 40, s = 0 gives 100 and s = 60 gives 40.
            copy.length += beyond;
        }
    } else if (copy.radius < copy.endRadius) {
        double x = 0.0;
        double y = 0.0;
        double azimuth = 0.0;
        if (const int code = exitSpiralEnd(copy, x, y, azimuth); code != 0) {
            return code;
        }
        copy.x = x;
        copy.y = y;
        copy.azimuth = azimuth;
    }
    double along = s;
    if (copy.radius < copy.endRadius) {
        along = copy.length - s;
        // spiralPointAt walks an exit spiral back from its origin and needs the backward azimuth;
        // spiralAzimuthAt turns its result forward again.
        copy.azimuth = foldAbove(copy.azimuth + kPi);
    } else if (copy.radius == copy.endRadius) {
        along = 0.0;
    }
    if (const int code = spiralPointAt(copy, along, work.result[0], work.result[1]); code != 0) {
        return code;
    }
    work.result[2] = spiralAzimuthAt(copy, along);
    return 0;
}

// parameterSquared is radius times length of the clothoid: l = 100 and 20000 give 0.25.
double RoadDesignDataC::spiralTangentAngle(double l, double parameterSquared)
{
    return parameterSquared > 0.0 ? l * l / (2.0 * parameterSquared) : 0.0;
}

// p is how far the arc is moved inward from the tangent to make room for the spiral, k how far
// along the tangent from the spiral's start the arc's centre lies. x, y and tau are those of the
// spiral's end at the arc.
void RoadDesignDataC::transitionShift(double x, double y, double tau, double radius, double& p, double& k)
{
    p = y - radius * (1.0 - std::cos(tau));
    k = x - radius * std::sin(tau);
}

// The leading terms of the same two values, length^2 / 24 R and length / 2 - length^3 / 240 R^2.
// Length 100 and radius 200 give p = 2.083 and k = 49.896.
void RoadDesignDataC::transitionShiftApprox(double length, double radius, double& p, double& k)
{
    p = (length * length / radius) * 0.041666666666666664;
    k = length / 2.0 - (length * length * length / (radius * radius)) * 0.004166666666666667;
}

namespace {
// One side of the curve: the spiral's tangent angle, shift and tangent offset.
void spiralSide(double length, double joinedRadius, double radius, double& tau, double& p, double& k)
{
    // Without a spiral all three are zero, and the curve formulas reduce to those of a plain arc.
    if (length <= 0.0) {
        tau = 0.0;
        p = 0.0;
        k = 0.0;
        return;
    }
    if (joinedRadius > 0.0) {
        // A joined radius means the spiral starts from another curve and not from a straight, so
        // only part of a clothoid is used: length 60 from radius 500 to 200 gives a2 = 20000, lIn
        // = 40 and lR = 100.
        const double a2 = length * joinedRadius * radius / (joinedRadius - radius);
        const double lIn = a2 / joinedRadius;
        const double lR = a2 / radius;
        const double tauIn = RoadDesignDataC::spiralTangentAngle(lIn, a2);
        tau = RoadDesignDataC::spiralTangentAngle(lR, a2) - tauIn;
        double xIn = 0.0;
        double yIn = 0.0;
        double xR = 0.0;
        double yR = 0.0;
        RoadDesignDataC::clothoidSeries(lIn, radius, lR, xIn, yIn);
        RoadDesignDataC::clothoidSeries(lR, radius, lR, xR, yR);
        const double dx = xR - xIn;
        const double dy = yR - yIn;
        // Turns the difference of the two points into the frame of the tangent at the joint,
        // because the shift is measured from that tangent and not from the clothoid's origin.
        const double along = dx * std::cos(tauIn) + dy * std::sin(tauIn);
        const double beside = dy * std::cos(tauIn) - dx * std::sin(tauIn);
        RoadDesignDataC::transitionShift(along, beside, tau, radius, p, k);
        return;
    }
    tau = RoadDesignDataC::spiralTangentAngle(length, length * radius);
    RoadDesignDataC::transitionShiftApprox(length, radius, p, k);
}
} // namespace

int RoadDesignDataC::curveAtIntersection(const IntersectionPointT& point, double& entryTangent, double& exitTangent,
                                         double& arcLength, double& totalLength)
{
    const double r = point.radius;
    // Left and right curves have the same lengths, so the sign is dropped.
    const double delta = std::fabs(point.deflection);
    double tau1 = 0.0;
    double p1 = 0.0;
    double k1 = 0.0;
    double tau2 = 0.0;
    double p2 = 0.0;
    double k2 = 0.0;
    spiralSide(point.entryLength, point.radiusBefore, r, tau1, p1, k1);
    spiralSide(point.exitLength, point.radiusAfter, r, tau2, p2, k2);
    // Unequal spirals shift the arc by different amounts, so each tangent depends on both shifts.
    // Without spirals, radius 100 and a right angle give 100 for both.
    entryTangent = (r + p2) / std::sin(delta) - (r + p1) / std::tan(delta) + k1;
    exitTangent = (r + p1) / std::sin(delta) - (r + p2) / std::tan(delta) + k2;
    // The arc turns only what the spirals leave: radius 200, two spirals of 100 and a deflection
    // of 1.0 give (1.0 - 0.5) * 200 = 100, and 300 in total. It comes out negative when the
    // spirals turn more than the deflection.
    arcLength = (delta - tau1 - tau2) * r;
    totalLength = arcLength + point.exitLength + point.entryLength;
    return 0;
}

// s counts from the element's start along the road, and the azimuth returned is the forward one.
int RoadDesignDataC::pointOnElement(const RoadElementT& e, double s, double& x, double& y, double& azimuth)
{
    switch (e.kind) {
    case RoadElementT::kStraight:
        straightPointAt(e, s, x, y);
        azimuth = e.azimuth;
        return 0;
    case RoadElementT::kArc:
        arcPointAt(e, s, x, y);
        azimuth = arcAzimuthAt(e, s);
        return 0;
    case RoadElementT::kSpiral: {
        double result[3] = {x, y, azimuth};
        RoadElementWorkT work;
        work.element = e;
        work.distance = s;
        work.result = result;
        const int code = spiralPointOnElement(work);
        // The spiral writes to a local array, so on failure the caller's values stay as they were.
        if (code == 0) {
            x = result[0];
            y = result[1];
            azimuth = result[2];
        }
        return code;
    }
    default:
        x = e.x;
        y = e.y;
        azimuth = e.azimuth;
        return 0;
    }
}
