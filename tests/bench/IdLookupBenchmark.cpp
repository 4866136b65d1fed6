// Looking a point up by its id in a job of 100 000 measurements and 100 000
// fixed points: the record cursor run again for each id as the point search
// runs it (job, content type, item type and the id, then the first key), and
// the fixed-point lookup by id of the job database (the newest fixed point of
// the id), each against the engine alone finding the row of the id on the
// same file's text id index with a statement prepared once.
//
// Plainly run, Google Benchmark times 1 000 lookups of each kind and the
// baselines, and the program prints each rate against its baseline. Under
// valgrind, run as
//   valgrind --tool=callgrind --instr-atstart=no bench_id_lookup
// in a folder where callgrind may write its files: the lookups and the
// baselines are counted on their own, and the program prints the
// instructions of one lookup of each kind and its ratio to the baseline.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ISRecordIteratorC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/DirectRows.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

constexpr int kRecords = 100000;
constexpr int kLookups = 1000;
constexpr const char* kJob = "LOOKUP";

class BenchServices : public TeskServicesC {
public:
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("id-lookup"); }

std::string jobFile(int contentType)
{
    return (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(kJob, contentType)).string();
}

std::string pointIdOf(int index) { return "P" + std::to_string(index); }

// Ids spread over the whole job.
int lookedUp(int n) { return 1 + (n * 7919) % kRecords; }

void buildJob()
{
    bench::startJobRoot(benchRoot());
    {
        FSJobC job;
        job.setName(kJob);
        check(job.store(), "job");
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId("P0");
        check(point.store(), "fixed-point file");
    }
    FSStorageManagerC::destroy();
    {
        bench::DirectRows rows(jobFile(FSStorageManagerC::kMeasurementData));
        for (int index = 1; index <= kRecords; ++index) {
            FSMeasurementC measurement;
            measurement.setPointId(pointIdOf(index).c_str());
            measurement.setSlopeDistance(10.0 + index % 500);
            rows.insert(measurement);
        }
        rows.commit();
    }
    bench::DirectRows rows(jobFile(FSStorageManagerC::kFixedPoints));
    for (int index = 1; index <= kRecords; ++index) {
        FSFixedPointC point;
        point.setPointId(pointIdOf(index).c_str());
        point.setEast(1000.0 + index);
        point.setNorth(2000.0);
        rows.insert(point);
    }
    rows.commit();
}

// The record cursor as the point search runs it, one execute for each id.
class CursorLookups {
public:
    CursorLookups()
    {
        cursor_.setJobName(kJob);
        cursor_.setContentType(FSStorageManagerC::kMeasurementData);
        cursor_.addItemType(FSMeasurementC::kItemType);
    }
    void lookUp(int count)
    {
        for (int n = 0; n < count; ++n) {
            cursor_.setTextId(pointIdOf(lookedUp(n)).c_str());
            FSRecordKeyT key;
            check(cursor_.execute() && cursor_.first(key), "cursor lookup");
            benchmark::DoNotOptimize(key.word);
        }
    }

private:
    IndexedStorage::ISRecordIteratorC cursor_;
};

void fixedPointLookups(int count)
{
    for (int n = 0; n < count; ++n) {
        FSRecordKeyT key;
        check(FSFixedPointIteratorC::findKeyByPointId(kJob, pointIdOf(lookedUp(n)).c_str(), key), "fixed point");
        benchmark::DoNotOptimize(key.word);
    }
}

// The engine alone: the row of the id found on the text id index of the file.
class EngineLookups {
public:
    EngineLookups(int contentType, int itemType) : itemType_(itemType)
    {
        check(sqlite3_open_v2(jobFile(contentType).c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db_,
                                     "SELECT fs_recid, fs_itemtype FROM fs_main WHERE fs_itemtype=? AND fs_textid=? "
                                     "ORDER BY fs_recid DESC LIMIT 1",
                                     -1, &find_, nullptr) == SQLITE_OK,
              "engine lookup prepared");
    }
    ~EngineLookups()
    {
        sqlite3_finalize(find_);
        sqlite3_close(db_);
    }
    EngineLookups(const EngineLookups&) = delete;
    EngineLookups& operator=(const EngineLookups&) = delete;

