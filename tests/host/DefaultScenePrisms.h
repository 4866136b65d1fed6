#pragma once
// The prisms of host/default.scene and what a fresh instrument reads to each:
// the telescope 1.55 m above the station 1000 / 2000 / 100, the circle reading
// the grid bearing (0 due north, clockwise), V the zenith angle in face I.
#include <cmath>

namespace hosttest {

// From host/default.scene: the telescope stands 1.55 m above the station 1000 / 2000 / 100.
inline constexpr double kSceneStationEast = 1000.0;
inline constexpr double kSceneStationNorth = 2000.0;
inline constexpr double kTelescopeHeight = 100.0 + 1.55;

struct PrismT {
    const char* name;
    double east;
    double north;
    double height;
};

inline constexpr PrismT kScenePrisms[] = {
    {"P1", 1000.000, 2050.000, 100.800}, {"P2", 1035.355, 2035.355, 101.200}, {"P3", 1050.000, 2000.000, 99.600},
    {"P4", 1070.711, 1929.289, 98.900},  {"P5", 1000.000, 1880.000, 102.300}, {"P6", 929.289, 1929.289, 100.100},
    {"P7", 880.000, 2000.000, 103.700},  {"P8", 912.000, 2088.000, 101.550},  {"P9", 1180.000, 2010.000, 104.000},
};

inline double azimuthTo(const PrismT& prism)
{
    return std::fmod(std::atan2(prism.east - kSceneStationEast, prism.north - kSceneStationNorth) + 2.0 * M_PI,
                     2.0 * M_PI);
}

inline double zenithTo(const PrismT& prism)
{
    return std::atan2(std::hypot(prism.east - kSceneStationEast, prism.north - kSceneStationNorth),
                      prism.height - kTelescopeHeight);
}

inline double slopeTo(const PrismT& prism)
{
    return std::sqrt(std::pow(prism.east - kSceneStationEast, 2) + std::pow(prism.north - kSceneStationNorth, 2) +
                     std::pow(prism.height - kTelescopeHeight, 2));
}

// The prism the angles point at in face I, or null.
inline const PrismT* prismAt(double hz, double v)
{
    for (const PrismT& prism : kScenePrisms) {
        if (std::fabs(std::remainder(hz - azimuthTo(prism), 2.0 * M_PI)) < 0.001 &&
            std::fabs(v - zenithTo(prism)) < 0.001) {
            return &prism;
        }
    }
    return nullptr;
}

} // namespace hosttest
