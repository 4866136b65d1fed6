// A key press to its flushed frame, counted on the user-interface thread alone,
// for the keys a surveyor presses most: MENU on the quick screen, a digit that
// picks a line of the main menu, ESC back from a menu, and left and right on a
// choice field of the units settings. The host runs in this process, headless,
// on a fresh root; each key is pressed once to warm up and then measured.
//
// Plainly run, each key reports the CPU time of the user-interface thread from
// the press to the frame that the key brought, beside a plain baseline of the
// same run: one frame painted pixel by pixel and handed over (copy and compare).
//
// Under valgrind's callgrind, run with --separate-threads=yes --collect-atstart=no
// --toggle-collect='Orv12C::runEvent(EventC*)' --dump-before='Orv12C::runEvent(EventC*)'
// --toggle-collect='*plainFramePaint*', only the handling of events and the
// frames they bring are counted, one dump for each event. The benchmark's thread
// dumps "press <key>" just before a measured press, the user-interface thread
// dumps "key <key>" at the key's frame: the key's count is the sum of the
// user-interface thread's dumps after the first and up to the second (a digit
// that picks a menu line is handled as two key events). The benchmark's own
// thread dumps the baseline ("baseline: plain frame paint").
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "CallgrindSupport.h"
#include "HostRunSupport.h"
#include "host/HostOptions.h"
#include "host/InstrumentHost.h"
#include "platform/Devices.h"

namespace {

constexpr int kQuickScreen = 2700;
constexpr int kMainMenu = 800;
constexpr int kSettingsMenu = 22006;
constexpr int kUnitsSettings = 22420;

// One press: the raw key, the dialog on top once its frame is drawn, and the
// name it is reported under (null: a step that only leads to the next key).
struct Press {
    const char* name;
    std::uint8_t rawKey;
    int dialogAfter;
};

// Every measured key comes twice: the first press opens each dialog once, the
// second one is the figure.
const Press kRow[] = {
    {nullptr, 32, kMainMenu},          {nullptr, 23, kQuickScreen},
    {"MENU", 32, kMainMenu},           {"ESC from the main menu", 23, kQuickScreen},
    {nullptr, 32, kMainMenu},          {nullptr, 27, kSettingsMenu}, {nullptr, 23, kMainMenu},
    {"digit 3 in the main menu", 27, kSettingsMenu},
    {"ESC from the settings menu", 23, kMainMenu},
    {nullptr, 27, kSettingsMenu},      {nullptr, 8, kUnitsSettings},
    {nullptr, 3, kUnitsSettings},      {nullptr, 9, kUnitsSettings},
    {"right on a choice", 3, kUnitsSettings},
    {"left on a choice", 9, kUnitsSettings},
};

struct Frames {
    std::mutex mutex;
    std::condition_variable arrived;
    std::uint64_t count = 0;
    int topDialog = 0;
    bool mainScreenShown = false;
    // The user-interface thread's CPU time at the last frame, in seconds.
    double uiCpuAtFrame = 0.0;
    // Under callgrind: the name of the count that the next frame of the dialog ends.
    std::string dumpAtFrame;
    int dumpDialog = 0;
    std::function<void()> requestShutdown;
};

Frames frames;
clockid_t uiClock = CLOCK_THREAD_CPUTIME_ID;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Presses the key and waits for a frame with the dialog on top; the user-interface
// thread's CPU seconds between, or a negative value when no such frame came.
double pressAndWait(const Press& press)
{
    std::unique_lock<std::mutex> lock(frames.mutex);
    const std::uint64_t before = frames.count;
    if (press.name != nullptr && RUNNING_ON_VALGRIND) {
        frames.dumpAtFrame = std::string("key ") + press.name;
        frames.dumpDialog = press.dialogAfter;
        const std::string pressName = std::string("press ") + press.name;
        CALLGRIND_DUMP_STATS_AT(pressName.c_str());
    }
    const double cpuAtPress = cpuSeconds(uiClock);
    platform::Keypad::press(press.rawKey);
    const bool shown = frames.arrived.wait_for(lock, std::chrono::seconds(RUNNING_ON_VALGRIND ? 20 : 2), [&] {
        return frames.count > before && frames.topDialog == press.dialogAfter;
    });
    frames.dumpAtFrame.clear();
    return shown ? frames.uiCpuAtFrame - cpuAtPress : -1.0;
}

// Runs the row once; the CPU seconds of each measured key by name, or false when a frame did not come.
bool runRow(std::map<std::string, double>& seconds)
{
    for (const Press& press : kRow) {
        // The frames of the step before (and the free-space check after a dialog opens) are over by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(RUNNING_ON_VALGRIND ? 1500 : 300));
        const double used = pressAndWait(press);
        if (used < 0) {
            std::fprintf(stderr, "no frame of dialog %d followed the raw key %d within the time\n", press.dialogAfter,
                         press.rawKey);
            return false;
        }
        if (press.name != nullptr) {
            seconds[press.name] = used;
        }
    }
    return true;
}

// The plain baseline: every pixel of a page-organised frame set one by one, then
// the frame copied and compared with the one before, as a flush does. A call of
// its own, so that callgrind can count it.
__attribute__((noinline)) std::uint8_t plainFramePaint(std::uint8_t (&frame)[1920], std::uint8_t (&shown)[1920], unsigned pattern)
{
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            const auto bit = static_cast<std::uint8_t>(1u << (y % 8));
            std::uint8_t& byte = frame[(y / 8) * 160 + x];
            byte = ((x * 7 + y + pattern) % 3 == 0) ? static_cast<std::uint8_t>(byte | bit)
                                                    : static_cast<std::uint8_t>(byte & ~bit);
        }
    }
    const bool same = std::memcmp(frame, shown, sizeof frame) == 0;
    std::memcpy(shown, frame, sizeof frame);
    return same ? 1 : 0;
}

