// The ASCII and VSF point imports of the import status pages on the real
// services and job database: a file of 100 000 points on the stick imported
// into a new job by the page's whole run (its batches, commits and polls),
// each beside storing the same 100 000 points directly through the job
// database's fixed-point records in transactions of the same size. Prints the
// rates and their ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "shell/TeskWrappers.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "transfer/DAMImpAsciStsDlgC.h"
#include "transfer/DAMImpJobStsDlgC.h"
#include "transfer/FileLocationC.h"

namespace {

using bench::check;

constexpr int kPoints = 100000;
constexpr char kJob[] = "IMPORTED";

std::filesystem::path benchRoot() { return bench::rootFor("import"); }

double eastOf(int i) { return 600000.0 + 0.001 * i; }
double northOf(int i) { return 5200000.0 + 0.002 * i; }
double heightOf(int i) { return 100.0 + 0.001 * i; }

void prepare()
{
    static const bool done = [] {
        const auto root = benchRoot();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Windows");
        for (const char* folder : {"System", "DB", "Temp"}) {
            std::filesystem::create_directories(root / "Internal Memory" / folder);
        }
        std::filesystem::create_directories(root / "Hard Disk");
        for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
            std::filesystem::copy_file(std::filesystem::path(STATION_BUILD_DIR) / "defaults" / name,
                                       root / "Windows" / name);
        }
        platform::FileSystem::setRoot(root);
        platform::FileSystem::setRemovablePresent(true);
        platform::Devices::installDefaults();
        check(CPLMgr::getInstance()->load() == 1 && SPLMgrC::getInstance()->init(), "pools loaded");
        // The instrument's properties, the large job storage among them: 100 000 points fit.
        check(SystemUtilityC::getInstance()->init(), "properties read");
        std::ofstream ascii(root / "Hard Disk" / "points.txt", std::ios::binary);
        std::ofstream vsf(root / "Hard Disk" / "points.vsf", std::ios::binary);
        char line[160];
        for (int i = 0; i < kPoints; ++i) {
            std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f\r\n", i, eastOf(i), northOf(i), heightOf(i));
            ascii << line;
            std::snprintf(line, sizeof line, "*11....+%016d 81...0+%016lld 82...0+%016lld 83...0+%016lld \r\n", i,
                          static_cast<long long>(eastOf(i) * 1000 + 0.5), static_cast<long long>(northOf(i) * 1000 + 0.5),
                          static_cast<long long>(heightOf(i) * 1000 + 0.5));
            vsf << line;
        }
        return true;
    }();
    (void)done;
}

void setRate(benchmark::State& state)
{
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPoints, benchmark::Counter::kIsRate);
}

// The page's whole run happens in its first opening; the job it made is checked and dropped again.
template <class Page>
void runPage(benchmark::State& state, const wchar_t* file, Page* (*make)())
{
    prepare();
    for (auto _ : state) {
        state.PauseTiming();
        FSJobC::deleteJobByName(kJob);
        FileLocationC::getInstance(0)->setPath(L"\\Hard Disk");
        FileLocationC::getInstance(0)->setChosenName(file);
        Page* page = make();
        state.ResumeTiming();
        page->onOpened();
        state.PauseTiming();
        if (page->getState() != 0 || page->getStoredCount() != kPoints) {
            std::fprintf(stderr, "state %d, %d points\n", page->getState(), page->getStoredCount());
            check(false, "every point imported");
        }
        delete page;
        state.ResumeTiming();
    }
    setRate(state);
}

void BM_AsciiImport(benchmark::State& state)
{
    // Comma, no lines before the data, point id, East, North, Height.
    for (const auto& [id, value] : {std::pair{326, 0}, {327, 0}, {328, 1}, {329, 2}, {330, 3}, {331, 4}}) {
        teskSetStatus(static_cast<unsigned short>(id), static_cast<short>(value));
    }
    runPage<DAMImpAsciStsDlgC>(state, L"points.txt", [] { return new DAMImpAsciStsDlgC(kJob, false); });
}

void BM_VsfImport(benchmark::State& state)
{
    runPage<DAMImpJobStsDlgC>(state, L"points.vsf", [] { return new DAMImpJobStsDlgC(kJob); });
}

// The same points stored directly, one transaction per batch of the given size.
void storeDirectly(benchmark::State& state, int batch)
{
    prepare();
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        FSJobC::deleteJobByName(kJob);
        FSJobC job;
        job.setName(kJob);
        check(job.store(), "job stored");
        state.ResumeTiming();
        char id[17];
        for (int i = 0; i < kPoints; ++i) {
            if (i % batch == 0) {
                storage->transaction(0);
            }
            std::snprintf(id, sizeof id, "P%d", i);
            FSFixedPointC point;
            point.setJobName(kJob);
            point.setPointId(id);
            point.setEast(eastOf(i));
            point.setNorth(northOf(i));
            point.setHeight(heightOf(i));
            check(point.store(), "point stored");
            if (i % batch == batch - 1 || i == kPoints - 1) {
                storage->transaction(1);
            }
        }
    }
    setRate(state);
}

// The ASCII page commits every 50 lines, the VSF page about every 500 points.
void BM_DirectInserts50(benchmark::State& state) { storeDirectly(state, 50); }
void BM_DirectInserts500(benchmark::State& state) { storeDirectly(state, 500); }

BENCHMARK(BM_AsciiImport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DirectInserts50)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_VsfImport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DirectInserts500)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const struct {
        const char* what;
        const char* measured;
        const char* plain;
    } pairs[] = {{"ASCII import", "BM_AsciiImport", "BM_DirectInserts50"},
                 {"VSF import", "BM_VsfImport", "BM_DirectInserts500"}};
    for (const auto& pair : pairs) {
        const double measured = reporter.rateOf(pair.measured);
        const double plain = reporter.rateOf(pair.plain);
        if (measured > 0 && plain > 0) {
            std::printf("%s: %.0f points/s, direct inserts %.0f points/s: %.1f times as long\n", pair.what, measured,
                        plain, plain / measured);
        }
    }
    std::filesystem::remove_all(benchRoot());
    return 0;
}
