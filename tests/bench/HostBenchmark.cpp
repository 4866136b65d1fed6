// The host's timings, each beside a plain baseline of the same run: from the
// start of the process to the first frame drawn with the main screen (dialog
// 2700) on top, in wall and in CPU time; the CPU that the instrument uses per
// second while the main screen is up and nobody touches it; and a key press
// (the soft key that turns the quick screen's soft-key level) to its flushed
// frame, against the wake-up of a waiting thread. The host runs in this
// process, headless, on a fresh root.
//
// Under valgrind's callgrind the program runs no benchmark: it dumps the
// counts of the start to the first main-screen frame, of the settling, of two
// seconds of idle and of ten key presses, one dump each (callgrind_annotate reads them),
// then one dump at the frame of each of a row of keys (left, MENU, ESC, a digit),
// which counts the user-interface thread alone when run with --separate-threads=yes.
// The start waits for the level box of a fresh root and closes it with a key.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "HostRunSupport.h"
#include "host/HostOptions.h"
#include "host/InstrumentHost.h"
#include "platform/Devices.h"

namespace {

using Clock = std::chrono::steady_clock;

// As close to the process start as the program gets: static initialisation.
const Clock::time_point processStart = Clock::now();

// Soft key 4 steps the quick screen through its soft-key levels, so every press changes the frame.
constexpr std::uint8_t kSoftKey4RawKey = 20;
// Start-up timers (the free-space check after a second, the first service tick) are over by then.
constexpr std::chrono::seconds kSettle(4);

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Frames {
    std::mutex mutex;
    std::condition_variable arrived;
    std::uint64_t count = 0;
    Clock::time_point last;
    std::optional<Clock::time_point> firstMainScreen;
    double processCpuAtFirst = 0.0; // without the simulated instrument's threads
    double uiCpuAtFirst = 0.0;
    std::function<void()> requestShutdown;
    // Under callgrind with separate threads: the name of the count that the next frame ends.
    std::string dumpAtFrame;
};

Frames frames;
clockid_t uiClock = CLOCK_THREAD_CPUTIME_ID;

void startToMainScreen(benchmark::State& state)
{
    std::unique_lock<std::mutex> lock(frames.mutex);
    if (!frames.firstMainScreen) {
        state.SkipWithError("the main screen was never drawn");
        return;
    }
    const double seconds = std::chrono::duration<double>(*frames.firstMainScreen - processStart).count();
    for (auto _ : state) {
        state.SetIterationTime(seconds);
    }
    state.counters["wall_ms"] = seconds * 1e3;
    state.counters["system_cpu_ms"] = frames.processCpuAtFirst * 1e3;
    state.counters["ui_cpu_ms"] = frames.uiCpuAtFirst * 1e3;
    state.counters["cpu/wall"] = frames.processCpuAtFirst / seconds;
}
BENCHMARK(startToMainScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The run time of every thread of the process, in seconds, by thread id.
std::map<std::string, double> threadCpuSeconds()
{
    std::map<std::string, double> seconds;
    std::error_code failed;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
        unsigned long long runNs = 0;
        if (std::ifstream(task.path() / "schedstat") >> runNs) {
            seconds[task.path().filename().string()] = static_cast<double>(runNs) * 1e-9;
        }
    }
    return seconds;
}

// How often every thread of the process went to sleep (and so was woken again), by thread id.
std::map<std::string, double> threadWakeUps()
{
    std::map<std::string, double> wakeUps;
    std::error_code failed;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                wakeUps[task.path().filename().string()] = std::stod(line.substr(line.find(':') + 1));
            }
        }
    }
    return wakeUps;
}

bool isSimulatorThread(const std::string& id)
{
    std::string name;
    std::getline(std::ifstream("/proc/self/task/" + id + "/comm"), name);
    return name.rfind("sim ", 0) == 0;
}