    void lookUp(int count)
    {
        for (int n = 0; n < count; ++n) {
            const std::string id = pointIdOf(lookedUp(n));
            sqlite3_bind_int(find_, 1, itemType_);
            sqlite3_bind_text(find_, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(find_) == SQLITE_ROW, "engine lookup");
            benchmark::DoNotOptimize(sqlite3_column_int(find_, 0));
            sqlite3_reset(find_);
        }
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    int itemType_;
};

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("BM_CursorLookup", [](benchmark::State& state) {
        CursorLookups lookups;
        for (auto _ : state) {
            lookups.lookUp(kLookups);
        }
        state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FixedPointLookup", [](benchmark::State& state) {
        for (auto _ : state) {
            fixedPointLookups(kLookups);
        }
        state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
    })->Unit(benchmark::kMillisecond);
    for (const bool fixedPoints : {false, true}) {
        benchmark::RegisterBenchmark(fixedPoints ? "BM_EngineFixedPointLookup" : "BM_EngineMeasurementLookup",
                                     [fixedPoints](benchmark::State& state) {
                                         EngineLookups engine(
                                             fixedPoints ? FSStorageManagerC::kFixedPoints
                                                         : FSStorageManagerC::kMeasurementData,
                                             fixedPoints ? FSFixedPointC::kItemType : FSMeasurementC::kItemType);
                                         for (auto _ : state) {
                                             engine.lookUp(kLookups);
                                         }
                                         state.counters["lookups/s"] = benchmark::Counter(
                                             kLookups, benchmark::Counter::kIsIterationInvariantRate);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

void reportTimes(const RateReporter& reporter)
{
    const struct {
        const char* what;
        const char* run;
        const char* engine;
    } pairs[] = {{"record cursor run again for each id", "BM_CursorLookup", "BM_EngineMeasurementLookup"},
                 {"fixed-point lookup by id", "BM_FixedPointLookup", "BM_EngineFixedPointLookup"}};
    for (const auto& pair : pairs) {
        const double rate = reporter.rateOf(pair.run);
        const double engine = reporter.rateOf(pair.engine);
        if (rate > 0.0 && engine > 0.0) {
            std::printf("%-36s: %.1f us a lookup, %.1f times the engine's indexed lookup\n", pair.what, 1e6 / rate,
                        engine / rate);
        }
    }
}

int countUnderCallgrind()
{
    bench::CallgrindDumps dumps;
    CALLGRIND_START_INSTRUMENTATION;
    double engineCounts[2] = {};
    for (const bool fixedPoints : {false, true}) {
        EngineLookups engine(fixedPoints ? FSStorageManagerC::kFixedPoints : FSStorageManagerC::kMeasurementData,
                             fixedPoints ? FSFixedPointC::kItemType : FSMeasurementC::kItemType);
        engine.lookUp(kLookups); // the pages of the file read once
        CALLGRIND_ZERO_STATS;
        engine.lookUp(kLookups);
        engineCounts[fixedPoints ? 1 : 0] =
            static_cast<double>(dumps.dump(fixedPoints ? "baseline: engine, fixed points" : "baseline: engine, measurements")) /
            kLookups;
    }
    if (engineCounts[0] <= 0.0 || engineCounts[1] <= 0.0) {
        std::fprintf(stderr, "no callgrind dump was read: run with callgrind's default output file\n");
        return 1;
    }
    CursorLookups cursor;
    cursor.lookUp(kLookups);
    CALLGRIND_ZERO_STATS;
    cursor.lookUp(kLookups);
    const double cursorCount = static_cast<double>(dumps.dump("record cursor run again for each id")) / kLookups;
    fixedPointLookups(kLookups);
    CALLGRIND_ZERO_STATS;
    fixedPointLookups(kLookups);
    const double fixedCount = static_cast<double>(dumps.dump("fixed-point lookup by id")) / kLookups;
    std::printf("record cursor run again for each id: %8.0f instructions a lookup, %5.1f times the engine's %.0f\n",
                cursorCount, cursorCount / engineCounts[0], engineCounts[0]);
    std::printf("fixed-point lookup by id           : %8.0f instructions a lookup, %5.1f times the engine's %.0f\n",
                fixedCount, fixedCount / engineCounts[1], engineCounts[1]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    TeskServicesC::install(&services);
    buildJob();
    int status = 0;
    if (RUNNING_ON_VALGRIND) {
        status = countUnderCallgrind();
    } else {
        registerBenchmarks();
        benchmark::Initialize(&argc, argv);
        RateReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reportTimes(reporter);
    }
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    return status;
}
