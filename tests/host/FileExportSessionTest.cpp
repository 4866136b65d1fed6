// The job export to the USB stick in the running station, reached from the main
// menu by keys: the data manager's data-transfer menu, the export page set to
// the fixed points of the job SITE, the save page with its file name, the
// export and its done box; each screen as a picture and the file read back
// from the stick. Then every job's measurements and fixed points, each job
// into its M_ and F_ files.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// Two jobs, ALPHA and SITE; SITE holds the fixed points P1 and P2 and a measurement to P3.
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
    const struct {
        const char* id;
        double east, north, height;
    } points[] = {{"P1", 1000.0, 2000.0, 100.5}, {"P2", 1012.345, 1987.654, 99.25}};
    for (const auto& p : points) {
        FSFixedPointC point;
        point.setJobName("SITE");
        point.setPointId(p.id);
        point.setEast(p.east);
        point.setNorth(p.north);
        point.setHeight(p.height);
        ASSERT_TRUE(point.store()) << p.id;
    }
    FSMeasurementC measurement;
    measurement.setJobName("SITE");
    measurement.setApplicationId(100);
    measurement.setPointId("P3");
    // 100 gon counted to the right and 50 gon, 12.345 m.
    measurement.setHz(3.14159265358979323846 / 2.0);
    measurement.setHzRightFlag(true);
    measurement.setV(3.14159265358979323846 / 4.0);
    measurement.setSlopeDistance(12.345);
    measurement.setTargetHeight(1.5);
    ASSERT_TRUE(measurement.store());
    FSStorageManagerC::destroy();
}

// SITE's fixed points as VSF lines: the point id (word 11, long form), east, north and height (81 to 83) in
// millimetres.
const char* const kSiteFixedPoints =
    "*11....+00000000000000P1 81...0+0000000001000000 82...0+0000000002000000 83...0+0000000000100500 \r\n"
    "*11....+00000000000000P2 81...0+0000000001012345 82...0+0000000001987654 83...0+0000000000099250 \r\n";

// The data manager's data-transfer menu and its export page.
const char* kToExportPage = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                            "key menu\n"
                            "wait-dialog 800 5000\n"
                            "key 2\n"
                            "wait-dialog 7880 5000\n"
                            "key 9\n"
                            "wait-dialog 14500 5000\n";

TEST(FileExportSession, TheFixedPointsOfAJobGoToTheStickUnderTheTypedName)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJobs(root);
    fs::create_directories(folder.path() / "stick");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("export_") + name); };
    const std::string script =
        "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage + screen("menu") +
        "key 1\n"
        "wait-dialog 14530 5000\n" +
        screen("page") +
        // The fixed points of SITE: the data list one on, the job field one on.
        "key down\nkey right\nkey down\nkey down\nkey right\n" + screen("page_site") +
        "key f3\n"
        // The file manager offers the stick's job folder; its select key is on the second level.
        "wait-dialog 14050 5000\n" +
        screen("folder") +
        "key f4\nkey f2\n"
        "wait-dialog 14575 5000\n" +
        screen("save") +
        "key f2\n"
        "wait-dialog 14935 10000\n" +
        screen("done") +
        // END leaves the data manager.
        "key f2\n"
        "wait-dialog 800 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder,
                   {"export_menu", "export_page", "export_page_site", "export_folder", "export_save", "export_done"});
    const fs::path stick = root / "Hard Disk" / "Jobs";
    EXPECT_EQ(readFile(stick / "SITE.VSF"), kSiteFixedPoints);
    EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
    EXPECT_FALSE(fs::exists(stick / "SITE.VSF.part"));
}

