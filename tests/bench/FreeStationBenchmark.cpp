// The count walk of the free station's target acceptance in a job of 100 000
// fixed points, every tenth also measured, for ids near the end of the job:
// the fixed points with the id counted, the measurement and station records
// with the id walked and each one checked (a measurement of another program
// with a position, a station that loads), against the job database's own
// lookup of the newest fixed point by id. Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/setup/FreeStationApplC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

constexpr int kRecords = 100000;
constexpr int kBatch = 1000;
// The last thousand ids of the job, each looked up once a round.
constexpr int kLookups = 1000;
constexpr const char* kJob = "BENCH";

// The current job; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    short getSysAscii(unsigned short id, char* text) override
    {
        if (id != 913) {
            return 5;
        }
        std::snprintf(text, 18, "%s", kJob);
        return 0;
    }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("freestation"); }

std::string pointIdOf(int index)
{
    char text[17];
    std::snprintf(text, sizeof text, "P%d", index);
    return text;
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
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        const std::string id = pointIdOf(index);
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(id.c_str());
        point.setEast(1000.0 + index);
        point.setNorth(2000.0 + index);
        point.setHeight(100.0);
        check(point.store(), "store point");
        if (index % 10 == 0) {
            FSMeasurementC measurement;
            measurement.setJobName(kJob);
            measurement.setPointId(id.c_str());
            measurement.setHz(1.0);
            measurement.setV(1.5);
            measurement.setSlopeDistance(25.0);
            measurement.setDistanceFlag(true);
            check(measurement.store(), "store measurement");
        }
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

void BM_TargetCountWalk(benchmark::State& state)
{
    for (auto _ : state) {
        for (int index = kRecords - kLookups; index < kRecords; ++index) {
            TargetRecordCountT count;
            countTargetRecords(kJob, pointIdOf(index).c_str(), count);
            check(count.fixedPoints == 1, "counted");
            benchmark::DoNotOptimize(count.measurements);
        }
    }
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

// The job database's own lookup: the key of the newest fixed point with the id.
void BM_FixedPointLookup(benchmark::State& state)
{
    for (auto _ : state) {
        for (int index = kRecords - kLookups; index < kRecords; ++index) {
            FSRecordKeyT key;
            check(FSFixedPointIteratorC::findKeyByPointId(kJob, pointIdOf(index).c_str(), key), "found");
            benchmark::DoNotOptimize(key.word);
        }
    }
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FixedPointLookup)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TargetCountWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    TeskServicesC::install(&services);
    fillJob();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    const double walk = reporter.rateOf("BM_TargetCountWalk");
    const double lookup = reporter.rateOf("BM_FixedPointLookup");
    if (walk > 0.0 && lookup > 0.0) {
        std::printf("count walk: %.0f lookups/s, fixed-point lookup: %.0f lookups/s, ratio %.2f\n", walk, lookup,
                    walk / lookup);
    }
    return 0;
}
