// The start of the instrument: the root prepared from the build (the default
// parameter files where missing, the language package and the busy animation
// compared with the build's and replaced when they differ), once on a fresh
// root and once more on the same root, as at every later start, beside the
// plain baseline of the same run: one read of the two compared files of the
// build and of the root in blocks. Then the whole run from the start of the
// host to its end on that root: the level box, the quick screen, one second
// on it, quit; and the same run once more on the root the first run left, as
// every start after the instrument's first. The host runs in this process,
// headless.
//
// Plainly run, Google Benchmark times preparing the root again and the plain
// reads, and the program prints their ratio and the wall and CPU time of the
// run from start to quit. Under valgrind, run as
//   valgrind --tool=callgrind --instr-atstart=no bench_start
// in a folder where callgrind may write its files: each part is counted on its
// own (every thread of the process in the runs from start to quit), and the
// program prints the instructions of each and the ratio of preparing the root
// again to the plain reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "host/HostOptions.h"
#include "host/InstrumentHost.h"
#include "host/InstrumentRoot.h"
#include "host/SystemLibraries.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

struct RunT {
    std::filesystem::path folder;
    std::filesystem::path root;
    std::filesystem::path script;
    host::DefaultFiles defaults;
};

RunT makeRun()
{
    std::string pattern = "/tmp/station-start-XXXXXX";
    check(mkdtemp(pattern.data()) != nullptr, "run folder");
    RunT run;
    run.folder = pattern;
    run.root = run.folder / "root";
    run.script = run.folder / "start-to-quit.script";
    std::ofstream(run.script) << bench::kFreshRootToQuickScreen << "wait 1000\nquit\n";
    const std::optional<std::filesystem::path> libraries = host::SystemLibraries::findLibraryFolder();
    check(libraries.has_value(), "the build's libraries");
    run.defaults = host::builtDefaultFiles(*libraries);
    return run;
}

void prepare(const RunT& run)
{
    std::string error;
    check(host::prepareRoot(&run.root, run.defaults, error), error.c_str());
}

// The compared files of the build and of the root, each read once in blocks; the bytes read.
std::size_t readPlainly(const RunT& run)
{
    const std::filesystem::path files[] = {run.defaults.languagePackage,
                                           run.root / "Internal Memory" / "System" /
                                               run.defaults.languagePackage.filename(),
                                           run.defaults.busyAnimation,
                                           run.root / "Application Data" / run.defaults.busyAnimation.filename()};
    std::vector<char> block(64 * 1024);
    std::size_t bytes = 0;
    for (const std::filesystem::path& file : files) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        check(in != nullptr, "plain read");
        for (std::size_t got = 0; (got = std::fread(block.data(), 1, block.size(), in)) > 0;) {
            bytes += got;
            benchmark::DoNotOptimize(block.data());
        }
        std::fclose(in);
    }
    return bytes;
}

int runHost(const RunT& run)
{
    host::HostOptions options = bench::headlessRun(run.folder, run.script);
    return host::runHost(options, host::HostHooks{});
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int countUnderCallgrind(const RunT& run)
{
    bench::CallgrindDumps dumps;
    // Each count starts from zero: reading the dump before it back is not counted in it.
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    prepare(run);
    const double fresh = static_cast<double>(dumps.dump("prepare a fresh root"));
    CALLGRIND_ZERO_STATS;
    prepare(run);
    const double again = static_cast<double>(dumps.dump("prepare the root again"));
    CALLGRIND_ZERO_STATS;
    readPlainly(run);
    const double plain = static_cast<double>(dumps.dump("baseline: plain reads of the compared files"));
    if (fresh <= 0.0 || again <= 0.0 || plain <= 0.0) {
        std::fprintf(stderr, "no callgrind dump was read: run with callgrind's default output file\n");
        return 1;
    }
    CALLGRIND_ZERO_STATS;
    const int status = runHost(run);
    const double startToQuit = static_cast<double>(dumps.dump("start to quit"));
    // The same again on the root the first run left, without what only a first start does.
    CALLGRIND_ZERO_STATS;
    const int laterStatus = runHost(run);
    const double laterStart = static_cast<double>(dumps.dump("a later start to quit"));
    std::printf("prepare a fresh root: %.0f instructions\n", fresh);
    std::printf("prepare the root again: %.0f instructions, %.2f times the plain reads of its files (%.0f)\n", again,
                again / plain, plain);
    std::printf("start to quit (level box, quick screen, 1 s, quit): %.0f instructions, %.1f times the plain reads\n",
                startToQuit, startToQuit / plain);
    std::printf("a later start to quit (the same on the root the first left): %.0f instructions, %.1f times the plain "
                "reads\n",
                laterStart, laterStart / plain);
    return status != 0 ? status : laterStatus;
}

} // namespace

int main(int argc, char** argv)
{
    const RunT run = makeRun();
    int status = 0;
    if (RUNNING_ON_VALGRIND) {
        status = countUnderCallgrind(run);
    } else {
        prepare(run);
        benchmark::RegisterBenchmark("BM_PrepareRootAgain", [&run](benchmark::State& state) {
            for (auto _ : state) {
                prepare(run);
            }
            state.counters["starts/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PlainReads", [&run](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(readPlainly(run));
            }
            state.counters["starts/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
        })->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        RateReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        const double again = reporter.rateOf("BM_PrepareRootAgain");
        const double plain = reporter.rateOf("BM_PlainReads");
        if (again > 0.0 && plain > 0.0) {
            std::printf("prepare the root again: %.3f ms, %.2f times the plain reads of its files\n", 1000.0 / again,
                        plain / again);
        }
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = cpuSeconds();
        status = runHost(run);
        std::printf("start to quit (level box, quick screen, 1 s, quit): %.0f ms wall, %.0f ms CPU\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count() * 1e3,
                    (cpuSeconds() - cpu0) * 1e3);
    }
    std::error_code ignored;
    std::filesystem::remove_all(run.folder, ignored);
    return status;
}