// Both kinds of SITE: the measurements into M_SITE.VSF, the fixed points into
// F_SITE.VSF, which the stick already holds; the question names it, YES
// replaces it.
TEST(FileExportSession, BothKindsGoIntoTheirTwoFilesAndAnExistingFileIsReplacedAfterItsQuestion)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJobs(root);
    fs::create_directories(folder.path() / "stick");
    fs::create_directories(folder.path() / "stick" / "Jobs");
    writeFile(folder.path() / "stick" / "Jobs" / "F_SITE.VSF", "old\r\n");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("export_") + name); };
    const std::string script =
        "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage +
        "key 1\n"
        "wait-dialog 14530 5000\n"
        "key down\nkey right\nkey right\nkey down\nkey down\nkey right\n" +
        screen("page_both") +
        "key f3\n"
        "wait-dialog 14050 5000\n"
        "key f4\nkey f2\n"
        "wait-dialog 14575 5000\n"
        "key f2\n"
        "wait-dialog 14920 10000\n" +
        screen("file_in_folder") +
        "key f1\n"
        "wait-dialog 14935 10000\n" +
        screen("done_both") +
        // MORE: a new export page.
        "key f1\n"
        "wait-dialog 14530 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"export_page_both", "export_file_in_folder", "export_done_both"});
    const fs::path stick = root / "Hard Disk" / "Jobs";
    // The measurement under line number 1: Hz and V in gon to five decimals (words 21 and 22), the slope
    // distance and the target height in millimetres (31, 87), the corrections (51); it has no coordinates,
    // and its line has no coordinate words.
    EXPECT_EQ(readFile(stick / "M_SITE.VSF"),
              "*110001+00000000000000P3 21.032+0000000010000000 22.032+0000000005000000 31...0+0000000000012345 "
              "51....+000000000000+000 87...0+0000000000001500 \r\n");
    EXPECT_EQ(readFile(stick / "F_SITE.VSF"), kSiteFixedPoints);
    EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
}

// SITE.TXT and SITE.VSF on the stick already. The ASCII export of SITE's fixed points: YES to the
// question, then ESC on the column definition leads back to the save page and leaves SITE.TXT byte for
// byte. The VSF export: YES to the question, and the export runs to its done box without a second
// question about the same file, which it replaces.
TEST(FileExportSession, AnExistingFileIsAskedAboutOnceAndKeptUntilTheNewOneIsWritten)
{
    const std::string older = std::string("older file\0\x1A\r\n", 14);
    const struct {
        const char* file;
        const char* toFormat;      // the keys from the file name field to the format
        const char* afterQuestion; // the keys after YES to the question
    } cases[] = {
        {"SITE.TXT", "key down\nkey down\nkey right\nkey right\nkey right\n",
         "wait-dialog 15370 5000\nkey esc\nwait-dialog 14575 5000\n"},
        {"SITE.VSF", "", "wait-dialog 14935 10000\nkey f2\nwait-dialog 800 5000\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path root = folder.path() / "root";
        buildJobs(root);
        fs::create_directories(folder.path() / "stick" / "Jobs");
        writeFile(folder.path() / "stick" / "Jobs" / "SITE.TXT", older);
        writeFile(folder.path() / "stick" / "Jobs" / "SITE.VSF", older);
        const std::string script = "usb plug " + (folder.path() / "stick").string() + "\n" + kToExportPage +
                                   "key 1\n"
                                   "wait-dialog 14530 5000\n"
                                   "key down\nkey right\nkey down\nkey down\nkey right\n"
                                   "key f3\n"
                                   "wait-dialog 14050 5000\n"
                                   "key f4\nkey f2\n"
                                   "wait-dialog 14575 5000\n" +
                                   c.toFormat +
                                   "key f2\n"
                                   "wait-dialog 14905 5000\n"
                                   "key f1\n" +
                                   c.afterQuestion + "quit\n";
        const RunResult result = runScript(folder, script);
        ASSERT_EQ(result.status, 0) << c.file << ": " << result.errors;
        const fs::path stick = root / "Hard Disk" / "Jobs";
        if (std::string(c.file) == "SITE.VSF") {
            EXPECT_EQ(readFile(stick / "SITE.VSF"), kSiteFixedPoints);
        }
        // ESC on the definition page and the other format's export both leave it.
        EXPECT_EQ(readFile(stick / "SITE.TXT"), older) << c.file;
        EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp")) << c.file;
        EXPECT_FALSE(fs::exists(stick / (std::string(c.file) + ".part"))) << c.file;
    }
}

} // namespace
