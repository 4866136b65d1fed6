// The ASCII and VSF point imports of the import status pages on the real
// services and job database: a file of 10 000 or 100 000 points on the stick
// imported into a new job by the page's whole run (its batches, commits and
// polls), each beside three baselines of the same run: storing the same
// points directly through the job database's fixed-point records in
// transactions of the same size, reading the file plainly (fread), and
// reading it plainly with raw SQLite inserts of as many rows of a stored
// fixed point's size into a job file of the same schema. Prints the rates
// and the ratios.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "datamgr/FileLocationC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "shell/TeskWrappers.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"
#include "transfer/DAMImpAsciStsDlgC.h"
#include "transfer/DAMImpJobStsDlgC.h"

namespace {

using bench::check;

// prepare() writes its files for these sizes alone and main() asks for the rates of these sizes,
// so each Arg of the registrations below has to be one of them.
constexpr int kSizes[] = {10000, 100000};
constexpr char kJob[] = "IMPORTED";
constexpr int kFixedPointBytes = 75; // about what a stored fixed point's object takes

std::string fileName(const char* extension, int points)
{
    return "points" + std::to_string(points) + "." + extension;
}

std::filesystem::path benchRoot() { return bench::rootFor("import"); }

// The coordinates follow from the index alone, in whole thousandths, so the three decimals of the
// text file lose nothing and the direct inserts store the same values. Point 1 lies at 600000.001,
// 5200000.002, 100.001.
double eastOf(int i) { return 600000.0 + 0.001 * i; }
double northOf(int i) { return 5200000.0 + 0.002 * i; }
double heightOf(int i) { return 100.0 + 0.001 * i; }

// Sets up the folders, services and input files once in a process. Each benchmark calls it before
// its timed loop, so one picked alone by a filter still finds everything; the static inside makes
// later calls do nothing.
void prepare()
{
    static const bool done = [] {
        const auto root = benchRoot();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Windows");
        for (const char* folder : {"System", "DB", "Temp"}) {
            std::filesystem::create_directories(root / "Internal Memory" / folder);
        }
        std::filesystem::create_directories(root / "Hard Disk");
        for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
            std::filesystem::copy_file(std::filesystem::path(STATION_BUILD_DIR) / "defaults" / name,
                                       root / "Windows" / name);
        }
        // The root is set before the pools and properties are loaded, as their files were copied
        // under it just above.
        platform::FileSystem::setRoot(root);
        platform::FileSystem::setRemovablePresent(true);
        platform::Devices::installDefaults();
        check(CPLMgr::getInstance()->load() == 1 && SPLMgrC::getInstance()->init(), "pools loaded");
        // The instrument's properties, the large job storage among them: 100 000 points fit.
        check(SystemUtilityC::getInstance()->init(), "properties read");
        for (const int points : kSizes) {
            // Binary mode keeps the line ends as written. Both streams close at the end of the
            // pass for their size, so the files are complete before an import opens them.
            std::ofstream ascii(root / "Hard Disk" / fileName("txt", points), std::ios::binary);
            std::ofstream vsf(root / "Hard Disk" / fileName("vsf", points), std::ios::binary);
            char line[160];
            for (int i = 0; i < points; ++i) {
                std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f\r\n", i, eastOf(i), northOf(i), heightOf(i));
                ascii << line;
                // Coordinates go out as whole thousandths, 16 digits with leading zeros. The cast
                // cuts decimals off, so 0.5 is added first: the East of point 1, 600000.001,
                // becomes 0000000600000001 even where the product falls a hair below the whole
                // number.
                std::snprintf(line, sizeof line, "*11....+%016d 81...0+%016lld 82...0+%016lld 83...0+%016lld \r\n",
                              i, static_cast<long long>(eastOf(i) * 1000 + 0.5),
                              static_cast<long long>(northOf(i) * 1000 + 0.5),
                              static_cast<long long>(heightOf(i) * 1000 + 0.5));
                vsf << line;
            }
        }
        return true;
    }();
    (void)done;
}

// To be called after the timed loop, when the iteration count is final. Two iterations over 10 000
// points count as 20 000 points, divided by the timed CPU seconds, the library's default, as no
// run here asks for real time.
void setRate(benchmark::State& state)
{
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

// The page's whole run happens in its first opening; the job it made is checked and dropped again.
template <class Page>
void runPage(benchmark::State& state, const char* extension, Page* (*make)())
{
    prepare();
    const int points = static_cast<int>(state.range(0));
    const std::string name = fileName(extension, points);
    const std::wstring file(name.begin(), name.end());
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the job left by the run before, whichever benchmark stored it, so each import goes
        // into a new job. The answer is not looked at, as the first run has no job to drop.
        FSJobC::deleteJobByName(kJob);
        FileLocationC::getInstance(0)->setPath(L"\\Hard Disk");
        FileLocationC::getInstance(0)->setChosenName(file.c_str());
        Page* page = make();
        state.ResumeTiming();
        page->onOpened();
        state.PauseTiming();
        // A run counts only with state 0 and as many stored points as the file has lines. Both
        // values are printed first, so a failed check shows how far the import got.
        if (page->getState() != 0 || page->getStoredCount() != points) {
            std::fprintf(stderr, "state %d, %d points\n", page->getState(), page->getStoredCount());
            check(false, "every point imported");
        }
        delete page;
        // The clock has to run again when a pass ends: the next pass begins by pausing it, and the
        // library stops it itself after the last.
        state.ResumeTiming();
    }
    setRate(state);
}