// CPU per wall second: the baseline is one core, so 0.01 is 1 % of a core.
// The simulated instrument's own threads are counted apart, and the thread that
// measures not at all: they are not the system.
void idle(benchmark::State& state)
{
    std::this_thread::sleep_until(*frames.firstMainScreen + kSettle);
    const std::string measuringThread = std::to_string(syscall(SYS_gettid));
    double systemCpu = 0.0;
    double simulatorCpu = 0.0;
    double uiCpu = 0.0;
    double systemWakeUps = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const std::map<std::string, double> before = threadCpuSeconds();
        const std::map<std::string, double> wakeUpsBefore = threadWakeUps();
        const double ui0 = cpuSeconds(uiClock);
        const Clock::time_point wall0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double seconds = std::chrono::duration<double>(Clock::now() - wall0).count();
        uiCpu += cpuSeconds(uiClock) - ui0;
        for (const auto& [id, after] : threadCpuSeconds()) {
            if (id == measuringThread) {
                continue; // reading the threads' times is the benchmark's own work
            }
            const auto start = before.find(id);
            const double used = after - (start != before.end() ? start->second : 0.0);
            (isSimulatorThread(id) ? simulatorCpu : systemCpu) += used;
        }
        for (const auto& [id, after] : threadWakeUps()) {
            if (id == measuringThread || isSimulatorThread(id)) {
                continue;
            }
            const auto start = wakeUpsBefore.find(id);
            systemWakeUps += after - (start != wakeUpsBefore.end() ? start->second : 0.0);
        }
        state.SetIterationTime(seconds);
        wall += seconds;
    }
    state.counters["system_cpu/wall"] = systemCpu / wall;
    state.counters["ui_cpu/wall"] = uiCpu / wall;
    state.counters["sim_cpu/wall"] = simulatorCpu / wall;
    state.counters["system_wakeups/s"] = systemWakeUps / wall;
}
BENCHMARK(idle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The plain baseline of a key: one thread wakes another through a condition variable and is woken back.
void threadWakeUp(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t ping = 0;
    std::uint64_t pong = 0;
    bool done = false;
    std::thread peer([&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return done || ping > pong; });
            if (done) {
                return;
            }
            pong = ping;
            changed.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock<std::mutex> lock(mutex);
        const Clock::time_point sent = Clock::now();
        ++ping;
        changed.notify_all();
        changed.wait(lock, [&] { return pong == ping; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - sent).count());
    }
    {
        std::lock_guard<std::mutex> guard(mutex);
        done = true;
    }
    changed.notify_all();
    peer.join();
}
BENCHMARK(threadWakeUp)->UseManualTime()->Unit(benchmark::kMillisecond);

// Presses the key and waits for the frame that follows; the seconds between, or a negative value.
double pressAndWait(std::uint8_t rawKey = kSoftKey4RawKey)
{
    std::unique_lock<std::mutex> lock(frames.mutex);
    const std::uint64_t before = frames.count;
    const Clock::time_point pressed = Clock::now();
    platform::Keypad::press(rawKey);
    if (!frames.arrived.wait_for(lock, std::chrono::seconds(2), [&] { return frames.count > before; })) {
        return -1.0;
    }
    return std::chrono::duration<double>(frames.last - pressed).count();
}

void keyToFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = pressAndWait();
        if (seconds < 0) {
            state.SkipWithError("no frame followed the key within 2 s");
            return;
        }
        state.SetIterationTime(seconds);
        // The level's frame is drawn and flushed before the next press.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
BENCHMARK(keyToFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps the times of the runs for the ratios at the end.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
                counters[run.run_name.function_name] = run.counters;
            }
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, benchmark::UserCounters> counters;
};

