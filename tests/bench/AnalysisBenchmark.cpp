// The start of the instrument on a job of 100 000 measurements whose
// statistics are due: the longest step of the user-interface thread, from the
// first frame of the main screen on for a few seconds (the free-space check
// refreshes the statistics a second after the start). A step is a stretch in
// which the thread does not sleep for an event or a lock: it runs, waits to be
// run, or waits for the disk. A key pressed then waits at least that long.
// The step is given in wall time, which on a loaded machine also holds the
// time the thread waited for a processor or for the disk, and in the CPU time
// the thread used in it, which holds neither. The baseline of the same run is
// a full ANALYZE of the same job's main table, directly through the engine, in
// wall and in CPU time.
//
// The job is built in a child process before the host starts, so that the
// host's libraries find it on disk and nothing of its building stays in the
// process; the host then runs in this process, headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/HostOptions.h"
#include "host/InstrumentHost.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMeasurements = 100000;
constexpr int kBatch = 1000;
// The job that a fresh instrument opens (the language's default job name).
constexpr const char* kJobName = "Total Station";
constexpr std::chrono::seconds kWindow(5);

// --- The job --------------------------------------------------------------------

bool buildJob(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJobName);
    if (!job.setContentType(FSStorageManagerC::kMeasurementData) || !job.store()) {
        return false;
    }
    for (int index = 0; index < kMeasurements; ++index) {
        if (index % kBatch == 0 && !manager->transaction(StorageTransactionT::kBegin)) {
            return false;
        }
        FSMeasurementC measurement;
        measurement.setJobName(kJobName);
        char pointId[FSItemC::kTextSize];
        std::snprintf(pointId, sizeof pointId, "P%d", index + 1);
        measurement.setPointId(pointId);
        measurement.setHz(0.001 * (index % 6283));
        measurement.setV(1.5);
        measurement.setSlopeDistance(10.0 + index % 500);
        if (!measurement.store()) {
            return false;
        }
        if (index % kBatch == kBatch - 1 && !manager->transaction(StorageTransactionT::kCommit)) {
            return false;
        }
    }
    FSStorageManagerC::destroy();
    return true;
}

