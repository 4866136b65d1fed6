#pragma once
// The quantile of the standard normal distribution, as the station
// computation's variance test needs it.

// The p-quantile for 0 < p < 1 by the rational approximation of Abramowitz and
// Stegun (26.2.22); its absolute error stays below 3e-3. Not finite at 0 and 1.
double inverseNormalDistribution(double p);
