#include "programs/cogo/ChiSquareQuantile.h"

#include <cmath>

#include "programs/traverse/NormalQuantile.h"

double chiSquareQuantile(double p, int n)
{
    // The normal quantile is not finite at 0 and 1, and a distribution needs a degree of freedom.
    if (n < 1 || !(p > 0.0 && p < 1.0)) {
        return HUGE_VAL;
    }
    // The order of the operations is kept, so that the results agree to the last digit.
    const double degrees = static_cast<double>(n);
    const double h = 2.0 / (degrees * 9.0);
    const double z = inverseNormalDistribution(p);
    const double s = z * std::sqrt(h) + (1.0 - h);
    return ((degrees * s) * s) * s;
}
