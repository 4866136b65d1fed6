// The point search's own search (PtSrchC::search, before its result list
// opens: the count of the matches and the walk over them that counts the
// usable ones) in jobs of 2 500, 10 000 and 100 000 fixed points P1, P2, ...,
// for "*" and for "P1*", each in the default order (by record id) and with the
// record search sorted by point id (status 309 = 1). The plain baseline of the
// same run is one pass of the engine alone over the same rows in point-id
// order, every row's record read.
//
// The jobs are made by the job database (the file and its job record) and
// then filled with rows that the record class wrote, inserted directly in one
// transaction a job.
//
// Plainly run, Google Benchmark times each search and the baseline, and the
// program prints each search's time a match against the baseline's a row.
// Under valgrind, run as
//   valgrind --tool=callgrind --instr-atstart=no bench_point_search [size...]
// in a folder where callgrind may write its files: each search and the
// baseline are counted on their own (their counts zeroed before and dumped
// after), and the program prints the instructions of each search, a match,
// its ratio to the baseline's a row, the ratio of the point-id order to the
// default order, and how much the count a match grows from one size to the
// next. Numbers given on the command line replace the three sizes; other
// arguments choose the searches whose names begin with them ("P1*", "* by
// record id").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/CallgrindSupport.h"
#include "tests/bench/DirectRows.h"
#include "tests/bench/RateReporter.h"
#include "tests/shell/FakeTeskServices.h"

