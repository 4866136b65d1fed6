/*
 * Computes plane geometry on plain doubles and points, with HUGE_VAL passed along as the mark of
 * an unset value. Two direction conventions live side by side: computeBearingDistance,
 * transformPoint, intersectLines and computeArcCentre count from the X axis towards Y, while
 * computeBearingAndDistance counts from the Y axis towards X and converts with mathAngleToBearing.
 * Results must not be passed from one group to the other without that conversion. Functions that
 * can fail return false, and optional outputs are pointers that may be null.
 */
#include "appsvc/Geometry.h"

using namespace gmp;

namespace {
constexpr double kDefaultTolerance = 0.0001;
constexpr double kSlopeTolerance = 1e-9;
// Finite on purpose: two lines along Y get the same slope, so their difference is 0 and
// intersectLines sees them as parallel.
constexpr double kVerticalSlope = 1e20;
constexpr double kChordTolerance = 0.000001;
// Serves both as the row limit and as the size of the estimates table, so the clamp in integrate
// keeps the indices inside the array.
constexpr unsigned int kRombergSize = 20;

bool isSet(double value) { return value != HUGE_VAL; }

// tan of a direction, with a huge slope for the two directions along Y.
double slopeOf(double direction)
{
    if (std::fabs(direction - kHalfPi) < kSlopeTolerance || std::fabs(direction - kThreeHalfPi) < kSlopeTolerance) {
        return kVerticalSlope;
    }
    return std::tan(direction);
}
} // namespace

GmpPointC::GmpPointC() : x_(HUGE_VAL), y_(HUGE_VAL) {}

GmpPointC::GmpPointC(const UIStringC& pointId, double x, double y) : pointId_(pointId), x_(x), y_(y) {}

GmpPointC::GmpPointC(double x, double y) : x_(x), y_(y) {}

void GmpPointC::reset()
{
    pointId_ = UIStringC();
    x_ = HUGE_VAL;
    y_ = HUGE_VAL;
}

// Goes through the virtual getters, so a derived class that overrides them is judged by its own
// values. The height of a GmpPoint3DC plays no part.
bool GmpPointC::isComplete() const { return isSet(getX()) && isSet(getY()) && !getPointId().isEmpty(); }

GmpPoint3DC::GmpPoint3DC() : height_(HUGE_VAL) {}

GmpPoint3DC::GmpPoint3DC(const UIStringC& pointId, double x, double y, double height)
    : GmpPointC(pointId, x, y), height_(height)
{
}

GmpPoint3DC::GmpPoint3DC(double x, double y, double height) : GmpPointC(x, y), height_(height) {}

void GmpPoint3DC::reset()
{
    GmpPointC::reset();
    height_ = HUGE_VAL;
}

// Takes one pass per full turn, so the angle must be finite and should lie near the range;
// normalizeAngle does the same in one step with fmod.
double normalizeAngleInPlace(double& angle)
{
    while (angle < 0.0) {
        angle += kTwoPi;
    }
    while (angle >= kTwoPi) {
        angle -= kTwoPi;
    }
    return angle;
}

void normalizeAngle(double& angle)
{
    // fmod keeps the sign of its argument, hence the turn added below: -450 degrees becomes -90
    // and then 270. An unset angle would become NaN, so callers such as faceIDirection test for it
    // first.
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0) {
        angle += kTwoPi;
    }
}

void normalizeAngleSymmetric(double& angle)
{
    if (!isSet(angle)) {
        return;
    }
    // 270 degrees becomes -90. Both -pi and pi stay as they are, so a half turn keeps its sign.
    angle = std::fmod(angle, kTwoPi);
    if (angle > kPi) {
        angle -= kTwoPi;
    } else if (angle < -kPi) {
        angle += kTwoPi;
    }
}

void mathAngleToBearing(double& angle)
{
    // The conversion is its own inverse: 0 becomes 90 degrees, 90 becomes 0 and 180 becomes 270.
    angle = kHalfPi - angle;
    normalizeAngleInPlace(angle);
}

double angleDifference(double a, double b)
{
    if (!isSet(a) || !isSet(b)) {
        return HUGE_VAL;
    }
    // The two turns added keep the dividend positive for any two angles in [0, 2 pi). From 350 to
    // 10 degrees: -340 + 720 = 380, leaving 20. The sign is that of b minus a.
    const double d = std::fmod((b - a) + kFourPi, kTwoPi);
    if (d > kPi) {
        return d - kTwoPi;
    }
    if (d < -kPi) {
        return d + kTwoPi;
    }
    return d;
}

