// One step of the data manager's record viewer (the step to the next viewable
// record and the viewer it opens, filled as when it comes on top) at the start
// and at the end of jobs of 10 000, 100 000 and 1 000 000 records that take
// turns of a station and a measurement, so that every measurement looks for
// the station just before it. The plain baseline of the same run is one
// indexed lookup of a row by its record id on the largest job's file, through
// the engine alone.
//
// The jobs are made by the job database (the file and its job record) and
// then filled with rows that the record classes wrote, inserted directly in
// one transaction a job, so that the largest job takes seconds, not minutes.
//
// Plainly run, Google Benchmark times a round trip of steps at each place and
// the baseline, and the program prints each step's time against the baseline.
// Under valgrind, run as
//   valgrind --tool=callgrind --instr-atstart=no bench_viewer_step
// in a folder where callgrind may write its files: the jobs are built
// uninstrumented, each round trip and the baseline are counted on their own
// (their counts zeroed before and dumped after), and the program prints the
// instructions of a step at each place, its ratio to the baseline, and how far
// the places and the sizes lie apart. The first two steps after the search
// (a station and a measurement, whose search sets up the station search of
// the job) are printed beside them.
//
// Under callgrind the program also counts, at each size, the steps that
// begin on a fresh cursor: the data manager's "*" search standing on the
// first and on the last record, the last measured point id, and making the
// job current (the job's record, the look for its corrections record and the
// next point id from the job, twice, as the job search's set key does), each
// beside the engine's own queries for the same answers on the job's file (the
// count of the unflagged survey records and the oldest or newest of them; the
// newest unflagged measurement;
// a corrections record, and twice the newest measurement and whether the
// point id after it is taken), each prepared, stepped and finalized, and
// again with the statements prepared once and kept. It prints each step's
// ratio to both and how much it grows from one size to the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "appsvc/PointIds.h"
#include "datamgr/DamApplC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"
#include "platform/FileSystem.h"
#include "shell/CommandC.h"
#include "shell/TeskServicesC.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/DirectRows.h"
#include "tests/bench/RateReporter.h"
#include "ui/adapters/DialogAdgC.h"

namespace {

using bench::check;

constexpr int kSizes[] = {10000, 100000, 1000000};
// Steps one way and as many back: a round trip ends where it began.
constexpr int kSteps = 100;
constexpr int kLookups = 1000;
constexpr int kLookupSpan = 10000;

// The current job and the point ids that the steps write; nothing else of the instrument.
class BenchServices : public TeskServicesC {
public:
    static constexpr unsigned short kCurrentJob = 913;

    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
    short getSysAscii(unsigned short id, char* text) override
    {
        const auto found = texts.find(id);
        if (found == texts.end()) {
            return 5;
        }
        std::snprintf(text, 18, "%s", found->second.c_str());
        return 0;
    }
    short setSysAscii(unsigned short id, const char* text) override
    {
        texts[id] = text;
        return 0;
    }

    std::map<unsigned short, std::string> texts;
};

BenchServices* benchServices = nullptr;

std::filesystem::path benchRoot() { return bench::rootFor("viewer-step"); }

std::string jobName(int size) { return "STEP" + std::to_string(size); }

std::string jobFile(int size)
{
    return (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(jobName(size).c_str(), 1)).string();
}

// After the job record (record id 1), record 2k is the station S<k> and record
// 2k + 1 the measurement P<k> taken from it.
void fillJob(int size)
{
    bench::DirectRows rows(jobFile(size));
    char id[FSItemC::kTextSize];
    for (int index = 0; index < size; ++index) {
        std::snprintf(id, sizeof id, "%c%d", index % 2 == 0 ? 'S' : 'P', index / 2 + 1);
        if (index % 2 == 0) {
            FSStationC station;
            station.setStationNr(id);
            station.setEast(1000.0 + index);
            station.setNorth(2000.0);
            station.setInstrumentHeight(1.6);
            rows.insert(station);
        } else {
            FSMeasurementC measurement;
            measurement.setPointId(id);
            measurement.setHz(0.5);
            measurement.setV(1.5);
            measurement.setSlopeDistance(10.0 + index % 500);
            rows.insert(measurement);
        }
    }
    rows.commit();
}

void buildJobs()
{
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "DB");
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(benchRoot());
    for (const int size : kSizes) {
        FSJobC job;
        job.setName(jobName(size).c_str());
        check(job.store(), "job");
    }
    // The rows go in behind the storage's back: it opens the files afresh afterwards.
    FSStorageManagerC::destroy();
    for (const int size : kSizes) {
        fillJob(size);
    }
}

