// The data manager's record cursor over a job of 100 000 mixed records
// (stations, measurements, orientations, codings without a viewer, tie
// distances and 3D offsets): the cursor prepared, 1000 viewable records shown
// stepping forwards and 1000 back, and the last measurement of a point-id
// pattern found, against the same query, steps and search on the job
// database's FSUserIteratorC alone. Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datamgr/DamApplC.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"
#include "platform/FileSystem.h"
#include "shell/CommandC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

constexpr int kRecords = 100000;
constexpr int kBatch = 1000;
constexpr int kSteps = 1000;
constexpr const char* kJob = "BENCH";
// Matches the measurements P99990 to P99999 and nothing later.
constexpr const char* kPattern = "P9999*";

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
    short setSysAscii(unsigned short, const char*) override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("viewer"); }

template <class Record>
void storeIn(Record& record)
{
    record.setJobName(kJob);
    check(record.store(), "store");
}

// A station, six measurements, an orientation, a coding without a viewer and a result, over and over.
void fillJob()
{
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "DB");
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(benchRoot());
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    int measurements = 0;
    for (int index = 0; index < kRecords; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(0), "begin");
        }
        char pointId[FSItemC::kTextSize];
        switch (index % 10) {
        case 0: {
            FSStationC station;
            std::snprintf(pointId, sizeof pointId, "S%d", index / 10);
            station.setStationNr(pointId);
            storeIn(station);
            break;
        }
        case 7: {
            FSOrientationResultC orientation;
            storeIn(orientation);
            break;
        }
        case 8: {
            FSFreeCodingValueC coding;
            storeIn(coding);
            break;
        }
        case 9: {
            if (index % 20 == 9) {
                FSTieDistanceResultC tie;
                storeIn(tie);
            } else {
                FS3DOffsetC offset;
                storeIn(offset);
            }
            break;
        }
        default: {
            FSMeasurementC measurement;
            std::snprintf(pointId, sizeof pointId, "P%d", ++measurements);
            measurement.setPointId(pointId);
            measurement.setSlopeDistance(10.0 + index % 500);
            storeIn(measurement);
            break;
        }
        }
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(1), "commit");
        }
    }
}

void BM_ThroughTheDataManager(benchmark::State& state)
{
    for (auto _ : state) {
        DamApplC manager(DamApplC::kRecordSearchMode);
        manager.setJobFilter(kJob);
        manager.setStationFilter("*");
        manager.setPointIdFilter("*");
        manager.setStartAtLast(false);
        check(manager.prepareRecordCursor(false), "prepared");
        for (const bool backwards : {false, true}) {
            for (int step = 0; step < kSteps; ++step) {
                CommandC* command = nullptr;
                check(manager.stepToViewableRecord(&command, backwards), "shown");
                // A dialog command takes its viewer with it.
                delete command;
            }
        }
        manager.setPointIdFilter(kPattern);
        manager.setStartAtLast(true);
        check(manager.prepareRecordCursor(false), "pattern");
        CommandC* command = nullptr;
        check(manager.showCurrentRecord(&command), "last shown");
        delete command;
    }
    state.counters["searches/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CursorAlone(benchmark::State& state)
{
    for (auto _ : state) {
        FSUserIteratorC cursor;
        cursor.addItemTypeGroup(1, false);
        cursor.setFlagFilter(1);
        cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
        check(cursor.firstInJob(kJob, false) && cursor.getNumOfEntries() > 0, "prepared");
        for (int step = 0; step < kSteps; ++step) {
            cursor.next();
        }
        for (int step = 0; step < kSteps; ++step) {
            cursor.prev();
        }
        cursor.clearItemTypes();
        cursor.setPointIdFilter(kPattern);
        cursor.addItemTypeGroup(1, true);
        check(cursor.firstInJob(kJob, false) && cursor.getNumOfEntries() > 0, "pattern");
        cursor.prev();
        benchmark::DoNotOptimize(cursor.getKey());
    }
    state.counters["searches/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_CursorAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ThroughTheDataManager)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
    const double viewers = reporter.rateOf("BM_ThroughTheDataManager");
    const double alone = reporter.rateOf("BM_CursorAlone");
    if (viewers > 0.0 && alone > 0.0) {
        std::printf("through the data manager: %.2f searches/s, the cursor alone: %.2f searches/s, ratio %.2f\n",
                    viewers, alone, viewers / alone);
    }
    return 0;
}
