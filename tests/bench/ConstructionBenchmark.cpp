// The layout's lookup of a design point by id in a job of 100 000 fixed points
// and as many measurements: the newest usable fixed point and the newest
// usable measurement of the id, as the layout dialog asks for both; against a
// plain lookup of a fixed point by id in the same job. Prints both rates and
// their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/cogo/CnsDataC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

// A multiple of kBatch, so the last commit in fillJob falls on the last record; with 100500 the
// final 500 would stay in a transaction that the loop never commits.
constexpr int kRecords = 100000;
constexpr int kBatch = 1000;
constexpr int kLookups = 200;
constexpr const char* kJob = "BENCH";

// The current job; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    short getSysAscii(unsigned short id, char* text) override
    {
        // Only text 913, the job name, is answered; any other id gets the nonzero code 5 and
        // leaves the buffer untouched.
        if (id != 913) {
            return 5;
        }
        // Writes at most 17 characters and the terminator, so the caller's buffer must hold 18
        // bytes.
        std::snprintf(text, 18, "%s", kJob);
        return 0;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 5;
    }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("construction"); }

std::string pointIdOf(int index) { return "D" + std::to_string(index); }

std::vector<int> lookupOrder()
{
    // The fixed seed gives both benchmarks the same ids in the same order, on each call of either
    // function, so their rates compare like with like. An index may occur twice.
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
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    for (int index = 0; index < kRecords; ++index) {
        // One transaction spans 1000 passes: it begins at index 0, 1000, 2000 and commits at 999,
        // 1999, 2999. Each pass stores two records, so a commit covers 2000.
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
        FSMeasurementC measurement;
        measurement.setJobName(kJob);
        // The measurement takes the id of the fixed point just stored, so an id drawn by
        // lookupOrder exists in both kinds.
        measurement.setPointId(pointIdOf(index).c_str());
        check(measurement.store(), "measurement");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

void BM_LayoutLookup(benchmark::State& state)
{
    CnsDataC data;
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        for (const int index : order) {
            const UIStringC id(pointIdOf(index).c_str());
            // A miss ends the program, so the rate counts only lookups that found their fixed
            // point. The measured point's result is merely kept from being optimized away, not
            // checked.
            check(data.findFixedPoint(id), "fixed point");
            benchmark::DoNotOptimize(data.findMeasuredPoint(id));
        }
    }
    // The counter is multiplied by the iterations and divided by CPU time, as UseRealTime is not
    // set: 200 lookups in 10 ms per iteration give 20000 points/s.
    state.counters["points/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

// The plain lookup: the fixed point of the id in the job, loaded.
void BM_PlainLookup(benchmark::State& state)
{
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        for (const int index : order) {
            const std::string id = pointIdOf(index);
            FSFixedPointIteratorC cursor;
            cursor.setFlagFilter(1);
            // The cursor only yields the key; the record itself is read by the load below, and
            // both steps are timed.
            check(cursor.firstOfJobByPointId(kJob, id.c_str()), "cursor");
            FSFixedPointC point;
            check(point.load(cursor.getKey()), "load");
            benchmark::DoNotOptimize(point.getEast());
        }
    }
    state.counters["points/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PlainLookup)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LayoutLookup)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    // Installed before the job is filled and taken out again before the local object goes out of
    // scope, after the storage manager is destroyed.
    TeskServicesC::install(&services);
    fillJob();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    const double layout = reporter.rateOf("BM_LayoutLookup");
    const double plain = reporter.rateOf("BM_PlainLookup");
    if (layout > 0.0 && plain > 0.0) {
        // Time is the inverse of rate, hence plain over layout: 50000 plain and 20000 layout
        // lookups a second print 2.5 times as long.
        std::printf("layout lookup: %.0f points/s, plain lookup: %.0f points/s; the layout's takes %.1f times "
                    "as long\n",
                    layout, plain, plain / layout);
    }
    return 0;
}