void step(DamApplC& manager, bool backwards)
{
    CommandC* command = nullptr;
    check(manager.stepToViewableRecord(&command, backwards), "record shown");
    // A record of the other viewer comes with a new viewer, filled when it comes on top.
    if (auto* replace = dynamic_cast<DlgCmdC*>(command); replace != nullptr && replace->getDialog() != nullptr) {
        replace->getDialog()->onOpened();
    }
    delete command; // and the viewer with it
}

// From the first record forwards and back, or from the last one back and forwards.
void roundTrip(DamApplC& manager, bool atEnd)
{
    for (const bool backwards : {atEnd, !atEnd}) {
        for (int count = 0; count < kSteps; ++count) {
            step(manager, backwards);
        }
    }
}

// The data manager's search over the job, standing on its first or its last record.
void search(DamApplC& manager, int size, bool atEnd)
{
    manager.setJobFilter(jobName(size).c_str());
    manager.setStationFilter("*");
    manager.setPointIdFilter("*");
    manager.setStartAtLast(atEnd);
    check(manager.prepareRecordCursor(false), "search");
    check(manager.getRecordCursor().getPosition() == (atEnd ? size : 1), "search position");
}

// The round trip ended where it began, on the record of that position.
void checkPlace(DamApplC& manager, int size, bool atEnd)
{
    FSUserIteratorC& cursor = manager.getRecordCursor();
    const int position = atEnd ? size : 1;
    check(cursor.getPosition() == position && cursor.getKey().recordId() == position + 1, "place after the steps");
}

struct LookupT {
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
};

