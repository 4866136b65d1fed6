// The construction program in the running station, reached by keys from the
// programs menu (second page, second key). A new base line is measured from
// prisms P1 and P2 of the default scene, the station follows in the line
// system, a design point typed by along and offset is laid out with the
// differences to prism P3, and ESC leaves with the job system set again.
// Started once more, the program takes the stored base line.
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

} // namespace
