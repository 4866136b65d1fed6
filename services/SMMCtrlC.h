#pragma once
// Stand-in for the auxiliary-board link until it is built: commands are only traced.
#include <cstdint>

// Sends one command line to the auxiliary board; 0 answered, 258 time-out.
std::uint32_t sendBoardCommand(const char* text, std::uint32_t timeoutMs);
