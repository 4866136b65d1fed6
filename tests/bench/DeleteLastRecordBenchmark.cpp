// Deleting the last record (FNC function 10) in a job of 100 000
// measurements, each after a coding record of its own point and stored
// without a link to it, so that the coding record is found by the search
// back through the job; against loading one measurement by its key. The
// question is answered at once. Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "programs/measure/DeleteLastRecord.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

using bench::check;

constexpr int kMeasurements = 100000;
constexpr int kBatch = 1000;
constexpr const char* kJob = "BENCH";

std::filesystem::path benchRoot() { return bench::rootFor("delete-last"); }

class BenchServices : public shelltest::FakeTeskServices {
public:
    BenchServices()
    {
        sysTexts[913] = kJob;
        sysTexts[11] = "1";
        statuses[76] = 0;
    }
};

// A coding record, then the measurement of the same point without a link to it.
FSRecordKeyT storePair(int index)
{
    char id[17];
    std::snprintf(id, sizeof id, "M%d", index);
    FSThematicCodingValueC coding;
    coding.setJobName(kJob);
    coding.setPointId(id);
    coding.setApplicationId(100);
    check(coding.store(), "coding");
    FSMeasurementC measurement;
    measurement.setJobName(kJob);
    measurement.setPointId(id);
    measurement.setApplicationId(100);
    check(measurement.insert(kJob, FSStorageManagerC::kMeasurementData), "measurement");
    return measurement.getKey();
}

void buildJob()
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
    for (int index = 0; index < kMeasurements; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(0), "begin");
        }
        storePair(index);
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(1), "commit");
        }
    }
}

void BM_DeleteLastRecord(benchmark::State& state)
{
    BenchServices services;
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([](const SurveyMsgBoxC&) { return 1; });
    int index = kMeasurements;
    for (auto _ : state) {
        state.PauseTiming();
        const FSRecordKeyT key = storePair(index++);
        state.ResumeTiming();
        deleteLastRecord(100);
        state.PauseTiming();
        FSMeasurementC gone;
        check(!gone.load(key), "the measurement deleted");
        state.ResumeTiming();
    }
    setSurveyBoxPresenter(previous);
    state.counters["deletions/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadByKey(benchmark::State& state)
{
    BenchServices services;
    const FSRecordKeyT key = storePair(2 * kMeasurements);
    for (auto _ : state) {
        FSMeasurementC measurement;
        check(measurement.load(key), "load");
        benchmark::DoNotOptimize(measurement.getPointId());
    }
    state.counters["loads/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DeleteLastRecord)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LoadByKey)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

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
    const double deletion = reporter.rateOf("BM_DeleteLastRecord");
    const double load = reporter.rateOf("BM_LoadByKey");
    if (deletion > 0.0 && load > 0.0) {
        std::printf("delete last record: %.3f /s, load by key: %.0f /s, the deletion takes %.0f times as long\n",
                    deletion, load, load / deletion);
    }
    return 0;
}
