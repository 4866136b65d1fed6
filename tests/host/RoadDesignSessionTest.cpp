// The road design program in the running station, started from the
// programs menu by its number. In the job ELEMENTS (made current in the data
// manager, where the jobs stand in name order) a road is defined element by element: the start point at
// chainage 0 (North 1000, East 2000, heading North), a straight of 100 m, a
// spiral of 60 m into radius 300 turning right, an arc of 80 m and a spiral of
// 60 m back to the straight, with a pile spacing of 20 m; three vertical
// points with a parabolic curve of 80 m, the second edited to 60 m; the
// elements browsed and the spiral found by its chainage 100; the road points
// computed. In the job IPS the road is defined by intersection points: the
// start, a point 400 m North with radius 300 and spirals of A = 134.164
// (60 m), and the end 400 m on after a turn of 30 degrees to the right; the
// pile spacing 50, the road points computed, the point's entry spiral edited
// to A = 100, then deleting the vertical definition confirmed and the
// horizontal one refused. The records of both jobs are read back.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

constexpr double kPi = std::numbers::pi;

void buildJobs(const fs::path& root)
{
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    for (const char* name : {"ELEMENTS", "IPS"}) {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.store()) << name;
    }
    FSStorageManagerC::destroy();
}

template <class Record, class Iterator> std::vector<Record> roadRecords(const char* job)
{
    std::vector<Record> records;
    Iterator cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstOfJobByTextId(job, "*")) {
        return records;
    }
    for (std::int32_t i = cursor.getNumOfEntries(); i > 0; --i) {
        Record record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

// A value typed into the focused field and confirmed.
std::string type(const std::string& value)
{
    std::string keys;
    for (const char c : value) {
        keys += c == '.' ? "key point\n" : c == '-' ? "key minus\n" : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

// Values typed into the fields of a dialog from the focused one on: ENTER moves on to the next field (from
// the last to the first); an empty value passes a field by.
std::string fill(const std::vector<std::string>& values)
{
    std::string keys;
    for (const std::string& value : values) {
        keys += value.empty() ? "key down\n" : type(value);
    }
    return keys;
}

std::string expectDialog(int id) { return "wait-dialog " + std::to_string(id) + " 5000\n"; }

// The data manager's jobs, the job steps to the right of the first made current, and back to the quick screen.
std::string makeCurrent(int stepsRight)
{
    std::string keys = "key menu\n" + expectDialog(800) + "key 2\n" + expectDialog(7880) + "key f1\n" +
                       expectDialog(7100);
    for (int i = 0; i < stepsRight; ++i) {
        keys += "key right\n";
    }
    return keys + "key f3\n" + expectDialog(7880) + "key esc\n" + expectDialog(800) + "key esc\n" +
           expectDialog(2700);
}

// The programs menu, road design (its ninth program), the begin panel's start into the main menu.
const std::string kStartRoadDesign =
    "key menu\n" + expectDialog(800) + "key 1\n" + expectDialog(2500) + "key 9\n" + expectDialog(2400) + "key f4\n" +
    expectDialog(22090);

TEST(RoadDesignSession, RoadsByElementsAndByIntersectionPointsWithTheirLevelsAndPoints)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildJobs(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("roaddesign_") + name); };
    const std::string elements =
        makeCurrent(0) + kStartRoadDesign + screen("main_menu") +
        // DEF, H DEF, ELEM: the start point, then the element menu.
        "key f1\n" + expectDialog(22100) + screen("line_menu") + "key f1\n" + expectDialog(22130) + "key f1\n" +
        expectDialog(22140) + fill({"0", "1000", "2000", "0"}) + screen("start_point") + "key f2\n" +
        expectDialog(22210) +
        // LINE 100; SPIRL into radius 300 over 60; ARC 300 over 80; SPIRL from 300 to the straight over 60.
        "key f1\n" + expectDialog(22150) + fill({"100"}) + screen("straight") + "key f2\n" + expectDialog(22210) +
        "key f3\n" + expectDialog(22170) + fill({"", "300", "60"}) + screen("entry_spiral") + "key f2\n" +
        expectDialog(22210) + "key f2\n" + expectDialog(22160) + fill({"300", "80"}) + "key f2\n" +
        expectDialog(22210) + "key f3\n" + expectDialog(22170) + fill({"300", "", "60"}) + "key f2\n" +
        expectDialog(22210) + screen("element_menu") +
        // SIDE, PILE 20, back to the element menu, and out to the line menu.
        "key f4\n" + expectDialog(22230) + "key f1\n" + expectDialog(22200) + fill({"20"}) + "key f2\n" +
        expectDialog(22230) + "key f2\n" + expectDialog(22210) + "key esc\n" + expectDialog(22130) + "key esc\n" +
        expectDialog(22100) +
        // V DEF: three points, the second with a curve of 80 m.
        "key f3\n" + expectDialog(22270) + fill({"0", "100", "0"}) + "key f2\n" +
        fill({"150", "103", "80"}) + screen("vertical_entry") + "key f2\n" +
        fill({"300", "101.5", "0"}) + "key f2\n" + "key esc\n" + expectDialog(22100) +
        // V ED: the second point's curve edited to 60 m.
        "key f4\nkey f1\n" + expectDialog(22320) + "key down\n" + screen("vertical_editor") + "key f1\n" +
        "key down\nkey down\n" + type("60") + screen("vertical_edit") + "key f1\n" + "key esc\n" +
        expectDialog(22100) +
        // H ED: the browser from the start point to the first element, FIND 100: the entry spiral.
        "key f2\n" + expectDialog(22250) + screen("browser_start") + "key down\n" + "key f4\n" +
        expectDialog(22240) + fill({"100"}) + "key f2\n" + expectDialog(22250) + screen("browser_spiral") +
        "key esc\n" + expectDialog(22100) +
        // CALC: the road points.
        "key f4\nkey f2\n" + "key esc\n" + expectDialog(22090) + "key esc\n" +
        expectDialog(2400) + "key esc\n" + expectDialog(2500) + "key esc\n" + expectDialog(800) + "key esc\n" +
        expectDialog(2700);
    const std::string cross =
        makeCurrent(1) + kStartRoadDesign + "key f1\n" + expectDialog(22100) + "key f1\n" + expectDialog(22130) +
        "key f2\n" + expectDialog(22450) + fill({"0", "1000", "2000"}) + screen("cross_start") + "key f2\n" +
        expectDialog(22460) +
        // The intersection point with its spirals, NEXT; the pile spacing; the end point, END.
        fill({"1400", "2000", "300"}) + "key f3\n" + fill({"134.164", "134.164"}) + screen("cross_spirals") +
        "key f1\n" + "key f4\nkey f1\n" + fill({"50"}) + screen("cross_spacing") + "key f1\n" + expectDialog(31279) +
        expectDialog(22460) +
        // PT; the point page's keys are still on the level of PILE: MORE, then the end point.
        "key f3\nkey f3\n" + fill({"1746.410", "2200", "1"}) + "key f3\n" + fill({"0", "0"}) + "key f2\n" +
        expectDialog(22130) + "key esc\n" + expectDialog(22100) +
        // Two vertical points, the road points, and the intersection point's entry spiral edited.
        "key f3\n" + expectDialog(22270) + fill({"0", "100", "0"}) + "key f2\n" +
        fill({"1000", "105", "0"}) + "key f2\n" + "key esc\n" + expectDialog(22100) + "key f4\nkey f2\n" +
        "key f3\nkey f2\n" + expectDialog(22480) + screen("cross_editor_start") + "key down\n" + "key f1\n" +
        "key down\nkey down\nkey down\n" + type("100") + screen("cross_editor_edit") + "key f1\n" +
        screen("cross_editor_point") + "key esc\n" + expectDialog(22100) + "key esc\n" + expectDialog(22090) +
        // Deleting: the horizontal definition refused, the vertical one confirmed.
        "key f3\n" + screen("delete_horizontal") + "key f1\nwait-idle\n" + "key f4\nkey f1\n" +
        screen("delete_vertical") + "key f2\nwait-idle\n" + expectDialog(22090) + "key esc\n" +
        expectDialog(2400) + "key esc\n" + expectDialog(2500) + "quit\n";
    const RunResult result = runScript(folder, std::string(kBootToQuickScreen) + elements + cross);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"roaddesign_main_menu", "roaddesign_line_menu", "roaddesign_start_point",
                            "roaddesign_straight", "roaddesign_entry_spiral", "roaddesign_element_menu",
                            "roaddesign_vertical_entry", "roaddesign_vertical_editor", "roaddesign_vertical_edit",
                            "roaddesign_browser_start", "roaddesign_browser_spiral",
                            "roaddesign_cross_start", "roaddesign_cross_spirals", "roaddesign_cross_spacing",
                            "roaddesign_cross_editor_start", "roaddesign_cross_editor_edit",
                            "roaddesign_cross_editor_point", "roaddesign_delete_vertical",
                            "roaddesign_delete_horizontal"});

    platform::FileSystem::setRoot(root);
    {
        // The elements as stored: kinds, chainages, radii and directions.
        const auto defs = roadRecords<FSRoadDefC, FSRoadDefIteratorC>("ELEMENTS");
        ASSERT_EQ(defs.size(), 5u);
        const int kinds[] = {0, 1, 3, 2, 3};
        const char* starts[] = {"0.000", "0.000", "100.000", "160.000", "240.000"};
        for (std::size_t i = 0; i < defs.size(); ++i) {
            EXPECT_EQ(defs[i].getElementType(), kinds[i]) << i;
            EXPECT_STREQ(defs[i].getStartChainageText(), starts[i]) << i;
        }
        EXPECT_EQ(defs[2].getParameter1(), 99999999.999);
        EXPECT_EQ(defs[2].getParameter2(), 300.0);
        EXPECT_EQ(defs[3].getParameter1(), 300.0);
        EXPECT_EQ(defs[3].getDirection(), 1);
        EXPECT_STREQ(defs[4].getChainageText(), "300.000");
        // The entry spiral turns by L / 2R = 0.1, the arc by 80 / 300 more.
        EXPECT_NEAR(defs[3].getStartChainage(), 0.1, 1e-9);
        EXPECT_NEAR(defs[4].getStartChainage(), 0.1 + 80.0 / 300.0, 1e-9);
        EXPECT_NEAR(defs[2].getStartNorth(), 1100.0, 1e-9);
        EXPECT_EQ(defs[2].getStartEast(), 2000.0);

        const auto pile = roadRecords<FSRoadDefPileSpacingC, FSRoadDefPileSapcingIteratorC>("ELEMENTS");
        ASSERT_EQ(pile.size(), 1u);
        EXPECT_EQ(pile[0].getSpacing(), 20.0);
        const auto verticals = roadRecords<FSRoadVDefC, FSRoadVDefIteratorC>("ELEMENTS");
        ASSERT_EQ(verticals.size(), 3u);
        EXPECT_STREQ(verticals[1].getChainageText(), "150.000");
        EXPECT_EQ(verticals[1].getValue(2), 103.0);
        EXPECT_EQ(verticals[1].getValue(6), 60.0) << "edited";
        EXPECT_EQ(verticals[2].getValue(2), 101.5);
        EXPECT_TRUE((roadRecords<FSRoadDefWidthC, FSRoadDefWidthIteratorC>("ELEMENTS").empty()));

        // Road points every 20 m, where every element boundary lies too, 0 to 300: 16 stations.
        const auto points = roadRecords<FSRoadResC, FSRoadResIteratorC>("ELEMENTS");
        ASSERT_EQ(points.size(), 16u);
        EXPECT_STREQ(points[1].getText(), "20.000");
        EXPECT_NEAR(points[1].getValue(2), 1020.0, 1e-6) << "North";
        EXPECT_NEAR(points[1].getValue(1), 2000.0, 1e-6) << "East";
        // On the first grade, 3 m over 150 m; 10 m after the vertex of the crest of 60 m (R = 2000), 0.1 m
        // below the outgoing grade; at the end the last height.
        EXPECT_NEAR(points[1].getValue(3), 100.4, 1e-9);
        EXPECT_STREQ(points[8].getText(), "160.000");
        EXPECT_NEAR(points[8].getValue(3), 103.0 - 0.1 - 0.1, 1e-9);
        EXPECT_STREQ(points[15].getText(), "300.000");
        EXPECT_NEAR(points[15].getValue(3), 101.5, 1e-9);

        // The intersection points: the start, the edited point, the end.
        const auto crossPoints = roadRecords<FSRoadCrossDefC, FSRoadCrossDefIteratorC>("IPS");
        ASSERT_EQ(crossPoints.size(), 3u);
        EXPECT_STREQ(crossPoints[0].getText1(), "0.000");
        EXPECT_EQ(crossPoints[1].getValue(2), 1400.0);
        EXPECT_EQ(crossPoints[1].getValue(3), 300.0);
        EXPECT_EQ(crossPoints[1].getValue(8), 100.0);
        EXPECT_NEAR(crossPoints[1].getValue(6), 10000.0 / 300.0, 1e-9) << "the entry spiral after the edit";
        EXPECT_NEAR(crossPoints[1].getValue(7), 134.164 * 134.164 / 300.0, 1e-9);
        EXPECT_EQ(crossPoints[2].getValue(1), 2200.0);
        const auto crossPile = roadRecords<FSRoadDefPileSpacingC, FSRoadDefPileSapcingIteratorC>("IPS");
        ASSERT_EQ(crossPile.size(), 1u);
        EXPECT_EQ(crossPile[0].getSpacing(), 50.0);
        EXPECT_TRUE((roadRecords<FSRoadVDefC, FSRoadVDefIteratorC>("IPS").empty())) << "deleted";
        // The road by intersection points, computed before the edit: the tangent to the curve, both spirals,
        // the arc and the tangent after it; its first road point lies at the start with the start's height.
        const auto crossRoad = roadRecords<FSRoadResC, FSRoadResIteratorC>("IPS");
        ASSERT_GE(crossRoad.size(), 16u);
        EXPECT_STREQ(crossRoad[0].getText(), "0.000");
        EXPECT_EQ(crossRoad[0].getValue(2), 1000.0);
        EXPECT_EQ(crossRoad[0].getValue(3), 100.0);
        EXPECT_STREQ(crossRoad[1].getText(), "50.000");
        EXPECT_NEAR(crossRoad[1].getValue(2), 1050.0, 1e-6);
        EXPECT_NEAR(crossRoad[1].getValue(3), 100.25, 1e-9);
        const double delta = kPi / 6.0;
        const double tangent = (300.0 + 0.5) * std::tan(delta / 2.0) + 30.0 - 60.0 * 60.0 * 60.0 / (240.0 * 90000.0);
        const double end = (400.0 - tangent) + 120.0 + (delta - 0.2) * 300.0 + (400.0 - tangent);
        EXPECT_NEAR(std::strtod(crossRoad.back().getText(), nullptr), end, 0.01);
    }
    FSStorageManagerC::destroy();
}

} // namespace