void runUnderCallgrind()
{
    std::this_thread::sleep_until(*frames.firstMainScreen + kSettle);
    // Each dump starts the next count afresh.
    CALLGRIND_DUMP_STATS_AT("settling after the first frame");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    CALLGRIND_DUMP_STATS_AT("idle for 2 s");
    for (int press = 0; press < 10; ++press) {
        if (pressAndWait() < 0) {
            std::fprintf(stderr, "no frame followed the key within 2 s\n");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    CALLGRIND_DUMP_STATS_AT("10 key presses");

    // With --separate-threads=yes a dump counts the thread that asks for it: the
    // user-interface thread dumps at each key's frame, so that each count is one
    // key from the frame before to its own, the quiet time between the two included.
    const struct {
        const char* name;
        std::uint8_t rawKey;
    } keys[] = {{"left", 9}, {"left", 9}, {"MENU", 32}, {"ESC", 23}, {"MENU", 32}, {"ESC", 23},
                {"digit 1", 33}, {"ESC", 23}, {"digit 1", 33}, {"ESC", 23}, {"left", 9}};
    for (const auto& key : keys) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        {
            std::lock_guard<std::mutex> guard(frames.mutex);
            frames.dumpAtFrame = std::string("key ") + key.name;
        }
        if (pressAndWait(key.rawKey) < 0) {
            std::fprintf(stderr, "no frame followed the key %s within 2 s\n", key.name);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/station-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    const std::filesystem::path script = folder / "idle.script";
    std::ofstream(script) << bench::kFreshRootToQuickScreen << "wait 3600000\n";

    const host::HostOptions options = bench::headlessRun(folder, script);
    host::HostHooks hooks;
    hooks.frameFlushed = [](int topDialog) {
        {
            std::lock_guard<std::mutex> guard(frames.mutex);
            ++frames.count;
            frames.last = Clock::now();
            if (!frames.dumpAtFrame.empty()) {
                CALLGRIND_DUMP_STATS_AT(frames.dumpAtFrame.c_str());
                frames.dumpAtFrame.clear();
            }
            if (topDialog == 2700 && !frames.firstMainScreen) {
                CALLGRIND_DUMP_STATS_AT("start to the first frame of the main screen");
                frames.firstMainScreen = frames.last;
                frames.processCpuAtFirst = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                for (const auto& [id, seconds] : threadCpuSeconds()) {
                    if (isSimulatorThread(id)) {
                        frames.processCpuAtFirst -= seconds;
                    }
                }
                frames.uiCpuAtFirst = cpuSeconds(uiClock);
            }
        }
        frames.arrived.notify_all();
    };
    hooks.running = [](std::function<void()> requestShutdown) {
        std::lock_guard<std::mutex> guard(frames.mutex);
        frames.requestShutdown = std::move(requestShutdown);
    };
    int status = 0;
    // The host's thread is the instrument's user-interface thread.
    std::thread hostThread([&] {
        {
            std::lock_guard<std::mutex> guard(frames.mutex);
            pthread_getcpuclockid(pthread_self(), &uiClock);
        }
        status = host::runHost(options, hooks);
    });
    bool started = false;
    {
        std::unique_lock<std::mutex> lock(frames.mutex);
        started = frames.arrived.wait_for(lock, std::chrono::seconds(RUNNING_ON_VALGRIND ? 600 : 60),
                                          [] { return frames.firstMainScreen.has_value(); });
    }

    if (!started) {
        std::fprintf(stderr, "the main screen was never drawn\n");
    } else if (RUNNING_ON_VALGRIND) {
        runUnderCallgrind();
    } else {
        benchmark::Initialize(&argc, argv);
        TimeReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        auto& c = reporter.counters;
        if (c.count("startToMainScreen") != 0) {
            std::printf("start to the main screen: %.0f ms wall, the system %.0f ms CPU (its UI thread %.0f ms), CPU/wall %.2f\n",
                        c["startToMainScreen"]["wall_ms"].value, c["startToMainScreen"]["system_cpu_ms"].value,
                        c["startToMainScreen"]["ui_cpu_ms"].value, c["startToMainScreen"]["cpu/wall"].value);
        }
        if (c.count("idle") != 0) {
            std::printf("idle: the system %.3f %% of a core (its UI thread %.3f %%), the simulated instrument %.3f %%; "
                        "the system's threads woke %.0f times a second\n",
                        c["idle"]["system_cpu/wall"].value * 100, c["idle"]["ui_cpu/wall"].value * 100,
                        c["idle"]["sim_cpu/wall"].value * 100, c["idle"]["system_wakeups/s"].value);
        }
        if (reporter.seconds.count("keyToFrame") != 0 && reporter.seconds.count("threadWakeUp") != 0) {
            std::printf("key to its frame: %.3f ms, thread wake-up %.3f ms, key/wake-up %.1f\n",
                        reporter.seconds["keyToFrame"] * 1e3, reporter.seconds["threadWakeUp"] * 1e3,
                        reporter.seconds["keyToFrame"] / reporter.seconds["threadWakeUp"]);
        }
    }

    bench::endHostRun(frames.mutex, frames.requestShutdown, hostThread, folder);
    return started ? status : 1;
}
