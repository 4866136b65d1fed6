#include "programs/cogo/ChiSquareQuantile.h"

#include <cmath>

#include "programs/traverse/NormalQuantile.h"

double chiSquareQuantile(double p, int n)
{
    // The order of the operations is kept, so that the results agree to the last digit.
    const double degrees = static_cast<double>(n);
    const double h = 2.0 / (degrees * 9.0);
    const double z = inverseNormalDistribution(p);
    const double s = z * std::sqrt(h) + (1.0 - h);
    return ((degrees * s) * s) * s;
}
