// The free station in the running station, reached from the programs menu
// through its begin panel. The scene's station stands at 1000 / 2000 /
// 100.000 with an instrument height of 1.55 m; prisms P1, P3 and P5 are typed
// in as targets 101 to 103 with their coordinates and a target height of 0,
// and each is measured in both faces: the second face after the computation,
// by adding the listed target again. The result shows the scene's station,
// store sets it in the instrument and puts the set-up into the job.
#include <cmath>
#include <functional>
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

// On the target page: id, target height 0 and the coordinates, then OK; the measuring page follows.
std::string target(const std::string& id, const std::string& east, const std::string& north,
                   const std::string& height)
{
    return enteredValue(id) + enteredValue("0") + enteredValue(east) + enteredValue(north) + enteredValue(height) + "key f1\nwait-dialog 3760 5000\n";
}

// ALL on the measuring page at the prism; the page that follows is given.
std::string measure(const std::string& prism, int next)
{
    return "aim " + prism + "\nkey f1\nwait-dialog " + std::to_string(next) + " 20000\nwait-idle\n";
}

// ALL with the telescope turned to the raw Hz and V (gon) given.
std::string sighted(const std::string& angles, int next)
{
    return "turn " + angles + "\nkey f1\nwait-dialog " + std::to_string(next) + " 20000\nwait-idle\n";
}

// From the quick screen to the SET of three targets in both faces, each screen's script lines from screen.
std::string threeTargetsToTheSet(const std::function<std::string(const char*)>& screen)
{
    const std::string p1 = target("101", "1000", "2050", "100.8");
    const std::string p3 = target("102", "1050", "2000", "99.6");
    const std::string p5 = target("103", "1000", "1880", "102.3");
    return std::string(kBootToQuickScreen) +
        // Free station is the second line of the programs menu; its panel's fourth line the tolerances.
        "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 2\nwait-dialog 3720 5000\n"
        "key 4\nwait-dialog 3500 5000\n" + screen("tolerances") + "key esc\nwait-dialog 3720 5000\n"
        // Start: station 500 with the scene's instrument height, then CONT.
        "key f4\nwait-dialog 3730 5000\n" + enteredValue("500") + enteredValue("1.55") + screen("setup") +
        "key f3\nwait-dialog 3600 5000\n" +
        // 101 in face I and, after MEAS on the target page, in face II: two observations, no computation.
        p1 + screen("measuring") + measure("P1", 3600) + "key f3\nwait-dialog 3760 5000\nface\n" +
        measure("P1", 3600) +
        // 102 in face II: four observations, computed.
        p3 + measure("P3", 3620) +
        // ADD, 102 again: its face I.
        "key f3\nwait-dialog 3600 5000\n" + p3 + "face\n" + measure("P3", 3620) +
        "key f3\nwait-dialog 3600 5000\n" + p5 + measure("P5", 3620) +
        "key f3\nwait-dialog 3600 5000\n" + p5 + "face\n" + measure("P5", 3620) + screen("deviations") +
        // The coordinates, the residuals, SET.
        "key f1\nwait-dialog 3800 5000\n" + screen("results") + "key f3\nwait-dialog 3840 5000\n" +
        screen("residuals") + "key f2\nwait-dialog 3880 5000\n";
}

TEST(FreeStationSession, ThreeTargetsInBothFacesGiveTheScenesStation)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("freestation_") + name); };
    const std::string script = threeTargetsToTheSet(screen) +
                               "wait-dialog 2500 10000\nkey esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"freestation_tolerances", "freestation_setup", "freestation_measuring",
                            "freestation_deviations", "freestation_results", "freestation_residuals"});

    // The instrument's station.
    EXPECT_NEAR(savedSystemValue(folder, 84), 1000.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 85), 2000.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 86), 100.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 88), 1.55, 1e-9);

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_FALSE(stations.empty());
        const FSStationC& station = stations.back();
        EXPECT_STREQ(station.getStationNr(), "500");
        EXPECT_EQ(station.getApplicationId(), 105);
        EXPECT_NEAR(station.getEast(), 1000.0, 0.003);
        EXPECT_NEAR(station.getNorth(), 2000.0, 0.003);
        EXPECT_NEAR(station.getHeight(), 100.0, 0.003);
        const auto results = recordsOf<FSStationResultC>(kJob);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_LT(results[0].getValue1(), 0.003);
        EXPECT_LT(results[0].getValue2(), 0.003);
        EXPECT_LT(results[0].getValue3(), 0.003);
        const auto residuals = recordsOf<FSStationResidualC>(kJob);
        ASSERT_EQ(residuals.size(), 3u);
        const auto targets = recordsOf<FSFreeStationTargetPointC>(kJob);
        ASSERT_EQ(targets.size(), 3u);
        EXPECT_STREQ(targets[2].getPointId(), "103");
        EXPECT_STREQ(targets[2].getSetupText(), "500");
        std::vector<std::string> measured;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            if (m.getApplicationId() == 105 && m.getApplicationSubId() == 0) {
                measured.push_back(m.getPointId());
            }
        }
        EXPECT_EQ(measured, (std::vector<std::string>{"101", "101", "102", "102", "103", "103"}));
        const auto orientations = recordsOf<FSOrientationResultC>(kJob);
        ASSERT_FALSE(orientations.empty());
        EXPECT_EQ(orientations.back().getMethod(), FSOrientationResultC::kResection);
        EXPECT_EQ(orientations.back().getNumOfPoints(), 3);
        // The scene's orientation is 0: the circle turns by nothing to speak of.
        EXPECT_NEAR(std::remainder(orientations.back().getValue1(), 2 * M_PI), 0.0, 1e-4);
    }
    FSStorageManagerC::destroy();
}

