// The file imports in the running station, reached from the main menu by keys
// with a stick plugged: the data manager's data-transfer menu, the import
// page, the file picked in the file manager, the target name, and for an
// ASCII file its definition; then the VSF, DXF, LandXML, format,
// configuration and code-list files of the stick. Each screen as a picture;
// the points read back from the job database, the format from the formats
// folder, the settings from the pools and the code list from its database.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// The data manager's data-transfer menu, its import page and the file manager over the stick's job folder.
const char* kToFileChoice = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                            "key menu\n"
                            "wait-dialog 800 5000\n"
                            "key 2\n"
                            "wait-dialog 7880 5000\n"
                            "key 9\n"
                            "wait-dialog 14500 5000\n"
                            "key 2\n"
                            "wait-dialog 14510 5000\n";

struct PointT {
    std::string id;
    double east, north, height;
};

std::vector<PointT> pointsOf(const char* job)
{
    std::vector<PointT> found;
    FSFixedPointIteratorC cursor;
    cursor.setWrapAround(false);
    for (bool on = cursor.firstOfJob(job); on && cursor.getKey().isValid(); cursor.next()) {
        FSFixedPointC point;
        if (point.load(cursor.getKey())) {
            found.push_back({point.getPointId(), point.getEast(), point.getNorth(), point.getHeight()});
        }
        if (cursor.isLast()) {
            break;
        }
    }
    return found;
}

// The file of the list picked: the entries below the parent folder, one down each; then the select key.
std::string pickEntry(int downs)
{
    std::string keys;
    for (int n = 0; n < downs; ++n) {
        keys += "key down\n";
    }
    return keys + "key f4\nkey f2\n";
}

// An ASCII file with a header line and semicolons: the definition set by keys (first data line 2, the
// semicolon), the import into the job of the file's name, the done box; the points read back.
TEST(FileImportSession, AnAsciiFileIsImportedByTheSurveyorsDefinition)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "Jobs");
    writeFile(stick / "Jobs" / "Points.txt", "Id;E;N;H\r\nP1;1000.5;2000.25;100\r\nP2;1010;2010;101.5\r\n");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("import_") + name); };
    const std::string script = "usb plug " + stick.string() + "\n" + kToFileChoice + screen("page") +
                               "key f2\n"
                               "wait-dialog 14050 5000\n" +
                               pickEntry(1) +
                               "wait-dialog 14520 5000\n" + screen("name") +
                               "key f2\n"
                               "wait-dialog 15300 5000\n" +
                               // The first data line 2, the semicolon.
                               "key 2\nkey enter\nkey right\nkey right\nkey right\n" + screen("definition") +
                               "key f3\n"
                               "wait-dialog 14935 10000\n" +
                               screen("done") +
                               "key f2\n"
                               "wait-dialog 800 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"import_page", "import_name", "import_definition", "import_done"});
    platform::FileSystem::setRoot(folder.path() / "root");
    const std::vector<PointT> points = pointsOf("Points");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].id, "P1");
    EXPECT_DOUBLE_EQ(points[0].east, 1000.5);
    EXPECT_DOUBLE_EQ(points[0].north, 2000.25);
    EXPECT_DOUBLE_EQ(points[1].height, 101.5);
    EXPECT_EQ(savedStatus(folder, 326), 1);
    EXPECT_EQ(savedStatus(folder, 327), 3);
    FSStorageManagerC::destroy();
}

