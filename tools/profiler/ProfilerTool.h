#pragma once
// The profiler tool: starts or stops the kernel profiler of the instrument, or
// runs it for a time, and in its "l" mode keeps the event-log flusher running
// meanwhile. Its command line, texts and exit codes are what developers' scripts
// on the instrument rely on, the typos of its help included.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace profiler {

// What the tool asks of the platform; the tests give it a fake.
class ProfilerPlatform {
public:
    virtual ~ProfilerPlatform() = default;
    // False when no instrument of the root serves its profiler.
    virtual bool startProfiler(std::uint32_t intervalUs, std::uint32_t options) = 0;
    virtual bool stopProfiler() = 0;
    virtual bool createProcess(const std::wstring& imagePath, const std::wstring& commandLine,
                               std::uint32_t creationFlags, std::uint32_t& processId) = 0;
    virtual bool openProcess(std::uint32_t access, std::uint32_t processId) = 0;
    virtual bool terminateProcess(std::uint32_t processId, std::uint32_t exitCode) = 0;
    virtual void sleepMs(std::uint32_t ms) = 0;
    // The standard output; every text is written as it stands.
    virtual void write(const char* text) = 0;
    // The standard error, which says why a run failed.
    virtual void writeError(const std::string& text) = 0;
    // The folder whose instrument the tool asks, for the error text.
    virtual std::string rootFolder() = 0;
};

// The exit codes, which developers' scripts test.
constexpr int kExitDone = 0;
// No instrument of the root answered: nothing was started or stopped.
constexpr int kExitNoInstrument = 1;
constexpr int kExitBadInterval = 252;
constexpr int kExitBadModeValues = 253;
// A mode that is none of the four, or a flusher that did not start.
constexpr int kExitBadMode = 254;
constexpr int kExitNoAction = 255;

constexpr const wchar_t* kFlusherImage = L"\\Windows\\celogflush.exe";
constexpr const wchar_t* kFlusherCommandLine = L"-z 0";
constexpr std::uint32_t kAllAccess = 0x1F0FFF;

// The arguments after the program name (at most 15) as the system's command
// line gives them: cut at blanks, quoted ones joined, all of them within one
// area of 512 bytes.
std::vector<std::string> splitCommandLine(const std::wstring& commandLine);

// Each option with its values, in the order of the arguments.
using OptionTable = std::map<std::string, std::vector<std::string>>;
OptionTable buildOptionTable(const std::vector<std::string>& arguments);

// Runs one command line and gives the exit code.
int run(const std::wstring& commandLine, ProfilerPlatform& platform);

} // namespace profiler
