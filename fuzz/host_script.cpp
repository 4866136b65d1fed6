// Scripts of the headless host, and the text pictures that their wait-screen reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/FrameImage.h"
#include "host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptCommand> commands;
    host::ScriptError error;
    if (host::parseScript(text, commands, error)) {
        // Patterns are matched against received lines: try each on a typical one.
        for (const host::ScriptCommand& command : commands) {
            if (command.pattern) {
                command.pattern->search("%R1P,0,0:0,12.345");
            }
        }
    }
    std::string cells;
    std::string reason;
    if (host::parseFramePicture(text, cells, reason)) {
        host::frameMatchesPicture(std::vector<std::uint8_t>(host::kFrameBytes, 0x5A), cells);
    }
    return 0;
}
