#pragma once
// What the benchmark programs share: the end of the program, with the step
// named, when a step of the set-up fails, and an instrument root of their own
// below the temporary folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "benchmark failed: %s\n", what);
        std::exit(1);
    }
}

// The folder "<name>-bench-<process id>" below the temporary folder.
inline std::filesystem::path rootFor(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string(name) + "-bench-" + std::to_string(::getpid()));
}

} // namespace bench
