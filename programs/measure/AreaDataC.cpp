/*
 * Holds the polygon's corners and the reference plane, and works out area, perimeter and volume
 * from them. Adding or removing a corner marks the results as outdated, and the next getter
 * computes them once and keeps them; volumes are multiplied out at each read. Values on the plane
 * come from lifting the corners vertically onto it, so the corners' own heights do not enter.
 * HUGE_VAL stands for no value throughout. The point tables are shared by the whole process, and
 * constructing an AreaDataC empties them.
 */
#include "programs/measure/AreaDataC.h"

namespace {
// One area program runs at a time: the corners and the plane points are process-wide tables.
AreaDataC::PointT g_points[AreaDataC::kMaxPoints];
AreaPlaneC::PointT g_planePoints[AreaPlaneC::kPointCount];

constexpr AreaDataC::PointT kNoPoint{HUGE_VAL, HUGE_VAL, HUGE_VAL};

bool has(double value) { return value != HUGE_VAL; }

double horizontalDistance(const AreaDataC::PointT& a, const AreaDataC::PointT& b)
{
    const double dEast = a.east - b.east;
    const double dNorth = a.north - b.north;
    return std::sqrt(dEast * dEast + dNorth * dNorth);
}
} // namespace

void resetAreaTables()
{
    for (auto& point : g_points) {
        point = kNoPoint;
    }
    for (auto& point : g_planePoints) {
        point = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    }
}

bool AreaPlaneC::addPoint(double east, double north, double height)
{
    if (count_ >= kPointCount) {
        return false;
    }
    // The entry is written before the check, but the count moves only for a complete point, so the
    // next call overwrites an incomplete one.
    g_planePoints[count_] = {north, east, height};
    if (!has(north) || !has(east) || !has(height)) {
        return false;
    }
    ++count_;
    if (count_ == kPointCount) {
        compute();
    }
    return true;
}

bool AreaPlaneC::reset()
{
    count_ = 0;
    valid_ = 0;
    return true;
}

void AreaPlaneC::compute()
{
    if (count_ != kPointCount) {
        return;
    }
    for (const PointT& p : g_planePoints) {
        if (!has(p.height) || !has(p.north) || !has(p.east)) {
            return;
        }
    }
    // The reference is the smallest East; on a tie the earlier point.
    std::int16_t reference = 0;
    for (std::int16_t i = 1; i < kPointCount; ++i) {
        if (g_planePoints[i].east < g_planePoints[reference].east) {
            reference = i;
        }
    }
    // heightAt measures from this point, so the index and the slopes belong together.
    referenceIndex_ = reference;
    const PointT& r = g_planePoints[reference];
    PointT others[2];
    int n = 0;
    for (int i = 0; i < kPointCount; ++i) {
        if (i != reference) {
            others[n++] = g_planePoints[i];
        }
    }
    // As the reference has the smallest East, the East parts of both differences are zero or
    // positive.
    const PointT u{others[0].north - r.north, others[0].east - r.east, others[0].height - r.height};
    const PointT w{others[1].north - r.north, others[1].east - r.east, others[1].height - r.height};
    // The three points on one line, within these tolerances (metres).
    if (std::fabs(u.east) < 0.001) {
        if (std::fabs(w.east) < 0.5) {
            return;
        }
    } else if (std::fabs(u.north) < 0.001) {
        if (std::fabs(w.north) < 0.5) {
            return;
        }
    } else if (std::fabs(u.north / u.east * w.east - w.north) < 0.05) {
        // With u at 10 north and 5 east, a w at 10 east would lie on the line at 20 north. A
        // w.north of 20.02 is 0.02 off, so no plane results.
        return;
    }
    // The cross product of the two difference vectors is the plane's normal (A, B, C) along East, North, Height.
    const double a = w.height * u.north - u.height * w.north;
    const double b = u.height * w.east - w.height * u.east;
    const double c = w.north * u.east - u.north * w.east;
    // A c near zero means a plane standing vertically, which has no single height per position,
    // and the slopes below would divide by it. The negated comparison also turns away NaN.
    if (!(std::fabs(c) > 0.00001)) {
        return;
    }
    // Solving A*dEast + B*dNorth + C*dHeight = 0 for dHeight gives the slopes. With differences of
    // 10 north at equal height, and 10 east with a rise of 1, a is 10, b is 0 and c is -100, so
    // the East slope is 0.1.
    slopeEast_ = -a / c;
    slopeNorth_ = -b / c;
    valid_ = 1;
}

double AreaPlaneC::heightAt(double east, double north) const
{
    if (valid_ == 0) {
        return 0.0;
    }
    const PointT& r = g_planePoints[referenceIndex_];
    return r.height + (north - r.north) * slopeNorth_ + (east - r.east) * slopeEast_;
}

AreaDataC::AreaDataC()
{
    resetAreaTables();
}

const AreaDataC::PointT& AreaDataC::getPoint(int index) const { return g_points[index]; }

bool AreaDataC::addPoint(double east, double north, double height)
{
    if (count_ >= kMaxPoints) {
        return false;
    }
    g_points[count_] = {north, east, height};
    // A corner without a height is accepted, since the area and the perimeter do not need it.
    if (!has(north) || !has(east)) {
        return false;
    }
    ++count_;
    resultsCurrent_ = 0;
    return true;
}

bool AreaDataC::removeLastPoint()
{
    if (count_ == 0) {
        return false;
    }
    --count_;
    g_points[count_] = kNoPoint;
    resultsCurrent_ = 0;
    return true;
}

