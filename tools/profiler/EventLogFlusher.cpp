// The platform's event-log flusher ("\Windows\celogflush.exe" to the
// instrument's programs): copies the records that the event log below the
// root receives from its start on into "\SD Card\CeLog.clg", one line each
// (time in microseconds since the epoch, thread, address), until it is ended;
// then it takes what is left and closes the file. "-z SIZE" is taken for the
// instrument's command line; the size of the log is the platform's.
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/EventLog.h"
#include "platform/FileSystem.h"

namespace {

constexpr const wchar_t* kLogFile = L"\\SD Card\\CeLog.clg";
constexpr long kPollNs = 50'000'000;

void copyRecords(const platform::EventLog& log, std::uint64_t& position, std::FILE* out)
{
    std::vector<platform::EventRecord> records;
    std::uint64_t lost = 0;
    position = log.read(position, records, lost);
    if (lost > 0) {
        std::fprintf(out, "# %llu records lost\r\n", static_cast<unsigned long long>(lost));
    }
    for (const platform::EventRecord& record : records) {
        std::fprintf(out, "%llu %u 0x%llx\r\n", static_cast<unsigned long long>(record.timeUs), record.thread,
                     static_cast<unsigned long long>(record.address));
    }
    std::fflush(out);
}

} // namespace

int main()
{
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    sigprocmask(SIG_BLOCK, &ending, nullptr);

    const auto path = platform::FileSystem::toHostPath(kLogFile);
    if (!path) {
        std::fprintf(stderr, "celogflush: no place for the log file below the root\n");
        return 1;
    }
    std::error_code failure;
    std::filesystem::create_directories(path->parent_path(), failure);
    std::FILE* out = std::fopen(path->c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "celogflush: cannot write %s\n", path->c_str());
        return 1;
    }
    std::fprintf(out, "# event log: time_us thread address\r\n");
    std::fflush(out);

    std::unique_ptr<platform::EventLog> log = platform::EventLog::open(false);
    std::uint64_t position = log ? log->written() : 0;
    for (;;) {
        if (!log) {
            log = platform::EventLog::open(false);
            position = log ? log->written() : 0;
        }
        if (log) {
            copyRecords(*log, position, out);
        }
        const timespec poll{0, kPollNs};
        if (sigtimedwait(&ending, nullptr, &poll) > 0) {
            break;
        }
    }
    if (log) {
        copyRecords(*log, position, out);
    }
    std::fclose(out);
    return 0;
}
