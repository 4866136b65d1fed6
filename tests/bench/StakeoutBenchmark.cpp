// Stepping through the points of a job of 100 000 fixed points with the
// stake-out's next-point key (the search's step, the record read, the target
// taken and the differences computed), against a plain record-cursor walk
// over the same points that only reads each record. Prints both rates and
// their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "programs/stakeout/StoComputeDlgC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

using bench::check;

constexpr int kPoints = 100000;
// kPoints has to be a multiple of kBatch: commits come at index 999, 1999 and so on up to 99999,
// so a remainder would leave the last transaction open when the benchmarks begin.
constexpr int kBatch = 1000;
// Steps in one timed iteration, the same for both benchmarks so that their counters compare like
// with like.
constexpr int kSteps = 2000;
constexpr const char* kJob = "BENCH";

std::filesystem::path benchRoot() { return bench::rootFor("stakeout"); }

// The instrument as far as the stake-out reads it: a current job and a station.
class BenchServices : public shelltest::FakeTeskServices {
public:
    BenchServices()
    {
        sysTexts[913] = kJob;
        sysTexts[912] = "ST";
        for (unsigned short id : {21, 22, 84, 85, 86, 87, 88, 58, 522, 523, 524, 538}) {
            sysValues[id] = 0.0;
        }
        // Has to follow the loop: 22 is in its list too, and the loop would set it back to 0.
        sysValues[22] = 1.57;
    }
};

// The job, built once through the job database's own record classes.
void buildJob()
{
    const auto root = benchRoot();
    // Leftovers of an earlier run go first, so that the job holds just the points stored below.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    for (int index = 0; index < kPoints; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        FSFixedPointC point;
        char id[17];
        std::snprintf(id, sizeof id, "F%d", index);
        point.setJobName(kJob);
        point.setPointId(id);
        // The points lie on a grid of 1000 by 100 with no two alike: index 12345 gives east 1345
        // and north 2012.
        point.setEast(1000.0 + index % 1000);
        point.setNorth(2000.0 + index / 1000);
        point.setHeight(100.0);
        check(point.store(), "point");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

void BM_NextPointKey(benchmark::State& state)
{
    // Declared before the program and the dialog, so it is there when they are built and outlives
    // both.
    BenchServices services;
    StakeOutApplC program;
    StakeoutCalcC& record = program.getStakeoutRecord();
    record.reset();
    // Makes sure the search found the whole job; with fewer matches the steps would not run over
    // the 100 000 points the cursor walk has.
    check(record.pointSearch.getMatchCount() == kPoints, "search over the job");
    StoComputeDlgC dialog(&program);
    for (auto _ : state) {
        // The dialog is built once outside the timing, and each iteration steps on from the target
        // the last one reached.
        for (int step = 0; step < kSteps; ++step) {
            dialog.stepTarget(true);
        }
        benchmark::DoNotOptimize(record.targetDistance);
    }
    check(record.isTargetValid(), "a target");
    // The library multiplies the value by the iterations and divides by the time: 2000 steps in
    // iterations of 10 ms give 200000 steps/s.
    state.counters["steps/s"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CursorWalk(benchmark::State& state)
{
    BenchServices services;
    FSFixedPointIteratorC cursor;
    check(cursor.firstOfJob(kJob), "cursor");
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step) {
            cursor.next();
            FSFixedPointC point;
            check(point.load(cursor.getKey()), "read");
            benchmark::DoNotOptimize(point.getEast());
        }
    }
    state.counters["steps/s"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_NextPointKey)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CursorWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    buildJob();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The storage manager goes before the folder that holds its database is removed.
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(benchRoot());
    const double stakeout = reporter.rateOf("BM_NextPointKey");
    const double walk = reporter.rateOf("BM_CursorWalk");
    if (stakeout > 0.0 && walk > 0.0) {
        // Time per step is the inverse of the rate, so the walk's rate is on top: 400000 against
        // 100000 steps/s prints 4.00.
        std::printf("next-point key: %.0f steps/s, cursor walk: %.0f steps/s, the key takes %.2f times as long\n",
                    stakeout, walk, walk / stakeout);
    }
    return 0;
}
