// Deleting the last record (FNC function 10) in jobs of 1 000, 10 000 and
// 100 000 measurements, each after a coding record of its own point and stored
// without a link to it, so that the coding record is found by a search in the
// job; against the plain delete of one measurement by its key in the same job.
// The question is answered at once. Prints both rates and their ratio for each
// job size: the deletion should cost the same whatever the size of the job.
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

constexpr int kJobSizes[] = {1000, 10000, 100000};
constexpr int kBatch = 1000;

std::filesystem::path benchRoot() { return bench::rootFor("delete-last"); }

// One job for each size, named by it.
std::string jobOfSize(int measurements) { return "BENCH" + std::to_string(measurements); }

class BenchServices : public shelltest::FakeTeskServices {
public:
    explicit BenchServices(const std::string& job)
    {
        sysTexts[913] = job;
        sysTexts[11] = "1";
        statuses[76] = 0;
    }
};

// A coding record, then the measurement of the same point without a link to it.
FSRecordKeyT storePair(const std::string& job, int index)
{
    char id[17];
    std::snprintf(id, sizeof id, "M%d", index);
    FSThematicCodingValueC coding;
    coding.setJobName(job.c_str());
    coding.setPointId(id);
    coding.setApplicationId(100);
    check(coding.store(), "coding");
    FSMeasurementC measurement;
    measurement.setJobName(job.c_str());
    measurement.setPointId(id);
    measurement.setApplicationId(100);
    check(measurement.insert(job.c_str(), FSStorageManagerC::kMeasurementData), "measurement");
    return measurement.getKey();
}

void buildJobs()
{
    const auto root = benchRoot();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    for (const int size : kJobSizes) {
        const std::string name = jobOfSize(size);
        FSJobC job;
        job.setName(name.c_str());
        check(job.store(), "job");
        for (int index = 0; index < size; ++index) {
            if (index % kBatch == 0) {
                check(manager->transaction(StorageTransactionT::kBegin), "begin");
            }
            storePair(name, index);
            if (index % kBatch == kBatch - 1 || index == size - 1) {
                check(manager->transaction(StorageTransactionT::kCommit), "commit");
            }
        }
    }
}

void BM_DeleteLastRecord(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string job = jobOfSize(size);
    BenchServices services(job);
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([](const SurveyMsgBoxC&) { return 1; });
    int index = size;
    for (auto _ : state) {
        state.PauseTiming();
        const FSRecordKeyT key = storePair(job, index++);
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

// The baseline: the measurement just stored loaded by its key and removed, with its coding record left.
void BM_PlainDelete(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string job = jobOfSize(size);
    BenchServices services(job);
    int index = 2 * size;
    for (auto _ : state) {
        state.PauseTiming();
        const FSRecordKeyT key = storePair(job, index++);
        state.ResumeTiming();
        FSMeasurementC measurement;
        check(measurement.load(key) && measurement.remove(), "plain delete");
    }
    state.counters["deletions/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DeleteLastRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PlainDelete)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    buildJobs();
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(benchRoot());
    for (const int size : kJobSizes) {
        // The run names carry their options after the size ("/1000/min_time:..."): 1000 is not 10000.
        const std::string arg = "/" + std::to_string(size) + "/";
        const double deletion = reporter.rateOf("BM_DeleteLastRecord" + arg);
        const double plain = reporter.rateOf("BM_PlainDelete" + arg);
        if (deletion > 0.0 && plain > 0.0) {
            std::printf("%6d measurements: delete last record %.1f /s, plain delete %.1f /s, the deletion takes "
                        "%.1f times as long\n",
                        size, deletion, plain, plain / deletion);
        }
    }
    return 0;
}
