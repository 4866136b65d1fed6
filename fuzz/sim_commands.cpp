// Console commands that steer the simulated instrument.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/CommandInterpreter.h"
#include "sim/Instrument.h"

// Runs the input as console commands, one line at a time with its line feed, on an instrument
// whose scene holds a single prism. The instrument persists across the lines, so later commands
// meet the state earlier ones left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sim::Scene scene;
    scene.targets.push_back({"P1", sim::TargetKind::Prism, {0.0, 10.0, 0.0}, 0.05, 0.8, {}});
    sim::Instrument instrument(scene);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::size_t take = end == std::string_view::npos ? input.size() : end + 1;
        sim::runCommand(instrument, input.substr(0, take));
        input.remove_prefix(take);
    }
    return 0;
}
