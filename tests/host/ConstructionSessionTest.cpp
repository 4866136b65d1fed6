// The construction program in the running station, reached by keys from the
// programs menu (second page, second key). A new base line is measured from
// prisms P1 and P2 of the default scene, the station follows in the line
// system, a design point typed by along and offset is laid out with the
// differences to prism P3, and ESC leaves with the job system set again.
// Started once more, the program takes the stored base line.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";
constexpr int kConstruction = 92;

const std::string kOpenProgram = "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n"
                                 "key down\nkey f2\nwait-dialog 9500 5000\n";

std::string measuredWithAll(const char* prism, int nextDialog)
{
    return std::string("aim ") + prism + "\nkey f1\nwait-dialog " + std::to_string(nextDialog) +
           " 20000\nwait-idle\n";
}

TEST(ConstructionSession, ABaseLineFromTwoPrismsALayoutAndTheStoredLine)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("construction_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + kOpenProgram + screen("start") +
        // NEW: the start point P1 and the end point P2, each measured and recorded with ALL.
        "key f3\nwait-dialog 9520 5000\n" + screen("start_point") + measuredWithAll("P1", 9540) +
        measuredWithAll("P2", 9620) + screen("layout") +
        // Along 10 and offset 2 typed; DIST to P3 shows the differences.
        "key down\nkey down\nkey 1\nkey 0\nkey enter\nkey 2\nkey enter\n"
        "aim P3\nkey f2\nwait-distance\nwait-dialog 9620 2000\n" +
        screen("layout_measured") +
        // ESC asks; YES leaves to the programs menu.
        "key esc\nwait-dialog 9700 5000\nkey f1\nwait-dialog 2500 5000\n"
        // Again (the menu is back on its first page): the stored base line leads straight to the layout.
        "key down\nkey f2\nwait-dialog 9500 5000\nkey f4\nwait-dialog 9620 5000\n"
        "key esc\nwait-dialog 9700 5000\nkey f1\nwait-dialog 2500 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"construction_start", "construction_start_point", "construction_layout",
                            "construction_layout_measured"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        std::vector<FSStationC> stations;
        for (const FSStationC& station : recordsOf<FSStationC>(kJob)) {
            if (station.getApplicationId() == kConstruction && station.getApplicationSubId() == kConstruction) {
                stations.push_back(station);
            }
        }
        // The line system's station, the job system's on leaving, the line system's again, and on leaving.
        ASSERT_EQ(stations.size(), 4u);
        EXPECT_EQ(std::string(stations[0].getStationNr()).rfind("const_", 0), 0u) << stations[0].getStationNr();
        std::vector<FSOrientationResultC> orientations;
        for (const FSOrientationResultC& orientation : recordsOf<FSOrientationResultC>(kJob)) {
            if (orientation.getApplicationSubId() == kConstruction) {
                orientations.push_back(orientation);
            }
        }
        EXPECT_EQ(orientations.size(), 4u);
        int basePoints = 0;
        for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>(kJob)) {
            basePoints += measurement.getApplicationId() == kConstruction && measurement.getDistanceFlag() ? 1 : 0;
        }
        EXPECT_EQ(basePoints, 2);
    }
    FSStorageManagerC::destroy();
}

// The function menu's compensator page over the end point, left by ESC and by 2-AX: the end point shows
// again with the menu gone, its own keys go on (ENH and back), and leaving ends the program; the
// compensator page once stacked the end point a second time and leaving then used the deleted copy.
TEST(ConstructionSession, TheCompensatorPageOfTheFunctionMenuLeavesTheEndPointToGoOnAndLeave)
{
    const struct {
        const char* way;
        std::string keys;
    } ways[] = {{"ESC", "key esc\n"}, {"2-AX", "key f2\nwait-closed 2010 5000\n"}};
    for (const auto& way : ways) {
        TempFolder folder;
        const std::string script = std::string(kBootToQuickScreen) + kOpenProgram + "key f3\nwait-dialog 9520 5000\n" +
                                   measuredWithAll("P1", 9540) +
                                   // FNC, the fourth level of its keys, COMP.
                                   "key fnc\nwait-dialog 4000 5000\nkey f4 3\nkey f1\nwait-dialog 2000 5000\n" +
                                   way.keys + "wait-dialog 9540 5000\n" +
                                   // MORE, ENH, ESC back to the end point, ESC, YES.
                                   "key f4\nkey f1\nwait-dialog 9580 5000\nkey esc\nwait-dialog 9540 5000\n"
                                   "key esc\nwait-dialog 9700 5000\nkey f1\nwait-dialog 2500 5000\nquit\n";
        const RunResult result = runScript(folder, script);
        ASSERT_EQ(result.status, 0) << way.way << ": " << result.errors;
        if (std::string(way.way) == "2-AX") {
            // Both axes: statuses 178 and 173 set.
            EXPECT_EQ(savedStatus(folder, 178), 1);
            EXPECT_EQ(savedStatus(folder, 173), 1);
        }
    }
}

