// Scene files of the simulated instrument.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sim::SceneError error;
    std::optional<sim::Scene> scene = sim::parseScene(text, &error);
    if (scene) {
        // Sight along a few directions so that odd targets reach the geometry too.
        for (double v : {0.3, 1.5707963, 2.9, 4.0}) {
            sim::sight(*scene, sim::lineOfSight(*scene, 0.7, v), true);
        }
    }
    return 0;
}
