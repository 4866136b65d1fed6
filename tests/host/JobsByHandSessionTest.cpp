// Jobs and measurements by hand in the running station, reached by keys from
// the main menu's data-manager line: a new job typed and saved, the memory
// status stepped through the jobs, the data check and its code check, a
// measurement found by the record search and corrected in its editor; then,
// from the stake-out's begin panel, the job search setting another job and
// the job entry storing a new one. Each screen as a picture (the running
// clock and the stamps of jobs made in the session left out), the job
// database read back.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// SITE, made on 2 May 2024 by Ann, with a station and three measurements.
void buildJobs(const fs::path& root)
{
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    FSJobC job;
    job.setName("SITE");
    job.setOperator("Ann");
    job.setNote(0, "bridge");
    job.setCreationDate(DateTimeC(2024, 5, 2, 9, 15, 0));
    ASSERT_TRUE(job.store());
    FSStationC station;
    station.setJobName("SITE");
    station.setStationNr("S1");
    ASSERT_TRUE(station.store());
    for (const char* id : {"P1", "P2", "P3"}) {
        FSMeasurementC measurement;
        measurement.setJobName("SITE");
        measurement.setPointId(id);
        measurement.setTargetHeight(1.5);
        ASSERT_TRUE(measurement.store());
    }
    FSStorageManagerC::destroy();
}

// The digits typed into the focused field and confirmed.
std::string typed(const std::string& digits)
{
    std::string keys;
    for (const char c : digits) {
        keys += c == '.' ? "key point\n" : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

// Leaves the values of rows of a picture out ('?'), right of their labels: the running clock, or the stamp of a
// job made in the session.
void leaveOutRows(const std::string& name, int firstRow, int lastRow)
{
    constexpr int kValueColumn = 48;
    if (!updatingPictures()) {
        return;
    }
    std::string picture = readFile(picturePath(name));
    for (int row = firstRow; row <= lastRow; ++row) {
        picture.replace(static_cast<std::size_t>(row * 161 + kValueColumn), 160 - kValueColumn,
                        std::string(160 - kValueColumn, '?'));
    }
    writeFile(picturePath(name), picture);
}

int correctionsOf(const char* job)
{
    FSUserIteratorC records;
    records.addItemType(FSCorrectionsC::kItemType);
    return records.firstInJob(job, false) ? records.getNumOfEntries() : 0;
}

TEST(JobsByHandSession, NewJobStatisticsDataCheckEditedMeasurementAndTheJobSelection)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJobs(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("jobs_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) +
        "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
        // A new job from the job dialog: its name, operator and first note typed, saved, shown by the job dialog.
        "key 1\nwait-dialog 7100 5000\nkey f1\nwait-dialog 7120 5000\n" +
        screen("new_job") + typed("2024") + typed("7") + typed("1") + screen("new_job_typed") +
        "key f2\nwait-dialog 7100 5000\n" + screen("job_saved") +
        // The memory status: both jobs and their counts.
        "key esc\nwait-dialog 7880 5000\nkey 7\nwait-dialog 7800 5000\n" + screen("memory") + "key right\n" +
        screen("memory_site") +
        // The data check and its code check, whose keys do nothing.
        "key esc\nwait-dialog 7880 5000\nkey f4 3\nkey f1\nwait-dialog 22520 5000\n" + screen("data_check") +
        "key f3\nwait-dialog 22530 5000\n" + screen("code_check") + "key f1\nkey f2\n" + screen("code_check") +
        "key esc\nwait-dialog 7880 5000\n"
        // The record search on SITE, its first measurement, its editor: a new id and target height.
        "key 3\nwait-dialog 7200 5000\nkey right\n" + screen("record_search") + "key f1\nwait-dialog 7520 5000\nkey right\nwait-dialog 7280 5000\n" +
        screen("measurement") + "key f4\nkey f1\nwait-dialog 15140 5000\n" + screen("edit_measurement") +
        typed("9") + typed("2.25") + screen("edit_measurement_typed") + "key f2\nwait-dialog 7280 5000\n" +
        screen("measurement_edited") +
        // Out of the data manager, into the stake-out's begin panel and its job selection.
        "key esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\n"
        "key 1\nwait-dialog 2500 5000\nkey 3\nwait-dialog 2400 5000\nkey 1\nwait-dialog 2900 5000\n" +
        screen("search") + "key right\n" + screen("search_site") + "key f2\nwait-dialog 2400 5000\n" +
        screen("panel_site") +
        // A new job from the job search's entry.
        "key 1\nwait-dialog 2900 5000\nkey f1\nwait-dialog 2920 5000\n" + screen("entry") + typed("77") +
        typed("8") + screen("entry_typed") + "key f1\nwait-dialog 2400 5000\n" + screen("panel_new") + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"jobs_new_job", "jobs_new_job_typed", "jobs_job_saved", "jobs_memory",
                            "jobs_memory_site", "jobs_data_check", "jobs_code_check", "jobs_record_search",
                            "jobs_measurement", "jobs_edit_measurement", "jobs_edit_measurement_typed",
                            "jobs_measurement_edited", "jobs_search", "jobs_search_site", "jobs_panel_site",
                            "jobs_entry", "jobs_entry_typed", "jobs_panel_new"});
    // The running clock of the new job and the job entry, the stamp of the job made in the session.
    for (const char* name : {"jobs_new_job", "jobs_new_job_typed"}) {
        leaveOutRows(name, 44, 62);
    }
    for (const char* name : {"jobs_entry", "jobs_entry_typed"}) {
        leaveOutRows(name, 26, 44);
    }
    for (const char* name : {"jobs_job_saved", "jobs_search"}) {
        leaveOutRows(name, 53, 71);
    }

    platform::FileSystem::setRoot(root);
    {
        const auto typedJob = FSJobC::loadByName("2024");
        ASSERT_NE(typedJob, nullptr);
        EXPECT_STREQ(typedJob->getOperator(), "7");
        EXPECT_STREQ(typedJob->getNote(0), "1");
        EXPECT_TRUE(typedJob->getCreationDate().isValid());
        EXPECT_EQ(correctionsOf("2024"), 1);

        const auto entered = FSJobC::loadByName("77");
        ASSERT_NE(entered, nullptr);
        EXPECT_STREQ(entered->getOperator(), "8");
        EXPECT_EQ(correctionsOf("77"), 1);
        EXPECT_EQ(correctionsOf("SITE"), 1) << "set by the job search, which found none";

        FSUserIteratorC measurements;
        measurements.addItemType(FSMeasurementC::kItemType);
        ASSERT_TRUE(measurements.firstInJob("SITE", false));
        FSMeasurementC first;
        ASSERT_TRUE(first.load(measurements.getKey()));
        EXPECT_STREQ(first.getPointId(), "9");
        EXPECT_EQ(first.getTargetHeight(), 2.25);
        EXPECT_EQ(measurements.getNumOfEntries(), 3);
    }
    FSStorageManagerC::destroy();
}

} // namespace
