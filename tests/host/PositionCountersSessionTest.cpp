// The position counters of the point search's result list, the data manager's
// fixed-point viewer and its record viewers in the running station, each as a
// picture, over jobs of 5, 999 and 10 000 fixed points and one of 100 000
// measurements: the first and the last position, and the positions whose text
// is the longest that the counter shows or one character longer.
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

// The longest run ctest's limit of ten minutes leaves room for, once stretched.
constexpr int kLongRunTimeoutMs = 130000;

using namespace hosttest;

// A fresh instrument has no current job: the viewer and the survey program start on the first job of the
// list, an empty one, where the survey program records its station; the jobs of fixed points follow it.
constexpr const char* kFirstJob = "A";
constexpr struct {
    const char* job;
    int points;
} kJobs[] = {{"B5", 5}, {"C999", 999}, {"D10000", 10000}};
// The job that the data manager's record search shows first.
constexpr const char* kMeasurementJob = "Total Station";

constexpr int kBatch = 1000;

void storeJob(const char* name)
{
    if (FSJobC::loadByName(name) == nullptr) {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.store()) << name;
    }
}

// Fixed points F1 to F<count>, a thousand to a transaction.
void storeFixedPoints(const char* jobName, int count)
{
    storeJob(jobName);
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    for (int index = 0; index < count; ++index) {
        if (index % kBatch == 0) {
            ASSERT_TRUE(storage->transaction(StorageTransactionT::kBegin));
        }
        char id[FSItemC::kTextSize];
        std::snprintf(id, sizeof id, "F%d", index + 1);
        FSFixedPointC point;
        point.setJobName(jobName);
        point.setPointId(id);
        point.setEast(1000.0 + index);
        point.setNorth(2000.0);
        point.setHeight(100.0);
        ASSERT_TRUE(point.store()) << id;
        if (index % kBatch == kBatch - 1 || index + 1 == count) {
            ASSERT_TRUE(storage->transaction(StorageTransactionT::kCommit));
        }
    }
}

// A fresh instrument brought to the quick screen once, as the surveyor first starts it.
void bootOnce(const TempFolder& folder)
{
    const RunResult booted = runScript(folder, std::string(kBootToQuickScreen) + "quit\n");
    ASSERT_EQ(booted.status, 0) << booted.errors;
}

TEST(PositionCountersSession, SearchListAndFixedPointViewerAtFiveNineHundredNinetyNineAndTenThousandPoints)
{
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(bootOnce(folder));
    platform::FileSystem::setRoot(folder.path() / "root");
    ASSERT_NO_FATAL_FAILURE(storeJob(kFirstJob));
    for (const auto& job : kJobs) {
        ASSERT_NO_FATAL_FAILURE(storeFixedPoints(job.job, job.points));
    }
    FSStorageManagerC::destroy();

    std::vector<std::string> names;
    // A thousand key presses take seconds alone, but the host lets the application work off each
    // few dozen, and a machine loaded by the suite beside it slows the application many times over.
    // The screen after them and the run get far longer than usual (stretched as every wait is, and
    // within ctest's limit); each still ends when its screen shows.
    const auto screen = [&](const std::string& name, int timeoutMs = 0) {
        names.push_back("counters_" + name);
        return awaitScreen(folder, names.back(), timeoutMs);
    };
    // The viewer opens on the empty job; the arrows on the job step to the next job, on the point back over
    // the first point to the last.
    std::string viewer = "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\nkey 2\nwait-dialog 7135 5000\n" +
                         screen("fixed_none");
    for (const auto& job : kJobs) {
        const std::string size = std::to_string(job.points);
        viewer += (&job == &kJobs[0] ? "key right\n" : "key up 2\nkey right\n") + screen("fixed_" + size) +
                  "key down 2\nkey left\n" + screen("fixed_" + size + "_last");
    }
    // From the first of 10 000 to the 999th, the last whose counter fits, and on to the 1000th.
    viewer += "key right\nkey right 998\n" + screen("fixed_10000_at_999", 100000) + "key right\n" +
              screen("fixed_10000_at_1000") + "key esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\n";
    // The point list of set orientation lists the first job's points, its station alone; the job choice's
    // search lists the next job. UP on the first row goes to the last point.
    std::string search = "key 5\nwait-dialog 2400 5000\nkey f3\nwait-dialog 2205 5000\nkey f1\nwait-dialog 2100 5000\n"
                         "key f3\nwait-dialog 8300 5000\n" +
                         screen("search_station");
    for (const auto& job : kJobs) {
        const std::string size = std::to_string(job.points);
        search += "key f3\nwait-dialog 8370 5000\nkey right\nkey f1\nwait-dialog 8300 30000\n" +
                  screen("search_" + size) + "key up\n" + screen("search_" + size + "_last");
    }
    search += "key up\n" + screen("search_10000_before_last");
    const RunResult result =
        runScript(folder, std::string(kBootToQuickScreen) + viewer + search + "quit\n", kLongRunTimeoutMs);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, names);
}

// The job with count measurements of M1: one stored, its row copied in the job's file by the engine,
// which is a hundred times faster than storing each.
void storeMeasurements(const fs::path& root, const char* jobName, int count)
{
    storeJob(jobName);
    FSMeasurementC measurement;
    measurement.setJobName(jobName);
    measurement.setPointId("M1");
    measurement.setDateTime(DateTimeC(2026, 6, 1, 9, 30, 0));
    measurement.setApplicationId(100);
    measurement.setSlopeDistance(50.0);
    ASSERT_TRUE(measurement.store());
    FSStorageManagerC::destroy();
    fs::path file;
    for (const auto& entry : fs::directory_iterator(root / "Internal Memory" / "DB")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("job-", 0) == 0 && name.size() > 6 && name.compare(name.size() - 6, 6, "-01.db") == 0) {
            ASSERT_TRUE(file.empty()) << "one job of measurements";
            file = entry.path();
        }
    }
    ASSERT_FALSE(file.empty());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &database), SQLITE_OK);
    const std::string copies =
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
        ") INSERT INTO fs_main (fs_itemtype, fs_textid, fs_flag1, fs_object) SELECT m.fs_itemtype, m.fs_textid, "
        "m.fs_flag1, m.fs_object FROM n, fs_main AS m WHERE m.fs_itemtype = " +
        std::to_string(FSMeasurementC::kItemType) + ";";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, copies.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(database);
}

TEST(PositionCountersSession, RecordViewerTitleAtRecordsOneHundredThousandAndTheOneBefore)
{
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(bootOnce(folder));
    const fs::path root = folder.path() / "root";
    platform::FileSystem::setRoot(root);
    ASSERT_NO_FATAL_FAILURE(storeMeasurements(root, kMeasurementJob, 100000));
    platform::FileSystem::setRoot(root);
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        ASSERT_TRUE(cursor.firstInJob(kMeasurementJob, false));
        ASSERT_EQ(cursor.getNumOfEntries(), 100000);
    }
    FSStorageManagerC::destroy();

    std::vector<std::string> names;
    const auto screen = [&](const std::string& name) {
        names.push_back("counters_" + name);
        return awaitScreen(folder, names.back());
    };
    // The search's first record, then the previous key on the record number steps over it to the last.
    const std::string script = std::string(kBootToQuickScreen) +
                               "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\nkey 3\n"
                               "wait-dialog 7200 5000\nkey f1\nwait-dialog 7280 60000\n" +
                               screen("record_1") + "key left\n" + screen("record_100000") + "key left\n" +
                               screen("record_99999") + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, names);
}

} // namespace
