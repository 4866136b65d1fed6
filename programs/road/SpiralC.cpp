/*
 * Defines a clothoid element from two points and their radii, fits it into the map, and converts
 * between map points and an along-distance with offset. setFromRadii only checks and stores; the
 * first call that needs the frame makes SpiralFrameC fit the clothoid's chord between the points
 * and keep the result. A point is computed by turning the along-distance into a distance from the
 * origin, integrating to local coordinates and transforming those into the map. Projection repeats
 * that computation, correcting the distance until the foot settles.
 */
#include "programs/road/SpiralC.h"

#include "programs/road/LineC.h"
#include "programs/road/PointRotationC.h"
#include "programs/road/PointShiftC.h"
#include "programs/road/RoadValues.h"

using road::areValues;
using road::isValue;
using road::kNoValue;

namespace {
constexpr double kIntegrationTolerance = 0.0000001;
constexpr unsigned int kIntegrationRows = 20;
constexpr double kEqualRadiusTolerance = 0.0001;
// Near the origin the radius is infinite; it is reported as a million metres.
constexpr double kOriginDistance = 0.000001;
constexpr double kOriginRadius = 1000000.0;
// Slack past an end before a guess or a step counts as leaving the element.
constexpr double kGuessTolerance = 0.0002;
constexpr double kStepLimit = 0.000001;
constexpr double kStartTolerance = 0.001;
// Projections converge in a handful of passes; this many means they will not.
constexpr int kMaxProjectionPasses = 100;

bool hasPosition(const GmpPointC& point) { return areValues({point.getX(), point.getY()}); }

void setIfAsked(double* output, double value)
{
    if (output != nullptr) {
        *output = value;
    }
}

double normalised(double angle)
{
    normalizeAngleInPlace(angle);
    return angle;
}

double normalisedSymmetric(double angle)
{
    normalizeAngleSymmetric(angle);
    return angle;
}

// The integral of the calculator from a to b; no value when it did not converge.
double integral(IntegralCalculatorI& calculator, double from, double to)
{
    // When the integrator reports false, whatever it left in result is dropped, so callers need
    // only test for a value.
    double result = kNoValue;
    if (!calculator.integrate(result, from, to, kIntegrationTolerance, kIntegrationRows)) {
        return kNoValue;
    }
    return road::valueOrNone(result);
}
} // namespace

// t * t / a is the angle turned from the origin tangent at distance t, where a is twice the radius
// times the full length. Radius 100 and full length 75 give a = 15000 and, at t = 75, 5625 / 15000
// = 0.375 rad. The cosine ignores the sign of a.
double XCalculatorC::evaluate(double t)
{
    if (denominator_ == 0.0 || !isValue(denominator_)) {
        return kNoValue;
    }
    return std::cos((t / denominator_) * t);
}

// The sine changes sign with the denominator. integrateBetween relies on this and passes a signed
// one; computeLocalCoordinates passes a positive one and flips y itself.
double YCalculatorC::evaluate(double t)
{
    if (denominator_ == 0.0 || !isValue(denominator_)) {
        return kNoValue;
    }
    return std::sin((t / denominator_) * t);
}

bool isValidSpiral(double startRadius, double endRadius, double length)
{
    const bool hasStart = isValue(startRadius);
    const bool hasEnd = isValue(endRadius);
    const double a1 = std::fabs(startRadius);
    const double a2 = std::fabs(endRadius);
    const double l = std::fabs(length);
    // A radius of 0 is no curve at all.
    if ((!hasStart && !hasEnd) || !isValue(length) || (hasStart && a1 == 0.0) || (hasEnd && a2 == 0.0) ||
        (hasStart && hasEnd && a1 == a2) || l <= 0.0) {
        return false;
    }
    double turn = 0.0;
    if (hasStart && hasEnd) {
        // Amounts to minus half the length times (1 / a1 + 1 / a2): for 300, 100 and length 50,
        // 0.5 * (25 / 300 - 75 / 100) = -0.333 rad. Equal radii were refused above, so a1 - a2 is
        // not 0.
        turn = 0.5 * ((a2 * l / (a1 - a2)) / a1 - (a1 * l / (a1 - a2)) / a2);
    } else {
        turn = 0.5 * l / (hasStart ? a1 : a2);
    }
    if (!isValue(turn)) {
        return false;
    }
    normalizeAngleSymmetric(turn);
    return std::fabs(turn) <= gmp::kHalfPi;
}