std::map<std::string, double> keySeconds;

void keysToFrames(benchmark::State& state)
{
    std::map<std::string, double> total;
    int rows = 0;
    for (auto _ : state) {
        std::map<std::string, double> seconds;
        if (!runRow(seconds)) {
            state.SkipWithError("a key's frame did not come");
            return;
        }
        for (const auto& [name, used] : seconds) {
            total[name] += used;
        }
        ++rows;
        // Back to the quick screen, where the row starts.
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            platform::Keypad::press(23);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    for (const auto& [name, used] : total) {
        keySeconds[name] = used / rows;
        state.counters[name + " us"] = used / rows * 1e6;
    }
}
BENCHMARK(keysToFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

double baselineSeconds = 0.0;

void plainFramePaintBaseline(benchmark::State& state)
{
    static std::uint8_t frame[1920];
    static std::uint8_t shown[1920];
    unsigned pattern = 0;
    const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    std::int64_t paints = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainFramePaint(frame, shown, ++pattern));
        ++paints;
    }
    baselineSeconds = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) / static_cast<double>(paints);
}
BENCHMARK(plainFramePaintBaseline);

void runUnderCallgrind()
{
    std::map<std::string, double> ignored;
    runRow(ignored);
    static std::uint8_t frame[1920];
    static std::uint8_t shown[1920];
    const std::uint8_t same = plainFramePaint(frame, shown, 1);
    CALLGRIND_DUMP_STATS_AT("baseline: plain frame paint");
    std::printf("baseline painted (%d)\n", same);
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path script;
    const std::optional<std::filesystem::path> folder = bench::quickScreenRunFolder("station-keys", script);
    if (!folder) {
        return 1;
    }
    const host::HostOptions options = bench::headlessRun(*folder, script);
    host::HostHooks hooks;
    // Called in the user-interface thread, which flushes the frames of the keys.
    hooks.frameFlushed = [](int topDialog) {
        {
            std::lock_guard<std::mutex> guard(frames.mutex);
            if (!frames.dumpAtFrame.empty() && topDialog == frames.dumpDialog) {
                CALLGRIND_DUMP_STATS_AT(frames.dumpAtFrame.c_str());
                frames.dumpAtFrame.clear();
            }
            frames.uiCpuAtFrame = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            ++frames.count;
            frames.topDialog = topDialog;
            frames.mainScreenShown = frames.mainScreenShown || topDialog == kQuickScreen;
        }
        frames.arrived.notify_all();
    };
    hooks.running = bench::keepShutdownRequest(frames.mutex, frames.requestShutdown);
    int status = 0;
    std::thread hostThread = bench::startHostThread(options, hooks, frames.mutex, uiClock, status);
    bool started = false;
    {
        std::unique_lock<std::mutex> lock(frames.mutex);
        started = frames.arrived.wait_for(lock, std::chrono::seconds(RUNNING_ON_VALGRIND ? 600 : 60),
                                          [] { return frames.mainScreenShown; });
    }
    // The start-up timers (the free-space check, the first service tick) are over by then.
    std::this_thread::sleep_for(std::chrono::seconds(4));

    if (!started) {
        std::fprintf(stderr, "the main screen was never drawn\n");
    } else if (RUNNING_ON_VALGRIND) {
        runUnderCallgrind();
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        for (const auto& [name, seconds] : keySeconds) {
            std::printf("%-28s %8.1f us on the UI thread, plain frame paint %6.1f us, key/paint %5.1f\n", name.c_str(),
                        seconds * 1e6, baselineSeconds * 1e6, baselineSeconds > 0 ? seconds / baselineSeconds : 0.0);
        }
    }

    bench::endHostRun(frames.mutex, frames.requestShutdown, hostThread, *folder);
    return started ? status : 1;
}
