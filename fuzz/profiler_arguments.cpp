// Command lines of the profiler tool: cut into arguments, read into the option
// table and run against a platform that only records, so that every exit
// path is taken without a profiler or a flusher behind it.
#include <cstdint>
#include <string>

#include "platform/Strings.h"
#include "tools/profiler/ProfilerTool.h"

namespace {

class SilentPlatform : public profiler::ProfilerPlatform {
public:
    bool startProfiler(std::uint32_t, std::uint32_t) override { return true; }
    bool stopProfiler() override { return true; }
    bool createProcess(const std::wstring&, const std::wstring&, std::uint32_t, std::uint32_t& processId) override
    {
        processId = 1;
        return true;
    }
    bool openProcess(std::uint32_t, std::uint32_t) override { return true; }
    bool terminateProcess(std::uint32_t, std::uint32_t) override { return true; }
    void sleepMs(std::uint32_t) override {}
    void write(const char*) override {}
    void writeError(const std::string&) override {}
    std::string rootFolder() override { return "/"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring commandLine = platform::utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> arguments = profiler::splitCommandLine(commandLine);
    std::size_t area = 0;
    for (const std::string& argument : arguments) {
        area += argument.size() + 1;
    }
    // At most 15 arguments, and no more bytes than the system's area holds.
    if (arguments.size() > 15 || area > 512) {
        __builtin_trap();
    }
    profiler::buildOptionTable(arguments);
    SilentPlatform platform;
    const int code = profiler::run(commandLine, platform);
    if (code != profiler::kExitDone && (code < profiler::kExitBadInterval || code > 255)) {
        __builtin_trap();
    }
    return 0;
}