namespace {

using bench::check;

std::vector<int> sizes = {2500, 10000, 100000};

constexpr unsigned short kSearchByPointId = 309;
constexpr unsigned short kSearchAscending = 303;
constexpr unsigned short kCurrentJob = 913;

struct SearchT {
    const char* pattern;
    bool byPointId;
    const char* name;
};
std::vector<SearchT> searches = {
    {"*", false, "* by record id"},
    {"*", true, "* by point id"},
    {"P1*", false, "P1* by record id"},
    {"P1*", true, "P1* by point id"},
};

std::filesystem::path benchRoot() { return bench::rootFor("point-search"); }

std::string jobName(int size) { return "PTS" + std::to_string(size); }

std::string pointFile(int size)
{
    return (benchRoot() / "Internal Memory" / "DB" / FSStorageManagerC::jobFileName(jobName(size).c_str(), 2))
        .string();
}

// The matches of "P1*" among P1 to Psize.
int prefixMatches(int size)
{
    int count = 0;
    for (int index = 1; index <= size; ++index) {
        count += std::to_string(index)[0] == '1' ? 1 : 0;
    }
    return count;
}

int matchesOf(const SearchT& search, int size) { return search.pattern[1] == '\0' ? size : prefixMatches(size); }

void fillJob(int size)
{
    bench::DirectRows rows(pointFile(size));
    for (int index = 1; index <= size; ++index) {
        FSFixedPointC point;
        char id[FSItemC::kTextSize];
        std::snprintf(id, sizeof id, "P%d", index);
        point.setPointId(id);
        point.setEast(1000.0 + index % 1000);
        point.setNorth(2000.0 + index / 1000);
        point.setHeight(100.0);
        rows.insert(point);
    }
    rows.commit();
}

void buildJobs()
{
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "DB");
    std::filesystem::create_directories(benchRoot() / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(benchRoot());
    for (const int size : sizes) {
        FSJobC job;
        job.setName(jobName(size).c_str());
        check(job.store(), "job");
        // The fixed-point file, made by the job database: one point, deleted again.
        FSFixedPointC point;
        point.setJobName(jobName(size).c_str());
        point.setPointId("X");
        check(point.store() && point.remove(), "point file made");
    }
    // The rows go in behind the storage's back: it opens the files afresh afterwards.
    FSStorageManagerC::destroy();
    for (const int size : sizes) {
        fillJob(size);
    }
}

// The search of the point-search application over the job; the usable matches it counted.
int runSearch(shelltest::FakeTeskServices& services, int size, const SearchT& search)
{
    services.statuses[kSearchByPointId] = search.byPointId ? 1 : 0;
    services.statuses[kSearchAscending] = 1;
    services.sysTexts[kCurrentJob] = jobName(size);
    UIStringC requestId(search.pattern);
    FSRecordKeyT foundKey;
    std::int32_t resultKind = 0;
    PtSrchC application(requestId, foundKey, resultKind, 7, 0, 0);
    application.setJobText(UIStringC(jobName(size).c_str()));
    check(application.search() == PtSrchC::kResultListDialog, "matches found");
    return application.getUsableCount();
}

struct RawPassT {
    sqlite3* db = nullptr;
    sqlite3_stmt* rows = nullptr;
};

RawPassT openRawPass(int size)
{
    RawPassT pass;
    check(sqlite3_open_v2(pointFile(size).c_str(), &pass.db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(pass.db,
                                 "SELECT fs_recid, fs_object FROM fs_main WHERE fs_itemtype=? AND fs_flag1=0 "
                                 "ORDER BY fs_textid",
                                 -1, &pass.rows, nullptr) == SQLITE_OK,
          "raw pass prepared");
    return pass;
}

void closeRawPass(RawPassT& pass)
{
    sqlite3_finalize(pass.rows);
    sqlite3_close(pass.db);
}

// Every point in point-id order, each row's record read; the rows.
int rawPass(RawPassT& pass)
{
    sqlite3_bind_int(pass.rows, 1, FSFixedPointC::kItemType);
    int rows = 0;
    while (sqlite3_step(pass.rows) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_blob(pass.rows, 1));
        ++rows;
    }
    sqlite3_reset(pass.rows);
    return rows;
}

std::string runName(int size, const SearchT& search)
{
    return "BM_PointSearch/" + std::to_string(size) + "/" + search.name;
}

void registerBenchmarks(shelltest::FakeTeskServices& services)
{
    for (const int size : sizes) {
        benchmark::RegisterBenchmark(("BM_RawPass/" + std::to_string(size)).c_str(), [size](benchmark::State& state) {
            RawPassT pass = openRawPass(size);
            for (auto _ : state) {
                check(rawPass(pass) == size, "raw rows");
            }
            closeRawPass(pass);
            state.counters["rows/s"] = benchmark::Counter(size, benchmark::Counter::kIsIterationInvariantRate);
        })->Unit(benchmark::kMillisecond)->Iterations(3);
        for (const SearchT& search : searches) {
            benchmark::RegisterBenchmark(runName(size, search).c_str(), [&services, size, search](benchmark::State& state) {
                for (auto _ : state) {
                    check(runSearch(services, size, search) == matchesOf(search, size), "usable matches");
                }
                state.counters["matches/s"] =
                    benchmark::Counter(matchesOf(search, size), benchmark::Counter::kIsIterationInvariantRate);
            })->Unit(benchmark::kMillisecond)->Iterations(1);
        }
    }
}

void reportTimes(const RateReporter& reporter)
{
    for (const int size : sizes) {
        const double rows = reporter.rateOf("BM_RawPass/" + std::to_string(size) + "/");
        for (const SearchT& search : searches) {
            const double matches = reporter.rateOf(runName(size, search) + "/");
            if (matches > 0.0 && rows > 0.0) {
                std::printf("%7d points, %-16s: %.3f us a match, %.1f times the raw pass a row\n", size, search.name,
                            1e6 / matches, rows / matches);
            }
        }
    }
}

int countUnderCallgrind(shelltest::FakeTeskServices& services)
{
    bench::CallgrindDumps dumps;
    CALLGRIND_START_INSTRUMENTATION;
    std::map<int, double> rawByRow;
    for (const int size : sizes) {
        RawPassT pass = openRawPass(size);
        rawPass(pass); // the pages of the file read once
        CALLGRIND_ZERO_STATS;
        check(rawPass(pass) == size, "raw rows");
        const std::string name = "baseline: raw pass " + std::to_string(size);
        rawByRow[size] = static_cast<double>(dumps.dump(name.c_str())) / size;
        closeRawPass(pass);
        if (rawByRow[size] <= 0.0) {
            std::fprintf(stderr, "no callgrind dump was read: run with callgrind's default output file\n");
            return 1;
        }
        std::printf("baseline: %7d points, %.0f instructions a row of a raw pass in point-id order\n", size,
                    rawByRow[size]);
    }
    std::map<std::string, std::map<int, double>> byMatch;
    for (const int size : sizes) {
        std::map<std::string, double> totals;
        for (const SearchT& search : searches) {
            runSearch(services, size, search); // the job's files attached and their pages read once
            CALLGRIND_ZERO_STATS;
            check(runSearch(services, size, search) == matchesOf(search, size), "usable matches");
            const double total = static_cast<double>(dumps.dump(runName(size, search).c_str()));
            const double perMatch = total / matchesOf(search, size);
            totals[search.name] = total;
            byMatch[search.name][size] = perMatch;
            std::printf("%7d points, %-16s: %12.0f instructions, %8.0f a match, %6.1f raw rows\n", size, search.name,
                        total, perMatch, perMatch / rawByRow[size]);
        }
        if (totals.count("* by point id") != 0 && totals.count("* by record id") != 0) {
            std::printf("%7d points: * by point id %.2f times * by record id\n", size,
                        totals["* by point id"] / totals["* by record id"]);
        }
    }
    for (const auto& [name, counts] : byMatch) {
        for (auto at = counts.begin(), next = std::next(at); next != counts.end(); ++at, ++next) {
            std::printf("%-16s: a match costs %.2f times as much at %d points as at %d\n", name.c_str(),
                        next->second / at->second, next->first, at->first);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> given;
    std::vector<SearchT> chosen;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument.rfind("--", 0) == 0) {
            continue; // Google Benchmark's own
        }
        if (const int size = std::atoi(argument.c_str()); size > 0) {
            given.push_back(size);
            continue;
        }
        for (const SearchT& search : searches) {
            if (std::string(search.name).rfind(argument, 0) == 0) {
                chosen.push_back(search);
            }
        }
    }
    shelltest::FakeTeskServices services;
    if (!given.empty()) {
        sizes = given;
    }
    if (!chosen.empty()) {
        searches = chosen;
    }
    buildJobs();
    int status = 0;
    if (RUNNING_ON_VALGRIND) {
        status = countUnderCallgrind(services);
    } else {
        registerBenchmarks(services);
        benchmark::Initialize(&argc, argv);
        RateReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reportTimes(reporter);
    }
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(benchRoot());
    return status;
}
