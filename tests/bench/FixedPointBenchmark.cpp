// The fixed-point viewer's work over a job of 10 000 fixed points: a wildcard
// search (the matches counted and the first one loaded, as the viewer shows
// it) and stepping through every point forward and back with each point
// loaded, through the job database's fixed-point cursor and records, against
// a direct SQLite query over the same rows of the job's fixed-point file.
// Prints each rate and its ratio to the direct query.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

constexpr int kPoints = 10000;
// Points per transaction. kPoints has to stay a multiple of this, because fillJob commits only
// after a full batch: with 10000 points the last index, 9999, leaves remainder 999 and closes the
// tenth batch.
constexpr int kBatch = 1000;
constexpr const char* kJob = "BENCH";
// P1, P10 to P19, P100 to P199, P1000 to P1999 and P10000.
constexpr const char* kPattern = "P1*";
// The sum of the groups above, 1 + 10 + 100 + 1000 + 1. It depends on both kPoints and kPattern,
// so a change to either needs a new count here, or the checks in both searches fail.
constexpr int kMatches = 1112;

// No extended points; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("fixedpoint"); }

// Makes the job that all four benchmarks read. The file system root is set before the job is
// stored, so that the database lands in the same folder under benchRoot() where DirectFile looks
// for it.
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
    for (int index = 0; index < kPoints; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        FSFixedPointC point;
        point.setJobName(kJob);
        char pointId[FSItemC::kTextSize];
        // Ids count from 1, so they run from P1 to P10000; the expected number of matches relies
        // on this.
        std::snprintf(pointId, sizeof pointId, "P%d", index + 1);
        point.setPointId(pointId);
        point.setEast(1000.0 + index);
        point.setNorth(2000.0 + index);
        point.setHeight(100.0 + index % 50);
        check(point.store(), "store");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

// The job's fixed-point file opened read-only beside the storage manager.
class DirectFile {
public:
    DirectFile()
    {
        // The host path of the job's file, so fillJob must have run before a DirectFile is made.
        const std::string path =
            (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(kJob, FSStorageManagerC::kFixedPoints))
                .string();
        // Without the create flag a missing file makes the open fail, instead of leaving an empty
        // database to be queried.
        check(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK, "open");
    }
    ~DirectFile() { sqlite3_close(db_); }
    // The object owns the connection; a copy would close the same handle a second time.
    DirectFile(const DirectFile&) = delete;
    DirectFile& operator=(const DirectFile&) = delete;

    // The rows of the statement stepped through, each row's object read; the number of rows.
    int walk(const char* sql, const char* pattern)
    {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK, "prepare");
        // Statements without a parameter pass null and nothing is bound.
        if (pattern != nullptr) {
            // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy, so the pattern
            // must stay valid until the statement is finalized.
            sqlite3_bind_text(statement, 1, pattern, -1, SQLITE_STATIC);
        }
        int rows = 0;
        // An error ends the loop just as the last row does, so callers compare the returned count
        // with the one they expect.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Only column 0 is read, so a statement must select the value to be fetched first.
            benchmark::DoNotOptimize(sqlite3_column_blob(statement, 0));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, 0));
            ++rows;
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

// The cursor and the record are made anew in each iteration, so their construction is part of the
// measured time.
void BM_ViewerWildcardSearch(benchmark::State& state)
{
    for (auto _ : state) {
        FSFixedPointIteratorC cursor;
        check(cursor.firstOfJobByPointId(kJob, kPattern), "found");
        check(cursor.getNumOfEntries() == kMatches, "matches");
        FSFixedPointC point;
        check(point.load(cursor.getKey()), "first loads");
        benchmark::DoNotOptimize(point.getEast());
    }
    // The value 1 is multiplied by the iterations and divided by the elapsed time: 50 iterations
    // in 2 seconds give 25 searches/s.
    state.counters["searches/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// Two queries mirror the viewer's work: one steps through the ids of all matches to count them,
// the other reads the object of the first match only. The file is opened outside the timed loop,
// but both statements are prepared again in each iteration.
void BM_DirectWildcardSearch(benchmark::State& state)
{
    DirectFile file;
    for (auto _ : state) {
        check(file.walk("SELECT fs_recid FROM fs_main WHERE fs_itemtype=18 AND fs_textid GLOB ? ORDER BY fs_recid",
                        kPattern) == kMatches,
              "matches");
        check(file.walk("SELECT fs_object FROM fs_main WHERE fs_itemtype=18 AND fs_textid GLOB ? ORDER BY fs_recid "
                        "LIMIT 1",
                        kPattern) == 1,
              "first");
    }
    state.counters["searches/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ViewerStepForwardAndBack(benchmark::State& state)
{
    for (auto _ : state) {
        FSFixedPointIteratorC cursor;
        check(cursor.firstOfJobByPointId(kJob, "*"), "found");
        const int count = cursor.getNumOfEntries();
        check(count == kPoints, "every point");
        FSFixedPointC point;
        // Each direction makes one move and one load per entry, so an iteration loads 20000
        // records.
        for (int step = 0; step < count; ++step) {
            cursor.next();
            check(point.load(cursor.getKey()), "forward");
        }
        for (int step = 0; step < count; ++step) {
            cursor.prev();
            check(point.load(cursor.getKey()), "back");
        }
    }
    state.counters["walks/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The way back is a second query in descending order, so an iteration reads 20000 rows, as many as
// the viewer loads.
void BM_DirectStepForwardAndBack(benchmark::State& state)
{
    DirectFile file;
    for (auto _ : state) {
        check(file.walk("SELECT fs_object FROM fs_main WHERE fs_itemtype=18 ORDER BY fs_recid", nullptr) == kPoints,
              "forward");
        check(file.walk("SELECT fs_object FROM fs_main WHERE fs_itemtype=18 ORDER BY fs_recid DESC", nullptr) ==
                  kPoints,
              "back");
    }
    state.counters["walks/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// Real time bases the rates on the wall clock, so waiting for the disk counts as well as processor
// time.
BENCHMARK(BM_DirectWildcardSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerWildcardSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectStepForwardAndBack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerStepForwardAndBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// A ratio below 1 means the viewer is slower: 50/s against 200/s prints 0.250. Nothing is printed
// unless both rates are positive, which also keeps the division from meeting zero.
void printRatio(const RateReporter& reporter, const char* what, const char* viewer, const char* direct)
{
    const double viewerRate = reporter.rateOf(viewer);
    const double directRate = reporter.rateOf(direct);
    if (viewerRate > 0.0 && directRate > 0.0) {
        std::printf("%s: viewer %.1f/s, direct SQLite %.1f/s, ratio %.3f\n", what, viewerRate, directRate,
                    viewerRate / directRate);
    }
}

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
    // The storage manager goes before its files are removed below, and the services are
    // uninstalled while the local object they point to still exists.
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    // The rates are held by the reporter, so they can still be printed after the job is gone.
    printRatio(reporter, "wildcard search", "BM_ViewerWildcardSearch", "BM_DirectWildcardSearch");
    printRatio(reporter, "every point forward and back", "BM_ViewerStepForwardAndBack", "BM_DirectStepForwardAndBack");
    return 0;
}
