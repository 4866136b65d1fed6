// Storing measurement-like records into one job and looking points up by id,
// through the storage manager and, side by side, through the engine's C API
// on the same schema. Prints both rates and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ISRecordIteratorC.h"
#include "platform/FileSystem.h"
#include "tests/bench/BenchSupport.h"
#include "tests/bench/RateReporter.h"

namespace {

using bench::check;

// Has to be a multiple of kBatch, since both store loops commit only on a full batch: here 100
// transactions of 1 000. A remainder would stay in a transaction that is not committed.
constexpr int kRecords = 100000;
constexpr int kBatch = 1000; // records per transaction on both sides
constexpr int kLookups = 20000;
constexpr int kMeasurementType = 3;
constexpr int kRecordBytes = 120; // about the size of a serialised measurement

std::filesystem::path benchRoot() { return bench::rootFor("jobdb"); }

void freshRoot()
{
    const auto root = benchRoot();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Internal Memory" / "DB");
    std::filesystem::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
}

// Gives both sides the same bytes for the same index. Each byte is the low eight bits of index * 7
// + i: record 1 starts with 7, 8, 9, and record 40 with 24, as 280 - 256 is 24.
std::array<unsigned char, kRecordBytes> recordOf(int index)
{
    std::array<unsigned char, kRecordBytes> bytes{};
    for (int i = 0; i < kRecordBytes; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(index * 7 + i);
    }
    return bytes;
}

// Ids run from P0 to P99999 without leading zeros or repeats, so a lookup has exactly one row to
// find.
std::string pointIdOf(int index)
{
    char text[17];
    std::snprintf(text, sizeof text, "P%d", index);
    return text;
}

// The fixed seed gives the manager, the cursor and the direct engine the same ids in the same
// order. An id may be drawn more than once. The distribution includes both bounds, hence kRecords
// - 1.
std::vector<int> lookupOrder()
{
    std::mt19937 random(11);
    std::vector<int> order(kLookups);
    for (int& index : order) {
        index = std::uniform_int_distribution<int>(0, kRecords - 1)(random);
    }
    return order;
}

// --- Through the storage manager --------------------------------------------

void storeThroughManager()
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    for (int index = 0; index < kRecords; ++index) {
        if (index % kBatch == 0) {
            check(manager->transaction(StorageTransactionT::kBegin), "begin");
        }
        const auto bytes = recordOf(index);
        FSRecordKeyT key;
        // The job is not created beforehand; "Bench" and content type 1 are what the lookups name
        // later to reach these rows. The key is filled in but not used here.
        check(manager->insertRecord("Bench", 1, kMeasurementType, pointIdOf(index).c_str(), bytes.data(),
                                    kRecordBytes, key),
              "insert");
        if (index % kBatch == kBatch - 1) {
            check(manager->transaction(StorageTransactionT::kCommit), "commit");
        }
    }
}

void lookUpThroughManager(const std::vector<int>& order)
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    std::string database;
    int jobId = 0;
    // Fetches the schema name for the SQL below and the job's number, which goes into each record
    // key.
    check(manager->findJob("Bench", 1, &database, &jobId), "find job");
    // The query that the record cursor runs for a point id, then the record.
    const std::string sql = "SELECT fs_recid FROM " + database + ".fs_main WHERE fs_itemtype=? AND fs_textid=?";
    for (const int index : order) {
        IndexedStorage::ISStatementC statement;
        // 100 is SQLITE_ROW: the statement already stands on its first row, which getInt(0) reads
        // below. The SQL text is handed over again for each id, while the direct side prepares its
        // statement once.
        check(manager->getSqlHelper().query(sql, {IndexedStorage::ISSqlParamT::integer(kMeasurementType),
                                                  IndexedStorage::ISSqlParamT::text(pointIdOf(index))},
                                            statement) == 100,
              "point id");
        FSRecordKeyT key;
        // The key's word holds the job's number from bit 23 up and the record id in the 23 bits
        // below: job 2 and record 5 give 2 * 8388608 + 5 = 16777221. Record ids have to stay below
        // 8388608, which 100 000 records do.
        key.word = (jobId << 23) | statement.getInt(0);
        key.type = kMeasurementType;
        statement.release();
        int itemType = 0;
        int flag = 0;
        std::vector<std::uint8_t> object;
        check(manager->readRecord(key, itemType, flag, object) && object.size() == kRecordBytes, "read");
        benchmark::DoNotOptimize(object.data());
    }
}

