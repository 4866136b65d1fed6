// The road file import in the running station, reached from the main menu by
// keys with a stick plugged: the data manager's data-transfer menu, the import
// page, the road file picked in the file manager, its target name, the done
// box after the import, and its profile picked again from the done box; each
// screen as a picture, then every element of both read back from their
// alignment databases.
#include <chrono>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "transfer/RoadReadBackSupport.h"

namespace {

using namespace hosttest;
using namespace roadtest;

// A horizontal alignment as the road export writes it: a straight, a curve of radius 250 and a spiral out of
// it (A = 100 over 40 m), closed by its end line; the header names it SRC.
const char* const kRoadFile =
    "*41....+0000000000000SRC 42....+00000000HZALIGNM 43....+00000000STACOORD \r\n"
    "*11...0+0000000000000000 71....+00000000STRAIGHT 72....+0000000000000NON 73....+0000000000000NON "
    "81...0+0000000001000000 82...0+0000000002000000 \r\n"
    "*11...0+0000000000100000 71....+00000000000CURVE 72...0+0000000000250000 73....+0000000000000NON "
    "81...0+0000000001100000 82...0+0000000002000000 \r\n"
    "*11...0+0000000000180000 71....+000000000SPIROUT 72...0+0000000000100000 73....+0000000000000NON "
    "81...0+0000000001175500 82...0+0000000002012250 \r\n"
    "*11...0+0000000000220000 71....+0000000000000EOP 72....+0000000000000NON 73....+0000000000000NON "
    "81...0+0000000001210000 82...0+0000000002030000 \r\n";

// Its profile in the short form: a straight and a vertical curve of parameter 2500; the header names it P.
const char* const kProfileFile = "41....+0000000P 42....+0VALIGNM 43....+STACOORD \r\n"
                                 "11...0+00000000 71....+STRAIGHT 72....+00000NON 83...0+00100000 \r\n"
                                 "11...0+00080000 71....+PARABOLA 72...0+02500000 83...0+00101600 \r\n"
                                 "11...0+00140000 71....+00000EOP 72....+00000NON 83...0+00101000 \r\n";

TEST(RoadImportSession, ARoadFileFromTheStickIsStoredUnderItsTargetName)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "Jobs");
    writeFile(stick / "Jobs" / "ALN_Road1.vsf", kRoadFile);
    writeFile(stick / "Jobs" / "PRF_Road1.vsf", kProfileFile);
    // The file list shows the dates of the files and folders: a fixed one (27 December 2026, 12:00 UTC)
    // keeps the picture.
    for (const fs::path& entry : {stick / "Jobs" / "ALN_Road1.vsf", stick / "Jobs" / "PRF_Road1.vsf", stick / "Jobs"}) {
        fs::last_write_time(entry, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(1798372800)));
    }
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("road_import_") + name); };
    const std::string script = "usb plug " + stick.string() +
                               "\n"
                               // The main menu, the data manager, its data transfer (9) and the import (2).
                               "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                               "key menu\n"
                               "wait-dialog 800 5000\n"
                               "key 2\n"
                               "wait-dialog 7880 5000\n"
                               "key 9\n"
                               "wait-dialog 14500 5000\n"
                               "key 2\n"
                               "wait-dialog 14510 5000\n"
                               "key f2\n"
                               "wait-dialog 14050 5000\n" +
                               screen("file") +
                               // The road file below the parent folder, chosen.
                               "key down\nkey f4\nkey f2\n"
                               "wait-dialog 14520 5000\n" +
                               screen("name") +
                               // The status page runs the import; its timer then shows the done box.
                               "key f2\n"
                               "wait-dialog 14935 10000\n" +
                               screen("done") +
                               // NEXT: the file manager again, from the top of its list to the profile file.
                               "key f1\n"
                               "wait-dialog 14050 5000\n"
                               "key up\nkey up\nkey up\nkey down\nkey down\nkey f4\nkey f2\n"
                               "wait-dialog 14520 5000\n"
                               "key f2\n"
                               "wait-dialog 14935 10000\n"
                               "key f2\n"
                               "wait-dialog 800 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"road_import_file", "road_import_name", "road_import_done"});
    platform::FileSystem::setRoot(folder.path() / "root");
    const StoredRoadT road = roadOf("ALN_Road1");
    EXPECT_EQ(road.kind, FSR3dAlignmentC::kHorizontal);
    EXPECT_DOUBLE_EQ(road.startChainage, 0.0);
    EXPECT_EQ(road.endRecords, 1);
    expectElements({{FSR3dLineC::kItemType, 1000.0, 2000.0, 1100.0, 2000.0, 100.0},
                    {FSR3dCurveC::kItemType, 1100.0, 2000.0, 1175.5, 2012.25, 80.0, 250.0},
                    // The start radius from A x A / L.
                    {FSR3dSpiralC::kItemType, 1175.5, 2012.25, 1210.0, 2030.0, 40.0, 250.0}},
                   road.elements);
    const StoredRoadT profile = roadOf("PRF_Road1");
    EXPECT_EQ(profile.kind, FSR3dAlignmentC::kVertical);
    EXPECT_EQ(profile.endRecords, 1);
    // Chainage and height as the points of a profile.
    expectElements({{FSR3dLineC::kItemType, 0.0, 100.0, 80.0, 101.6, 80.0},
                    {FSParabolaC::kItemType, 80.0, 101.6, 140.0, 101.0, 60.0, 2500.0}},
                   profile.elements);
    FSStorageManagerC::destroy();
}

} // namespace
