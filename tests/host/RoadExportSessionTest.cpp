// The export of road alignments to the USB stick in the running station,
// reached from the main menu by keys: the data manager's transfer menu, the
// export page set to road alignments and to all of them, the file manager's
// folder, the road status page and the done box; the plan and the profile of
// the road read back against the lines worked out by hand.
#include <iterator>
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "transfer/RoadExportLines.h"

namespace {

using namespace hosttest;

// The road of the export tests in a fresh root, and a stick.
fs::path prepareRoad(const TempFolder& folder)
{
    const fs::path root = folder.path() / "root";
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    roadexporttest::storeRoad();
    FSStorageManagerC::destroy();
    fs::create_directories(folder.path() / "stick");
    return root;
}

// MENU, the data manager (2), its transfer menu (9), export (1); the kind list on to its last item, road
// alignments, and then the scope keys; on (F3) to the file manager, whose highlighted folder is taken (MORE,
// then its key).
std::string toTheRoadFolder(const TempFolder& folder, const std::string& scopeKeys)
{
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("road_export_") + name); };
    return "usb plug " + (folder.path() / "stick").string() + "\n" + kBootToQuickScreen +
           "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
           "key 9\nwait-dialog 14500 5000\n"
           "key 1\nwait-dialog 14530 5000\n"
           "key down\n" +
           "key right\nkey right\nkey right\nkey right\nkey right\nkey right\nkey right\n" + screen("page") +
           scopeKeys + "key f3\nwait-dialog 14050 5000\n" + screen("folder") + "key f4\nkey f2\n";
}

// Every alignment: the road status page writes the files and its done box ends the data manager (F2).
TEST(RoadExportSession, EveryRoadAlignmentGoesToTheStickFolder)
{
    TempFolder folder;
    const fs::path root = prepareRoad(folder);
    const std::string script = toTheRoadFolder(folder, "key down\nkey right\n" +
                                                           awaitScreen(folder, "road_export_page_all")) +
                               "wait-dialog 14935 10000\n" + awaitScreen(folder, "road_export_done") +
                               "key f2\nwait-dialog 800 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"road_export_page", "road_export_page_all", "road_export_folder", "road_export_done"});
    // The folder highlighted first on the stick, and only the two files in it.
    const fs::path jobs = root / "Hard Disk" / "Jobs";
    EXPECT_EQ(readFile(jobs / "ALN_R1.VSF"), roadexporttest::kPlanFile);
    EXPECT_EQ(readFile(jobs / "PRF_R1.VSF"), roadexporttest::kProfileFile);
    EXPECT_EQ(std::distance(fs::directory_iterator(jobs), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
}

// The alignment shown on the export page: the save page names its file after it, in VSF, and its key (F2)
// writes it; the done box ends the data manager.
TEST(RoadExportSession, OneRoadAlignmentGoesThroughTheSavePage)
{
    TempFolder folder;
    const fs::path root = prepareRoad(folder);
    const std::string script = toTheRoadFolder(folder, "") + "wait-dialog 14575 5000\n" +
                               awaitScreen(folder, "road_export_save") + "key f2\nwait-dialog 14935 10000\n" +
                               "key f2\nwait-dialog 800 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"road_export_save"});
    const fs::path jobs = root / "Hard Disk" / "Jobs";
    EXPECT_EQ(readFile(jobs / "ALN_R1.VSF"), roadexporttest::kPlanFile);
    EXPECT_EQ(std::distance(fs::directory_iterator(jobs), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(root / "Hard Disk" / "data.tmp"));
}

} // namespace