// The record cursor as the point search runs it: job, content type, item
// type and point id, then the first key and its record.
void lookUpThroughCursor(const std::vector<int>& order)
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    // One cursor serves all lookups: job, content type and item type are set once, and only the
    // text id changes before execute() runs the search anew.
    IndexedStorage::ISRecordIteratorC cursor;
    cursor.setJobName("Bench");
    cursor.setContentType(1);
    cursor.addItemType(kMeasurementType);
    for (const int index : order) {
        cursor.setTextId(pointIdOf(index).c_str());
        FSRecordKeyT key;
        check(cursor.execute() && cursor.first(key), "cursor");
        int itemType = 0;
        int flag = 0;
        std::vector<std::uint8_t> object;
        check(manager->readRecord(key, itemType, flag, object) && object.size() == kRecordBytes, "read");
        benchmark::DoNotOptimize(object.data());
    }
}

// --- Directly through the engine --------------------------------------------

void exec(sqlite3* db, const char* sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
}

// Opens the direct side's own file and makes the schema only when create is set. storeDirectly()
// needs a fresh root for that, as the tables must not exist yet; lookUpDirectly() opens the file
// it left.
sqlite3* openDirect(bool create)
{
    const auto path = benchRoot() / "Internal Memory" / "DB" / "direct.db";
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "open direct");
    // This setting and the next hold for one connection and are not kept in the file, so they are
    // made on each opening, for lookups too. A positive cache_size counts pages.
    exec(db, "PRAGMA synchronous=1");
    exec(db, "PRAGMA cache_size=170");
    if (create) {
        // Kept in the file and effective only before the first table is created, so it comes ahead
        // of the schema and outside its transaction.
        exec(db, "PRAGMA auto_vacuum=1");
        exec(db, "BEGIN");
        exec(db, "CREATE TABLE fs_main ( 'fs_recid' INTEGER PRIMARY KEY NOT NULL, 'fs_itemtype' INTEGER, "
                 "'fs_textid' TEXT, 'fs_flag1' INTEGER, 'fs_object' BLOB )");
        exec(db, "CREATE TABLE fs_count ( 'fs_itemtype' INTEGER PRIMARY KEY NOT NULL, 'fs_cnt' INTEGER )");
        // Seeds a count of 0 for each item type from 0 to 116, 117 rows: the last i to pass i<116
        // is 115, which adds 116. The triggers only update, so a type without a row would not be
        // counted.
        exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<116) "
                 "INSERT INTO fs_count SELECT i, 0 FROM n");
        exec(db, "CREATE TRIGGER fs_cnt01 AFTER INSERT ON fs_main BEGIN "
                 "UPDATE fs_count SET fs_cnt=fs_cnt+1 WHERE fs_itemtype=new.fs_itemtype; END");
        exec(db, "CREATE TRIGGER fs_cnt02 AFTER DELETE ON fs_main BEGIN "
                 "UPDATE fs_count SET fs_cnt=fs_cnt-1 WHERE fs_itemtype=old.fs_itemtype; END");
        // Serves the search by item type and text id; without it, a lookup would have to go
        // through the rows of the type one by one.
        exec(db, "CREATE INDEX index_fs_textid ON fs_main ( fs_itemtype ASC, fs_textid ASC )");
        exec(db, "CREATE INDEX index_fs_item ON fs_main ( fs_itemtype ASC, fs_recid ASC )");
        exec(db, "COMMIT");
    }
    return db;
}

void storeDirectly()
{
    sqlite3* db = openDirect(true);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO fs_main VALUES (NULL, ?, ?, 0, ?)", -1, &insert, nullptr) == SQLITE_OK,
          "prepare insert");
    for (int index = 0; index < kRecords; ++index) {
        if (index % kBatch == 0) {
            exec(db, "BEGIN");
        }
        const auto bytes = recordOf(index);
        const std::string pointId = pointIdOf(index);
        sqlite3_bind_int(insert, 1, kMeasurementType);
        sqlite3_bind_text(insert, 2, pointId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 3, bytes.data(), kRecordBytes, SQLITE_TRANSIENT);
        check(sqlite3_step(insert) == SQLITE_DONE, "insert direct");
        // A stepped statement has to be reset before the next values can be bound.
        sqlite3_reset(insert);
        if (index % kBatch == kBatch - 1) {
            exec(db, "COMMIT");
        }
    }
    // The statement goes first, as sqlite3_close refuses a connection that still has one. Opening,
    // schema and closing all fall in the timed part of BM_StoreDirect.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void lookUpDirectly(const std::vector<int>& order)
{
    sqlite3* db = openDirect(false);
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* read = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT fs_recid FROM fs_main WHERE fs_itemtype=? AND fs_textid=?", -1, &find,
                             nullptr) == SQLITE_OK,
          "prepare find");
    check(sqlite3_prepare_v2(db, "SELECT fs_itemtype, fs_object, fs_flag1 FROM fs_main WHERE fs_recid=?", -1, &read,
                             nullptr) == SQLITE_OK,
          "prepare read");
    for (const int index : order) {
        const std::string pointId = pointIdOf(index);
        sqlite3_bind_int(find, 1, kMeasurementType);
        sqlite3_bind_text(find, 2, pointId.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(find) == SQLITE_ROW, "point id direct");
        // Read before the reset, after which the row is no longer there.
        const int recordId = sqlite3_column_int(find, 0);
        sqlite3_reset(find);
        sqlite3_bind_int(read, 1, recordId);
        check(sqlite3_step(read) == SQLITE_ROW, "read direct");
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(read, 1));
        // The blob's pointer is good only until the reset below, so the bytes are copied. The
        // manager's side fills a vector too, which keeps the work alike.
        std::vector<std::uint8_t> object(bytes, bytes + sqlite3_column_bytes(read, 1));
        benchmark::DoNotOptimize(object.data());
        sqlite3_reset(read);
    }
    sqlite3_finalize(find);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

