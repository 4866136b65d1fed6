// Listing a folder of 5 000 files on the stick into the file manager's list
// (entries with date, time and size, sorted) against a plain directory walk
// over the same folder that only collects names, sizes and times. Prints both
// rates and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "transfer/FileLocationC.h"
#include "transfer/FileManagerMainDlgC.h"

namespace {

constexpr int kFiles = 5000;

// The stick's root and the date order; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    wchar_t* getRemovableMemoryPath() override
    {
        static wchar_t path[] = L"\\Hard Disk";
        return path;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
};

// The browse dialog listing a folder without being opened.
class ListingDialog : public FileManagerExploreDlgC {
public:
    void list(const wchar_t* folder)
    {
        setSearchPattern(folder);
        readFolder();
    }
};

std::filesystem::path benchRoot() { return bench::rootFor("filemanager"); }
std::filesystem::path listedFolder() { return benchRoot() / "Hard Disk" / "Jobs"; }

void fillFolder()
{
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(listedFolder());
    for (int index = 0; index < kFiles; ++index) {
        char name[32];
        // Not in name order, so that the sort has work to do.
        std::snprintf(name, sizeof name, "J%05d.VSF", (index * 7919) % kFiles);
        std::ofstream(listedFolder() / name) << "*110001+000" << index << "\r\n";
    }
}

struct PlainEntry {
    std::string name;
    std::uintmax_t size;
    std::filesystem::file_time_type written;
};

void BM_PlainDirectoryWalk(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<PlainEntry> entries;
        for (const auto& found : std::filesystem::directory_iterator(listedFolder())) {
            entries.push_back({found.path().filename().string(), found.file_size(), found.last_write_time()});
        }
        if (entries.size() != static_cast<std::size_t>(kFiles)) {
            state.SkipWithError("plain walk");
        }
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["listings/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FileManagerListing(benchmark::State& state)
{
    ListingDialog dialog;
    FileLocationC* location = FileLocationC::getInstance(1);
    for (auto _ : state) {
        dialog.list(L"\\Hard Disk\\Jobs");
        // The parent entry and every file.
        if (location->getEntryCount() != kFiles + 1) {
            state.SkipWithError("file manager listing");
        }
    }
    state.counters["listings/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PlainDirectoryWalk)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_FileManagerListing)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    TeskServicesC::install(&services);
    fillFolder();
    platform::FileSystem::setRoot(benchRoot());
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FileLocationC::destroyInstance(1);
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    const double manager = reporter.rateOf("BM_FileManagerListing");
    const double plain = reporter.rateOf("BM_PlainDirectoryWalk");
    if (manager > 0.0 && plain > 0.0) {
        std::printf("file manager: %.1f listings/s, plain directory walk: %.1f listings/s, ratio %.2f\n", manager,
                    plain, manager / plain);
    }
    return 0;
}
