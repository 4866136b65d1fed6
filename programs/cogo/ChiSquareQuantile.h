#pragma once
// The approximate quantile of the chi-square distribution.

// The p-quantile with n degrees of freedom by the Wilson-Hilferty
// approximation, n·(1 − h + z·√h)³ with h = 2/(9n) and z the standard normal
// p-quantile. n must be at least 1 and p strictly between 0 and 1.
double chiSquareQuantile(double p, int n);