// --- Benchmarks ----------------------------------------------------------------

void BM_StoreManager(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The order matters: the old manager goes before its files are wiped, and the new one is
        // made only when the new root is set. The clock is stopped meanwhile, so the inserts alone
        // are measured.
        FSStorageManagerC::destroy();
        freshRoot();
        FSStorageManagerC::getInstance();
        state.ResumeTiming();
        storeThroughManager();
    }
    // With this flag the value is the count of one pass, which the library multiplies by the
    // iterations before dividing by the time: three passes count as 300 000 records.
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StoreDirect(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshRoot();
        state.ResumeTiming();
        storeDirectly();
    }
    state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LookUpManager(benchmark::State& state)
{
    // With a minimum time the library may call this function several times while it looks for a
    // fitting iteration count, so the database is built from nothing on each call. The storing
    // lies before the timed loop.
    FSStorageManagerC::destroy();
    freshRoot();
    FSStorageManagerC::getInstance();
    storeThroughManager();
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        lookUpThroughManager(order);
    }
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
    FSStorageManagerC::destroy();
}

void BM_LookUpCursor(benchmark::State& state)
{
    FSStorageManagerC::destroy();
    freshRoot();
    FSStorageManagerC::getInstance();
    storeThroughManager();
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        lookUpThroughCursor(order);
    }
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
    FSStorageManagerC::destroy();
}

void BM_LookUpDirect(benchmark::State& state)
{
    freshRoot();
    storeDirectly();
    const std::vector<int> order = lookupOrder();
    for (auto _ : state) {
        lookUpDirectly(order);
    }
    state.counters["lookups/s"] = benchmark::Counter(kLookups, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_StoreManager)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StoreDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LookUpManager)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LookUpCursor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LookUpDirect)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FSStorageManagerC::destroy();
    std::filesystem::remove_all(benchRoot());

    const auto compare = [&](const char* what, const std::string& manager, const std::string& direct) {
        const double m = reporter.rateOf(manager);
        const double d = reporter.rateOf(direct);
        // A filter on the command line may leave one side out; then there is nothing to compare.
        if (m <= 0 || d <= 0) {
            return;
        }
        // Above 1 the manager is the slower side: 50 000/s against 100 000/s directly print 2.00.
        std::printf("%s: storage manager %.0f/s, direct SQLite %.0f/s, direct/manager %.2f\n", what, m, d, d / m);
    };
    compare("store", "BM_StoreManager", "BM_StoreDirect");
    compare("look up by point-id query", "BM_LookUpManager", "BM_LookUpDirect");
    compare("look up by record cursor", "BM_LookUpCursor", "BM_LookUpDirect");
    // The cursor against the point-id query it runs, both through the storage manager.
    double query = 0.0;
    double cursor = 0.0;
    for (const auto& [name, rate] : reporter.rates) {
        // A run's name goes on after the function's, as in BM_LookUpManager/min_time:1.000, so
        // only its beginning is compared, which rfind from position 0 does.
        if (name.rfind("BM_LookUpManager", 0) == 0) {
            query = rate;
        } else if (name.rfind("BM_LookUpCursor", 0) == 0) {
            cursor = rate;
        }
    }
    if (query > 0 && cursor > 0) {
        // Rates are the inverse of times, so the query's stands on top: 20 000/s for the query and
        // 16 000/s for the cursor print 1.25.
        std::printf("record cursor against the point-id query it runs: %.2f times its time\n", query / cursor);
    }
    return 0;
}