// Leaves state_ alone, so that update can wipe the values and still remember a failed attempt.
void SpiralFrameC::clear()
{
    fullLength = kNoValue;
    startDirection = kNoValue;
    endDirection = kNoValue;
    origin.reset();
    originDirection = kNoValue;
    farRadius = kNoValue;
    tangentIntersection.reset();
}

void SpiralFrameC::invalidate()
{
    clear();
    state_ = kStale;
}

// A failure is remembered like a success, so repeated calls do not integrate again. compute fills
// the fields as it goes, hence the second clear, which removes a half-filled frame.
int SpiralFrameC::update(const SpiralC& spiral)
{
    if (state_ == kStale) {
        clear();
        state_ = compute(spiral) == 1 ? kValid : kFailed;
        if (state_ == kFailed) {
            clear();
        }
    }
    return state_ == kValid ? 1 : 0;
}

// Must not call the spiral's getFrame or direction getters: state_ is still stale here, so they
// would enter update again and recurse without end.
int SpiralFrameC::compute(const SpiralC& spiral)
{
    const std::int32_t kind = spiral.getSpiralKind();
    const RoadPointC& start = spiral.getStartPoint();
    const RoadPointC& end = spiral.getEndPoint();
    const double length = spiral.getLength(SegmentC::kHorizontal);
    const double r1 = spiral.getStartRadius();
    const double r2 = spiral.getEndRadius();
    fullLength = spiral.getFullLength();
    if (!isValue(fullLength) || !hasPosition(start) || !hasPosition(end)) {
        return 0;
    }
    double chordDirection = 0.0;
    computeBearingDistance(end, start, &chordDirection, nullptr);
    double chordX = kNoValue;
    double chordY = kNoValue;
    if (spiral.integrateBetween(&chordX, &chordY, length, fullLength) != 1) {
        return 0;
    }
    // The same chord has one direction in the map and another in the origin's frame; the
    // difference is the frame's rotation. A map direction of 0.5 and a frame direction of -0.1
    // give 0.6.
    const double theta0 = normalised(chordDirection - std::atan2(chordY, chordX));

    // At distance s from the origin the tangent has turned by s / (2 * radius there), subtracted
    // for a right turn. Exit and opening elements run towards the origin, against the frame's
    // axis, which adds pi and reverses the sign of the turn.
    switch (kind) {
    case SpiralC::kEntry: startDirection = theta0; break;
    case SpiralC::kTightening: startDirection = theta0 - (fullLength - length) / (2.0 * r1); break;
    default: startDirection = theta0 + fullLength / (2.0 * r1) + gmp::kPi; break;
    }

    if (kind == SpiralC::kEntry) {
        origin = start;
    } else if (kind == SpiralC::kExit) {
        origin = end;
    } else {
        // Either value makes the integration end at 0, the origin. With Lf 75 and L 50, a
        // tightening element starts at 25 and -25 leads to 0; an opening one starts at 75 and a
        // span of 75 leads to 0.
        const double toOrigin = kind == SpiralC::kTightening ? length - fullLength : fullLength;
        double x = kNoValue;
        double y = kNoValue;
        if (spiral.integrateBetween(&x, &y, toOrigin, fullLength) != 1) {
            return 0;
        }
        // From the origin's frame into the map: turned counter-clockwise by theta0, then moved to the start.
        GmpPointC moved(x, y);
        PointRotationC rotation;
        rotation.setAngles(0.0, 0.0, -theta0);
        PointShiftC shift;
        shift.set(start.getX(), start.getY(), 0.0);
        if (!rotation.rotateForward(1, &moved, &moved, nullptr) || !shift.apply(1, &moved, &moved, 0)) {
            return 0;
        }
        origin = RoadPointC(moved.getX(), moved.getY());
    }

    switch (kind) {
    case SpiralC::kExit: endDirection = theta0 + gmp::kPi; break;
    case SpiralC::kOpening: endDirection = theta0 + (fullLength - length) / (2.0 * r2) + gmp::kPi; break;
    default: endDirection = theta0 - fullLength / (2.0 * r2); break;
    }
    if (!areValues({startDirection, endDirection, origin.getX(), origin.getY()})) {
        return 0;
    }
    startDirection = normalised(startDirection);
    endDirection = normalised(endDirection);
    originDirection = theta0;
    // Seen outward from the origin, an exit or opening element is run backwards, so its right turn
    // becomes a left turn and R1 changes sign.
    farRadius = kind == SpiralC::kEntry || kind == SpiralC::kTightening ? r2 : -r1;
    // firstGuess needs this intersection, so a definition whose end tangents yield none has no
    // frame at all.
    return intersectLines(tangentIntersection, &start, startDirection, &end, endDirection, nullptr, nullptr) ? 1 : 0;
}