// The other files of the stick, one import after the other, each picked in the file manager that the done
// box's NEXT key opens again: VSF, DXF and LandXML points into jobs of their names, a format file into the
// formats folder, a code list in place of the stored one, and the configuration.
TEST(FileImportSession, EveryKindOfFileIsImportedFromTheStick)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "Jobs");
    // In the order the file manager lists them: Codes.cls, Mine.frt, Plan.dxf, Site.cfg, Site.xml, Survey.vsf.
    writeFile(stick / "Jobs" / "Codes.cls",
              "HEADER\n\tVERSION 1.20\nEND HEADER\nDEFINITIONS\n\tCODELIST\n\t\tNAME\t\t\"Roads\"\n"
              "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n\t\t  \"KERB\",\t\"kerb\",\tLINE,\t1,\t3;\n"
              "\t\tEND CODES\n\tEND CODELIST\nEND DEFINITIONS\n");
    // Named on its line 8 and with one entry, the least a format file from the stick holds.
    const std::string mine = "@t:FRT\r\n@n:Mine\r\n\r\n\r\n\r\n\r\n\r\n\r\n%N Mine\r\n\r\n$1400000 \"MINE\"\r\n";
    writeFile(stick / "Jobs" / "Mine.frt", mine);
    // With CR LF, as CAD programs on Windows write it.
    writeFile(stick / "Jobs" / "Plan.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n  8\r\n0\r\n 10\r\n1.5\r\n"
                                           " 20\r\n2.5\r\n 30\r\n3.5\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    writeFile(stick / "Jobs" / "Site.cfg", "@t:CONFIG\r\n@i:TS\r\n@d:01.02.2026\r\n//------\r\n0:SET/42/1\r\n");
    writeFile(stick / "Jobs" / "Site.xml",
              "<?xml version=\"1.0\"?><LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.1\"><CgPoints>"
              "<CgPoint name=\"X1\">2000 1000 50</CgPoint></CgPoints></LandXML>");
    // The DXF format of the application data, without which a DXF file is read as a job file.
    fs::create_directories(folder.path() / "root" / "Application Data");
    writeFile(folder.path() / "root" / "Application Data" / "DXF.FRT", "@t:FRT\r\n");
    writeFile(stick / "Jobs" / "Survey.vsf",
              "*11....+00000000000000V1 81...0+0000000001000500 82...0+0000000002000250 83...0+0000000000100125 \r\n");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("import_") + name); };
    // From the done box: NEXT opens the file manager again, whose list starts where it was left.
    const auto next = [](int downs) { return "key f1\nwait-dialog 14050 5000\nkey up\nkey up\nkey up\nkey up\nkey up\n"
                                             "key up\n" + pickEntry(downs); };
    const std::string script =
        "usb plug " + stick.string() + "\n" + kToFileChoice +
        "key f2\n"
        "wait-dialog 14050 5000\n" + pickEntry(6) +
        // Survey.vsf: straight to its import.
        "wait-dialog 14520 5000\nkey f2\nwait-dialog 14935 10000\n" + screen("vsf_done") + next(3) +
        // Plan.dxf: the options, then the import.
        "wait-dialog 14520 5000\nkey f2\nwait-dialog 14760 5000\n" + screen("dxf_options") +
        "key f2\nwait-dialog 14935 10000\n" + next(5) +
        // Site.xml.
        "wait-dialog 14520 5000\nkey f2\nwait-dialog 14935 10000\n" + next(2) +
        // Mine.frt into the formats folder.
        "wait-dialog 14520 5000\nkey f2\nwait-dialog 14935 10000\n" + next(1) +
        // Codes.cls, after the question.
        "wait-dialog 14520 5000\nkey f2\nwait-dialog 14890 5000\nkey f1\nwait-dialog 14935 10000\n" + next(4) +
        // Site.cfg, after the question, one line a tick.
        "wait-dialog 14895 5000\nkey f1\nwait-dialog 14935 10000\n"
        "key f2\n"
        "wait-dialog 800 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"import_vsf_done", "import_dxf_options"});
    platform::FileSystem::setRoot(folder.path() / "root");
    const std::vector<PointT> vsf = pointsOf("Survey");
    ASSERT_EQ(vsf.size(), 1u);
    EXPECT_EQ(vsf[0].id, "V1");
    EXPECT_DOUBLE_EQ(vsf[0].height, 100.125);
    const std::vector<PointT> dxf = pointsOf("Plan");
    ASSERT_EQ(dxf.size(), 1u);
    EXPECT_DOUBLE_EQ(dxf[0].east, 1.5);
    const std::vector<PointT> xml = pointsOf("Site");
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_EQ(xml[0].id, "X1");
    EXPECT_EQ(readFile(folder.path() / "root" / "Internal Memory" / "Formats" / "Mine.FRT"), mine);
    FSRecordKeyT kerb;
    EXPECT_TRUE(FSCodelistIteratorC::findKeyByCode("KERB", kerb, false));
    EXPECT_EQ(savedStatus(folder, 42), 1);
    FSStorageManagerC::destroy();
}

// A FIFO on the stick is no file: the file manager of the import does not offer it (nor would an open wait
// on it for a writer), the screen answers and ESC leaves the list for the import page.
TEST(FileImportSession, AFifoOnTheStickIsNotOfferedAndTheScreenAnswers)
{
    TempFolder folder;
    // The stick as the instrument finds it at its start, without a plug that would copy it.
    const fs::path jobs = folder.path() / "root" / "Hard Disk" / "Jobs";
    fs::create_directories(jobs);
    ASSERT_EQ(::mkfifo((jobs / "PIPE.TXT").c_str(), 0644), 0);
    writeFile(jobs / "Points.txt", "P1,1,2,3\r\n");
    // The list shows the file's date: 5 March 2024 in UTC.
    setenv("TZ", "UTC", 1);
    tzset();
    fs::last_write_time(jobs / "Points.txt",
                        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(1709649015)));
    const std::string script = std::string(kToFileChoice) + "key f2\nwait-dialog 14050 5000\n" +
                               awaitScreen(folder, "import_fifo_list") +
                               // Up from the job folder to the stick's top one, and out to the import page.
                               "key down\nkey down\nkey esc\nkey esc\nwait-dialog 14510 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"import_fifo_list"});
    EXPECT_TRUE(fs::is_fifo(jobs / "PIPE.TXT"));
}

} // namespace
