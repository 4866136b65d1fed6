/*
 * Computes the quantile for the smaller tail and mirrors it by sign.
 */
#include "programs/traverse/NormalQuantile.h"

#include <cmath>

double inverseNormalDistribution(double p)
{
    // Both 0.025 and 0.975 give q = 0.025, t about 2.716 and x about 1.96, returned as -1.96 and
    // 1.96.
    const double q = 0.5 - std::fabs(p - 0.5);
    const double t = std::sqrt(-2.0 * std::log(q));
    const double x = t - (2.30753 + 0.27061 * t) / (1.0 + (0.99229 + 0.04481 * t) * t);
    return p >= 0.5 ? x : -x;
}
