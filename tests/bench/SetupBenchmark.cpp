// The station-point lookup of set station in a job of 100 000 fixed points:
// findPointInJob (busy indicator, the cursor over the exact id and the newest
// unflagged record, the point read from its record) against a plain record
// cursor over the same id that loads the newest record. Prints both rates
// and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/setup/SstPtIdEntryDlgC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

constexpr int kRecords = 100000;
// Records per transaction in fillJob. It has to divide kRecords, here into 100 transactions;
// otherwise the last one would be begun but not committed.
constexpr int kBatch = 1000;
constexpr int kLookups = 2000;
constexpr const char* kJob = "BENCH";

// The current job for the lookups; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    // Answers id 913 with the job name. For another id it returns 5 and leaves text untouched.
    short getSysAscii(unsigned short id, char* text) override
    {
        if (id != 913) {
            return 5;
        }
        // At most 17 characters and the terminator are written, so the caller's buffer needs room
        // for 18.
        std::snprintf(text, 18, "%s", kJob);
        return 0;
    }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("setup"); }

// Gives each index its own id, such as "P99999" for the last record, so a lookup matches one
// stored point. fillJob and both benchmarks build their ids here and so agree on them.
std::string pointIdOf(int index)
{
    char text[17];
    std::snprintf(text, sizeof text, "P%d", index);
    return text;
}

std::vector<int> lookupOrder()
{
    // The fixed seed gives both benchmarks the same ids in the same order. Indexes are drawn
    // independently, so one may occur more than once.
    std::mt19937 random(7);
    std::vector<int> order(kLookups);
    for (int& index : order) {
        index = std::uniform_int_distribution<int>(0, kRecords - 1)(random);
    }
    return order;
}

void fillJob()
{
    const auto root = benchRoot();
    // Clears what an earlier run may have left, so the job holds just the records stored below.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    for (int index = 0; index < kRecords; ++index) {
        // Index 0, 1000, 2000 and so on open a transaction; 999, 1999 and so on commit it after
        // their own record is stored.
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(pointIdOf(index).c_str());
        point.setEast(1000.0 + index);
        point.setNorth(2000.0 + index);
        point.setHeight(100.0);
        check(point.store(), "store");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

void BM_FindPointInJob(benchmark::State& state)
{
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        for (const int index : order) {
            SST_CoordPointC point;
            int count = 0;
            // The id is formatted inside the timed loop, as in BM_PlainCursor, so both rates carry
            // that cost. A failed lookup goes to check and isn't silently counted.
            check(findPointInJob(FSFixedPointC::kItemType, pointIdOf(index).c_str(), point, count), "found");
            benchmark::DoNotOptimize(point.east);
        }
    }
    // The count is for one iteration, and the flag multiplies it by the iterations: three passes
    // count as 6000 lookups.
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

// The plain lookup: the cursor over the id, its newest record loaded.
void BM_PlainCursor(benchmark::State& state)
{
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        for (const int index : order) {
            // Kept in a string of its own because its characters are needed twice, for the query
            // and for the comparison after loading.
            const std::string id = pointIdOf(index);
            FSItemIteratorC cursor;
            cursor.queryBuilder().setJobName(kJob);
            cursor.queryBuilder().setTextId(id.c_str());
            cursor.addItemType(FSFixedPointC::kItemType);
            // The cursor has to stand on a record before getKey is asked for the key to load.
            check(cursor.first(true), "cursor");
            FSFixedPointC point;
            // The id is compared only after a successful load, and shows that the record is the
            // one asked for.
            check(point.load(cursor.getKey()) && std::strcmp(point.getPointId(), id.c_str()) == 0, "load");
            benchmark::DoNotOptimize(point.getEast());
        }
    }
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

// Each benchmark is repeated until it has at least one second of measured time, which steadies the
// ratio.
BENCHMARK(BM_PlainCursor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FindPointInJob)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    // Installed before fillJob, so it is there for all the work on the job. The object is local to
    // main, so it is taken out again before main returns.
    TeskServicesC::install(&services);
    fillJob();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    const double found = reporter.rateOf("BM_FindPointInJob");
    const double plain = reporter.rateOf("BM_PlainCursor");
    // The ratio is rate over rate: 0.50 would mean that findPointInJob manages half as many
    // lookups a second as the plain cursor.
    if (found > 0.0 && plain > 0.0) {
        std::printf("findPointInJob: %.0f lookups/s, plain cursor: %.0f lookups/s, ratio %.2f\n", found, plain,
                    found / plain);
    }
    return 0;
}
