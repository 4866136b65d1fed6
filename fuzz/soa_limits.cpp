// The sets-of-angles limits come from a code-list record of the job, which a
// transfer or an old job may have filled with anything: whatever the record
// holds, each of the nine limits read from it is a number within its range
// (1 to 59 seconds of arc, 1 to 99 millimetres).
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSIStrStreamC.h"
#include "platform/FileSystem.h"
#include "programs/traverse/SoaModelC.h"
#include "programs/traverse/SoaSetLimitDlgC.h"

namespace {

// Reading a record asks the storage for its job: give it an empty root.
void prepareRoot()
{
    static const bool done = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-soa-limits-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        return true;
    }();
    (void)done;
}

bool isDistance(int limit)
{
    return limit == SoaLimitsT::kSdDiffTol || limit == SoaLimitsT::kSdDiffTolForCycles;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    prepareRoot();
    FSCodelistC record;
    std::vector<std::uint8_t> bytes;
    bytes.push_back(static_cast<std::uint8_t>(record.getItemType()));
    bytes.insert(bytes.end(), data, data + size);
    FSIStrStreamC stream(bytes.data(), bytes.size());
    if (!record.read(stream) || stream.isFailed()) {
        return 0;
    }
    const SoaLimitsT limits = readSoaLimits(record);
    for (int limit = 0; limit < SoaLimitsT::kCount; ++limit) {
        const double value = limits.values[limit];
        const double low = isDistance(limit) ? 0.001 - 1e-9 : 1.0;
        const double high = isDistance(limit) ? 0.099 + 1e-9 : 59.0;
        if (!std::isfinite(value) || value < low || value > high) {
            __builtin_trap();
        }
        bool terminated = false;
        for (char c : limits.names[limit]) {
            terminated = terminated || c == '\0';
        }
        if (!terminated) {
            __builtin_trap();
        }
    }
    return 0;
}