LookupT openLookup()
{
    LookupT lookup;
    const int size = kSizes[std::size(kSizes) - 1];
    check(sqlite3_open_v2(jobFile(size).c_str(), &lookup.db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(lookup.db, "SELECT fs_itemtype, fs_object FROM fs_main WHERE fs_recid=?", -1,
                                 &lookup.row, nullptr) == SQLITE_OK,
          "lookup prepared");
    return lookup;
}

void closeLookup(LookupT& lookup)
{
    sqlite3_finalize(lookup.row);
    sqlite3_close(lookup.db);
}

// Rows spread over the first records of the job, few enough for the engine's
// page cache to hold them after the first pass, each read by its record id,
// all in one read transaction, so that the file is locked once.
void lookUpRows(LookupT& lookup)
{
    check(sqlite3_exec(lookup.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "read transaction");
    for (int index = 0; index < kLookups; ++index) {
        sqlite3_bind_int(lookup.row, 1, 2 + (index * 37) % kLookupSpan);
        check(sqlite3_step(lookup.row) == SQLITE_ROW, "row looked up");
        benchmark::DoNotOptimize(sqlite3_column_blob(lookup.row, 1));
        sqlite3_reset(lookup.row);
    }
    sqlite3_exec(lookup.db, "COMMIT", nullptr, nullptr, nullptr);
}

// --- Steps on a fresh cursor ---------------------------------------------------

char lastPointId(int size)
{
    char pointId[FSItemC::kTextSize] = {};
    check(getLastMeasuredPointId(jobName(size).c_str(), pointId) == 1, "last point id");
    return pointId[0];
}

// As the job search's set key makes the job current, without its notice.
void makeCurrent(int size)
{
    const std::string job = jobName(size);
    benchServices->texts[BenchServices::kCurrentJob] = job;
    check(FSJobC::loadByName(job.c_str()) != nullptr, "job record");
    FSUserIteratorC corrections;
    corrections.addItemType(FSCorrectionsC::kItemType);
    benchmark::DoNotOptimize(corrections.firstInJob(job.c_str(), false) && corrections.getNumOfEntries() > 0);
    initPointIdFromJob();
    initPointIdFromJob();
}

// The engine alone on a job's file: each query prepared, bound, stepped to
// its first row and finalized; or, keeping its statements as the job database
// keeps its own, prepared once and then bound, stepped and reset each time.
class EngineQueries {
public:
    EngineQueries(int size, bool keepStatements) : keepStatements_(keepStatements)
    {
        check(sqlite3_open_v2(jobFile(size).c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK, "job file");
    }
    ~EngineQueries()
    {
        for (const auto& [sql, statement] : statements_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db_);
    }
    EngineQueries(const EngineQueries&) = delete;
    EngineQueries& operator=(const EngineQueries&) = delete;

    // The count of the job's unflagged records of the data manager's survey
    // types, from the counters less those of another flag (of the types that
    // have rows, stations and measurements), and the oldest or newest of them
    // with its record.
    void search(bool atEnd)
    {
        run("SELECT SUM(fs_cnt) FROM fs_count WHERE fs_itemtype IN ( " + surveyTypes() + " )", {});
        run("SELECT ( SELECT COUNT(*) FROM fs_main WHERE fs_itemtype IN ( 2, 10 ) AND fs_flag1<0 ) + ( SELECT COUNT(*) "
            "FROM fs_main WHERE fs_itemtype IN ( 2, 10 ) AND fs_flag1>0 ) + ( SELECT COUNT(*) FROM fs_main WHERE "
            "fs_itemtype IN ( 2, 10 ) AND fs_flag1 IS NULL )",
            {});
        run("SELECT fs_recid, fs_itemtype, fs_object FROM fs_main WHERE +fs_itemtype IN ( " + surveyTypes() +
                " ) AND +fs_flag1=0 ORDER BY fs_recid " + (atEnd ? "DESC" : "ASC") + " LIMIT 1",
            {});
    }
    // The newest unflagged measurement with its record.
    void lastPointId()
    {
        run("SELECT fs_recid, fs_object FROM fs_main WHERE fs_itemtype=? AND fs_flag1=0 ORDER BY fs_recid DESC LIMIT 1",
            {FSMeasurementC::kItemType});
    }
    // A corrections record, then twice the newest unflagged measurement and whether the id after it is taken.
    void makeCurrent()
    {
        run("SELECT fs_recid FROM fs_main WHERE fs_itemtype=? LIMIT 1", {FSCorrectionsC::kItemType});
        for (int twice = 0; twice < 2; ++twice) {
            lastPointId();
            run("SELECT fs_recid FROM fs_main WHERE fs_itemtype=? AND fs_textid=? LIMIT 1", {FSMeasurementC::kItemType},
                "P1");
        }
    }

private:
    // The survey record types that the data manager's record search lists.
    static std::string surveyTypes()
    {
        FSUserIteratorC cursor;
        cursor.addItemTypeGroup(1, false);
        std::string list;
        for (const std::int8_t type : cursor.getItemTypes()) {
            list += (list.empty() ? "" : ", ") + std::to_string(type);
        }
        return list;
    }

    void run(const std::string& sql, std::initializer_list<int> integers, const char* text = nullptr)
    {
        sqlite3_stmt*& statement = statements_[sql];
        if (statement == nullptr) {
            check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, "engine query prepared");
        }
        int index = 1;
        for (const int value : integers) {
            sqlite3_bind_int(statement, index++, value);
        }
        if (text != nullptr) {
            sqlite3_bind_text(statement, index, text, -1, SQLITE_STATIC);
        }
        benchmark::DoNotOptimize(sqlite3_step(statement));
        benchmark::DoNotOptimize(sqlite3_column_blob(statement, sqlite3_column_count(statement) - 1));
        sqlite3_reset(statement);
        if (!keepStatements_) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
    }

    bool keepStatements_;
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

struct FreshStepT {
    const char* name;
    std::function<void(int)> step;
    std::function<void(EngineQueries&)> engine;
};

std::vector<FreshStepT> freshSteps()
{
    return {
        {"search * at the start",
         [](int size) {
             DamApplC manager(DamApplC::kRecordSearchMode);
             search(manager, size, false);
         },
         [](EngineQueries& engine) { engine.search(false); }},
        {"search * at the end",
         [](int size) {
             DamApplC manager(DamApplC::kRecordSearchMode);
             search(manager, size, true);
         },
         [](EngineQueries& engine) { engine.search(true); }},
        {"last measured point id", [](int size) { benchmark::DoNotOptimize(lastPointId(size)); },
         [](EngineQueries& engine) { engine.lastPointId(); }},
        {"make current", [](int size) { makeCurrent(size); }, [](EngineQueries& engine) { engine.makeCurrent(); }},
    };
}

const char* placeName(bool atEnd) { return atEnd ? "end" : "start"; }

std::string runName(int size, bool atEnd) { return "BM_ViewerStep/" + std::to_string(size) + "/" + placeName(atEnd); }

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("BM_RawLookup", [](benchmark::State& state) {
        LookupT lookup = openLookup();
        for (auto _ : state) {
            lookUpRows(lookup);
        }
        closeLookup(lookup);
        state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
    })->Unit(benchmark::kMillisecond)->Iterations(20);
    for (const int size : kSizes) {
        for (const bool atEnd : {false, true}) {
            benchmark::RegisterBenchmark(runName(size, atEnd).c_str(), [size, atEnd](benchmark::State& state) {
                DamApplC manager(DamApplC::kRecordSearchMode);
                search(manager, size, atEnd);
                roundTrip(manager, atEnd);
                for (auto _ : state) {
                    roundTrip(manager, atEnd);
                }
                checkPlace(manager, size, atEnd);
                state.counters["steps/s"] =
                    benchmark::Counter(2 * kSteps, benchmark::Counter::kIsIterationInvariantRate);
            })->Unit(benchmark::kMillisecond)->Iterations(5);
        }
        for (const FreshStepT& fresh : freshSteps()) {
            const std::string name = "BM_Fresh/" + std::to_string(size) + "/" + fresh.name;
            benchmark::RegisterBenchmark(name.c_str(), [size, fresh](benchmark::State& state) {
                for (auto _ : state) {
                    fresh.step(size);
                }
                state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
            })->Unit(benchmark::kMillisecond)->Iterations(20);
            benchmark::RegisterBenchmark((name + "/engine").c_str(), [size, fresh](benchmark::State& state) {
                EngineQueries engine(size, false);
                for (auto _ : state) {
                    fresh.engine(engine);
                }
                state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
            })->Unit(benchmark::kMillisecond)->Iterations(20);
        }
    }
}

void reportTimes(const RateReporter& reporter)
{
    const double lookups = reporter.rateOf("BM_RawLookup/");
    for (const int size : kSizes) {
        for (const bool atEnd : {false, true}) {
            const double steps = reporter.rateOf(runName(size, atEnd) + "/");
            if (steps > 0.0 && lookups > 0.0) {
                std::printf("%8d records, %-5s: %.3f ms a step, %.1f times a raw indexed lookup\n", size,
                            placeName(atEnd), 1000.0 / steps, lookups / steps);
            }
        }
        for (const FreshStepT& fresh : freshSteps()) {
            const std::string name = "BM_Fresh/" + std::to_string(size) + "/" + fresh.name;
            const double steps = reporter.rateOf(name + "/iterations");
            const double engine = reporter.rateOf(name + "/engine/");
            if (steps > 0.0 && engine > 0.0) {
                std::printf("%8d records, %-24s: %.3f ms, %.1f times the engine's queries\n", size, fresh.name,
                            1000.0 / steps, engine / steps);
            }
        }
    }
}

// The spread of the counts: the largest over the smallest, less one.
double spread(const std::vector<double>& counts)
{
    const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    return *low > 0.0 ? *high / *low - 1.0 : 0.0;
}

int countUnderCallgrind()
{
    bench::CallgrindDumps dumps;
    CALLGRIND_START_INSTRUMENTATION;
    LookupT lookup = openLookup();
    lookUpRows(lookup); // the pages of the file read once
    CALLGRIND_ZERO_STATS;
    lookUpRows(lookup);
    const double lookupCount = static_cast<double>(dumps.dump("baseline: raw indexed lookups")) / kLookups;
    closeLookup(lookup);
    if (lookupCount <= 0.0) {
        std::fprintf(stderr, "no callgrind dump was read: run with callgrind's default output file\n");
        return 1;
    }
    std::printf("baseline: %.0f instructions a raw indexed lookup of a row\n", lookupCount);
    std::map<int, std::vector<double>> stepsBySize;
    std::vector<double> allSteps;
    for (const int size : kSizes) {
        for (const bool atEnd : {false, true}) {
            DamApplC manager(DamApplC::kRecordSearchMode);
            search(manager, size, atEnd);
            CALLGRIND_ZERO_STATS;
            step(manager, atEnd);
            step(manager, atEnd);
            const std::string firstName = "first steps: " + runName(size, atEnd);
            const double first = static_cast<double>(dumps.dump(firstName.c_str())) / 2;
            step(manager, !atEnd);
            step(manager, !atEnd);
            roundTrip(manager, atEnd);
            CALLGRIND_ZERO_STATS;
            roundTrip(manager, atEnd);
            const double perStep = static_cast<double>(dumps.dump(runName(size, atEnd).c_str())) / (2 * kSteps);
            checkPlace(manager, size, atEnd);
            stepsBySize[size].push_back(perStep);
            allSteps.push_back(perStep);
            std::printf("%8d records, %-5s: %9.0f instructions a step, %6.1f raw lookups; the first two steps "
                        "after the search %9.0f a step\n",
                        size, placeName(atEnd), perStep, perStep / lookupCount, first);
        }
    }
    for (const auto& [size, counts] : stepsBySize) {
        std::printf("%8d records: the end and the start %.1f %% apart\n", size, 100.0 * spread(counts));
    }
    std::printf("all sizes and places: %.1f %% apart at most\n", 100.0 * spread(allSteps));
    std::map<std::string, std::vector<std::pair<int, double>>> freshBySize;
    for (const int size : kSizes) {
        EngineQueries prepared(size, false);
        EngineQueries kept(size, true);
        for (const FreshStepT& fresh : freshSteps()) {
            // Each once uncounted, so that the file is attached, its pages read and
            // the engine's connection has its schema and cache again after the step.
            fresh.step(size);
            CALLGRIND_ZERO_STATS;
            fresh.step(size);
            const std::string name = std::to_string(size) + " records: " + fresh.name;
            const double count = static_cast<double>(dumps.dump(name.c_str()));
            double engineCounts[2] = {};
            for (const bool keep : {false, true}) {
                EngineQueries& engine = keep ? kept : prepared;
                fresh.engine(engine);
                CALLGRIND_ZERO_STATS;
                fresh.engine(engine);
                engineCounts[keep ? 1 : 0] =
                    static_cast<double>(dumps.dump((name + (keep ? " (engine, kept)" : " (engine)")).c_str()));
            }
            freshBySize[fresh.name].emplace_back(size, count);
            std::printf("%8d records, %-24s: %9.0f instructions; the engine's queries prepared each time %7.0f, "
                        "%5.1f times; prepared once %7.0f, %5.1f times\n",
                        size, fresh.name, count, engineCounts[0], count / engineCounts[0], engineCounts[1],
                        count / engineCounts[1]);
        }
    }
    for (const auto& [name, counts] : freshBySize) {
        for (std::size_t at = 1; at < counts.size(); ++at) {
            std::printf("%-24s: %.2f times as much at %d records as at %d\n", name.c_str(),
                        counts[at].second / counts[at - 1].second, counts[at].first, counts[at - 1].first);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    benchServices = &services;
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
