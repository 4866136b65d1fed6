#pragma once
// Filling a job's file directly, for the benchmarks whose jobs are too large
// to store record by record: the rows that the record classes wrote,
// inserted through the engine in one transaction.
#include <sqlite3.h>

#include <string>

#include "jobdb/FSItemC.h"
#include "jobdb/FSOStrStreamC.h"
#include "tests/bench/BenchSupport.h"

namespace bench {

// The job's file opened with a cache that holds the indexes being filled, so
// that the transaction spills no pages, and the transaction begun; each
// insert adds the row of a record, commit ends the transaction.
class DirectRows {
public:
    explicit DirectRows(const std::string& file)
    {
        check(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK, "job file");
        check(sqlite3_exec(db_, "PRAGMA cache_size=-262144; PRAGMA journal_mode=MEMORY; BEGIN", nullptr, nullptr,
                           nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db_, "INSERT INTO fs_main VALUES ( NULL, ?, ?, 0, ? )", -1, &insert_, nullptr) ==
                      SQLITE_OK,
              "insert prepared");
    }
    ~DirectRows()
    {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    DirectRows(const DirectRows&) = delete;
    DirectRows& operator=(const DirectRows&) = delete;

    void insert(const FSItemC& record)
    {
        char bytes[FSItemC::kObjectBufferSize];
        FSOStrStreamC stream(bytes, sizeof bytes);
        check(record.write(stream) && !stream.isFailed(), "record written");
        char textId[FSItemC::kTextSize] = {};
        record.getTextId(textId);
        sqlite3_bind_int(insert_, 1, record.getItemType());
        sqlite3_bind_text(insert_, 2, textId, -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert_, 3, bytes, static_cast<int>(stream.getWrittenCount()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert_) == SQLITE_DONE, "row inserted");
        sqlite3_reset(insert_);
    }

    void commit() { check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "rows committed"); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace bench
