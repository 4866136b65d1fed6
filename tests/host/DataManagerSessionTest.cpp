// The data manager in the running station, reached from the main menu by keys:
// its main dialog with every line and soft key and back, the job dialog paging
// through the jobs, deleting one after its question and making another the
// current job (which the begin panel of the stake-out then shows), the
// delete-data dialog deleting the current job's measurements and keeping its
// data kind, and the compensator statuses, read over the remote channel, off
// inside and back after leaving and after a shutdown inside; each screen as a
// picture, the job database and the saved status pool read back.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/StatusIds.h"

namespace {

using namespace hosttest;

// Two jobs: ALPHA, and SITE with five measurements.
void buildJobs(const fs::path& root)
{
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    for (const char* name : {"ALPHA", "SITE"}) {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.store()) << name;
    }
    for (int i = 0; i < 5; ++i) {
        FSMeasurementC measurement;
        measurement.setJobName("SITE");
        measurement.setPointId(("S" + std::to_string(i)).c_str());
        ASSERT_TRUE(measurement.store());
    }
    FSStorageManagerC::destroy();
}

// The lines of one entry of the main dialog: its key, the dialog it opens, and back.
std::string visit(const std::string& keys, int dialog)
{
    return keys + "wait-dialog " + std::to_string(dialog) + " 5000\nkey esc\nwait-dialog 7880 5000\n";
}

TEST(DataManagerSession, MenuToEveryEntryJobsDeletionAndTheCompensatorKeptOff)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJobs(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("datamgr_") + name); };
    // The compensator statuses read over the remote channel: their sum, 2 with the defaults.
    const auto compensator = [](const char* sum) {
        return std::string("send COM4: GET/COMPENSATOR\nexpect COM4: ^") + sum + "$ 5000\n";
    };
    const std::string script =
        "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + compensator("2") +
        "key menu\n"
        "wait-dialog 800 5000\n"
        // The data manager is the main menu's second line.
        "key 2\n"
        "wait-dialog 7880 5000\n" +
        screen("main") + compensator("0") +
        // Every line and every soft key opens its page, the file manager asks for the stick; ESC comes back to the
        // main dialog. The data transfer comes last: the data manager then starts again in its transfer menu.
        "key 2\nwait-dialog 7135 5000\n" + screen("fixed_points") + "key esc\nwait-dialog 7880 5000\n" +
        screen("main") + visit("key 3\n", 7200) + visit("key 4\n", 7600) +
        visit("key 5\n", 14770) + visit("key 7\n", 7800) + visit("key 8\n", 6620) + visit("key f2\n", 7135) +
        visit("key f3\n", 7200) + visit("key f4\nkey f1\n", 7600) + visit("key f4\nkey f2\n", 14770) +
        visit("key f4\nkey f3\n", 7700) + visit("key f4 2\nkey f1\n", 7800) + visit("key f4 2\nkey f2\n", 6620) +
        visit("key f4 3\nkey f1\n", 22520) + visit("key 9\n", 14500) + visit("key f4 2\nkey f3\n", 14500) +
        // The jobs: a fresh instrument has no current job, so the first is shown; SITE made current, the
        // dialog opening on it again; ALPHA deleted after its question, the dialog filled anew.
        "key f1\n"
        "wait-dialog 7100 5000\n" +
        screen("jobs") +
        "key right\n" + screen("jobs_site") +
        "key f3\n"
        "wait-dialog 7880 5000\n"
        "key 1\n"
        "wait-dialog 7100 5000\n" +
        screen("jobs_site") +
        "key left\n" + screen("jobs") +
        "key f2\n"
        "wait-dialog 7065 5000\n" +
        screen("delete_job_question") +
        "key f1\n"
        "wait-dialog 7100 5000\n" +
        screen("jobs_after_delete") +
        "key esc\n"
        "wait-dialog 7880 5000\n"
        // Deleting the measurements of the current job: the data kind, the question, the notice, no more.
        "key 6\n"
        "wait-dialog 7700 5000\n" +
        screen("delete") +
        "key right\n" + screen("delete_measurements") +
        "key f2\n"
        "wait-dialog 7075 5000\n" +
        screen("delete_data_question") +
        "key f1\n"
        "wait-dialog 7040 5000\n" +
        screen("delete_more_question") +
        "key f2\n"
        "wait-dialog 7880 5000\n"
        "key 6\n"
        "wait-dialog 7700 5000\n" +
        screen("delete_measurements") +
        "key esc\n"
        "wait-dialog 7880 5000\n"
        // Leaving gives the statuses back; the stake-out's begin panel shows the new current job.
        "key esc\n"
        "wait-dialog 800 5000\n" +
        compensator("2") +
        "key 1\n"
        "wait-dialog 2500 5000\n"
        "key 3\n"
        "wait-dialog 2400 5000\n" +
        screen("panel") +
        "key esc\n"
        "wait-dialog 2500 5000\n"
        "key esc\n"
        "wait-dialog 800 5000\n"
        // A shutdown inside the data manager.
        "key 2\n"
        "wait-dialog 7880 5000\n" +
        compensator("0") + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"datamgr_main", "datamgr_jobs", "datamgr_jobs_site", "datamgr_jobs_after_delete",
                            "datamgr_delete", "datamgr_delete_measurements", "datamgr_panel",
                            "datamgr_fixed_points", "datamgr_delete_job_question", "datamgr_delete_data_question",
                            "datamgr_delete_more_question"});

    platform::FileSystem::setRoot(root);
    {
        EXPECT_EQ(FSJobC::loadByName("ALPHA"), nullptr) << "deleted in the job dialog";
        const auto site = FSJobC::loadByName("SITE");
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(site->getContentType(), FSStorageManagerC::kMeasurementData);
        EXPECT_EQ(FSJobC::getNumOfRecordsByName("SITE", FSStorageManagerC::kMeasurementData, 0), 1)
            << "only the job record is left";
    }
    FSStorageManagerC::destroy();

    CPLMgr::destroyInstance();
    ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
    std::int16_t value = -1;
    EXPECT_EQ(CPLMgr::getInstance()->getStatus(status::compensatorOn, value), 0);
    EXPECT_EQ(value, 1) << "the saved status pool after a shutdown inside";
    EXPECT_EQ(CPLMgr::getInstance()->getStatus(status::secondCorrection, value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(CPLMgr::getInstance()->getStatus(status::dataManagerKind, value), 0);
    EXPECT_EQ(value, 1) << "the data kind kept";
    CPLMgr::destroyInstance();
}

} // namespace