bool SpiralC::setFromRadii(const RoadPointC& start, const RoadPointC& end, double startRadius, double endRadius,
                           double length)
{
    // Every refusal comes before the first assignment, which keeps the former definition and its
    // frame intact.
    if (!hasPosition(start) || !hasPosition(end) ||
        positionsEqual(start.getX(), start.getY(), end.getX(), end.getY()) ||
        !isValidSpiral(startRadius, endRadius, length)) {
        return false;
    }
    const bool hasStart = isValue(startRadius);
    const bool hasEnd = isValue(endRadius);
    std::int32_t kind = kUndefined;
    if (!hasStart) {
        kind = kEntry;
    } else if (!hasEnd) {
        kind = kExit;
    } else if (std::fabs(startRadius - endRadius) < kEqualRadiusTolerance) {
        return false;
    } else {
        // Equal magnitudes were refused by isValidSpiral, so this comparison has no tie.
        kind = std::fabs(startRadius) > std::fabs(endRadius) ? kTightening : kOpening;
    }
    spiralKind_ = kind;
    start_ = start;
    end_ = end;
    startRadius_ = hasStart ? startRadius : kNoValue;
    endRadius_ = hasEnd ? endRadius : kNoValue;
    length_ = length;
    // Without this, getFrame would go on answering with the geometry of the former definition.
    frame_.invalidate();
    return true;
}

// Curvature grows in proportion to the distance from the origin. R1 = 300, R2 = 100 and L = 50
// give 300 * 50 / 200 = 75, so the start lies 25 from the origin, where the radius is 75 * 100 /
// 25 = 300 again.
double SpiralC::getFullLength() const
{
    switch (spiralKind_) {
    case kEntry:
    case kExit: return length_;
    case kTightening: return road::valueOrNone(std::fabs(startRadius_ * length_ / (startRadius_ - endRadius_)));
    case kOpening: return road::valueOrNone(std::fabs(endRadius_ * length_ / (endRadius_ - startRadius_)));
    default: return kNoValue;
    }
}

// A negative end radius decides first; otherwise the start radius does, and without one the turn
// is to the right. An undefined spiral also answers true.
bool SpiralC::turnsClockwise() const
{
    if (isValue(endRadius_) && endRadius_ < 0.0) {
        return false;
    }
    if (!isValue(startRadius_)) {
        return true;
    }
    return startRadius_ >= 0.0;
}

// The pointer leads into this spiral, and setFromRadii clears what it points to, so fetch it again
// after a new definition.
const SpiralFrameC* SpiralC::getFrame() const
{
    if (!isDefined()) {
        return nullptr;
    }
    return frame_.update(*this) == 1 ? &frame_ : nullptr;
}

double SpiralC::getStartDirection() const
{
    const SpiralFrameC* frame = getFrame();
    return frame != nullptr ? frame->startDirection : kNoValue;
}

