#pragma once
// An invariant that only a caller's mistake can break. Where the tests run, a
// broken one stops the program with its file, line and condition; the shipped
// build compiles the check away, and the fallback the code keeps after it
// takes over. Never a check on what a file, a peer, a setting or a key press
// can make false: those keep their error paths.
#include <cstdio>
#include <cstdlib>

#if defined(STATION_CHECKS)
namespace station_check {
[[noreturn]] inline void failed(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
} // namespace station_check
#define STATION_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::station_check::failed(__FILE__, __LINE__, #condition))
#else
// Never evaluated, while the names in the condition still count as used.
#define STATION_CHECK(condition) static_cast<void>(false && (condition))
#endif
