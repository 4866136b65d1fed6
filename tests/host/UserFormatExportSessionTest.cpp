// The job export to the USB stick through a user format, in the running
// station: the fixed points of a job, the save page stepped from the VSF output
// to the user format file, and the file read back against the lines of the
// format worked out by hand.
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

TEST(UserFormatExportSession, TheFixedPointsGoOutThroughTheChosenUserFormat)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    fs::create_directories(root / "Internal Memory" / "Formats");
    platform::FileSystem::setRoot(root);
    FSJobC job;
    job.setName("SITE");
    ASSERT_TRUE(job.store());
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
    FSStorageManagerC::destroy();
    // The point id (word 11), east, north and height (81 to 83) of each point, with a first and a last line.
    writeFile(root / "Internal Memory" / "Formats" / "05-Points.frt",
              "%N Points\n@BA\"BEGIN\"\n$ F \"%s;%.3f;%.3f;%.3f\"011081082083\n@BE\"END\"\n");
    fs::create_directories(folder.path() / "stick");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("user_format_") + name); };
    const std::string script = "usb plug " + (folder.path() / "stick").string() +
                               "\n"
                               "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                               "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                               "key 9\nwait-dialog 14500 5000\n"
                               "key 1\nwait-dialog 14530 5000\n"
                               // The fixed points.
                               "key down\nkey right\n"
                               "key f3\nwait-dialog 14050 5000\n"
                               // The stick's job folder, chosen with the file manager's select key.
                               "key f4\nkey f2\nwait-dialog 14575 5000\n"
                               // From the file name to the format list, and on past Ulma, LandXML and ASCII.
                               "key down\nkey down\nkey right\nkey right\nkey right\nkey right\n" +
                               screen("save") +
                               "key f2\n"
                               "wait-dialog 14935 10000\n"
                               "key f2\n"
                               "wait-dialog 800 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"user_format_save"});
    EXPECT_EQ(readFile(root / "Hard Disk" / "Jobs" / "SITE.TXT"),
              "BEGIN\r\nP1;1000.000;2000.000;100.500\r\nP2;1012.345;1987.654;99.250\r\nEND\r\n");
    EXPECT_FALSE(fs::exists(root / "Hard Disk" / "Jobs" / "SITE.VSF"));
}

} // namespace