// A base line of 1.6 km from the start P1 to the end P2, both 1.3 km from the instrument over S, set up
// under a grid scale k with the standing axis leaning 60" towards North; then a layout by the line to
// the prism X and the as-built check of P2 and of E. The instrument places every point at S + k (P - S)
// (gridOf in HostTestSupport.h), so the line system is the scene's line from P1 to P2 shrunk by k: a point's along
// and offset are k times its scene values along the unit vector u from P1 to P2 and across it to the
// right, n = (u_N, -u_E), and its dH the scene's height above P1. X stands where the grid puts the
// design point along 400, offset 50, dH 2.5: at P1 + (400 u + 50 n) / k, 107.5 high.
struct LineSceneT {
    ScenePointT station{1000.0, 2000.0, 100.0};
    ScenePointT start{2100.0, 2700.0, 105.0};
    ScenePointT end{600.0, 3240.0, 98.0};
    ScenePointT asBuilt{1500.0, 3300.0, 110.0};
    double length() const { return std::hypot(end.east - start.east, end.north - start.north); }
    double ue() const { return (end.east - start.east) / length(); }
    double un() const { return (end.north - start.north) / length(); }
    double along(const ScenePointT& p) const { return (p.east - start.east) * ue() + (p.north - start.north) * un(); }
    double offset(const ScenePointT& p) const { return (p.east - start.east) * un() - (p.north - start.north) * ue(); }
};
constexpr double kDesignAlong = 400.0;
constexpr double kDesignOffset = 50.0;
constexpr double kDesignDh = 2.5;

std::string lineScene(const LineSceneT& line, double scale)
{
    const double east = line.start.east + (kDesignAlong * line.ue() + kDesignOffset * line.un()) / scale;
    const double north = line.start.north + (kDesignAlong * line.un() - kDesignOffset * line.ue()) / scale;
    char x[96];
    std::snprintf(x, sizeof x, "prism X %.4f %.4f %.4f\n", east, north, line.start.height + kDesignDh);
    return "station 1000.000 2000.000 100.000\n"
           "instrument-height 1.550\n"
           "tilt 60 0\n"
           "prism P1 2100.000 2700.000 105.000\n"
           "prism P2 600.000 3240.000 98.000\n"
           "prism E 1500.000 3300.000 110.000\n" +
           std::string(x);
}

void runLineUnderScale(double scale, const std::string& pictures)
{
    TempFolder folder;
    const LineSceneT line;
    const auto screen = [&](const char* name) { return awaitScreen(folder, pictures + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + gridScaleKeys(keyedCoordinate(scale)) + kOpenProgram +
        // NEW: P1 and P2 measured and recorded with ALL.
        "key f3\nwait-dialog 9520 5000\n" + measuredWithAll("P1", 9540) + measuredWithAll("P2", 9620) +
        // The design point typed, DIST to X, the differences on the second page.
        "key down\nkey down\n" + enteredValue(keyedCoordinate(kDesignAlong)) +
        enteredValue(keyedCoordinate(kDesignOffset)) + enteredValue(keyedCoordinate(kDesignDh)) +
        "aim X\nkey f2\nwait-distance\nwait-dialog 9620 2000\nkey f4\nkey f3\n" + screen("layout") +
        // CHECK: DIST to the line's own end point, then ALL to E.
        "key f4\nkey f1\nwait-dialog 9640 5000\naim P2\nkey f2\nwait-distance\n" + screen("as_built_end") +
        "aim E\nkey f1\nwait-distance\nwait-idle\n" + screen("as_built") + "quit\n";
    const RunResult result = runOnScene(folder, lineScene(line, scale), script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {pictures + "layout", pictures + "as_built_end", pictures + "as_built"});

    // The as-built E as recorded in the line system: East its offset, North its along.
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        std::vector<FSMeasurementC> measured;
        for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>(kJob)) {
            if (measurement.getApplicationId() == kConstruction && measurement.getDistanceFlag()) {
                measured.push_back(measurement);
            }
        }
        ASSERT_EQ(measured.size(), 3u) << "P1, P2 and E";
        FSMeasurementC& asBuilt = measured.back();
        EXPECT_NEAR(asBuilt.getNorth(), scale * line.along(line.asBuilt), 0.004);
        EXPECT_NEAR(asBuilt.getEast(), scale * line.offset(line.asBuilt), 0.004);
        EXPECT_NEAR(asBuilt.getHeight(), line.asBuilt.height - line.start.height, 0.004);
    }
    FSStorageManagerC::destroy();
}

// The hand values with k = 0.9996: the line 1593.602 m long (1594.240 on the ground); P2 along 1593.602,
// offset 0, dH -7.000; E along 767.457, offset 361.156, dH 5.000; at X the differences 0.
TEST(ConstructionSession, ALineUnderAGridScaleIsTheGridsLine) { runLineUnderScale(0.9996, "construction_grid_"); }

// With scale 1 the line is the scene's: P2 along 1594.240, E along 767.764, offset 361.301.
TEST(ConstructionSession, ALineWithScaleOneIsTheScenesLine) { runLineUnderScale(1.0, "construction_unit_scale_"); }

} // namespace
