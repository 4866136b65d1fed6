#include "programs/road/PointShiftC.h"

#include "appsvc/Geometry.h"
#include "programs/road/RoadValues.h"

namespace {
// An unset coordinate stays unset, and so does one that a shift without a value would move.
double shifted(double coordinate, double shift)
{
    return road::areValues({coordinate, shift}) ? road::valueOrNone(coordinate + shift) : road::kNoValue;
}
} // namespace

bool PointShiftC::apply(std::size_t count, const GmpPointC* source, GmpPointC* target, int mode) const
{
    if (count == 0 || source == nullptr || target == nullptr) {
        return false;
    }
    const double sign = mode == 0 ? 1.0 : -1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = shifted(source[i].getX(), sign * x_);
        const double y = shifted(source[i].getY(), sign * y_);
        target[i].setX(x);
        target[i].setY(y);
    }
    return true;
}
