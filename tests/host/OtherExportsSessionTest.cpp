// The exports of the code list, a format file and the configuration to the USB
// stick in the running station, each reached from the main menu by keys: the
// export page set to its kind, the file manager's folder, the save page and the
// done box; each written file read back against its source.
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

const char* const kToExportPage = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                  "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                  "key 9\nwait-dialog 14500 5000\n"
                                  "key 1\nwait-dialog 14530 5000\n";

// A root with a job, a code list named SITE with two codes, a format file and a named instrument.
fs::path buildRoot(const TempFolder& folder)
{
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    fs::create_directories(root / "Internal Memory" / "Formats");
    platform::FileSystem::setRoot(root);
    FSJobC job;
    job.setName("SITE");
    EXPECT_TRUE(job.store());
    FSCodelistNameC listName;
    listName.setName("SITE");
    EXPECT_TRUE(listName.store());
    for (const auto& [code, value] : {std::pair{"TREE", "OAK"}, std::pair{"WALL", ""}}) {
        FSCodelistC entry;
        entry.setCode(code);
        entry.setAttributeValue(0, value);
        EXPECT_TRUE(entry.store()) << code;
    }
    FSStorageManagerC::destroy();
    writeFile(root / "Internal Memory" / "Formats" / "05-Stakeout.frt", "%N Stakeout\n$ F \"%s\"011\n");
    writeInstrumentName(root, "TS\"16");
    fs::create_directories(folder.path() / "stick");
    return root;
}

TEST(OtherExportsSession, TheCodeListAFormatFileAndTheConfigurationGoToTheirFolders)
{
    const struct {
        int kindSteps;
        const char* picture;
        const char* afterSave; // the keys of the questions between the save page and the done box
        const char* file;
        const char* begins; // the file's first bytes
    } cases[] = {
        // Word 41 the code and 42 its first attribute value, each right-aligned in 16 characters.
        {3, "export_codes_save", "", "Codes/SITE.CLS", "*41....+000000000000TREE 42....+0000000000000OAK "},
        {4, "export_format_save", "", "Formats/Stakeout.FRT", "%N Stakeout\n$ F \"%s\"011\n"},
        {5, "export_config_save", "wait-dialog 6680 5000\nkey f1\n", "System/TS'16.CFG", "@t:CONFIG\r\n@i:TS\"16\r\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path root = buildRoot(folder);
        std::string steps = "key down\n";
        for (int i = 0; i < c.kindSteps; ++i) {
            steps += "key right\n";
        }
        const std::string script = "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage + steps +
                                   "key f3\n"
                                   "wait-dialog 14050 5000\n"
                                   "key f4\nkey f2\n"
                                   "wait-dialog 14575 5000\n" +
                                   awaitScreen(folder, c.picture) + "key f2\n" + c.afterSave +
                                   "wait-dialog 14935 10000\n"
                                   "key f2\n"
                                   "wait-dialog 800 5000\n"
                                   "quit\n";
        const RunResult result = runScript(folder, script);
        ASSERT_EQ(result.status, 0) << c.file << ": " << result.errors;
        updatePictures(folder, {c.picture});
        EXPECT_EQ(readFile(root / "Hard Disk" / c.file).rfind(c.begins, 0), 0u) << c.file;
        EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
    }
}

} // namespace