double SpiralC::getEndDirection() const
{
    const SpiralFrameC* frame = getFrame();
    return frame != nullptr ? frame->endDirection : kNoValue;
}

// The stored radius gives only the size of the denominator; the side of y comes from the sign of
// farRadius. Success is 0 here but 1 in integrateBetween.
int SpiralC::computeLocalCoordinates(double s, double* x, double* y, double fullLength, double farRadius) const
{
    if (!isDefined()) {
        return 1;
    }
    const double radius = startsAtOrigin() ? endRadius_ : startRadius_;
    const double denominator = std::fabs(2.0 * fullLength * radius);
    if (!areValues({s, fullLength, farRadius, denominator}) || denominator == 0.0) {
        return 1;
    }
    XCalculatorC xIntegrand(denominator);
    YCalculatorC yIntegrand(denominator);
    const double localX = integral(xIntegrand, 0.0, s);
    double localY = integral(yIntegrand, 0.0, s);
    if (!areValues({localX, localY})) {
        return 1;
    }
    if (farRadius * s < 0.0) {
        localY = -localY;
    }
    setIfAsked(x, localX);
    setIfAsked(y, localY);
    return 0;
}

int SpiralC::integrateBetween(double* x, double* y, double l, double fullLength) const
{
    setIfAsked(x, kNoValue);
    setIfAsked(y, kNoValue);
    if (!isDefined()) {
        return 0;
    }
    double from = 0.0;
    double to = 0.0;
    double denominator = 0.0;
    if (startsAtOrigin()) {
        from = fullLength - length_;
        to = from + l;
        // A right turn has a positive R2; the minus makes its y negative, since y counts to the
        // left here.
        denominator = -2.0 * endRadius_ * fullLength;
    } else {
        // The range descends from the start towards the origin, which reverses the integrals'
        // signs, as this element runs against the frame's axis.
        from = fullLength;
        to = fullLength - l;
        denominator = 2.0 * startRadius_ * fullLength;
    }
    if (!areValues({from, to, denominator}) || denominator == 0.0) {
        return 0;
    }
    XCalculatorC xIntegrand(denominator);
    YCalculatorC yIntegrand(denominator);
    const double chordX = integral(xIntegrand, from, to);
    const double chordY = integral(yIntegrand, from, to);
    if (!areValues({chordX, chordY})) {
        return 0;
    }
    setIfAsked(x, chordX);
    setIfAsked(y, chordY);
    return 1;
}

int SpiralC::computeDirectionAt(double* direction, double along, double* radius, double originDirection,
                                double fullLength, double farRadius) const
{
    if (!isDefined() || !areValues({length_, along, originDirection, fullLength, farRadius}) ||
        fullLength * farRadius == 0.0) {
        return 1;
    }
    const double s = startsAtOrigin() ? (fullLength - length_) + along : fullLength - along;
    // At s = 25 with Lf 75 and farRadius 100 the turn is 625 / 15000 = 0.042 rad. Directions count
    // counter-clockwise, so a right turn is then made negative.
    double turn = std::fabs(s * s / (2.0 * fullLength * farRadius));
    if (farRadius > 0.0) {
        turn = -turn;
    }
    const double tangent = startsAtOrigin() ? originDirection + turn : originDirection + turn + gmp::kPi;
    if (!isValue(tangent)) {
        return 1;
    }
    setIfAsked(direction, normalised(tangent));
    if (radius != nullptr) {
        // At s = 25, Lf 75 and farRadius 100 give 300. Close to the origin the quotient would grow
        // without bound, while projectPoint needs a finite radius to place a centre. Exit and
        // opening elements flip the sign back to that of travel.
        double r = std::fabs(s) > kOriginDistance ? fullLength * farRadius / s
                                                   : (farRadius > 0.0 ? kOriginRadius : -kOriginRadius);
        *radius = startsAtOrigin() ? r : -r;
    }
    return 0;
}