bool AreaDataC::clear()
{
    if (count_ == 0) {
        return false;
    }
    resultsCurrent_ = 0;
    count_ = 0;
    plane_.reset();
    heightDifference_ = firstHeight_ = secondHeight_ = HUGE_VAL;
    return true;
}

void AreaDataC::setSecondHeight(double value)
{
    secondHeight_ = value;
    // If either height is missing, the previous difference stays. The stored results need no
    // renewal, because the volume getters read the difference afresh.
    if (has(value) && has(firstHeight_)) {
        heightDifference_ = firstHeight_ - value;
    }
}

void AreaDataC::compute()
{
    if (resultsCurrent_ != 0) {
        return;
    }
    // The flag starts as 1 with the results at HUGE_VAL, so reading a fresh object gives no value
    // without computing.
    resultsCurrent_ = 1;
    // Done before the test of the count, so that the plane results are also set back when fewer
    // than three corners remain.
    computeOnPlane();
    if (count_ < 3) {
        area_ = perimeter_ = HUGE_VAL;
        return;
    }
    const PointT& first = g_points[0];
    // Starts with the closing side from the last corner to the first; the loop adds the others.
    perimeter_ = horizontalDistance(g_points[count_ - 1], first);
    area_ = 0.0;
    for (int i = 1; i < count_; ++i) {
        perimeter_ += horizontalDistance(g_points[i], g_points[i - 1]);
        // A triangle needs two corners besides the first. For a square at north/east 0/0, 10/0,
        // 10/10 and 0/10, i = 2 and i = 3 add 50 each, giving 100; the opposite order gives -100.
        if (i >= 2) {
            const PointT& p = g_points[i];
            const PointT& q = g_points[i - 1];
            area_ += 0.5 * ((p.east - first.east) * (q.north - first.north) -
                            (q.east - first.east) * (p.north - first.north));
        }
    }
}

double AreaDataC::segmentLengthOnPlane(const PointT& a, const PointT& b) const
{
    const double d = horizontalDistance(a, b);
    if (!plane_.isValid()) {
        return d;
    }
    // Only the difference of the plane's heights counts: 4 m horizontally with a rise of 3 m gives
    // 5 m.
    const double rise = plane_.heightAt(a.east, a.north) - plane_.heightAt(b.east, b.north);
    return std::sqrt(d * d + rise * rise);
}

void AreaDataC::computeOnPlane()
{
    if (count_ < 3 || !plane_.isValid()) {
        areaOnPlane_ = perimeterOnPlane_ = HUGE_VAL;
        return;
    }
    const PointT& first = g_points[0];
    const double firstHeight = plane_.heightAt(first.east, first.north);
    // The plane's upward normal: every fan triangle is signed by its side of the plane, so that the
    // triangles of a concave polygon that run against the others are taken off.
    const double normalEast = -plane_.getSlopeEast();
    const double normalNorth = -plane_.getSlopeNorth();
    const double normalUp = 1.0;
    areaOnPlane_ = 0.0;
    perimeterOnPlane_ = segmentLengthOnPlane(first, g_points[count_ - 1]);
    for (int i = 1; i < count_; ++i) {
        perimeterOnPlane_ += segmentLengthOnPlane(g_points[i], g_points[i - 1]);
        if (i < 2) {
            continue;
        }
        const PointT& q = g_points[i - 1];
        const PointT& p = g_points[i];
        const double uN = q.north - first.north;
        const double uE = q.east - first.east;
        // The height comes from the plane, so the lifted triangle lies in it even when the
        // measured corner does not.
        const double uH = plane_.heightAt(q.east, q.north) - firstHeight;
        const double wN = p.north - first.north;
        const double wE = p.east - first.east;
        const double wH = plane_.heightAt(p.east, p.north) - firstHeight;
        // u x w, its components along East, North and Height: twice the triangle's area, and its
        // orientation seen from the plane's upper side.
        const double x = wH * uN - wN * uH;
        const double y = wE * uH - wH * uE;
        const double z = wN * uE - wE * uN;
        const double half = 0.5 * std::sqrt(x * x + y * y + z * z);
        const double side = x * normalEast + y * normalNorth + z * normalUp;
        // A clockwise polygon gives negative sides here, opposite to the sign of area_. The 10 m
        // square on a level plane sums to -100, which is why the absolute value is taken at the
        // end.
        areaOnPlane_ += side > 0.0 ? half : -half;
    }
    areaOnPlane_ = std::fabs(areaOnPlane_);
}

double AreaDataC::getArea()
{
    compute();
    return area_;
}

double AreaDataC::getPerimeter()
{
    compute();
    return perimeter_;
}

double AreaDataC::getAreaOnPlane()
{
    compute();
    return areaOnPlane_;
}

double AreaDataC::getPerimeterOnPlane()
{
    compute();
    return perimeterOnPlane_;
}

double AreaDataC::getVolume()
{
    compute();
    // The count is tested first because area_ is HUGE_VAL below three corners, and a height
    // difference of 0 times that would be NaN.
    if (count_ < 3 || !has(heightDifference_)) {
        return HUGE_VAL;
    }
    // The sign depends on the corners' direction and on which height is greater, and is dropped:
    // -2.5 m times 100 square metres gives 250 cubic metres.
    return std::fabs(heightDifference_ * area_);
}

double AreaDataC::getVolumeOnPlane()
{
    compute();
    // Without a valid plane there is no value, even when the horizontal volume exists.
    if (count_ < 3 || !has(heightDifference_) || !plane_.isValid()) {
        return HUGE_VAL;
    }
    return std::fabs(heightDifference_ * areaOnPlane_);
}
