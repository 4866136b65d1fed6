// The memory status's counts of one job (its stations, its fixed points and
// all its records) in a job of 10 000 fixed points and 1 000 measurements, as
// the dialog shows them at each step to a job, against COUNT queries over the
// same rows of the job's two database files through the engine's C API.
// Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datamgr/DamSt1DlgC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

// Builds one job on disk through the record classes, then times two ways of counting its rows.
// main installs a small services object that names the job, fills the job, runs both benchmarks
// over the same rows and compares their rates. One benchmark drives the dialog object, the other
// steps prepared statements on its own read-only connections. The services and the rows must be in
// place before either runs, because both check for 10 000 fixed points before their timed loop.
constexpr int kFixedPoints = 10000;
constexpr int kMeasurements = 1000;
// Records stored per transaction, so the points take ten transactions and the measurements one.
constexpr int kBatch = 1000;
constexpr const char* kJob = "BENCH";

// The current job; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    short getSysAscii(unsigned short id, char* text) override
    {
        // Id 913 is answered with the job name; for other ids the text stays untouched and 5 comes
        // back. The bound of 18 includes the terminating zero, of which BENCH needs 6 characters
        // in all.
        if (id != 913) {
            return 5;
        }
        std::snprintf(text, 18, "%s", kJob);
        return 0;
    }
    short setSysAscii(unsigned short, const char*) override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
};

std::filesystem::path benchRoot() { return bench::rootFor("statistics"); }
std::filesystem::path jobFile(int contentType)
{
    return benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(kJob, contentType);
}

// Stores count records built by make, grouped into transactions. make runs after the begin, so
// whatever it stores itself, as measurement does with its stations, falls into the same
// transaction. With a count of zero no transaction is opened.
template <class Record>
void storeBatched(int count, Record (*make)(int))
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    for (int index = 0; index < count; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        Record record = make(index);
        record.setJobName(kJob);
        check(record.store(), "store");
        // The second condition closes a batch that is not full: 2 500 records would commit at
        // indexes 999, 1 999 and 2 499.
        if (index % kBatch == kBatch - 1 || index == count - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

FSFixedPointC fixedPoint(int index)
{
    FSFixedPointC point;
    point.setPointId(("F" + std::to_string(index)).c_str());
    point.setEast(1000.0 + index);
    point.setNorth(2000.0 + index);
    return point;
}

// A station before every hundred measurements.
FSMeasurementC measurement(int index)
{
    // Index 200 stores S2 ahead of P200, so the run leaves ten stations, S0 to S9. The station
    // sets its job name here because it is stored at once; the measurement gets its own in
    // storeBatched.
    if (index % 100 == 0) {
        FSStationC station;
        station.setJobName(kJob);
        station.setStationNr(("S" + std::to_string(index / 100)).c_str());
        check(station.store(), "station");
    }
    FSMeasurementC record;
    record.setPointId(("P" + std::to_string(index)).c_str());
    record.setSlopeDistance(10.0 + index % 50);
    return record;
}

void fillJob()
{
    // Rows left by an earlier run would falsify the counts, so the folder is emptied first. The
    // root is switched before the first store, which puts the files where jobFile looks for them.
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "DB");
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(benchRoot());
    FSJobC job;
    job.setName(kJob);
    check(job.store(), "job");
    storeBatched(kFixedPoints, fixedPoint);
    storeBatched(kMeasurements, measurement);
}

void BM_StatisticsOfTheDialog(benchmark::State& state)
{
    DamSt1DlgC dialog(nullptr);
    dialog.onOpened();
    // Shows before timing that the dialog has counted the filled job and not an empty one.
    check(dialog.getFixedPointsText() == UIStringC(std::to_string(kFixedPoints).c_str()), "fixed points counted");
    for (auto _ : state) {
        dialog.showJobStatistics();
        benchmark::DoNotOptimize(dialog.getRecordsText());
    }
    // The library multiplies the 1 by the iterations and divides by the elapsed time; one
    // iteration is one set of three counts.
    state.counters["counts/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// Without the create flag a missing file fails the check instead of leaving a new empty database.
// The caller closes the handle.
sqlite3* openReadOnly(const std::filesystem::path& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK, "open");
    return db;
}

// A COUNT query yields exactly one row, so a single step suffices. The reset lets the same
// statement be stepped again in the next iteration.
std::int64_t countOf(sqlite3_stmt* statement)
{
    check(sqlite3_step(statement) == SQLITE_ROW, "count");
    const std::int64_t count = sqlite3_column_int64(statement, 0);
    sqlite3_reset(statement);
    return count;
}

// The same three counts, each a COUNT over the rows of the job's files.
void BM_StatisticsDirectSqlite(benchmark::State& state)
{
    sqlite3* measurements = openReadOnly(jobFile(FSStorageManagerC::kMeasurementData));
    sqlite3* fixedPoints = openReadOnly(jobFile(FSStorageManagerC::kFixedPoints));
    sqlite3_stmt* stations = nullptr;
    sqlite3_stmt* points = nullptr;
    sqlite3_stmt* records = nullptr;
    // The statements are prepared once, outside the loop, so that the timing covers running them
    // and not parsing the SQL.
    check(sqlite3_prepare_v2(measurements, "SELECT COUNT(*) FROM fs_main WHERE fs_itemtype=2", -1, &stations,
                             nullptr) == SQLITE_OK,
          "stations");
    check(sqlite3_prepare_v2(fixedPoints, "SELECT COUNT(*) FROM fs_main WHERE fs_itemtype IN (18,52)", -1, &points,
                             nullptr) == SQLITE_OK,
          "points");
    check(sqlite3_prepare_v2(measurements, "SELECT COUNT(*) FROM fs_main", -1, &records, nullptr) == SQLITE_OK,
          "records");
    check(countOf(points) == kFixedPoints, "fixed points counted");
    for (auto _ : state) {
        benchmark::DoNotOptimize(countOf(stations) + countOf(points) + countOf(records));
    }
    // Statements go before their connections: sqlite3_close refuses to close a connection that
    // still has unfinalized statements.
    for (sqlite3_stmt* statement : {stations, points, records}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(measurements);
    sqlite3_close(fixedPoints);
    state.counters["counts/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_StatisticsDirectSqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StatisticsOfTheDialog)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
    // The manager is destroyed before its files are removed, and the services are uninstalled
    // while the local object still exists.
    FSStorageManagerC::destroy();
    TeskServicesC::install(nullptr);
    std::filesystem::remove_all(benchRoot());
    const double dialog = reporter.rateOf("BM_StatisticsOfTheDialog");
    const double direct = reporter.rateOf("BM_StatisticsDirectSqlite");
    // A benchmark filtered out on the command line leaves no rate to compare; the test also keeps
    // the division from a zero. A ratio of 2.00 means the dialog counts twice as fast as the
    // queries.
    if (dialog > 0.0 && direct > 0.0) {
        std::printf("memory status: %.0f counts/s, direct COUNT queries: %.0f counts/s, ratio %.2f\n", dialog, direct,
                    dialog / direct);
    }
    return 0;
}
