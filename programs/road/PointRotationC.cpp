/*
 * Turns points in the plane with the upper left part of a matrix built from three angles. Each
 * rotate call rebuilds the member matrix for its mode, then uses the matrix entries to decide
 * whether an unset coordinate may be passed through or makes the call fail.
 */
#include "programs/road/PointRotationC.h"

#include <cfloat>

#include "appsvc/Geometry.h"
#include "programs/road/RoadValues.h"

namespace {
// A matrix entry or an angle of this magnitude or more counts as not zero.
bool isNonZero(double value) { return std::fabs(value) >= DBL_MIN; }
bool isSet(double value) { return value != HUGE_VAL; }
} // namespace

// The inverse is read from the forward matrix with rows and columns swapped. The result refers to
// the member, so the next call overwrites it. With a and b 0 and c a quarter circle, forward takes
// (1, 0) to (0, -1).
const PointRotationC::MatrixT& PointRotationC::computeMatrix(int mode)
{
    const double sa = std::sin(a_);
    const double ca = std::cos(a_);
    const double sb = std::sin(b_);
    const double cb = std::cos(b_);
    const double sc = std::sin(c_);
    const double cc = std::cos(c_);
    const double forward[3][3] = {
        {cc * cb, cc * sb * sa + sc * ca, sc * sa - cc * sb * ca},
        {-sc * cb, cc * ca - sc * sb * sa, sc * sb * ca + cc * sa},
        {sb, -cb * sa, cb * ca},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            matrix_[row][column] = mode == kInverse ? forward[column][row] : forward[row][column];
        }
    }
    return matrix_;
}

bool PointRotationC::rotate(std::size_t count, const GmpPointC* source, GmpPointC* target, const GmpPointC* centre,
                            int mode)
{
    if (count == 0 || source == nullptr || target == nullptr) {
        return false;
    }
    // A tilt needs both coordinates everywhere, so all points are checked before the first one is
    // written. Without a tilt the check is made point by point below, and a failure there leaves
    // the earlier targets already written.
    if (isNonZero(a_) || isNonZero(b_)) {
        if (centre != nullptr && (!isSet(centre->getX()) || !isSet(centre->getY()))) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!isSet(source[i].getX()) || !isSet(source[i].getY())) {
                return false;
            }
        }
    }
    const double cx = centre != nullptr ? centre->getX() : 0.0;
    const double cy = centre != nullptr ? centre->getY() : 0.0;
    const MatrixT& m = computeMatrix(mode);
    // A column whose entries outside its own diagonal are zero means that coordinate does not
    // affect the others. With all angles 0, a point without x keeps its y and x stays unset; with
    // c a quarter circle it fails.
    const bool xUsed = isNonZero(m[1][0]) || isNonZero(m[2][0]);
    const bool yUsed = isNonZero(m[0][1]) || isNonZero(m[2][1]);
    for (std::size_t i = 0; i < count; ++i) {
        const bool hasX = isSet(source[i].getX());
        const bool hasY = isSet(source[i].getY());
        if ((!hasX && xUsed) || (!hasY && yUsed)) {
            return false;
        }
        const double dx = hasX ? source[i].getX() - cx : 0.0;
        const double dy = hasY ? source[i].getY() - cy : 0.0;
        // Both results are computed before either is stored, which lets source and target be the
        // same array.
        const double x = m[0][0] * dx + m[0][1] * dy;
        const double y = m[1][0] * dx + m[1][1] * dy;
        target[i].setX(hasX ? road::valueOrNone(x + cx) : HUGE_VAL);
        target[i].setY(hasY ? road::valueOrNone(y + cy) : HUGE_VAL);
    }
    return true;
}
