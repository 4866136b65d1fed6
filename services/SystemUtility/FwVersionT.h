#pragma once
// A firmware version record as the data flash holds it: seven 16-bit words.
#include <cstdint>

struct FwVersionT {
    std::uint16_t words[7];
};
