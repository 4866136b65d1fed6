// The start of the instrument on a job of 100 000 measurements whose
// statistics are due: the longest time the user-interface thread runs without
// waiting, from the first frame of the main screen on for a few seconds (the
// free-space check refreshes the statistics a second after the start). A key
// pressed then waits at least that long. The baseline of the same run is a
// full ANALYZE of the same job's main table, directly through the engine.
//
// The job is built in a child process before the host starts, so that the
// host's libraries find it on disk and nothing of its building stays in the
// process; the host then runs in this process, headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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
        if (index % kBatch == 0 && !manager->transaction(0)) {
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
        if (index % kBatch == kBatch - 1 && !manager->transaction(1)) {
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

// The state of a thread as its status file tells it: running (or in the
// kernel on its behalf) and how often it has waited so far.
struct ThreadSample {
    bool running = false;
    unsigned long long waits = 0;
};

std::optional<ThreadSample> sample(int statusFile)
{
    char text[4096];
    const ssize_t length = pread(statusFile, text, sizeof text - 1, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    text[length] = '\0';
    const char* state = std::strstr(text, "\nState:");
    const char* waits = std::strstr(text, "\nvoluntary_ctxt_switches:");
    if (state == nullptr || waits == nullptr) {
        return std::nullopt;
    }
    ThreadSample result;
    state += std::strlen("\nState:");
    while (*state == ' ' || *state == '\t') {
        ++state;
    }
    result.running = *state == 'R' || *state == 'D';
    result.waits = std::strtoull(waits + std::strlen("\nvoluntary_ctxt_switches:"), nullptr, 10);
    return result;
}

// The longest stretch, in seconds, over which the thread was seen running
// with no wait in between, sampled until the deadline.
double longestRun(pid_t thread, Clock::time_point deadline)
{
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/status";
    const int statusFile = open(path.c_str(), O_RDONLY);
    if (statusFile < 0) {
        return -1.0;
    }
    double longest = 0.0;
    std::optional<Clock::time_point> runStart;
    Clock::time_point lastRunning;
    unsigned long long runWaits = 0;
    while (Clock::now() < deadline) {
        const std::optional<ThreadSample> now = sample(statusFile);
        const Clock::time_point at = Clock::now();
        if (!now) {
            break;
        }
        if (now->running && runStart && now->waits == runWaits) {
            lastRunning = at;
            longest = std::max(longest, std::chrono::duration<double>(lastRunning - *runStart).count());
        } else if (now->running) {
            runStart = at;
            lastRunning = at;
            runWaits = now->waits;
        } else {
            runStart.reset();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    close(statusFile);
    return longest;
}

// --- The engine's own analysis ----------------------------------------------------

// Seconds of a full ANALYZE of the job's main table, the best of three.
double fullAnalysis(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return -1.0;
    }
    double best = -1.0;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        if (sqlite3_exec(db, "ANALYZE fs_main", nullptr, nullptr, nullptr) != SQLITE_OK) {
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = best < 0 ? seconds : std::min(best, seconds);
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

double longestStepSeconds = -1.0;
double fullAnalysisSeconds = -1.0;

void longestUiStep(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(longestStepSeconds);
    }
}
BENCHMARK(longestUiStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void fullAnalyze(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(fullAnalysisSeconds);
    }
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
    if (started) {
        longestStepSeconds = longestRun(uiThread, deadline);
    }
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (requestShutdown) {
            requestShutdown();
        }
    }
    hostThread.join();

    const std::string analysedCount = infoValue(*file, "fslastanalyze");
    fullAnalysisSeconds = fullAnalysis(*file);
    if (!started || longestStepSeconds < 0 || fullAnalysisSeconds < 0) {
        std::fprintf(stderr, "no figures: the main screen %s drawn\n", started ? "was" : "was never");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("statistics refreshed at start for %s records\n", analysedCount.c_str());
    std::printf("longest user-interface step %.1f ms, full analysis %.1f ms, step/analysis %.2f\n",
                longestStepSeconds * 1e3, fullAnalysisSeconds * 1e3, longestStepSeconds / fullAnalysisSeconds);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
