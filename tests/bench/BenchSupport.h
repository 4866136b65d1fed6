#pragma once
// What the benchmark programs share: the end of the program, with the step
// named, when a step of the set-up fails, and an instrument root of their own
// below the temporary folder, made empty for the job database.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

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

// The root emptied, with the job database's folders, and made the instrument's root.
inline void startJobRoot(const std::filesystem::path& root)
{
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
}

// The lines written plainly into the file, one fwrite a line: the baseline of the exports. The bytes written.
inline std::size_t writeLinesPlainly(const std::string& path, const std::vector<std::string>& lines)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "plain file opened");
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
    return bytes;
}

// A field of /proc/self/status in kB ("VmHWM:" the peak resident set, "RssAnon:" its heaps and
// stacks, "RssFile:" its pages of code and mapped files); 0 when it is missing.
inline long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(field.size()));
        }
    }
    return 0;
}

// How far the resident set's high-water mark rose above the resident set while the work ran, in kB.
inline long peakGrowthKb(const std::function<void()>& work)
{
    // Memory freed before goes back to the system, so that the work cannot reuse it unseen.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    work();
    return statusKb("VmHWM:") - before;
}

} // namespace bench
