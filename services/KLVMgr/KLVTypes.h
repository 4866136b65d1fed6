#pragma once
// Types that cross the facade with measurements.
#include <cstdint>

// Which distance-meter program a measurement runs (the request kinds of the driver; 0 stops a running one).
using KLV_MEASURE_PRG = std::uint32_t;
// The inclination mode of measIncl, unused by the services; kept for the callers' signature.
using KLV_INCLINE_MODE = std::uint32_t;
// Which sensor device a device error code belongs to (0 to 4).
using KLV_SENSOR_DEVICE = std::uint32_t;
