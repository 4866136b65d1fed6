// Loading the tolerance sets (the tolerance program's start) on a current job
// holding 10 000 tolerance records, appended as every write of the set in use
// appends one, against a plain cursor walk over the same records that only
// reads each one. Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSUserIteratorC.h"
#include "platform/FileSystem.h"
#include "system/TolUGSetsC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

using bench::check;

constexpr int kRecords = 10000;
// kRecords has to stay a multiple of this, because a transaction is committed only at the last
// index of a full batch (999, 1999, up to 9999).
constexpr int kBatch = 1000;
constexpr const char* kJob = "BENCH";
constexpr const char* kNames[] = {"Primary", "Secondary", "Tertiary"};

std::filesystem::path benchRoot() { return bench::rootFor("tolerance"); }

// Makes the job that buildJob fills the current one, by the same name constant, so that the load
// and the walk meet the same records.
class BenchServices : public shelltest::FakeTeskServices {
public:
    BenchServices()
    {
        sysTexts[913] = kJob;
        sysValues[561] = 12.21;
        sysValues[562] = 2026.0;
    }
};

void buildJob()
{
    const auto root = benchRoot();
    // Starts from an empty folder, since records left by an earlier run would add to the 10 000.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    for (int index = 0; index < kRecords; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        FSTolTraverseC record;
        record.setJobName(kJob);
        // The names take turns, so each set has thousands of records spread over the whole job:
        // 3334 for the first name and 3333 for each of the others.
        record.setName(kNames[index % 3]);
        // Runs through seven values from 0.0001 to 0.0007; as 7 and 3 share no factor, a pair of
        // name and angle comes back only after 21 records.
        record.setAngleTolerance(0.0001 * (index % 7 + 1));
        record.setDistanceTolerance(0.01);
        record.setHeightTolerance(0.01);
        record.setFirstCount(2);
        record.setSecondCount(1);
        check(record.store(), "record");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

void BM_LoadAll(benchmark::State& state)
{
    BenchServices services;
    for (auto _ : state) {
        // The instance is destroyed at the end of each iteration, so every load starts on a new
        // one and pays for making and destroying it within the timing.
        TolUGSetsC* store = TolUGSetsC::getInstance();
        store->setProgramMode(116);
        store->loadAll();
        benchmark::DoNotOptimize(store->getCurrentSet());
        TolUGSetsC::destroyInstance();
    }
    state.counters["loads/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CursorWalk(benchmark::State& state)
{
    BenchServices services;
    for (auto _ : state) {
        FSUserIteratorC cursor;
        // The job and the item type are set before first(), which places the cursor by them.
        cursor.queryBuilder().setJobName(kJob);
        cursor.addItemType(FSTolTraverseC::kItemType);
        check(cursor.first(false), "cursor");
        // Counts the records instead of asking the cursor for its end; the checked load stops a
        // walk that finds fewer. The last next() comes after the last load, so its key is not
        // read.
        for (int n = 0; n < kRecords; ++n) {
            FSTolTraverseC record;
            check(record.load(cursor.getKey()), "read");
            benchmark::DoNotOptimize(record.getAngleTolerance());
            cursor.next();
        }
    }
    // One iteration is one walk over all records, so this rate stands directly beside the loads
    // per second of BM_LoadAll.
    state.counters["loads/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CursorWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    buildJob();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(benchRoot());
    const double load = reporter.rateOf("BM_LoadAll");
    const double walk = reporter.rateOf("BM_CursorWalk");
    // Both rates have to be above zero, which also keeps the division below from a zero divisor.
    if (load > 0.0 && walk > 0.0) {
        // Dividing the load's rate by the walk's gives the walk's time over the load's: 50 loads/s
        // against 20 walks/s prints 2.50.
        std::printf("loading the sets: %.1f loads/s, walking the %d records: %.1f walks/s, the walk takes %.2f times as "
                    "long as the load\n",
                    load, kRecords, walk, load / walk);
    }
    return 0;
}