void DirectionMeanC::add(double direction)
{
    if (count_ == 0) {
        first_ = direction;
    } else {
        differenceSum_ += angleDifference(first_, direction);
    }
    ++count_;
}

double DirectionMeanC::getMean() const
{
    if (count_ == 0) {
        return HUGE_VAL;
    }
    // For 359 and 1 degrees the differences are 0 and 2, so the mean is 359 + 1 = 360, normalised
    // to 0; a plain average would give 180.
    double mean = first_ + differenceSum_ / count_;
    normalizeAngle(mean);
    return mean;
}

double faceIDirection(double hzFaceII)
{
    if (!isSet(hzFaceII)) {
        return HUGE_VAL;
    }
    double direction = hzFaceII + kPi;
    normalizeAngle(direction);
    return direction;
}

double faceMeanDirection(double hzFaceI, double hzFaceII)
{
    if (!isSet(hzFaceI) || !isSet(hzFaceII)) {
        return HUGE_VAL;
    }
    DirectionMeanC mean;
    mean.add(hzFaceI);
    // Readings of 10 and 192 degrees give 10 and 12, and so a mean of 11.
    mean.add(faceIDirection(hzFaceII));
    const double direction = mean.getMean();
    // A mean a rounding error below zero comes back as a full turn.
    return direction < kTwoPi ? direction : 0.0;
}

bool positionsEqual(double x1, double y1, double x2, double y2, const double* tolerance)
{
    const double limit = tolerance != nullptr ? *tolerance : kDefaultTolerance;
    // Each axis is compared on its own with a strict limit, so points can lie further apart than
    // the tolerance along a diagonal. Two unset coordinates differ by NaN and therefore never
    // compare equal.
    return std::fabs(x1 - x2) < limit && std::fabs(y1 - y2) < limit;
}

bool pointsEqual(const GmpPointC* p, const GmpPointC* q, const double* tolerance)
{
    if (p == nullptr || q == nullptr) {
        return false;
    }
    return positionsEqual(p->getX(), p->getY(), q->getX(), q->getY(), tolerance);
}

double computeDistance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double computeDistanceOfPoints(const GmpPointC* p, const GmpPointC* q)
{
    if (p == nullptr || q == nullptr) {
        return HUGE_VAL;
    }
    return computeDistance(p->getX(), p->getY(), q->getX(), q->getY());
}

double computeBearingDistance(const GmpPointC& p, const GmpPointC& q, double* bearing, double* distance)
{
    const double dx = p.getX() - q.getX();
    const double dy = p.getY() - q.getY();
    if (bearing != nullptr) {
        // Directly above or below q the direction is set exactly; coinciding points give 0.
        if (dx == 0.0) {
            *bearing = dy > 0.0 ? kHalfPi : (dy < 0.0 ? kThreeHalfPi : 0.0);
        } else {
            *bearing = std::atan2(dy, dx);
            if (*bearing < 0.0) {
                *bearing += kTwoPi;
            }
        }
    }
    const double length = std::sqrt(dy * dy + dx * dx);
    if (distance != nullptr) {
        *distance = length;
    }
    return length;
}

bool computeBearingAndDistance(double x1, double y1, double x2, double y2, double& bearing, double& distance)
{
    bearing = HUGE_VAL;
    distance = HUGE_VAL;
    if (!isSet(x1) || !isSet(y1) || !isSet(x2) || !isSet(y2)) {
        return false;
    }
    // Coinciding points also return false, but with 0 in both outputs, where unset coordinates
    // leave HUGE_VAL; a caller can tell the two cases apart.
    if (std::fabs(x1 - x2) < kDefaultTolerance && std::fabs(y1 - y2) < kDefaultTolerance) {
        bearing = 0.0;
        distance = 0.0;
        return false;
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0) {
        bearing = dy > 0.0 ? 0.0 : kPi;
    } else {
        // The angle from the X axis is turned into one from the Y axis: from (0, 0) to (1, 0)
        // atan2 gives 0 and the bearing becomes 90 degrees.
        bearing = std::atan2(dy, dx);
        normalizeAngleInPlace(bearing);
        mathAngleToBearing(bearing);
        normalizeAngleInPlace(bearing);
    }
    distance = std::sqrt(dy * dy + dx * dx);
    return true;
}