int SpiralC::computePointAndDirection(double along, double offset, RoadPointC& out, int mode, double* direction,
                                      double* radius) const
{
    setIfAsked(direction, kNoValue);
    setIfAsked(radius, kNoValue);
    if (mode == kVertical) {
        return 0;
    }
    if (mode != kHorizontal) {
        return 1;
    }
    // From here on, a failure leaves out empty instead of holding the caller's former point.
    out.reset();
    const SpiralFrameC* frame = getFrame();
    if (frame == nullptr || !areValues({along, offset})) {
        return 1;
    }
    const double lf = frame->fullLength;
    // along counts from the start, s from the origin. With Lf 75, L 50 and along 10, s is 35 when
    // the origin lies behind the start and 65 when it lies ahead.
    const double s = startsAtOrigin() ? lf + along - length_ : lf - along;
    double x = kNoValue;
    double y = kNoValue;
    double tangent = kNoValue;
    double r = kNoValue;
    if (computeLocalCoordinates(s, &x, &y, lf, frame->farRadius) != 0 ||
        computeDirectionAt(&tangent, along, &r, frame->originDirection, lf, frame->farRadius) != 0) {
        return 1;
    }
    RoadPointC onSpiral;
    transformPoint(onSpiral, &frame->origin, frame->originDirection, x, y);
    transformPoint(out, &onSpiral, tangent, 0.0, offset);
    if (!hasPosition(out)) {
        out.reset();
        return 1;
    }
    setIfAsked(direction, tangent);
    setIfAsked(radius, r);
    return 0;
}

// kBeside means only that guess was set; another result ends the projection at once.
int SpiralC::firstGuess(const RoadPointC& point, const SpiralFrameC& frame, double& guess) const
{
    LineC startTangent;
    LineC endTangent;
    if (!startTangent.setFromPoints(start_, frame.tangentIntersection) ||
        !endTangent.setFromPoints(end_, frame.tangentIntersection)) {
        return kFailed;
    }
    // From the origin's side along its tangent; a point far enough along it is looked for from the other end.
    const LineC& near = startsAtOrigin() ? startTangent : endTangent;
    const LineC& far = startsAtOrigin() ? endTangent : startTangent;
    // Both tangents run from their end of the element to the intersection. The end tangent
    // therefore points against travel, and lying before its start means lying after the element's
    // end.
    const int nearPlace = startsAtOrigin() ? kBeforeStart : kAfterEnd;
    const int farPlace = startsAtOrigin() ? kAfterEnd : kBeforeStart;
    double a = kNoValue;
    const int place = near.projectPoint(point, kHorizontal, nullptr, &a, nullptr, nullptr);
    if (place == kFailed) {
        return kFailed;
    }
    if (place == kBeforeStart || a + kGuessTolerance < 0.0) {
        return nearPlace;
    }
    // Beyond the near tangent the far one may rule the point out. Its return value is not needed,
    // because farAlong stays without a value if nothing sets it. Otherwise the guess is capped at
    // the near tangent's length.
    if (a > near.getLength(kHorizontal)) {
        double farAlong = kNoValue;
        double farOffset = kNoValue;
        far.projectPoint(point, kHorizontal, nullptr, &farAlong, &farOffset, nullptr);
        if (isValue(farAlong) && farAlong + kGuessTolerance < 0.0 && (farOffset < 0.0) == turnsClockwise()) {
            return farPlace;
        }
        a = near.getLength(kHorizontal);
    }
    // a counts from the origin's side, so with the origin at the end, a = 10 on a length of 50
    // becomes 40.
    guess = startsAtOrigin() ? a : length_ - a;
    return kBeside;
}

