#pragma once
// Atmospheres worked by hand outside the program, for the tests of the
// atmospheric correction and the humidity:
// - humidity: the psychrometer of the WMO Guide to Meteorological Instruments and Methods of
//   Observation (WMO-No. 8), Annex 4.B: e' = f(p) ew(tw) - 6.53e-4 (1 + 0.000944 tw) p (t - tw),
//   U = 100 e' / (f(p) ew(t)), ew(t) = 6.112 exp(17.62 t / (243.12 + t)), f(p) = 1.0016 + 3.15e-6 p - 0.074 / p;
// - ppm: the group refractivity of the IAG resolution of 1999 (Rueeger, Report of the ad-hoc working
//   party on refractive indices of light, infrared and radio waves in the atmosphere, IAG SC3, 1999),
//   N = 273.15 / 1013.25 Ngr p / T - 11.27 e / T, Ngr = 287.6155 + 4.88660 / l^2 + 0.06800 / l^4 = 299.2646
//   at the meter's l = 0.658 um, against the EDM's reference atmosphere 1013.25 hPa, 12 degrees and
//   60 % (N = 286.3381); the vapour pressure e = U / 100 * 6.1078 * 10^(7.5 t / (237.3 + t)).

namespace atmospheretest {

struct WorkedAtmosphereT {
    double pressureHpa;
    double dryC;
    double wetC;
    double humidityPercent;
    double ppm;
};

inline constexpr WorkedAtmosphereT kWorkedAtmospheres[] = {
    // A fresh instrument's wet temperature at 900 hPa and 15 degrees: e' = 14.0607 - 1.7831 = 12.2776 hPa
    // of 17.0908; the 12 % the wet temperature once stood for gave 34.44 ppm, shown as 34 where 35 is right.
    {900.0, 15.0, 12.0, 71.838, 34.8385},
    // Sea level, 20 degrees: e' = 17.0970 - 3.3551 = 13.7419 hPa of 23.4360.
    {1013.25, 20.0, 15.0, 58.636, 8.0177},
    // A hot day: e' = 31.7483 - 6.6841 = 25.0642 hPa of 56.3909.
    {1000.0, 35.0, 25.0, 44.447, 25.4470},
};

// The reference atmosphere: 60 % at 1013.25 hPa and 12 degrees is a wet temperature of 8.2436 degrees, 0 ppm.
constexpr double kReferenceWetC = 8.2436;

// 60 % at 900 hPa and 15 degrees, the wet temperature worked back from the humidity.
inline constexpr WorkedAtmosphereT kSixtyPercentAt900Hpa = {900.0, 15.0, 10.6344, 60.0, 34.7595};

} // namespace atmospheretest
