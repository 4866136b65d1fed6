#pragma once
// The approximate quantile of the chi-square distribution.

// The p-quantile with n degrees of freedom by the Wilson-Hilferty
// approximation, n·(1 − h + z·√h)³ with h = 2/(9n) and z the standard normal
// p-quantile; its error follows that of the normal quantile (below 3e-3 in z).
// HUGE_VAL (no value) for n below 1 or p outside (0, 1).
double chiSquareQuantile(double p, int n);
