// The data manager's fixed points in the running station, reached from the
// main menu by keys: the viewer browsing a job, a wildcard search typed in the
// find dialog, a new point, its edit, an existing point overwritten and one
// deleted, each screen as a picture and the job read back; and the name
// selection reached from the export page's name list.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

struct PointT {
    const char* id;
    double east;
    double north;
    double height;
};

// The job SITE with three fixed points, and the job XTRA without any.
void buildJob(const fs::path& root)
{
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    for (const char* name : {"SITE", "XTRA"}) {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.store()) << name;
    }
    for (const PointT& p : {PointT{"100", 1000.0, 2000.0, 50.0}, PointT{"101", 1010.0, 2010.0, 51.0},
                            PointT{"200", 1100.0, 2100.0, 60.0}}) {
        FSFixedPointC point;
        point.setJobName("SITE");
        point.setPointId(p.id);
        point.setEast(p.east);
        point.setNorth(p.north);
        point.setHeight(p.height);
        ASSERT_TRUE(point.store()) << p.id;
    }
    FSStorageManagerC::destroy();
}

std::vector<std::pair<std::string, PointT>> storedPoints()
{
    std::vector<std::pair<std::string, PointT>> points;
    FSFixedPointIteratorC cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstOfJob("SITE")) {
        return points;
    }
    for (; cursor.getPosition() != 0; cursor.next()) {
        FSFixedPointC point;
        if (point.load(cursor.getKey())) {
            points.push_back({point.getPointId(), {nullptr, point.getEast(), point.getNorth(), point.getHeight()}});
        }
    }
    return points;
}

// The digits of a value, then ENTER.
std::string typed(const std::string& value)
{
    std::string keys;
    for (const char c : value) {
        keys += c == '.' ? "key point\n" : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

TEST(FixedPointsSession, BrowseSearchNewEditOverwriteAndDeleteReadBackFromTheJob)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJob(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("fixed_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) +
        "key menu\nwait-dialog 800 5000\n"
        "key 2\nwait-dialog 7880 5000\n"
        // The viewer opens on the only job; down twice reaches the point, right steps to the next one.
        "key 2\nwait-dialog 7135 5000\n" +
        screen("viewer") + "key down 2\nkey right\n" + screen("viewer_next") +
        // Find "2*": the soft keys of the editor give the "*".
        "key f2\nwait-dialog 7180 5000\n" + screen("find") +
        "key 2\nkey f1\nkey f1\n" + screen("find_typed") + "key enter\nwait-dialog 7135 5000\n" +
        screen("viewer_found") +
        // The find dialog's ALL key takes every point again.
        "key f2\nwait-dialog 7180 5000\nkey f1\nwait-dialog 7135 5000\n" +
        // A new point 300 with East and North, saved; ENTER moves on to the next field. The viewer shows it.
        "key f4\nkey f1\nwait-dialog 7160 5000\n" + screen("new") + typed("300") + typed("5") + typed("6") +
        screen("new_typed") + "key f2\nwait-dialog 7050 5000\nwait-dialog 7135 5000\n" + screen("viewer_new") +
        // Its height set in the editor.
        "key f3\nwait-dialog 7820 5000\n" + screen("edit") + "key down 3\n" + typed("7.5") + screen("edit_typed") +
        "key f2\nwait-dialog 7050 5000\nwait-dialog 7135 5000\n" +
        // Point 100 typed in XTRA, the job stepped back to SITE, which has it: its values, changed and saved over it.
        "key f4\nkey f1\nwait-dialog 7160 5000\nkey up\nkey right\nkey down\n" + typed("100") +
        "key up 2\nkey left\n" + screen("new_same_id") + "key down 2\n" + typed("1") + typed("2") +
        "key f2\nwait-dialog 7080 5000\n" + screen("overwrite_question") +
        "key f1\nwait-dialog 7050 5000\nwait-dialog 7135 5000\n" +
        // Point 101 deleted after its question.
        "key f2\nwait-dialog 7180 5000\n" + typed("101") + "wait-dialog 7135 5000\n" + "key down 2\nkey f4\nkey f2\n"
        "wait-dialog 7075 5000\n" + screen("delete_question") + "key f1\nwait-dialog 7135 5000\n" +
        screen("viewer_after_delete") + "key esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"fixed_viewer", "fixed_viewer_next", "fixed_find", "fixed_find_typed",
                            "fixed_viewer_found", "fixed_new", "fixed_new_typed", "fixed_viewer_new", "fixed_edit",
                            "fixed_edit_typed", "fixed_new_same_id", "fixed_overwrite_question", "fixed_delete_question",
                            "fixed_viewer_after_delete"});

    platform::FileSystem::setRoot(root);
    const auto points = storedPoints();
    FSStorageManagerC::destroy();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].first, "200");
    EXPECT_EQ(points[1].first, "300");
    EXPECT_DOUBLE_EQ(points[1].second.east, 5.0);
    EXPECT_DOUBLE_EQ(points[1].second.north, 6.0);
    EXPECT_DOUBLE_EQ(points[1].second.height, 7.5) << "set in the editor";
    EXPECT_EQ(points[2].first, "100") << "replaced: stored anew";
    EXPECT_DOUBLE_EQ(points[2].second.east, 1.0);
    EXPECT_DOUBLE_EQ(points[2].second.height, 50.0) << "the height it had";
}

TEST(FixedPointsSession, NameSelectionFromTheExportPagesNameList)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJob(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("fixed_") + name); };
    const std::string script = std::string(kBootToQuickScreen) +
                               "key menu\nwait-dialog 800 5000\n"
                               "key 2\nwait-dialog 7880 5000\n"
                               "key 9\nwait-dialog 14500 5000\n"
                               "key 1\nwait-dialog 14530 5000\n"
                               "key f2\nwait-dialog 14555 5000\n"
                               "key f1\nwait-dialog 14545 5000\n" +
                               screen("name_selection") +
                               "key f2\nwait-dialog 14555 5000\n"
                               "key f1\nwait-dialog 14545 5000\n"
                               "key esc\nwait-dialog 14530 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"fixed_name_selection"});
}

} // namespace