// The page that tells the station and orientation are set ("... set; storing the records") writes them
// before it is drawn: killed the moment it has gone, 800 ms later, the station is on the flash.
TEST(FreeStationSession, AKillAsTheStationIsToldSetLeavesItOnTheFlash)
{
    TempFolder folder;
    std::string errors;
    ASSERT_TRUE(runAndKillAtEnd(
        folder, threeTargetsToTheSet([](const char*) { return std::string(); }) + "wait-dialog 2500 10000\n", errors))
        << errors;
    EXPECT_EQ(savedSystemText(folder, 912), "500") << "the station";
    EXPECT_NEAR(savedSystemValue(folder, 84), 1000.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 85), 2000.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 86), 100.0, 0.003);
}

// The circle set to 0 on P3 (grid bearing 100 gon), then P3 sighted 0.001 gon beside its centre, the
// way a collimation error does: face I reads 0.001 gon and face II 199.999 gon, on the two sides of zero
// and of a half turn. The station comes out all the same, and the orientation is the bearing the circle
// was turned by, with every direction residual near 0.
TEST(FreeStationSession, TheCircleSetToZeroOnATargetMeasuredInBothFaces)
{
    TempFolder folder;
    const std::string p1 = target("101", "1000", "2050", "100.8");
    const std::string p3 = target("102", "1050", "2000", "99.6");
    const std::string p5 = target("103", "1000", "1880", "102.3");
    const std::string add = "key f3\nwait-dialog 3600 5000\n";
    const std::string script =
        std::string(kBootToQuickScreen) +
        // SET Hz on the quick screen's second level: 0 at P3.
        "aim P3\nkey f4\nkey f2\nwait-dialog 2790 5000\n" + enteredValue("0") +
        "key f1\nwait-dialog 2700 5000\n"
        "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 2\nwait-dialog 3720 5000\n"
        "key f4\nwait-dialog 3730 5000\n" + enteredValue("500") + enteredValue("1.55") + "key f3\nwait-dialog 3600 5000\n" +
        // P3 in face I and, by MEAS on the target page, in face II; then P1 in face II and face I.
        p3 + sighted("100.001 102.48156", 3600) + "key f3\nwait-dialog 3760 5000\n" +
        sighted("299.999 297.51844", 3600) + p1 +
        measure("P1", 3620) +
        add + p1 + "face\n" + measure("P1", 3620) + add + p5 + measure("P5", 3620) + add + p5 + "face\n" +
        measure("P5", 3620) + "key f1\nwait-dialog 3800 5000\n" +
        awaitScreen(folder, "freestation_circle_zero_results") +
        "key f3\nwait-dialog 3840 5000\n" + awaitScreen(folder, "freestation_circle_zero_residuals") +
        "key f2\nwait-dialog 3880 5000\nwait-dialog 2500 10000\n"
        "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"freestation_circle_zero_results", "freestation_circle_zero_residuals"});

    EXPECT_NEAR(savedSystemValue(folder, 84), 1000.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 85), 2000.0, 0.003);
    EXPECT_NEAR(savedSystemValue(folder, 86), 100.0, 0.003);
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto orientations = recordsOf<FSOrientationResultC>(kJob);
        ASSERT_FALSE(orientations.empty());
        EXPECT_EQ(orientations.back().getMethod(), FSOrientationResultC::kResection);
        EXPECT_NEAR(std::remainder(orientations.back().getValue1() - M_PI / 2.0, 2 * M_PI), 0.0, 1e-4);
        // The direction residuals: P3's mean half a turn off would leave it pi.
        const auto residuals = recordsOf<FSStationResidualC>(kJob);
        ASSERT_EQ(residuals.size(), 3u);
        for (const FSStationResidualC& residual : residuals) {
            EXPECT_NEAR(std::remainder(residual.getValue1(), 2 * M_PI), 0.0, 1e-4) << residual.getPointId();
        }
    }
    FSStorageManagerC::destroy();
}

} // namespace
