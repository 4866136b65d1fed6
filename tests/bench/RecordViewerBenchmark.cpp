// The data manager's record cursor over a job of 100 000 mixed records
// (stations, measurements, orientations, codings without a viewer, tie
// distances and 3D offsets): the cursor prepared, 1000 viewable records shown
// stepping forwards and 1000 back, and the last measurement of a point-id
// pattern found, against the same query, steps and search on the job
// database's FSUserIteratorC alone. Prints both rates and their ratio. And
// each step of the user-interface thread on that job alone: opening the
// storage, the data manager's search, a step of its viewer, the last measured
// point id and making the job current, beside the engine's own queries for the
// same answers on the job's file; each step's time is printed against 10 ms
// and the direct queries of its kind.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "appsvc/PointIds.h"
#include "datamgr/DamApplC.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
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
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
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
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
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

// --- Single steps of the user-interface thread ------------------------------

void BM_StepOpenStorage(benchmark::State& state)
{
    for (auto _ : state) {
        FSStorageManagerC::destroy();
        check(FSStorageManagerC::getInstance()->findJob(kJob, 1, nullptr), "opened");
    }
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StepSearch(benchmark::State& state)
{
    DamApplC manager(DamApplC::kRecordSearchMode);
    manager.setJobFilter(kJob);
    manager.setStationFilter("*");
    manager.setStartAtLast(true);
    for (auto _ : state) {
        for (const char* pattern : {"*", kPattern}) {
            manager.setPointIdFilter(pattern);
            check(manager.prepareRecordCursor(false), "searched");
        }
    }
    state.counters["steps/s"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StepViewer(benchmark::State& state)
{
    DamApplC manager(DamApplC::kRecordSearchMode);
    manager.setJobFilter(kJob);
    manager.setStationFilter("*");
    manager.setPointIdFilter("*");
    manager.setStartAtLast(true);
    check(manager.prepareRecordCursor(false), "prepared");
    for (auto _ : state) {
        CommandC* command = nullptr;
        check(manager.stepToViewableRecord(&command, true), "shown");
        delete command;
    }
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StepLastPointId(benchmark::State& state)
{
    for (auto _ : state) {
        char pointId[FSItemC::kTextSize] = {};
        check(getLastMeasuredPointId(kJob, pointId) == 1, "last point id");
        benchmark::DoNotOptimize(pointId);
    }
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// Making the job current as the job search's set key does, without its
// notice: the job's record, the look for its corrections record, and the next
// point id from the job, once through the current job's publication and once
// by the key itself.
void BM_StepMakeCurrent(benchmark::State& state)
{
    for (auto _ : state) {
        check(FSJobC::loadByName(kJob) != nullptr, "job record");
        FSUserIteratorC corrections;
        corrections.addItemType(FSCorrectionsC::kItemType);
        benchmark::DoNotOptimize(corrections.firstInJob(kJob, false) && corrections.getNumOfEntries() > 0);
        initPointIdFromJob();
        initPointIdFromJob();
    }
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The engine's own queries for what making the job current finds: whether a
// corrections record exists, and twice the newest unflagged measurement with
// its record and whether the point id after it is taken.
void BM_DirectMakeCurrent(benchmark::State& state)
{
    const std::string path = (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(kJob, 1)).string();
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK, "job file");
    sqlite3_stmt* corrections = nullptr;
    sqlite3_stmt* newest = nullptr;
    sqlite3_stmt* taken = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT fs_recid FROM fs_main WHERE fs_itemtype=? LIMIT 1", -1, &corrections,
                             nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "SELECT fs_recid, fs_object FROM fs_main WHERE fs_itemtype=? AND fs_flag1=0 "
                                     "ORDER BY fs_recid DESC LIMIT 1",
                                 -1, &newest, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "SELECT fs_recid FROM fs_main WHERE fs_itemtype=? AND fs_textid=? LIMIT 1", -1,
                                 &taken, nullptr) == SQLITE_OK,
          "prepared");
    for (auto _ : state) {
        sqlite3_bind_int(corrections, 1, FSCorrectionsC::kItemType);
        benchmark::DoNotOptimize(sqlite3_step(corrections));
        sqlite3_reset(corrections);
        for (int twice = 0; twice < 2; ++twice) {
            sqlite3_bind_int(newest, 1, FSMeasurementC::kItemType);
            check(sqlite3_step(newest) == SQLITE_ROW, "newest");
            benchmark::DoNotOptimize(sqlite3_column_blob(newest, 1));
            sqlite3_reset(newest);
            sqlite3_bind_int(taken, 1, FSMeasurementC::kItemType);
            sqlite3_bind_text(taken, 2, "P60001", -1, SQLITE_STATIC);
            benchmark::DoNotOptimize(sqlite3_step(taken));
            sqlite3_reset(taken);
        }
    }
    sqlite3_finalize(corrections);
    sqlite3_finalize(newest);
    sqlite3_finalize(taken);
    sqlite3_close(db);
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The engine's own queries on the job's file for what the steps find: the
// count and the newest key of the unflagged survey records of the pattern,
// and the newest unflagged measurement with its record.
void BM_DirectQueries(benchmark::State& state)
{
    const std::string path = (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(kJob, 1)).string();
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK, "job file");
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* newest = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM fs_main WHERE fs_itemtype=? AND fs_textid GLOB ? AND fs_flag1=0",
                             -1, &count, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "SELECT fs_recid, fs_object FROM fs_main WHERE fs_itemtype=? AND fs_flag1=0 "
                                     "ORDER BY fs_recid DESC LIMIT 1",
                                 -1, &newest, nullptr) == SQLITE_OK,
          "prepared");
    for (auto _ : state) {
        sqlite3_bind_int(count, 1, FSMeasurementC::kItemType);
        sqlite3_bind_text(count, 2, kPattern, -1, SQLITE_STATIC);
        check(sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) > 0, "count");
        sqlite3_reset(count);
        sqlite3_bind_int(newest, 1, FSMeasurementC::kItemType);
        check(sqlite3_step(newest) == SQLITE_ROW, "newest");
        benchmark::DoNotOptimize(sqlite3_column_blob(newest, 1));
        sqlite3_reset(newest);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(newest);
    sqlite3_close(db);
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_StepOpenStorage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StepSearch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StepViewer)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_StepLastPointId)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DirectQueries)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StepMakeCurrent)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DirectMakeCurrent)->Unit(benchmark::kMillisecond)->Iterations(20);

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
    const double direct = reporter.rateOf("BM_DirectQueries");
    const double directMakeCurrent = reporter.rateOf("BM_DirectMakeCurrent");
    const struct {
        const char* step;
        double direct;
    } steps[] = {{"BM_StepOpenStorage", direct},
                 {"BM_StepSearch", direct},
                 {"BM_StepViewer", direct},
                 {"BM_StepLastPointId", direct},
                 {"BM_StepMakeCurrent", directMakeCurrent}};
    for (const auto& [step, directRate] : steps) {
        const double rate = reporter.rateOf(step);
        if (rate > 0.0 && directRate > 0.0) {
            std::printf("%s: %.3f ms a step, %.2f times the 10 ms budget, %.1f times the direct queries\n", step,
                        1000.0 / rate, 100.0 / rate, directRate / rate);
        }
    }
    return 0;
}
