// Deleting a record from the data manager's record viewer (the record deleted,
// the search's cursor built again and brought back to the record after it, and
// that record's viewer shown) in jobs of 10 000 and 100 000 measurements, near
// the start of the job (its third record) and near its end (the sixtieth from
// the last), and twenty deletions one after another near the start. The plain
// baseline of the same run is the engine alone deleting one row by its record
// id from the same job's file, in a transaction of its own, prepared once.
//
// The jobs are made by the job database (the file and its job record) and then
// filled with rows that the record classes wrote, inserted directly.
//
// Plainly run, Google Benchmark times one deletion at each place and the
// baseline, and the program prints each against the baseline. Under valgrind,
// run as
//   valgrind --tool=callgrind --instr-atstart=no bench_record_delete
// in a folder where callgrind may write its files: each deletion and the
// baseline are counted on their own, and the program prints their instructions,
// their ratio to the baseline, and how much each grows from one size to the next.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "datamgr/DamApplC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"
#include "shell/CommandC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/DirectRows.h"
#include "tests/bench/RateReporter.h"
#include "ui/adapters/DialogAdgC.h"

namespace {

using bench::check;

constexpr int kSizes[] = {10000, 100000};
constexpr int kInARow = 20;
// Where a deletion stands: the third record from the start, the sixtieth from the end (so that
// the deletions of a run never reach the last record, after which the viewer goes round to the first).
constexpr int kFromTheStart = 3;
constexpr int kFromTheEnd = 60;

class BenchServices : public TeskServicesC {
public:
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
    short getSysAscii(unsigned short, char*) override { return 5; }
    short setSysAscii(unsigned short, const char*) override { return 0; }
};

std::filesystem::path benchRoot() { return bench::rootFor("record-delete"); }

std::string jobName(int size) { return "DEL" + std::to_string(size); }

std::string jobFile(int size)
{
    return (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(jobName(size).c_str(), 1)).string();
}

void fillJob(int size)
{
    bench::DirectRows rows(jobFile(size));
    char id[FSItemC::kTextSize];
    for (int index = 0; index < size; ++index) {
        std::snprintf(id, sizeof id, "P%d", index + 1);
        FSMeasurementC measurement;
        measurement.setPointId(id);
        measurement.setApplicationId(100);
        measurement.setHz(0.5);
        measurement.setV(1.5);
        measurement.setSlopeDistance(10.0 + index % 500);
        rows.insert(measurement);
    }
    rows.commit();
}

void buildJobs()
{
    bench::startJobRoot(benchRoot());
    for (const int size : kSizes) {
        FSJobC job;
        job.setName(jobName(size).c_str());
        check(job.store(), "job");
    }
    FSStorageManagerC::destroy();
    for (const int size : kSizes) {
        fillJob(size);
    }
}

void showNext(DamApplC& manager, bool backwards)
{
    CommandC* command = nullptr;
    check(manager.stepToViewableRecord(&command, backwards), "record shown");
    if (auto* replace = dynamic_cast<DlgCmdC*>(command); replace != nullptr && replace->getDialog() != nullptr) {
        replace->getDialog()->onOpened();
    }
    delete command;
}

// The data manager's search over the job standing on the record near the start or the end.
void standNearTheEdge(DamApplC& manager, int size, bool atEnd)
{
    manager.setJobFilter(jobName(size).c_str());
    manager.setStationFilter("*");
    manager.setPointIdFilter("*");
    manager.setStartAtLast(atEnd);
    check(manager.prepareRecordCursor(false), "search");
    for (int step = 1; step < (atEnd ? kFromTheEnd : kFromTheStart); ++step) {
        showNext(manager, atEnd);
    }
}

// As the viewer's delete key does it once the question is answered.
void deleteShown(DamApplC& manager)
{
    FSUserIteratorC& cursor = manager.getRecordCursor();
    const std::int32_t place = cursor.getPosition();
    const FSRecordKeyT key = cursor.getKey();
    check(FSStorageManagerC::getInstance()->deleteRecord(key, FSItemC::getItemTypeOfKey(key)), "deleted");
    check(manager.rebuildCursorAfterDelete(), "cursor built again");
    showNext(manager, false);
    check(cursor.getPosition() == place && cursor.getKey().word != key.word, "the next record at its place");
}

// One row deleted by its record id through the engine alone, in its own transaction.
class EngineDelete {
public:
    explicit EngineDelete(int size)
    {
        check(sqlite3_open_v2(jobFile(size).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db_, "DELETE FROM fs_main WHERE fs_recid=?", -1, &delete_, nullptr) == SQLITE_OK,
              "engine delete prepared");
        // Rows from the middle of the job, which the searches above do not reach.
        next_ = size / 2;
    }
    ~EngineDelete()
    {
        sqlite3_finalize(delete_);
        sqlite3_close(db_);
    }
    EngineDelete(const EngineDelete&) = delete;
    EngineDelete& operator=(const EngineDelete&) = delete;

