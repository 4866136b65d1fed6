// Command lines received by the simulated distance meter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/DistanceMeter.h"

// Sends the input to the meter line by line, calling due after each so that pending work gets a
// turn before the next line. The target, telescope direction and zero tracking interval are set
// before the meter is built on the state.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sim::InstrumentState state;
    state.scene.targets.push_back({"P1", sim::TargetKind::Prism, {0.0, 10.0, 0.0}, 0.05, 0.8, {}});
    state.telescope.turnTo(0.0, 1.5707963267949);
    state.trackingIntervalMs = 0;
    sim::DistanceMeter meter(state);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::size_t take = end == std::string_view::npos ? input.size() : end + 1;
        meter.receive(input.substr(0, take));
        meter.due();
        input.remove_prefix(take);
    }
    return 0;
}
