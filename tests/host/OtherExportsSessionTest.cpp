// The exports of the code list, a format file and the configuration to the USB
// stick in the running station, each reached from the main menu by keys: the
// export page set to its kind, the file manager's folder, the save page and the
// done box; each written file read back against its source.
#include <string>
#include <vector>

#include "formats/CodelistTable.h"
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

// From the start through the import page into the file manager over the stick's job folder.
const char* const kToImportFiles = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                   "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                                   "key 9\nwait-dialog 14500 5000\nkey 2\nwait-dialog 14510 5000\n"
                                   "key f2\nwait-dialog 14050 5000\n";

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
        // The Ulma code-list form; its codes are read back through the import by the code-list session.
        {3, "export_codes_save", "", "Codes/SITE.CLS", "HEADER\r\n"},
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

namespace {

// Every stored code as a line: code, description, kind, shortcut and each named attribute with its
// default, type and mode; the code-list names first.
std::vector<std::string> storedCodeList(const fs::path& root)
{
    platform::FileSystem::setRoot(root);
    std::vector<std::string> lines;
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistNameC::kItemType, false)) {
        FSCodelistNameC name;
        if (name.load(key)) {
            lines.push_back(std::string("list ") + name.getName());
        }
    }
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistC::kItemType, false)) {
        FSCodelistC code;
        if (!code.load(key)) {
            continue;
        }
        std::string line = std::string(code.getCode()) + "|" + code.getDescription() + "|" +
                           std::to_string(code.getCodeType()) + "|" + std::to_string(code.getCodeId());
        for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
            if (code.getAttributeName(i)[0] != '\0') {
                line += std::string("|") + code.getAttributeName(i) + "=" + code.getAttributeValue(i) + "/" +
                        std::to_string(code.getAttributeType(i)) + "/" + std::to_string(code.getAttributeMode(i));
            }
        }
        lines.push_back(line);
    }
    FSStorageManagerC::destroy();
    return lines;
}

// The code-list file of the stick's job folder imported by keys: the file picked, the target name, the
// question whether the stored code list goes, the done box as the picture when one is named.
std::string importCodeList(const fs::path& stick, const TempFolder& folder, const std::string& donePicture = "")
{
    return "usb plug " + stick.string() + "\n" + kToImportFiles +
           "key down\nkey f4\nkey f2\nwait-dialog 14520 5000\nkey f2\nwait-dialog 14890 5000\nkey f1\n"
           "wait-dialog 14935 10000\n" +
           (donePicture.empty() ? "" : awaitScreen(folder, donePicture)) + "key f2\nwait-dialog 800 5000\nquit\n";
}

// A file of two code lists imported by keys, the code list exported by keys, and that file imported by
// keys again: the code list comes back as the first import left it, every code with its description,
// kind, shortcut and attributes. The instrument keeps one code list: the six codes of the two lists are in
// it, under the first list's name.
TEST(OtherExportsSession, TheExportedCodeListComesBackThroughTheImport)
{
    TempFolder folder;
    const fs::path root = buildRoot(folder);
    const fs::path stick = folder.path() / "codes";
    fs::create_directories(stick / "Jobs");
    writeFile(stick / "Jobs" / "Two.cls",
              "HEADER\n\tVERSION 1.20\nEND HEADER\nDEFINITIONS\n"
              "\tCODELIST\n\t\tNAME\t\t\"Roads\"\n\t\tTEMPLATE_ID\t7\n"
              "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n"
              "\t\t  \"KERB\",\t\"kerb stone\",\tLINE,\t1,\t3;\n"
              "\t\t  \"LAMP\",\t\"street \\\"lamp\\\"\",\tPOINT,\t1,\t;\n"
              "\t\t  \"ROAD\",\t\"\",\tPOLYGON,\t1,\t12;\n"
              "\t\tEND CODES\n"
              "\t\tATTRIBUTES (Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)\n"
              "\t\t  \"Width\",\t\"KERB\",\t1.5,\tREAL,\tYES,\tNO;\n"
              "\t\t  \"Kind\",\t\"LAMP\",\t\"LED\",\tTEXT,\tNO,\tYES;\n"
              "\t\tEND ATTRIBUTES\n\tEND CODELIST\n"
              "\tCODELIST\n\t\tNAME\t\t\"Walls\"\n"
              "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n"
              "\t\t  \"WALL\",\t\"wall\",\tLINE,\t1,\t4;\n"
              "\t\t  \"GATE\",\t\"gate\",\tTIME,\t1,\t99;\n"
              "\t\t  \"PIERFOUNDATION16\",\t\"pier\",\tPOINT,\t1,\t;\n"
              "\t\tEND CODES\n"
              "\t\tATTRIBUTES (Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)\n"
              "\t\t  \"Count\",\t\"PIERFOUNDATION16\",\t2,\tINT,\tNO,\tNO;\n"
              "\t\tEND ATTRIBUTES\n\tEND CODELIST\nEND DEFINITIONS\n");
    const std::vector<std::string> expected = {
        "list Roads",
        "KERB|kerb stone|2|3|Width=1.5000/2/2",
        "LAMP|street \"lamp\"|1|-1|Kind=LED/3/1",
        "ROAD||3|12",
        "WALL|wall|2|4",
        "GATE|gate|0|99",
        "PIERFOUNDATION16|pier|1|-1|Count=2/1/0",
    };
    const RunResult first = runScript(folder, importCodeList(stick, folder));
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(storedCodeList(root), expected);
    // Pulled: the stick's copy below the root goes, so that the next run can plug one.
    fs::remove_all(root / "Hard Disk");

    const std::string exportScript = "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage +
                                     "key down\nkey right\nkey right\nkey right\nkey f3\nwait-dialog 14050 5000\n"
                                     "key f4\nkey f2\nwait-dialog 14575 5000\nkey f2\nwait-dialog 14935 10000\n"
                                     "key f2\nwait-dialog 800 5000\nquit\n";
    const RunResult exported = runScript(folder, exportScript);
    ASSERT_EQ(exported.status, 0) << exported.errors;
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(root / "Hard Disk" / "Codes")) {
        written.push_back(entry.path());
    }
    ASSERT_EQ(written.size(), 1u);
    const fs::path back = folder.path() / "back";
    fs::create_directories(back / "Jobs");
    fs::copy_file(written[0], back / "Jobs" / "Back.cls");
    fs::remove_all(root / "Hard Disk");

    const RunResult again = runScript(folder, importCodeList(back, folder, "codelist_import_done"));
    ASSERT_EQ(again.status, 0) << again.errors;
    updatePictures(folder, {"codelist_import_done"});
    EXPECT_EQ(storedCodeList(root), expected);
}

} // namespace