int SpiralC::projectPoint(const RoadPointC& point, int mode, RoadPointC* foot, double* along, double* offset,
                          double* direction) const
{
    const SpiralFrameC* frame = getFrame();
    if (frame == nullptr) {
        return kFailed;
    }
    if (mode == kVertical) {
        setIfAsked(along, 0.0);
        setIfAsked(offset, 0.0);
        setIfAsked(direction, 0.0);
        return kBeside;
    }
    if (mode != kHorizontal) {
        return kFailed;
    }
    if (foot != nullptr) {
        foot->reset();
    }
    // Cleared before the guess, so a place returned early comes without numbers. A missing frame
    // or unknown mode has already returned and left the outputs untouched.
    setIfAsked(along, kNoValue);
    setIfAsked(offset, kNoValue);
    setIfAsked(direction, kNoValue);
    if (!hasPosition(point)) {
        return kFailed;
    }
    // The guess serves as the first step from s = 0, so the loop moves there before evaluating a
    // point.
    double step = 0.0;
    const int guessed = firstGuess(point, *frame, step);
    if (guessed != kBeside) {
        return guessed;
    }
    const auto outside = [&]() { return classifyPoint(point, frame->startDirection, frame->endDirection); };
    double s = 0.0;
    bool clamped = false;
    RoadPointC onSpiral;
    double tangent = kNoValue;
    double radius = kNoValue;
    double toSpiral = 0.0;
    double toPoint = 0.0;
    for (int pass = 0;; ++pass) {
        if (pass == kMaxProjectionPasses) {
            return kFailed;
        }
        // Ends the search only when s is outside and the step leads further out; a step back
        // towards the element is still taken.
        if ((step < 0.0 && s < 0.0)) {
            return kBeforeStart;
        }
        if (step > 0.0 && s > length_) {
            return kAfterEnd;
        }
        s += step;
        if (computePointAndDirection(s, 0.0, onSpiral, kHorizontal, &tangent, &radius) != 0) {
            return outside();
        }
        // The step is the arc, on the circle of curvature at the foot, to the point's direction from its centre.
        RoadPointC centre;
        transformPoint(centre, &onSpiral, tangent, 0.0, radius);
        double bearingToFoot = 0.0;
        double bearingToPoint = 0.0;
        computeBearingDistance(onSpiral, centre, &bearingToFoot, &toSpiral);
        computeBearingDistance(point, centre, &bearingToPoint, &toPoint);
        double footToPoint = 0.0;
        computeBearingDistance(point, onSpiral, &footToPoint, nullptr);
        const double turn = normalisedSymmetric(bearingToPoint - bearingToFoot);
        const double behind = normalisedSymmetric(tangent - footToPoint);
        // The sign of turn depends on which way the curve bends, so only its size is used; whether
        // the point lies ahead of or behind the foot sets the sign.
        step = std::fabs(turn * radius);
        if (std::fabs(behind) > gmp::kHalfPi) {
            step = -step;
        }
        if (!isValue(step)) {
            return kFailed;
        }
        // A first overshoot is cut to land on the end; a second from there means outside. With
        // length 50, s = 40 and step 15, the step becomes 10, and if the pass at 50 still asks for
        // 3 more, the answer is kAfterEnd.
        if (s + step - kGuessTolerance > length_) {
            if (clamped) {
                return kAfterEnd;
            }
            clamped = true;
            step = length_ - s;
        } else if (s + step + kGuessTolerance < 0.0) {
            if (clamped) {
                return kBeforeStart;
            }
            clamped = true;
            step = -s;
        } else {
            clamped = false;
        }
        // A clamped step forces another pass even if it is 0, because the end must be evaluated
        // before it can be the foot.
        if (!(std::fabs(step) > kStepLimit || clamped)) {
            break;
        }
    }
    double distance = computeDistance(onSpiral.getX(), onSpiral.getY(), point.getX(), point.getY());
    // In a right turn the centre lies to the right, so a point farther from it than the foot is on
    // the left: 103 against a radius of 100 gives -3. In a left turn the same distances give 3.
    if ((toSpiral < toPoint) == turnsClockwise()) {
        distance = -distance;
    }
    // Set before the place is decided, so a point found outside below still gets its foot and
    // distances.
    setIfAsked(along, s);
    setIfAsked(offset, distance);
    setIfAsked(direction, tangent);
    if (foot != nullptr) {
        *foot = onSpiral;
    }
    // A slightly negative s still counts as the start; from the full length on, the normals
    // through the ends decide.
    if ((s >= 0.0 && s < length_) || std::fabs(s) < kStartTolerance) {
        return kBeside;
    }
    return outside();
}
