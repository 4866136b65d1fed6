// What transfers cut off by a loss of power leave behind goes at the next
// start of the station: the file of a job whose making was cut off (no table
// yet: 0 bytes, or the engine's first page alone), the restore's staging
// folder with a staged file, and the temporary data file of an export on the
// stick. A job file with its tables, and one with any table at all, stay.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// A database file of the engine's making holding the statement's result and nothing else.
void makeDatabase(const fs::path& path, const char* statement)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, statement, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

TEST(InterruptedTransfers, TheNextStartFindsNoTablelessJobFileStagingFolderOrTemporaryFile)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    const fs::path internal = root / "Internal Memory";
    const fs::path databases = internal / "DB";
    fs::create_directories(databases);
    fs::create_directories(internal / "Temp");
    platform::FileSystem::setRoot(root);
    jobdbtest::storeFixedPoint("SITE", "S1", 200.0);
    FSStorageManagerC::destroy();

    // An import cut off at its first step: the new job's file made, its tables not yet.
    writeFile(databases / "job-cut-01.db", "");
    makeDatabase(databases / "job-page-01.db", "PRAGMA user_version=1;");
    ASSERT_EQ(fs::file_size(databases / "job-page-01.db"), 4096u);
    // Not a job file, yet not empty either: it is not removed on a guess.
    makeDatabase(databases / "job-other-01.db", "CREATE TABLE notes (text TEXT);");
    // A restore cut off at its first step, and an export in the middle.
    fs::create_directories(internal / ".restore");
    writeFile(internal / ".restore" / "job-site-02.db", "half a copy");
    fs::create_directories(root / "Hard Disk");
    writeFile(root / "Hard Disk" / "data.tmp", "HEADER\r\n");

    const RunResult result = runScript(folder, std::string(kBootToQuickScreen) + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_FALSE(fs::exists(databases / "job-cut-01.db"));
    EXPECT_FALSE(fs::exists(databases / "job-page-01.db"));
    EXPECT_TRUE(fs::exists(databases / "job-other-01.db"));
    EXPECT_FALSE(fs::exists(internal / ".restore"));
    EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
    platform::FileSystem::setRoot(root);
    EXPECT_EQ(jobdbtest::fixedPointIds("SITE"), std::vector<std::string>{"S1"});
    FSStorageManagerC::destroy();
}

// A backup writes a fresh folder beside the stick's backup and, once whole, puts it in the old one's place
// by two renames. Cut off before, between or after them, the next start leaves one backup, old or new, whole,
// and nothing beside it.
TEST(InterruptedTransfers, ABackupCutOffLeavesOneWholeBackupOnTheStick)
{
    struct Case {
        const char* what;
        bool backupThere;
        bool oldThere;
        const char* kept;
    };
    const Case cases[] = {
        {"cut while the fresh folder was written", true, false, "old"},
        {"cut between the two renames", false, true, "old"},
        {"cut before the old folder went", true, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path stick = folder.path() / "root" / "Hard Disk";
        fs::create_directories(stick / "Backup.new" / "DB");
        writeFile(stick / "Backup.new" / "DB" / "job-site-01.db", "half a copy");
        const char* inPlace = c.oldThere ? "new" : "old";
        if (c.backupThere) {
            fs::create_directories(stick / "Backup" / "DB");
            writeFile(stick / "Backup" / "DB" / "job-site-01.db", inPlace);
        }
        if (c.oldThere) {
            fs::create_directories(stick / "Backup.old" / "DB");
            writeFile(stick / "Backup.old" / "DB" / "job-site-01.db", "old");
        }
        const RunResult result = runScript(folder, std::string(kBootToQuickScreen) + "quit\n");
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(readFile(stick / "Backup" / "DB" / "job-site-01.db"), c.kept);
        EXPECT_FALSE(fs::exists(stick / "Backup.new"));
        EXPECT_FALSE(fs::exists(stick / "Backup.old"));
    }
}

} // namespace
