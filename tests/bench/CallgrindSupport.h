#pragma once
// Valgrind's callgrind requests where its header is installed; without it the
// program never runs under callgrind and the requests do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_START_INSTRUMENTATION
#endif

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

// The instructions counted since the counts were last zeroed or dumped, read
// back from the dump that this makes: with its default output file, callgrind
// writes the nth dump of the process as callgrind.out.<pid>.<n> in the working
// folder. -1 when that file cannot be read.
class CallgrindDumps {
public:
    std::int64_t dump(const char* name)
    {
        CALLGRIND_DUMP_STATS_AT(name);
        ++dumps_;
        std::ifstream file("callgrind.out." + std::to_string(::getpid()) + "." + std::to_string(dumps_));
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("totals: ", 0) == 0) {
                return std::stoll(line.substr(8));
            }
        }
        return -1;
    }

private:
    int dumps_ = 0;
};

} // namespace bench
