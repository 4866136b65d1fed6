// Command lines received by the simulated auxiliary board.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/Board.h"

// Cuts the input after each line feed and hands the board one piece at a time, feed included; a
// last piece without one is passed as it stands.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sim::InstrumentState state;
    sim::Board board(state);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::size_t take = end == std::string_view::npos ? input.size() : end + 1;
        board.answer(input.substr(0, take));
        input.remove_prefix(take);
    }
    return 0;
}
