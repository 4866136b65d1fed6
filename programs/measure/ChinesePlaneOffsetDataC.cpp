#include "programs/measure/ChinesePlaneOffsetDataC.h"

#include <algorithm>
#include <cmath>

#include "platform/Angles.h"

namespace {
// Points closer than this in East, North and Height alike are one point.
constexpr double kSamePointM = 0.001;
constexpr double kStraightLineRad = 0.00001;
constexpr double kParallelSight = 1e-9;
// The bent sight's intersection with the plane settles to a tenth of a millimetre within a few steps.
constexpr int kReductionSteps = 8;
constexpr double kSettledM = 1e-7;

bool coincide(const ChineseOSTCoordPointC& a, const ChineseOSTCoordPointC& b)
{
    return std::fabs(a.east - b.east) < kSamePointM && std::fabs(a.north - b.north) < kSamePointM &&
           std::fabs(a.height - b.height) < kSamePointM;
}

struct Vector {
    double east;
    double north;
    double height;
};

Vector difference(const ChineseOSTCoordPointC& to, const ChineseOSTCoordPointC& from)
{
    return {to.east - from.east, to.north - from.north, to.height - from.height};
}

bool isFinite(const Vector& v) { return std::isfinite(v.east) && std::isfinite(v.north) && std::isfinite(v.height); }
} // namespace

ChinesePlaneOffsetDataC::PointAnswer ChinesePlaneOffsetDataC::setPoint(int index, const ChineseOSTCoordPointC& point)
{
    if (index < 0 || index > 2) {
        return kNoPosition;
    }
    if (verticalPlane != 0) {
        verticalPlane = 0;
        planePoints[2] = planePoints[1];
        planePoints[2].height = 0.0;
        if (coincide(planePoints[2], planePoints[0]) || coincide(planePoints[2], planePoints[1])) {
            planePoints[index].reset();
            return kCoincides;
        }
        return kAccepted;
    }
    if (!point.isPositionValid()) {
        return kNoPosition;
    }
    planePoints[index] = point;
    const bool same = (index >= 1 && coincide(planePoints[index], planePoints[0])) ||
                      (index == 2 && coincide(planePoints[2], planePoints[1]));
    if (same) {
        planePoints[index].reset();
        return kCoincides;
    }
    return kAccepted;
}

bool ChinesePlaneOffsetDataC::isPlaneDefined() const
{
    const Vector a = difference(planePoints[1], planePoints[0]);
    const Vector b = difference(planePoints[2], planePoints[0]);
    const double lengthA = std::sqrt((a.height * a.height + a.east * a.east) + a.north * a.north);
    const double lengthB = std::sqrt((b.height * b.height + b.east * b.east) + b.north * b.north);
    if (!isFinite(a) || !isFinite(b) || lengthA == 0.0 || lengthB == 0.0) {
        return false;
    }
    // Rounding can carry the cosine of a straight line just past 1.
    const double cosine =
        std::clamp(((b.height * a.height + b.east * a.east) + b.north * a.north) / (lengthB * lengthA), -1.0, 1.0);
    const double angle = std::acos(cosine);
    return !(std::fabs(angle - angles::kTruncatedPi) < kStraightLineRad || std::fabs(angle) < kStraightLineRad);
}

bool ChinesePlaneOffsetDataC::setStation(const ChineseOSTCoordPointC& point)
{
    station = point;
    return station.isPositionValid();
}

bool ChinesePlaneOffsetDataC::setSight(const ChineseOstPlaneMeasDataC& measurement)
{
    sight = measurement;
    return sight.isComplete();
}

bool ChinesePlaneOffsetDataC::compute()
{
    if (!planePoints[0].isPositionValid() || !planePoints[1].isPositionValid() ||
        !planePoints[2].isPositionValid() || !station.isPositionValid() || !sight.isComplete()) {
        return result.isPositionValid();
    }
    result.reset();
    distance = HUGE_VAL;
    const Vector a = difference(planePoints[1], planePoints[0]);
    const Vector b = difference(planePoints[2], planePoints[0]);
    if (!isFinite(a) || !isFinite(b)) {
        return false;
    }
    const double nEast = a.height * b.north - b.height * a.north;
    const double nNorth = b.height * a.east - b.east * a.height;
    const double nHeight = b.east * a.north - a.east * b.north;
    const ChineseOSTCoordPointC& origin = planePoints[0];
    const double d = -((origin.north * nNorth + origin.east * nEast) + origin.height * nHeight);

    double z = sight.hz;
    if (sight.v > angles::kTruncatedPi) {
        z = sight.hz - angles::kTruncatedPi;
        if (z < 0.0) {
            z += angles::kTruncatedTwoPi;
        }
    }
    // Without a station height only a vertical plane gives a position, and then no height.
    const bool hasHeight = station.height != HUGE_VAL && station.instrumentHeight != HUGE_VAL;
    const double eye = hasHeight ? station.instrumentHeight + station.height : 0.0;
    if (!hasHeight && nHeight != 0.0) {
        return false;
    }
    const double normalLength = std::sqrt(nEast * nEast + nNorth * nNorth + nHeight * nHeight);
    if (!(normalLength > 0.0)) {
        return false;
    }
    // The sight is the bent line over the curved earth, as the instrument reduces a sight: at the ground
    // distance t it stands t g(t) above the eye, where g is the grade that the reduction of the held distance
    // gives, and it lies t times the grid scale away in the plan of the coordinates. g hardly changes with t
    // (by (1 - k) t / 2R), so the intersection of the straight line of grade g is taken and g set anew from it.
    const double u = ((eye * nHeight + station.east * nEast) + station.north * nNorth) + d;
    const double across = (std::sin(z) * nEast + std::cos(z) * nNorth) * corrections.gridScale;
    auto gradeAt = [this](double ground) {
        return sight_reduction::reduceHeldSight(ground, sight.v, corrections.refraction, corrections.earthRadiusM)
                   .heightDifferenceM /
               ground;
    };
    // The straight sight's grade to begin with.
    double grade = sight.v <= angles::kTruncatedPi ? std::tan(angles::kTruncatedHalfPi - sight.v)
                                                   : std::tan(sight.v - angles::kThreeHalfPi);
    double t = HUGE_VAL;
    for (int step = 0; step < kReductionSteps; ++step) {
        const double w = grade * nHeight + across;
        if (std::fabs(w) < kParallelSight * normalLength) {
            return false;
        }
        const double next = -(u / w);
        if (!std::isfinite(next) || !(next > 0.0)) {
            t = next;
            break;
        }
        const bool settled = std::fabs(next - t) < kSettledM;
        t = next;
        if (settled) {
            break;
        }
        grade = gradeAt(t);
    }
    const double north = std::cos(z) * t * corrections.gridScale + station.north;
    const double east = std::sin(z) * t * corrections.gridScale + station.east;
    const double height = grade * t + eye;
    if (!std::isfinite(north) || !std::isfinite(east) || !std::isfinite(t)) {
        return false;
    }
    result.north = north;
    result.east = east;
    result.height = hasHeight && std::isfinite(height) ? height : HUGE_VAL;
    distance = t;
    return true;
}

void ChinesePlaneOffsetDataC::reset()
{
    station.reset();
    for (ChineseOSTCoordPointC& point : planePoints) {
        point.reset();
    }
    sight.reset();
    result.reset();
    distance = HUGE_VAL;
}
