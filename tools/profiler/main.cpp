// The profiler tool on this platform: the kernel profiler of the instrument
// process of the same root, and the platform's own event-log flusher.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/Profiler.h"
#include "platform/Strings.h"
#include "tools/profiler/ProfilerTool.h"

namespace {

// Hands each request of the tool to the platform layer and holds no state of its own, so the
// decisions stay in run(), which can be tested with another implementation.
class SystemPlatform : public profiler::ProfilerPlatform {
public:
    bool startProfiler(std::uint32_t intervalUs, std::uint32_t options) override
    {
        return platform::KernelProfiler::start(intervalUs, options);
    }
    bool stopProfiler() override { return platform::KernelProfiler::stop(); }
    bool createProcess(const std::wstring& imagePath, const std::wstring& commandLine, std::uint32_t creationFlags,
                       std::uint32_t& processId) override
    {
        return platform::Process::create(imagePath, commandLine, creationFlags, processId);
    }
    // The access mask is not passed on, nor is the exit code in terminateProcess; the platform
    // calls take the process id alone.
    bool openProcess(std::uint32_t, std::uint32_t processId) override { return platform::Process::open(processId); }
    bool terminateProcess(std::uint32_t processId, std::uint32_t) override
    {
        return platform::Process::terminate(processId);
    }
    void sleepMs(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void write(const char* text) override
    {
        // fputs adds no line end, which the texts bring themselves. The flush puts each text out
        // at once, so the message about the log file is visible before a timed run sleeps.
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    void writeError(const std::string& text) override { std::fputs(text.c_str(), stderr); }
    std::string rootFolder() override { return platform::FileSystem::root().string(); }
};

} // namespace

int main(int argc, char** argv)
{
    // The system hands a program its command line as one text.
    std::wstring commandLine;
    // Starts at 1 to leave out the program name, which splitCommandLine would otherwise take for
    // an argument. The arguments are joined by single blanks and cut at blanks again there.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += L' ';
        }
        commandLine += platform::utf8ToWide(argv[i]);
    }
    SystemPlatform system;
    return profiler::run(commandLine, system);
}
