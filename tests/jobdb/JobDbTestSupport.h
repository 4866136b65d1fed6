#pragma once
// A fresh instrument root per test with the job-database folders, and direct
// engine access to job files for checking what the storage manager wrote.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace jobdbtest {

// The records of the item type in the job, oldest first.
template <class Record>
std::vector<Record> recordsOf(const char* job)
{
    std::vector<Record> records;
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(Record::kItemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    if (!cursor.firstInJob(job, false)) {
        return records;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        Record record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

// The job made when it is missing.
inline void ensureJob(const char* job)
{
    FSRecordKeyT key;
    if (!FSJobC::findKeyByName(job, key)) {
        FSJobC record;
        record.setName(job);
        ASSERT_TRUE(record.store()) << job;
    }
}

// A fixed point at East, North and Height stored in the job, which is made first when it is missing.
inline void storeFixedPoint(const char* job, const char* id, double east, double north, double height)
{
    ensureJob(job);
    FSFixedPointC point;
    point.setJobName(job);
    point.setPointId(id);
    point.setEast(east);
    point.setNorth(north);
    point.setHeight(height);
    ASSERT_TRUE(point.store()) << id;
}

// A fixed point stored in the job, North one metre beyond East, at the height 10.
inline void storeFixedPoint(const char* job, const char* id, double east)
{
    storeFixedPoint(job, id, east, east + 1.0, 10.0);
}

// A measurement with the point id stored in the job, which is made first when it is missing.
inline void storeMeasurement(const char* job, const char* id)
{
    ensureJob(job);
    FSMeasurementC measurement;
    measurement.setJobName(job);
    measurement.setPointId(id);
    ASSERT_TRUE(measurement.store()) << id;
}

// The job's fixed points in their order.
inline std::vector<FSFixedPointC> fixedPointsOf(const char* job)
{
    std::vector<FSFixedPointC> points;
    FSFixedPointIteratorC cursor;
    cursor.setWrapAround(false);
    for (bool on = cursor.firstOfJob(job); on && cursor.getKey().isValid(); cursor.next()) {
        FSFixedPointC point;
        if (point.load(cursor.getKey())) {
            points.push_back(point);
        }
        if (cursor.isLast()) {
            break;
        }
    }
    return points;
}

// The point ids of the job's fixed points in their order.
inline std::vector<std::string> fixedPointIds(const char* job)
{
    std::vector<std::string> ids;
    for (const FSFixedPointC& point : fixedPointsOf(job)) {
        ids.emplace_back(point.getPointId());
    }
    return ids;
}

class StorageRoot {
public:
    StorageRoot()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "jobdb";
        root_ = std::filesystem::temp_directory_path() / ("jobdb-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Internal Memory" / "DB");
        std::filesystem::create_directories(root_ / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(root_);
    }
    ~StorageRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path dbFolder() const { return root_ / "Internal Memory" / "DB"; }
    std::filesystem::path dbFile(const std::string& name) const { return dbFolder() / name; }

private:
    std::filesystem::path root_;
};

// One engine connection on a host file, for checks behind the manager's back.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& path)
    {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "");
        }
        sqlite3_free(error);
    }
    // The first column of the first row as text; "<none>" without a row.
    std::string text(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* value = sqlite3_column_text(statement, 0);
                result = value != nullptr ? reinterpret_cast<const char*>(value) : "<null>";
            } else {
                result = "<none>";
            }
        }
        sqlite3_finalize(statement);
        return result;
    }
    long long number(const std::string& sql) { return std::stoll(text(sql)); }

private:
    sqlite3* db_ = nullptr;
};

// A fixture with the root and the manager's instance, destroyed after each test.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override { manager_ = FSStorageManagerC::getInstance(); }
    void TearDown() override { FSStorageManagerC::destroy(); }

    // First column of the first row of a query on the manager's own connection.
    std::string catalogueText(const std::string& sql, const IndexedStorage::ISSqlParamList& parameters = {})
    {
        IndexedStorage::ISStatementC statement;
        if (manager_->getSqlHelper().query(sql, parameters, statement) != 100) {
            return "<none>";
        }
        const char* value = statement.getText(0);
        return value != nullptr ? value : "<null>";
    }

    StorageRoot root_;
    FSStorageManagerC* manager_ = nullptr;
};

} // namespace jobdbtest
