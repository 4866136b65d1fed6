// The host's two timings: from the start of the process to the first frame
// drawn with the main screen (dialog 2700) on top, and from a key press to the
// next flushed frame. The host runs in this process, headless, on a fresh root.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "host/HostOptions.h"
#include "host/InstrumentHost.h"
#include "platform/Devices.h"

namespace {

using Clock = std::chrono::steady_clock;

// As close to the process start as the program gets: static initialisation.
const Clock::time_point processStart = Clock::now();

constexpr std::uint8_t kEscapeRawKey = 23;

struct Frames {
    std::mutex mutex;
    std::condition_variable arrived;
    std::uint64_t count = 0;
    Clock::time_point last;
    std::optional<Clock::time_point> firstMainScreen;
    std::function<void()> requestShutdown;
};

Frames frames;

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
}
BENCHMARK(startToMainScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void keyToNextFrame(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_lock<std::mutex> lock(frames.mutex);
        const std::uint64_t before = frames.count;
        const Clock::time_point pressed = Clock::now();
        platform::Keypad::press(kEscapeRawKey);
        if (!frames.arrived.wait_for(lock, std::chrono::seconds(2), [&] { return frames.count > before; })) {
            state.SkipWithError("no frame followed the key within 2 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(frames.last - pressed).count());
    }
}
BENCHMARK(keyToNextFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::ofstream(script) << "wait-dialog 2700 30000\nwait 3600000\n";

    host::HostOptions options;
    options.root = (folder / "root").string();
    options.headless = true;
    options.scriptPath = script.string();
    host::HostHooks hooks;
    hooks.frameFlushed = [](int topDialog) {
        {
            std::lock_guard<std::mutex> guard(frames.mutex);
            ++frames.count;
            frames.last = Clock::now();
            if (topDialog == 2700 && !frames.firstMainScreen) {
                frames.firstMainScreen = frames.last;
            }
        }
        frames.arrived.notify_all();
    };
    hooks.running = [](std::function<void()> requestShutdown) {
        std::lock_guard<std::mutex> guard(frames.mutex);
        frames.requestShutdown = std::move(requestShutdown);
    };
    int status = 0;
    std::thread hostThread([&] { status = host::runHost(options, hooks); });
    {
        std::unique_lock<std::mutex> lock(frames.mutex);
        frames.arrived.wait_for(lock, std::chrono::seconds(30), [] { return frames.firstMainScreen.has_value(); });
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::function<void()> requestShutdown;
    {
        std::lock_guard<std::mutex> guard(frames.mutex);
        requestShutdown = frames.requestShutdown;
    }
    if (requestShutdown) {
        requestShutdown();
    }
    hostThread.join();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
