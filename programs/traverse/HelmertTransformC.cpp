/*
 * Fits the transformation in two passes, first the centroids of the usable pairs, then the sums of
 * products of the offsets from them, which give a and b directly without iteration. A successful
 * compute has to come before apply, which uses the stored coefficients and centroids.
 */
#include "programs/traverse/HelmertTransformC.h"

#include <cfloat>

namespace {
// Added to a vanishing sum of squares, so that coincident points give no division by zero.
constexpr double kDegenerateSum = 1e-6;

bool isUsable(const GmpPointC& point) { return point.getX() != HUGE_VAL && point.getY() != HUGE_VAL; }
} // namespace

bool HelmertTransformC::compute(const GmpPointC* source, const GmpPointC* target, int count, bool keepScale)
{
    if (source == nullptr || target == nullptr) {
        return false;
    }
    int used = 0;
    double sourceEast = 0.0;
    double sourceNorth = 0.0;
    double targetEast = 0.0;
    double targetNorth = 0.0;
    for (int i = 0; i < count; ++i) {
        // Both loops must skip the same pairs, or the offsets would not refer to their own
        // centroid. The target at an index must be set whenever the source is.
        if (!isUsable(source[i])) {
            continue;
        }
        sourceEast += source[i].getX();
        sourceNorth += source[i].getY();
        targetEast += target[i].getX();
        targetNorth += target[i].getY();
        ++used;
    }
    if (used < 2) {
        return false;
    }
    sourceEast /= used;
    sourceNorth /= used;
    targetEast /= used;
    targetNorth /= used;
    double squares = 0.0;
    double sumA = 0.0;
    double sumB = 0.0;
    for (int i = 0; i < count; ++i) {
        if (!isUsable(source[i])) {
            continue;
        }
        const double x = source[i].getX() - sourceEast;
        const double y = source[i].getY() - sourceNorth;
        const double bigX = target[i].getX() - targetEast;
        const double bigY = target[i].getY() - targetNorth;
        squares += x * x + y * y;
        sumA += x * bigX + y * bigY;
        // Source offsets (0,-1) and (0,1) with target offsets (-1,0) and (1,0) give squares 2,
        // sumA 0 and sumB 2, so a = 0, b = 1 and the rotation is a quarter turn from north to
        // east.
        sumB += y * bigX - x * bigY;
    }
    // Coincident source points leave a and b at zero; the test for a positive scale below then
    // skips the second possible division by zero.
    if (std::fabs(squares) < DBL_MIN) {
        squares += kDegenerateSum;
    }
    double a = sumA / squares;
    double b = sumB / squares;
    const double scale = std::sqrt(a * a + b * b);
    if (keepScale) {
        scale_ = scale;
    } else if (scale > 0.0) {
        a /= scale;
        b /= scale;
    }
    // Members change only from here on, so a refused fit leaves the previous one usable.
    a_ = a;
    b_ = b;
    sourceEast_ = sourceEast;
    sourceNorth_ = sourceNorth;
    targetEast_ = targetEast;
    targetNorth_ = targetNorth;
    rotation_ = std::atan2(b, a);
    normalizeAngle(rotation_);
    return true;
}

void HelmertTransformC::apply(const GmpPointC& point, GmpPointC& out) const
{
    const double x = point.getX() - sourceEast_;
    const double y = point.getY() - sourceNorth_;
    out.setX(targetEast_ + a_ * x + b_ * y);
    out.setY(targetNorth_ - b_ * x + a_ * y);
}