bool buildJobInChild(const std::filesystem::path& root)
{
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        _exit(buildJob(root) ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The job's database file: the one file below the folder whose main table holds the measurements.
std::optional<std::filesystem::path> jobFile(const std::filesystem::path& root)
{
    std::error_code failed;
    std::optional<std::filesystem::path> largest;
    std::uintmax_t largestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Internal Memory" / "DB", failed)) {
        const std::uintmax_t size = entry.file_size(failed);
        if (!failed && size > largestSize) {
            largest = entry.path();
            largestSize = size;
        }
    }
    return largest;
}

// --- The user-interface thread ----------------------------------------------------

// The state of a thread as its status file tells it: 'R' running or waiting
// to run, 'D' waiting for the disk, 'S' asleep (for an event, a lock or a time).
std::optional<char> threadState(int statusFile)
{
    char text[4096];
    const ssize_t length = pread(statusFile, text, sizeof text - 1, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    text[length] = '\0';
    const char* state = std::strstr(text, "\nState:");
    if (state == nullptr) {
        return std::nullopt;
    }
    state += std::strlen("\nState:");
    while (*state == ' ' || *state == '\t') {
        ++state;
    }
    return *state;
}

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Step {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
};

// The longest step of the thread, in wall time and in CPU time (each the
// longest of its own kind), sampled until the deadline. A step starts at the
// first sample that finds the thread awake and ends at the next that finds it
// asleep; asleep it uses no CPU, so the CPU clock read then is exact at both ends.
std::optional<Step> longestStep(pid_t thread, clockid_t threadClock, Clock::time_point deadline)
{
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/status";
    const int statusFile = open(path.c_str(), O_RDONLY);
    if (statusFile < 0) {
        return std::nullopt;
    }
    Step longest;
    std::optional<Clock::time_point> stepStart;
    double cpuAtStart = 0.0;
    double cpuAsleep = cpuSeconds(threadClock);
    Clock::time_point lastAwake;
    while (Clock::now() < deadline) {
        const std::optional<char> state = threadState(statusFile);
        const Clock::time_point at = Clock::now();
        const double cpu = cpuSeconds(threadClock);
        if (!state) {
            break;
        }
        const bool awake = *state == 'R' || *state == 'D';
        if (awake) {
            if (!stepStart) {
                stepStart = at;
                cpuAtStart = cpuAsleep;
            }
            lastAwake = at;
            longest.wallSeconds = std::max(longest.wallSeconds, std::chrono::duration<double>(at - *stepStart).count());
            longest.cpuSeconds = std::max(longest.cpuSeconds, cpu - cpuAtStart);
        } else {
            if (stepStart) {
                longest.cpuSeconds = std::max(longest.cpuSeconds, cpu - cpuAtStart);
            }
            stepStart.reset();
            cpuAsleep = cpu;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    close(statusFile);
    return longest;
}

// --- The engine's own analysis ----------------------------------------------------

// A full ANALYZE of the job's main table, the best of three in wall and in CPU time.
std::optional<Step> fullAnalysis(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<Step> best;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (sqlite3_exec(db, "ANALYZE fs_main", nullptr, nullptr, nullptr) != SQLITE_OK) {
            break;
        }
        Step step;
        step.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        step.cpuSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        if (!best) {
            best = step;
        }
        best->wallSeconds = std::min(best->wallSeconds, step.wallSeconds);
        best->cpuSeconds = std::min(best->cpuSeconds, step.cpuSeconds);
    }
    sqlite3_close(db);
    return best;
}

std::string infoValue(const std::filesystem::path& file, const char* key)
{
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT fs_value FROM fs_info WHERE fs_key=?", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// --- The figures --------------------------------------------------------------------

Step longestUi;
Step analysis;

void longestUiStep(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(longestUi.wallSeconds);
    }
    state.counters["cpu_ms"] = longestUi.cpuSeconds * 1e3;
}
BENCHMARK(longestUiStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void fullAnalyze(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(analysis.wallSeconds);
    }
    state.counters["cpu_ms"] = analysis.cpuSeconds * 1e3;
}
BENCHMARK(fullAnalyze)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    char pattern[] = "/tmp/station-analysis-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    const std::filesystem::path root = folder / "root";
    const Clock::time_point building = Clock::now();
    if (!buildJobInChild(root)) {
        std::fprintf(stderr, "the job could not be built\n");
        return 1;
    }
    std::printf("job of %d measurements built in %.1f s\n", kMeasurements,
                std::chrono::duration<double>(Clock::now() - building).count());
    const std::optional<std::filesystem::path> file = jobFile(root);
    if (!file) {
        std::fprintf(stderr, "the job's database file is missing\n");
        return 1;
    }

    const std::filesystem::path script = folder / "start.script";
    std::ofstream(script) << "wait-dialog 2700 60000\nwait 3600000\n";
    host::HostOptions options;
    options.root = root.string();
    options.headless = true;
    options.scriptPath = script.string();

    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Clock::time_point> firstMainScreen;
    std::function<void()> requestShutdown;
    pid_t uiThread = 0;
    clockid_t uiClock = CLOCK_THREAD_CPUTIME_ID;
    host::HostHooks hooks;
    hooks.frameFlushed = [&](int topDialog) {
        std::lock_guard<std::mutex> guard(mutex);
        if (topDialog == 2700 && !firstMainScreen) {
            firstMainScreen = Clock::now();
            changed.notify_all();
        }
    };
    hooks.running = [&](std::function<void()> shutdown) {
        std::lock_guard<std::mutex> guard(mutex);
        requestShutdown = std::move(shutdown);
    };
    int status = 0;
    // The host's thread is the instrument's user-interface thread.
    std::thread hostThread([&] {
        {
            std::lock_guard<std::mutex> guard(mutex);
            uiThread = static_cast<pid_t>(syscall(SYS_gettid));
            pthread_getcpuclockid(pthread_self(), &uiClock);
        }
        status = host::runHost(options, hooks);
    });
    bool started = false;
    Clock::time_point deadline;
    {
        std::unique_lock<std::mutex> lock(mutex);
        started = changed.wait_for(lock, std::chrono::seconds(60), [&] { return firstMainScreen.has_value(); });
        deadline = started ? *firstMainScreen + kWindow : Clock::now();
    }
    std::optional<Step> step;
    if (started) {
        step = longestStep(uiThread, uiClock, deadline);
    }
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (requestShutdown) {
            requestShutdown();
        }
    }
    hostThread.join();

    const std::string analysedCount = infoValue(*file, "fslastanalyze");
    const std::optional<Step> full = fullAnalysis(*file);
    if (!started || !step || !full) {
        std::fprintf(stderr, "no figures: the main screen %s drawn\n", started ? "was" : "was never");
        return 1;
    }
    longestUi = *step;
    analysis = *full;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("statistics refreshed at start for %s records\n", analysedCount.c_str());
    std::printf("longest user-interface step %.1f ms wall, %.2f ms CPU; full analysis %.1f ms wall, %.2f ms CPU; "
                "step/analysis %.2f wall, %.3f CPU\n",
                longestUi.wallSeconds * 1e3, longestUi.cpuSeconds * 1e3, analysis.wallSeconds * 1e3,
                analysis.cpuSeconds * 1e3, longestUi.wallSeconds / analysis.wallSeconds,
                longestUi.cpuSeconds / analysis.cpuSeconds);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