void BM_AsciiImport(benchmark::State& state)
{
    // Comma, no lines before the data, point id, East, North, Height.
    for (const auto& [id, value] : {std::pair{326, 0}, {327, 0}, {328, 1}, {329, 2}, {330, 3}, {331, 4}}) {
        teskSetStatus(static_cast<unsigned short>(id), static_cast<short>(value));
    }
    // The page type is named outright because it cannot be deduced from a lambda; once it is
    // known, the lambda converts to the function pointer that runPage() takes.
    runPage<DAMImpAsciStsDlgC>(state, "txt", [] { return new DAMImpAsciStsDlgC(kJob, false); });
}

void BM_VsfImport(benchmark::State& state)
{
    runPage<DAMImpJobStsDlgC>(state, "vsf", [] { return new DAMImpJobStsDlgC(kJob); });
}

// The same points stored directly, one transaction per batch of the given size.
void storeDirectly(benchmark::State& state, int batch)
{
    prepare();
    const int points = static_cast<int>(state.range(0));
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        FSJobC::deleteJobByName(kJob);
        FSJobC job;
        job.setName(kJob);
        check(job.store(), "job stored");
        state.ResumeTiming();
        char id[17];
        for (int i = 0; i < points; ++i) {
            // With a batch of 50, transactions begin at points 0, 50, 100 and end at 49, 99, 149,
            // which makes 200 of them for 10 000 points.
            if (i % batch == 0) {
                storage->transaction(StorageTransactionT::kBegin);
            }
            std::snprintf(id, sizeof id, "P%d", i);
            FSFixedPointC point;
            point.setJobName(kJob);
            point.setPointId(id);
            point.setEast(eastOf(i));
            point.setNorth(northOf(i));
            point.setHeight(heightOf(i));
            check(point.store(), "point stored");
            // The second condition closes a last batch that is not full; without it, a size that
            // is no multiple of the batch would leave its last points in an open transaction.
            if (i % batch == batch - 1 || i == points - 1) {
                storage->transaction(StorageTransactionT::kCommit);
            }
        }
    }
    setRate(state);
}

// The ASCII page commits every 50 lines, the VSF page about every 500 points.
void BM_DirectInserts50(benchmark::State& state) { storeDirectly(state, 50); }
void BM_DirectInserts500(benchmark::State& state) { storeDirectly(state, 500); }

