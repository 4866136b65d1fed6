// The design point table of a road 20 km long (49 elements: straights,
// spirals and arcs) at a pile spacing of 1 m, 20 000 stations: computed and
// stored as road points in the job, against computing the same points
// without storing them. Prints both rates and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/road/RoadDesignDataC.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

constexpr const char* kJob = "ROAD";
std::filesystem::path g_root;
shelltest::FakeTeskServices* g_services = nullptr;

// One element stored where the previous one ends, as the element dialogs store it.
void store(RoadElementT& running, int kind, double radius, double endRadius, double length, int direction)
{
    running.kind = kind;
    running.radius = radius;
    running.endRadius = endRadius;
    running.length = length;
    running.direction = direction;
    // The record is saved first, while running still holds the start of the element. elementEnd
    // then overwrites the position and azimuth with those of the end, where the next call begins.
    // A start point has no length to walk, so it leaves running where it is.
    FSRecordKeyT key;
    saveRoadDefRecord(key, RoadDesignDataC::chainageTextOf(running.startChainage), UIStringC(kJob), kind, radius,
                      endRadius, running.x, running.y, running.azimuth, length, 0,
                      RoadDesignDataC::chainageTextOf(running.startChainage + length), direction);
    if (kind != RoadElementT::kStartPoint) {
        RoadDesignDataC::elementEnd(running, running.x, running.y, running.azimuth);
        running.startChainage += length;
    }
}

void buildRoad()
{
    g_root = std::filesystem::temp_directory_path() / ("bench-road-design-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_root / "Internal Memory" / "DB");
    std::filesystem::create_directories(g_root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(g_root);
    g_services = new shelltest::FakeTeskServices();
    g_services->sysTexts[913] = kJob;
    // The presenter answers message boxes with 0 at once, so the run does not wait for a user.
    setSurveyBoxPresenter([](const SurveyMsgBoxC&) { return 0; });
    FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    job.store();
    RoadElementT running;
    running.x = 100000.0;
    running.y = 200000.0;
    store(running, RoadElementT::kStartPoint, 0.0, 0.0, 0.0, 0);
    const double infinite = roaddesign::kEnteredInfiniteRadius;
    // A set is 1200 + 80 + 100 + 80 = 1460 m long, so 12 sets make 48 elements and 17 520 m. The
    // curves turn the other way from one set to the next.
    for (int set = 0; set < 12; ++set) {
        const int direction = set % 2;
        store(running, RoadElementT::kStraight, 0.0, 0.0, 1200.0, 0);
        store(running, RoadElementT::kSpiral, infinite, 800.0, 80.0, direction);
        store(running, RoadElementT::kArc, 800.0, 0.0, 100.0, direction);
        store(running, RoadElementT::kSpiral, 800.0, infinite, 80.0, direction);
    }
    // The last straight fills up to 20 000 m: from a start at chainage 0 it is 20 000 - 17 520 =
    // 2480 m, and the 49th element.
    store(running, RoadElementT::kStraight, 0.0, 0.0, 20000.0 - running.startChainage, 0);
    FSRecordKeyT key;
    saveRoadPileSpacingRecord(key, UIStringC("0.000"), UIStringC(kJob), 1.0, 0);
}

void BM_DesignTableStored(benchmark::State& state)
{
    RoadDesignDataC data;
    data.setLayoutMode(RoadDesignDataC::kByElements);
    int stored = 0;
    for (auto _ : state) {
        // The points of the pass before are deleted with the clock stopped, so the time covers
        // computing and storing into a table without old points.
        state.PauseTiming();
        RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
        state.ResumeTiming();
        stored = data.computeDesignTable();
    }
    // A count well below the 20 000 stations expected marks the run as failed instead of giving a
    // rate for a partial table.
    if (stored < 19000) {
        state.SkipWithError("the table was not stored");
    }
    // The counter holds the points of one pass; the flag multiplies it by the iterations and
    // divides by the time. 20 000 points in 4 s give 5000 a second.
    state.counters["points/s"] = benchmark::Counter(stored, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DesignTableComputed(benchmark::State& state)
{
    RoadDesignDataC data;
    data.setLayoutMode(RoadDesignDataC::kByElements);
    int computed = 0;
    double sum = 0.0;
    for (auto _ : state) {
        // Runs the computation with a callback that merely adds up the coordinates, so nothing is
        // stored. The sum gives the results a use, and DoNotOptimize keeps the compiler from
        // removing the work.
        computed = data.computeDesignPoints([&](double, double, double x, double y, double height) {
            sum += x + y + height;
            return 1;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points/s"] = benchmark::Counter(computed, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DesignTableStored)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DesignTableComputed)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The road is built once, outside the timing, and both benchmarks work on the same elements.
    buildRoad();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double stored = reporter.rateOf("BM_DesignTableStored");
    const double computed = reporter.rateOf("BM_DesignTableComputed");
    // Rates are turned into times a point: 5000 and 1 000 000 points a second are 200 and 1
    // microseconds. The ratio of times is the inverse of the ratio of rates, so computed stands
    // above stored and gives 200. Without both rates nothing is printed.
    if (stored > 0.0 && computed > 0.0) {
        std::printf("design table of 20 000 stations: %.1f us a point stored, %.2f us a point computed only; "
                    "storing takes %.0f times as long\n",
                    1e6 / stored, 1e6 / computed, computed / stored);
    }
    // The storage manager is destroyed before the folder with its database is removed.
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(g_root);
    return 0;
}
