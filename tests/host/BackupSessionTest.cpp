// The backup to the USB stick in the running station, reached from the main
// menu by keys: the data-transfer menu, the export page set to the backup, its
// question, the question about the older backup on the stick, the battery
// question and the done box, each screen as a picture; then the backup folder
// read back file by file.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/PoolFileUtiC.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace {

using namespace hosttest;

// The job databases of the internal memory, by name.
std::vector<std::string> jobFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("job-", 0) == 0 && entry.path().extension() == ".db") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> names(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Loads the file as the services load a pool file of the size; true when its checksum holds.
bool loadsAsPoolFile(const wchar_t* path, std::size_t size, std::size_t tail)
{
    std::vector<std::uint8_t> image(size);
    PoolFileUtiC file(path, path, L"\\none");
    return file.load(image.data(), image.size(), tail) == 1;
}

TEST(BackupSession, TheBackupFromTheExportPageLaysDownItsFolderInThePlaceOfTheOlderOne)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    for (const char* name : {"ALPHA", "SITE"}) {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.store()) << name;
    }
    FSStorageManagerC::destroy();
    writeInstrumentName(root, "TS\"16");
    fs::create_directories(root / "Internal Memory" / "Formats");
    writeFile(root / "Internal Memory" / "Formats" / "05-Stakeout.FRT", "%N Stakeout\n");
    // An older backup, its name in other letters.
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "backup");
    writeFile(stick / "backup" / "old.txt", "older backup");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("backup_") + name); };
    const std::string script = "usb plug " + stick.string() +
                               "\n"
                               "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                               "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                               "key 9\nwait-dialog 14500 5000\n"
                               "key 1\nwait-dialog 14530 5000\n"
                               // The data list: six on, from the measurements to the backup.
                               "key down\nkey right\nkey right\nkey right\nkey right\nkey right\nkey right\n" +
                               screen("page") +
                               "key f3\n"
                               "wait-dialog 14910 5000\n" +
                               screen("question") +
                               "key f1\n"
                               "wait-dialog 14915 5000\n" +
                               screen("exists") +
                               "key f1\n"
                               "wait-dialog 6680 5000\n"
                               "key f1\n"
                               "wait-dialog 14935 20000\n" +
                               screen("done") +
                               "key f2\n"
                               "wait-dialog 800 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"backup_page", "backup_question", "backup_exists", "backup_done"});

    const fs::path backup = root / "Hard Disk" / "Backup";
    const fs::path databases = root / "Internal Memory" / "DB";
    const std::vector<std::string> jobs = jobFiles(databases);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(names(backup / "DB"), jobs) << "the job databases only, not the main database";
    for (const std::string& job : jobs) {
        EXPECT_EQ(readFile(backup / "DB" / job), readFile(databases / job)) << job;
    }
    // The configuration under the instrument's name with an apostrophe for its quote, the parameter files
    // under its number (none here: 0), the format file and the language package beside them.
    EXPECT_EQ(names(backup), (std::vector<std::string>{"05-Stakeout.FRT", "C_000000.cal", "C_000000.conf", "DB",
                                                       "TS'16.CFG", "english.lay"}));
    EXPECT_EQ(readFile(backup / "05-Stakeout.FRT"), "%N Stakeout\n");
    EXPECT_EQ(readFile(backup / "TS'16.CFG").rfind("@t:CONFIG\r\n@i:TS\"16\r\n", 0), 0u);
    EXPECT_TRUE(loadsAsPoolFile(L"\\Hard Disk\\Backup\\C_000000.conf", SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes));
    EXPECT_TRUE(loadsAsPoolFile(L"\\Hard Disk\\Backup\\C_000000.cal", CalibrationMgrC::kExportBytes,
                                CalibrationMgrC::kExportTailBytes));
    // The older backup is gone whole, and so are the folders that the new one went through.
    for (const std::string& name : names(root / "Hard Disk")) {
        EXPECT_TRUE(name == "Backup" || (name.find('.') == std::string::npos && name != "backup")) << name;
    }
    EXPECT_EQ(names(root / "Hard Disk" / "Backup").size(), 6u);
}

} // namespace