// The file read plainly, 64 kB a call; with inserts, a raw SQLite insert
// of a row a line into a job file of the job database's schema, committed in
// batches of the given size.
void readPlainly(benchmark::State& state, const char* extension, int batch)
{
    prepare();
    const int points = static_cast<int>(state.range(0));
    const std::string path = (benchRoot() / "Hard Disk" / fileName(extension, points)).string();
    const std::string jobFile = (benchRoot() / "Internal Memory" / "plain.db").string();
    std::vector<char> buffer(65536);
    // Each row gets the same bytes, as the size is what stands for a stored point. The vector
    // lives outside the loop, which the SQLITE_STATIC binding below relies on.
    const std::vector<unsigned char> object(kFixedPointBytes, 18);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        // A batch of 0 means reading alone: no database is opened and the clock is not paused.
        if (batch > 0) {
            state.PauseTiming();
            std::filesystem::remove(jobFile);
            check(sqlite3_open(jobFile.c_str(), &db) == SQLITE_OK, "plain job file");
            // auto_vacuum has to come before the first table to take effect. The row for type 18
            // is seeded because the trigger only updates: without it no insert would be counted.
            // The trigger and the three indexes are part of the cost of each raw insert.
            check(sqlite3_exec(db,
                               "PRAGMA synchronous=1; PRAGMA auto_vacuum=1;"
                               "CREATE TABLE fs_main ( 'fs_recid' INTEGER PRIMARY KEY NOT NULL, 'fs_itemtype' INTEGER, "
                               "'fs_textid' TEXT, 'fs_flag1' INTEGER, 'fs_object' BLOB );"
                               "CREATE TABLE fs_count ( 'fs_itemtype' INTEGER PRIMARY KEY NOT NULL, 'fs_cnt' INTEGER );"
                               "INSERT INTO fs_count VALUES ( 18, 0 );"
                               "CREATE TRIGGER fs_cnt01 AFTER INSERT ON fs_main BEGIN UPDATE fs_count SET "
                               "fs_cnt=fs_cnt+1 WHERE fs_itemtype=new.fs_itemtype; END;"
                               "CREATE INDEX index_fs_textid ON fs_main ( fs_itemtype ASC, fs_textid ASC );"
                               "CREATE INDEX index_fs_item ON fs_main ( fs_itemtype ASC, fs_recid ASC );"
                               "CREATE INDEX index_fs_flag ON fs_main ( fs_itemtype ASC, fs_flag1 ASC );",
                               nullptr, nullptr, nullptr) == SQLITE_OK,
                  "plain schema");
            // NULL lets SQLite number the records, and type 18 matches the one row of fs_count.
            // Prepared before the clock resumes, so parsing the SQL is not timed.
            check(sqlite3_prepare_v2(db, "INSERT INTO fs_main VALUES ( NULL, 18, ?, 0, ? )", -1, &insert, nullptr) ==
                      SQLITE_OK,
                  "plain insert");
            state.ResumeTiming();
        }
        std::FILE* file = std::fopen(path.c_str(), "rb");
        check(file != nullptr, "file opened");
        std::size_t read = 0;
        // fread gives 0 at the end of the file, which ends the loop. A VSF line has 99 bytes, so
        // 100 000 points take 152 calls that bring data and one that brings none.
        while ((read = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            benchmark::DoNotOptimize(buffer.data());
        }
        std::fclose(file);
        if (batch > 0) {
            char id[17];
            // The ids come from the counter and not from the bytes read, so this baseline holds no
            // parsing.
            for (int i = 0; i < points; ++i) {
                if (i % batch == 0) {
                    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                }
                std::snprintf(id, sizeof id, "P%d", i);
                // SQLITE_TRANSIENT has SQLite copy the id, as the next pass writes over the
                // buffer; the object does not change and is bound without a copy.
                sqlite3_bind_text(insert, 1, id, -1, SQLITE_TRANSIENT);
                sqlite3_bind_blob(insert, 2, object.data(), kFixedPointBytes, SQLITE_STATIC);
                check(sqlite3_step(insert) == SQLITE_DONE, "plain row");
                sqlite3_reset(insert);
                if (i % batch == batch - 1 || i == points - 1) {
                    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                }
            }
            // The statement goes first, as sqlite3_close refuses a connection that still has one.
            // Both calls fall in the timed part.
            sqlite3_finalize(insert);
            sqlite3_close(db);
        }
    }
    setRate(state);
}

void BM_FreadAscii(benchmark::State& state) { readPlainly(state, "txt", 0); }
void BM_FreadAsciiRawInserts50(benchmark::State& state) { readPlainly(state, "txt", 50); }
void BM_FreadVsf(benchmark::State& state) { readPlainly(state, "vsf", 0); }
void BM_FreadVsfRawInserts500(benchmark::State& state) { readPlainly(state, "vsf", 500); }

// The fixed iteration count becomes part of the run's name, as in
// BM_AsciiImport/10000/iterations:2, which the rate lookup in main() allows for.
BENCHMARK(BM_AsciiImport)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_DirectInserts50)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FreadAscii)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FreadAsciiRawInserts50)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_VsfImport)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_DirectInserts500)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FreadVsf)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FreadVsfRawInserts500)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(10000)->Arg(100000);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const struct {
        const char* what;
        const char* measured;
        const char* direct;
        const char* plain;
        const char* raw;
    } sets[] = {{"ASCII import", "BM_AsciiImport", "BM_DirectInserts50", "BM_FreadAscii", "BM_FreadAsciiRawInserts50"},
                {"VSF import", "BM_VsfImport", "BM_DirectInserts500", "BM_FreadVsf", "BM_FreadVsfRawInserts500"}};
    for (const auto& set : sets) {
        for (const int points : kSizes) {
            // A run's name goes on with its size and iterations after slashes.
            const auto rate = [&](const char* name) {
                // The closing slash keeps size 10000 apart from 100000, and the slash after the
                // name keeps BM_FreadAscii apart from BM_FreadAsciiRawInserts50.
                return reporter.rateOf(std::string(name) + "/" + std::to_string(points) + "/");
            };
            const double measured = rate(set.measured);
            const double direct = rate(set.direct);
            const double plain = rate(set.plain);
            const double raw = rate(set.raw);
            // A filter on the command line may leave runs out; the line is printed only when all
            // four rates are above zero, so nothing is divided by a zero rate.
            if (measured > 0 && direct > 0 && plain > 0 && raw > 0) {
                // Each ratio is the baseline's rate over the import's, so it tells how many times
                // longer the import takes: 50 000 points/s against direct inserts at 100 000 print
                // 2.00.
                std::printf("%s of %d points: %.0f points/s; %.2f times the direct inserts, %.1f times plain I/O, "
                            "%.2f times fread plus raw SQLite inserts\n",
                            set.what, points, measured, direct / measured, plain / measured, raw / measured);
            }
        }
    }
    std::filesystem::remove_all(benchRoot());
    return 0;
}
