#pragma once
// Fresnel integrals C(u) and S(u) as tabulated to seven decimals (Abramowitz
// and Stegun, Handbook of Mathematical Functions, table 7.7). A clothoid with
// the parameter A = 100 / sqrt(pi) has its point at arc length 100 u from the
// origin at x = 100 C(u) along the origin tangent and y = 100 S(u) beside it.
// Both road geometries are checked against it.
namespace roadtest {

struct FresnelRow {
    double u, c, s;
};
inline constexpr FresnelRow kFresnel[] = {
    {0.1, 0.0999975, 0.0005236}, {0.2, 0.1999211, 0.0041876}, {0.3, 0.2994010, 0.0141170},
    {0.4, 0.3974808, 0.0333594}, {0.5, 0.4923442, 0.0647324}, {0.6, 0.5810954, 0.1105402},
    {0.7, 0.6596524, 0.1721365}, {0.8, 0.7228442, 0.2493414}, {0.9, 0.7648230, 0.3397763},
};

} // namespace roadtest