bool computeBearingAndDistanceOfPoints(const GmpPointC* p, const GmpPointC* q, double& bearing, double& distance)
{
    // A null point leaves bearing and distance untouched, unlike an unset coordinate, which sets
    // both to HUGE_VAL.
    if (p == nullptr || q == nullptr) {
        return false;
    }
    return computeBearingAndDistance(p->getX(), p->getY(), q->getX(), q->getY(), bearing, distance);
}

void transformPoint(GmpPointC& out, const GmpPointC* ref, double angle, double u, double v)
{
    if (ref == nullptr) {
        out.reset();
        return;
    }
    // u runs along the direction and v to its right, as seen with X to the right and Y up. With
    // angle 0 at (10, 10), u = 2 and v = 1 give (12, 9). The id of out is kept.
    out.setX(std::cos(angle) * u + std::sin(angle) * v + ref->getX());
    out.setY(std::sin(angle) * u - std::cos(angle) * v + ref->getY());
}

bool intersectLines(GmpPointC& out, const GmpPointC* p1, double t1, const GmpPointC* p2, double t2, double* d1,
                    double* d2)
{
    // Clearing out first means it must not be the same object as p1 or p2, whose coordinates are
    // read afterwards.
    out.reset();
    if (d1 != nullptr) {
        *d1 = HUGE_VAL;
    }
    if (d2 != nullptr) {
        *d2 = HUGE_VAL;
    }
    if (p1 == nullptr || p2 == nullptr || !isSet(p1->getX()) || !isSet(p1->getY()) || !isSet(p2->getX()) ||
        !isSet(p2->getY())) {
        return false;
    }
    const double s1 = slopeOf(t1);
    const double s2 = slopeOf(t2);
    if (std::fabs(s1 - s2) < kSlopeTolerance) {
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    const double a1 = std::atan(s1);
    // A first line along Y takes x straight from its own point, since multiplying by its huge
    // slope would lose all precision in y. A second line along Y needs no such branch: y is then
    // computed from the first line's slope.
    if (std::fabs(a1 - kHalfPi) < kSlopeTolerance || std::fabs(a1 + kHalfPi) < kSlopeTolerance) {
        x = p1->getX();
        y = (p1->getX() - p2->getX()) * s2 + p2->getY();
    } else {
        // Lines from (0, 0) at 45 degrees and from (4, 0) at 135 degrees have slopes 1 and -1, so
        // x = 4 / 2 = 2 and y = 2.
        x = ((p2->getY() - p1->getY()) + s1 * p1->getX() - s2 * p2->getX()) / (s1 - s2);
        y = (x - p1->getX()) * s1 + p1->getY();
    }
    out.setX(x);
    out.setY(y);
    // Signed distances from each point along its own direction.
    const auto along = [&out](const GmpPointC& from, double direction, double* result) {
        if (result == nullptr) {
            return;
        }
        double bearing = 0.0;
        // Seen from its start, the intersection lies either along the direction or opposite to it,
        // so the cosine is 1 or -1 and only supplies the sign.
        const double r = computeBearingDistance(out, from, &bearing, nullptr);
        if (r > 0.0) {
            *result = r * std::cos(bearing - direction);
        }
    };
    along(*p1, t1, d1);
    along(*p2, t2, d2);
    return true;
}

bool pointOnLineAtOffset(const GmpPointC& p1, const GmpPointC& p2, double dx, double* y, double* d1, double* d2,
                         GmpPointC* point)
{
    // A line along Y has no single y for a given x, and the slope below would divide by zero. dx
    // counts from p1, not from the origin.
    if (p1.getX() == p2.getX()) {
        return false;
    }
    const double px = p1.getX() + dx;
    const double py = (p1.getY() - p2.getY()) / (p1.getX() - p2.getX()) * dx + p1.getY();
    if (y != nullptr) {
        *y = py;
    }
    if (point != nullptr) {
        point->setPointId(UIStringC());
        point->setX(px);
        point->setY(py);
    }
    if (d1 != nullptr) {
        *d1 = computeDistance(px, py, p1.getX(), p1.getY());
    }
    if (d2 != nullptr) {
        *d2 = computeDistance(p2.getX(), p2.getY(), px, py);
    }
    return true;
}

bool circleSecondCoordinate(double& result, double x, const GmpPointC& centre, double radius)
{
    const double dx = x - centre.getX();
    if (std::fabs(dx) > std::fabs(radius)) {
        return false;
    }
    double h = std::sqrt(radius * radius - dx * dx);
    // The sign of the radius picks the half of the circle: around (0, 0) with x = 3, radius 5
    // gives 4 and radius -5 gives -4.
    if (radius < 0.0) {
        h = -h;
    }
    result = centre.getY() + h;
    return true;
}

double parabolaHeight(double x, double g1, double g2, double length, double h0, double* grade)
{
    if (grade != nullptr) {
        *grade = (g2 - g1) * (x / length) + g1;
    }
    // The grade changes evenly from g1 at x = 0 to g2 at x = length, which must not be 0. With g1
    // = 0.02, g2 = -0.02, length 100 and h0 = 10, x = 50 gives 10.5 at grade 0.
    return (g2 - g1) / (2.0 * length) * x * x + g1 * x + h0;
}

bool computeArcCentre(const GmpPointC& p1, const GmpPointC& p2, double radius, double* arcLength,
                      double* startDirection, double* centralAngle, GmpPointC* centre, double* chordBearing,
                      double* chordLength)
{
    double b = 0.0;
    double c = 0.0;
    computeBearingDistance(p2, p1, &b, &c);
    // The radius must reach at least half the chord. Written as a negated comparison, the test
    // also rejects the NaN that unset points produce; no output has been written by then.
    if (!(std::fabs(radius) + kChordTolerance > c / 2.0)) {
        return false;
    }
    double a = 0.0;
    // Near a half circle the ratio could exceed 1 by rounding and make asin return NaN, so the
    // angle is set directly.
    if (std::fabs(radius) - c / 2.0 < kChordTolerance) {
        a = radius < 0.0 ? -kPi : kPi;
    } else {
        a = 2.0 * std::asin(c / (2.0 * radius));
    }
    // The start tangent is the chord direction turned by half the central angle; it is not
    // normalised. A positive radius puts the centre to the right of travel: from (0, 0) to (2, 0)
    // with radius 1, f is 90 degrees and the centre (1, 0).
    const double f = b + a / 2.0;
    if (arcLength != nullptr) {
        *arcLength = std::fabs(radius * a);
    }
    if (startDirection != nullptr) {
        *startDirection = f;
    }
    if (centralAngle != nullptr) {
        *centralAngle = a;
    }
    if (centre != nullptr) {
        centre->setPointId(UIStringC());
        centre->setX(p1.getX() + radius * std::sin(f));
        centre->setY(p1.getY() - radius * std::cos(f));
    }
    if (chordBearing != nullptr) {
        *chordBearing = b;
    }
    if (chordLength != nullptr) {
        *chordLength = c;
    }
    return true;
}

bool IntegralCalculatorI::integrate(double& result, double a, double b, double tolerance, unsigned int maxSteps)
{
    result = HUGE_VAL;
    unsigned int n = maxSteps;
    if (n > kRombergSize) {
        n = kRombergSize;
    }
    if (n == 0) {
        n = 1;
    }
    // estimates[m][i]: row i of the trapezoid sums, m Richardson steps applied.
    double estimates[kRombergSize][kRombergSize] = {};
    double h = b - a;
    estimates[0][0] = h * (evaluate(a) + evaluate(b)) / 2.0;
    // Row 1 is computed in any case, so a maxSteps of 0 or 1 acts like 2. The work doubles with
    // each row.
    for (unsigned int i = 1; i < kRombergSize; ++i) {
        h /= 2.0;
        // Every row sums the whole trapezoid rule again, the end points included.
        double sum = (evaluate(a) + evaluate(b)) / 2.0;
        const unsigned long intervals = 1UL << i;
        for (unsigned long k = 1; k < intervals; ++k) {
            sum += evaluate(a + static_cast<double>(k) * h);
        }
        estimates[0][i] = sum * h;
        double q = 1.0;
        for (unsigned int m = 1; m <= i; ++m) {
            q *= 4.0;
            // Cancels the leading error term of the column before: for x squared over [0, 1] the
            // sums 0.5 and 0.375 give (4 * 0.375 - 0.5) / 3 = 1/3.
            estimates[m][i] = (q * estimates[m - 1][i] - estimates[m - 1][i - 1]) / (q - 1.0);
        }
        const double difference = std::fabs(estimates[i][i] - estimates[i - 1][i - 1]);
        // The row limit is tested before the tolerance, so the last permitted row reports false
        // whatever its difference.
        if (i + 1 >= n) {
            result = estimates[i][i];
            return false;
        }
        if (difference <= tolerance) {
            result = estimates[i][i];
            return true;
        }
    }
    return false;
}