    void deleteOne()
    {
        check(sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
        sqlite3_bind_int(delete_, 1, next_++);
        check(sqlite3_step(delete_) == SQLITE_DONE && sqlite3_changes(db_) == 1, "row deleted");
        sqlite3_reset(delete_);
        check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    int next_ = 0;
};

const char* placeName(bool atEnd) { return atEnd ? "end" : "start"; }

std::string runName(int size, const char* what) { return "BM_" + std::string(what) + "/" + std::to_string(size); }

void registerBenchmarks()
{
    for (const int size : kSizes) {
        for (const bool atEnd : {false, true}) {
            benchmark::RegisterBenchmark(runName(size, atEnd ? "DeleteNearTheEnd" : "DeleteNearTheStart").c_str(),
                                         [size, atEnd](benchmark::State& state) {
                                             DamApplC manager(DamApplC::kRecordSearchMode);
                                             standNearTheEdge(manager, size, atEnd);
                                             for (auto _ : state) {
                                                 deleteShown(manager);
                                             }
                                             state.counters["deletions/s"] = benchmark::Counter(
                                                 1, benchmark::Counter::kIsIterationInvariantRate);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        }
        benchmark::RegisterBenchmark(runName(size, "EngineDelete").c_str(), [size](benchmark::State& state) {
            EngineDelete engine(size);
            for (auto _ : state) {
                engine.deleteOne();
            }
            state.counters["deletions/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
        })->Unit(benchmark::kMillisecond)->Iterations(50);
    }
}

void reportTimes(const RateReporter& reporter)
{
    for (const int size : kSizes) {
        const double engine = reporter.rateOf(runName(size, "EngineDelete") + "/");
        for (const bool atEnd : {false, true}) {
            const double deletions = reporter.rateOf(runName(size, atEnd ? "DeleteNearTheEnd" : "DeleteNearTheStart") + "/");
            if (deletions > 0.0 && engine > 0.0) {
                std::printf("%7d records, near the %-5s: %.3f ms a deletion, %.1f times the engine's delete\n", size,
                            placeName(atEnd), 1000.0 / deletions, engine / deletions);
            }
        }
    }
}

int countUnderCallgrind()
{
    bench::CallgrindDumps dumps;
    CALLGRIND_START_INSTRUMENTATION;
    std::map<std::string, std::vector<double>> bySize;
    for (const int size : kSizes) {
        double engineCount = 0.0;
        {
            EngineDelete engine(size);
            engine.deleteOne();
            CALLGRIND_ZERO_STATS;
            engine.deleteOne();
            engineCount = static_cast<double>(dumps.dump(("baseline: engine delete " + std::to_string(size)).c_str()));
        }
        if (engineCount <= 0.0) {
            std::fprintf(stderr, "no callgrind dump was read: run with callgrind's default output file\n");
            return 1;
        }
        std::printf("%7d records, baseline: %.0f instructions the engine's delete of one row\n", size, engineCount);
        for (const bool atEnd : {false, true}) {
            DamApplC manager(DamApplC::kRecordSearchMode);
            standNearTheEdge(manager, size, atEnd);
            deleteShown(manager); // the job's file attached and its pages read
            CALLGRIND_ZERO_STATS;
            deleteShown(manager);
            const std::string name = std::to_string(size) + " records, near the " + placeName(atEnd);
            const double count = static_cast<double>(dumps.dump(name.c_str()));
            bySize[std::string("one deletion near the ") + placeName(atEnd)].push_back(count);
            std::printf("%7d records, one deletion near the %-5s: %11.0f instructions, %7.1f times the engine's delete\n",
                        size, placeName(atEnd), count, count / engineCount);
        }
        DamApplC manager(DamApplC::kRecordSearchMode);
        standNearTheEdge(manager, size, false);
        CALLGRIND_ZERO_STATS;
        for (int deletion = 0; deletion < kInARow; ++deletion) {
            deleteShown(manager);
        }
        const double inARow =
            static_cast<double>(dumps.dump((std::to_string(size) + " records, deletions in a row").c_str()));
        bySize["deletions in a row"].push_back(inARow);
        std::printf("%7d records, %d deletions in a row near the start: %11.0f instructions, %.0f a deletion, %7.1f "
                    "times the engine's delete\n",
                    size, kInARow, inARow, inARow / kInARow, inARow / kInARow / engineCount);
    }
    for (const auto& [name, counts] : bySize) {
        std::printf("%-28s: %.2f times as much at %d records as at %d\n", name.c_str(), counts[1] / counts[0], kSizes[1],
                    kSizes[0]);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    TeskServicesC::install(&services);
    buildJobs();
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
