#pragma once
// The keys that set the projection scale factor in the EDM settings of the
// settings menu, for the session tests of programs measured under a grid
// scale, and the grid position a scene point takes under it.
#include <cstdio>
#include <string>

#include "host/HostTestSupport.h"

namespace hosttest {

// From the quick screen: MORE, SCALE and the factor typed, OK, OK; back on the quick screen. The
// settings store their atmosphere with it (1013.25 hPa, 12 degrees, +0.22 ppm), a third of a
// millimetre on the longest sights of these tests.
inline std::string gridScaleKeys(const std::string& factor)
{
    return "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f3\n"
           "wait-dialog 1800 5000\nkey f4\nkey f2\nwait-dialog 1880 5000\n" +
           enteredValue(factor) +
           "key f3\nwait-dialog 1800 5000\nkey f4\nkey f3\nwait-dialog 22006 5000\n"
           "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n";
}

// A coordinate as the keypad takes it: at most four decimals, no trailing zeros.
inline std::string keyedCoordinate(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string keyed = text;
    while (keyed.back() == '0') {
        keyed.pop_back();
    }
    if (keyed.back() == '.') {
        keyed.pop_back();
    }
    return keyed;
}

// A scene point in the grid of the scale about the origin: the instrument reduces each sight to
// the ground (the scene's plane) and scales it, so every offset from the origin shrinks by the scale.
struct ScenePointT {
    double east;
    double north;
    double height;
};
inline ScenePointT gridOf(double scale, const ScenePointT& origin, const ScenePointT& point)
{
    return {origin.east + scale * (point.east - origin.east), origin.north + scale * (point.north - origin.north),
            point.height};
}

} // namespace hosttest
