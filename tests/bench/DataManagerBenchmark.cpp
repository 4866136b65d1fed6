// Deleting the measurements of a job of 100 000 records through the
// delete-data dialog (the job looked up and loaded, its measurement database
// deleted, the storage check, the job record stored again) against the job
// database's deleteMeasurements alone on the loaded job. Each run starts from
// a copy of the same job files. Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "datamgr/DamInit1DlgC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

constexpr int kMeasurements = 100000;
constexpr int kBatch = 1000;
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
    // Reports success but keeps nothing, so getSysAscii goes on naming the same job whatever is
    // set during a run.
    short setSysAscii(unsigned short, const char*) override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("datamgr"); }
std::filesystem::path databaseFolder() { return benchRoot() / "Internal Memory" / "DB"; }
// Lies beside "Internal Memory", not in it, so restoreJob can remove the database folder without
// losing the saved copy.
std::filesystem::path savedFolder() { return benchRoot() / "saved"; }

// Builds the job once and keeps a copy of its files, from which restoreJob starts each iteration.
// The root is emptied first, which also guarantees that the saved folder does not exist when the
// copy is made.
void fillJob()
{
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(databaseFolder());
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(benchRoot());
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    for (int index = 0; index < kMeasurements; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        FSMeasurementC measurement;
        measurement.setJobName(kJob);
        char pointId[FSItemC::kTextSize];
        std::snprintf(pointId, sizeof pointId, "P%d", index + 1);
        measurement.setPointId(pointId);
        measurement.setSlopeDistance(10.0 + index % 500);
        check(measurement.store(), "store");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
    // The manager goes before the files are copied, so that no live instance is working on them
    // meanwhile.
    FSStorageManagerC::destroy();
    std::filesystem::copy(databaseFolder(), savedFolder(), std::filesystem::copy_options::recursive);
}

// The job files as they were after filling, opened afresh.
void restoreJob()
{
    // The old instance must be gone before its files are deleted and replaced; the new one is
    // fetched only when the copies are in place. Callers pause the timer around all this.
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(databaseFolder());
    std::filesystem::copy(savedFolder(), databaseFolder(), std::filesystem::copy_options::recursive);
    FSStorageManagerC::getInstance();
}

void BM_DeleteThroughTheDialog(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        restoreJob();
        // Held in an optional so that the dialog can be destroyed at a chosen point, inside the
        // paused stretch, and neither its construction nor its destruction is timed.
        std::optional<DamInit1DlgC> dialog(std::in_place, nullptr);
        dialog->getDataKindList().selectInitial(1);
        state.ResumeTiming();
        check(dialog->deleteJobData(kJob), "deleted");
        state.PauseTiming();
        // One record remains because the dialog stores the job record again; deleteMeasurements
        // alone leaves 0. The count also proves that the measurements are really gone.
        check(FSJobC::getNumOfRecordsByName(kJob, FSStorageManagerC::kMeasurementData, 0) == 1, "job record left");
        dialog.reset();
        // The timer has to be running when the loop takes its next step, because the library stops
        // it itself after the last iteration.
        state.ResumeTiming();
    }
    state.counters["deletions/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DeleteMeasurementsAlone(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        restoreJob();
        // Loaded while the timer is paused, so this benchmark times the deletion only, whereas the
        // dialog's time includes finding and loading the job.
        const auto job = FSJobC::loadByName(kJob);
        check(job != nullptr, "job");
        state.ResumeTiming();
        job->deleteMeasurements();
        state.PauseTiming();
        check(FSJobC::getNumOfRecordsByName(kJob, FSStorageManagerC::kMeasurementData, 0) == 0, "nothing left");
        state.ResumeTiming();
    }
    // One deletion per iteration: 5 iterations in 2 s of timed wall clock give 2.5 deletions/s.
    state.counters["deletions/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// Wall time is used so that waiting for the disk counts too. The iterations are fixed at 5 because
// each needs an untimed restore of the whole job, which a minimum timed duration could repeat many
// times.
BENCHMARK(BM_DeleteMeasurementsAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DeleteThroughTheDialog)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    TeskServicesC::install(&services);
    fillJob();
    platform::FileSystem::setRoot(benchRoot());
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The database is shut down before the folder that holds its files is removed.
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    const double dialog = reporter.rateOf("BM_DeleteThroughTheDialog");
    const double alone = reporter.rateOf("BM_DeleteMeasurementsAlone");
    if (dialog > 0.0 && alone > 0.0) {
        // The ratio is one of rates, not times: 4 deletions a second through the dialog against 5
        // alone print 0.80, so a value below 1 means the dialog is slower.
        std::printf("through the dialog: %.1f deletions/s, deleteMeasurements alone: %.1f deletions/s, ratio %.2f\n",
                    dialog, alone, dialog / alone);
    }
    return 0;
}
