// The backup restore in the running station, reached from the main menu by
// keys with a stick plugged: the data manager's data-transfer menu, the import
// page, the file manager walked up from the job folder into the backup folder,
// the backup's configuration file chosen and confirmed, the restore's page and
// its done box, each screen as a picture; then the restored jobs read back and
// compared byte for byte with the backup, the format file, the setting of the
// settings file, and a job made after the backup kept.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSJobC.h"
#include "jobdb/JobDbTestSupport.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// From the start through the data manager's import page into the file manager over the stick's job folder,
// its list showing the sizes (the dates of the folders are those of the copy).
const std::string kToFileManager = std::string(kBootToQuickScreen) +
                                   "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                   "key 9\nwait-dialog 14500 5000\nkey 2\nwait-dialog 14510 5000\n"
                                   "key f2\nwait-dialog 14050 5000\nkey f3\nkey f3\n";

// The instrument named TS16 in the information block of its data flash, whose settings file the backup holds
// with one setting.
void nameInstrument(const fs::path& root, const fs::path& backup)
{
    std::string block(512, '\0');
    block.replace(128, 4, "TS16");
    writeFile(root / "dataflash.img", std::string(0x82000, '\xFF') + block);
    writeFile(backup / "TS16.CFG", "@t:CONFIG\r\n@i:TS16\r\n@d:01.02.2026\r\n//------\r\n0:SET/42/1\r\n");
}

// The job databases of the folder by name.
std::vector<std::string> jobFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("job-", 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The station's root and a stick with a backup of two jobs, the settings file under the instrument's name
// and a format file; the internal memory changed since.
class BackupRestoreSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(databases);
        fs::create_directories(root / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(root);
        jobdbtest::storeFixedPoint("ALPHA", "A1", 100.0);
        jobdbtest::storeFixedPoint("ALPHA", "A2", 110.0);
        jobdbtest::storeFixedPoint("SITE", "S1", 200.0);
        FSStorageManagerC::destroy();
        fs::create_directories(backup / "DB");
        fs::create_directories(stick / "Jobs");
        backedUp = jobFiles(databases);
        ASSERT_FALSE(backedUp.empty());
        for (const std::string& name : backedUp) {
            fs::copy_file(databases / name, backup / "DB" / name);
        }
        nameInstrument(root, backup);
        writeFile(backup / "05-Stakeout.FRT", "%N Stakeout\r\n@BA\"STAKEOUT\"\r\n");
        // Since the backup: a point more in one job, the other gone, a new job.
        jobdbtest::storeFixedPoint("SITE", "S2", 210.0);
        FSJobC::deleteJobByName("ALPHA");
        jobdbtest::storeFixedPoint("NEW", "N1", 300.0);
        FSStorageManagerC::destroy();
    }

    std::string screen(const char* name) { return awaitScreen(folder, std::string("restore_") + name); }
    // The plugged stick, the file manager walked up from the job folder into the backup folder, the
    // configuration file on its second page chosen and confirmed.
    std::string toRestore()
    {
        return "usb plug " + stick.string() + "\n" + kToFileManager + screen("jobs_folder") + "key enter\n" +
               screen("stick_root") + "key enter\n" + screen("backup_folder") + "key down\nkey down\nkey down\n" +
               screen("configuration_file") + "key f4\nkey f2\nwait-dialog 14895 5000\nkey f1\n";
    }
    // The internal job databases with their bytes.
    std::vector<std::string> internalJobs()
    {
        std::vector<std::string> files;
        for (const std::string& name : jobFiles(databases)) {
            files.push_back(name + ":" + readFile(databases / name));
        }
        return files;
    }

    TempFolder folder;
    const fs::path root = folder.path() / "root";
    const fs::path databases = root / "Internal Memory" / "DB";
    const fs::path stick = folder.path() / "stick";
    const fs::path backup = stick / "Backup";
    std::vector<std::string> backedUp;
};

// The restore's done box leads to the import page again; the backup's jobs are byte-equal in the internal
// memory and read back, the job made since stays, the format file and the setting are restored.
TEST_F(BackupRestoreSession, TheBackupIsRestoredFromItsFolderOnTheStick)
{
    const std::string script = toRestore() + "wait-dialog 14935 20000\n" + screen("done") +
                               "key f1\nwait-dialog 14510 5000\n"
                               "key esc\nwait-dialog 14500 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"restore_jobs_folder", "restore_stick_root", "restore_backup_folder",
                            "restore_configuration_file", "restore_done"});

    for (const std::string& name : backedUp) {
        EXPECT_EQ(readFile(databases / name), readFile(backup / "DB" / name)) << name;
    }
    EXPECT_EQ(readFile(root / "Internal Memory" / "Formats" / "05-Stakeout.FRT"), readFile(backup / "05-Stakeout.FRT"));
    EXPECT_EQ(savedStatus(folder, 42), 1);
    EXPECT_FALSE(fs::exists(root / "Internal Memory" / ".restore"));
    platform::FileSystem::setRoot(root);
    EXPECT_EQ(jobdbtest::fixedPointIds("ALPHA"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(jobdbtest::fixedPointIds("SITE"), std::vector<std::string>{"S1"});
    EXPECT_EQ(jobdbtest::fixedPointIds("NEW"), std::vector<std::string>{"N1"}) << "a job made after the backup stays";
    FSStorageManagerC::destroy();
}

// The power lost the moment the done box shows: the restored setting is on the flash, beside the jobs.
TEST_F(BackupRestoreSession, AKillAsTheDoneBoxShowsKeepsTheRestoredSetting)
{
    std::string errors;
    ASSERT_TRUE(runAndKillAtEnd(folder, toRestore() + "wait-dialog 14935 20000\n", errors)) << errors;
    EXPECT_EQ(savedStatus(folder, 42), 1);
    for (const std::string& name : backedUp) {
        EXPECT_EQ(readFile(databases / name), readFile(backup / "DB" / name)) << name;
    }
}

// A job database of the backup damaged (its size kept, so the lists look the same): the box, then the
// import page; the internal jobs byte for byte as they were, no format file and no setting restored.
TEST_F(BackupRestoreSession, ADamagedBackupShowsItsBoxAndLeavesTheJobs)
{
    const fs::path damaged = backup / "DB" / backedUp.back();
    writeFile(damaged, std::string(readFile(damaged).size(), 'x'));
    const std::vector<std::string> before = internalJobs();
    const std::string script = toRestore() + "wait-dialog 14735 20000\n" + screen("damaged") +
                               "key f1\nwait-dialog 14510 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"restore_damaged"});
    EXPECT_EQ(internalJobs(), before);
    EXPECT_FALSE(fs::exists(root / "Internal Memory" / "Formats" / "05-Stakeout.FRT"));
    EXPECT_NE(savedStatus(folder, 42), 1);
    EXPECT_FALSE(fs::exists(root / "Internal Memory" / ".restore"));
}

} // namespace
