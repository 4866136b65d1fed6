// The measuring programs in the running station, reached by keys: the area
// (programs menu, entry 7), the missing line (6) and the remote height (8);
// from the FNC menu of the basic survey the 3D offset with the cylinder offset
// it calls, check tie and the deletion of the last record. Prisms of the
// default scene are measured with aim; the records are read back from the job.
// The scene's station stands at 1000 / 2000 / 100.000, instrument height 1.55.
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";

// The programs menu from the quick screen; its first page holds the missing line (f1) and the area (f4),
// the second the remote height (f1).
const std::string kProgramsMenu = "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n";
// The begin panel's start.
const std::string kStart = "wait-dialog 2400 5000\nkey f4\n";

std::string measured(const char* prism, const char* key)
{
    // A key pressed before the measurement ends would end it.
    return std::string("aim ") + prism + "\nkey " + key + "\nwait-distance\n";
}

std::vector<FSMeasurementC> measurementsOf(int program)
{
    std::vector<FSMeasurementC> found;
    for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
        // Not the orientation's record of the station.
        if (m.getApplicationId() == program && m.getDistanceFlag()) {
            found.push_back(m);
        }
    }
    return found;
}

TEST(MeasureProgramsSession, AnAreaOfThreePrismsIsRecorded)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("area_") + name); };
    const std::string script = std::string(kBootToQuickScreen) + kProgramsMenu + "key f4\n" + kStart +
                               "wait-dialog 4800 5000\n" + measured("P1", "f1") + measured("P3", "f1") +
                               screen("measuring") + measured("P5", "f1") +
                               // RESULT records the area and shows the results.
                               "key f3\nwait-dialog 4940 5000\n" + screen("results") +
                               // EXIT asks; yes leads to the begin panel, ESC to the programs menu.
                               "key f3\nwait-dialog 6580 5000\nkey f1\nwait-dialog 2400 5000\n"
                               "key esc\nwait-dialog 2500 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"area_measuring", "area_results"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        EXPECT_EQ(measurementsOf(104).size(), 3u);
        const auto areas = recordsOf<FSAreaResultC>(kJob);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0].getApplicationId(), 104);
        EXPECT_EQ(areas[0].getNumOfPoints(), 3);
        // P1 (0, 50), P3 (50, 0), P5 (0, -120) from the station: half of 170 by 50.
        EXPECT_NEAR(areas[0].getArea(), 0.5 * 170.0 * 50.0, 0.5);
        EXPECT_NEAR(areas[0].getValue2(), std::hypot(50.0, 50.0) + std::hypot(50.0, 120.0) + 170.0, 0.05);
    }
    FSStorageManagerC::destroy();
}


TEST(MeasureProgramsSession, AMissingLineAndARemoteHeight)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("measure_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + kProgramsMenu + "key f1\n" + kStart +
        // Polygonal; each point by DIST, then SET from the distance held.
        "wait-dialog 4600 5000\nkey f1\nwait-dialog 4610 5000\n" + measured("P1", "f1") +
        "key f2\nwait-dialog 4640 5000\n" + measured("P2", "f1") +
        // ESC while "Line recorded" is up closes the notice and leaves the result on the screen.
        "key f2\nkey esc\nwait-dialog 4730 5000\n" + screen("missing_line") +
        "key esc\nwait-dialog 6580 5000\nkey f1\nwait-dialog 2400 5000\nkey esc\nwait-dialog 2500 5000\n"
        // The remote height on the second page: the reference P1 with its reflector, then the point 10 gon above.
        "key down\nkey f1\n" + kStart + "wait-dialog 5200 5000\nkey down\n" + enteredValue("0") + measured("P1", "f2") +
        "key f1\nwait-dialog 5270 5000\n"
        "turn 0 90\n" + screen("remote_height") +
        "key f1\nwait-dialog 5300 5000\nwait-dialog 5270 5000\n"
        "key esc\nwait-dialog 6580 5000\nkey f1\nwait-dialog 2400 5000\nkey esc\nwait-dialog 2500 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"measure_missing_line", "measure_remote_height"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto lines = recordsOf<FSTieDistanceResultC>(kJob);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].getApplicationId(), 108);
        // P1 (1000, 2050) to P2 (1035.355, 2035.355).
        EXPECT_NEAR(lines[0].getHorizontalDistance(), std::hypot(35.355, -14.645), 0.01);
        EXPECT_NEAR(lines[0].getAzimuth(), std::atan2(35.355, -14.645), 0.001);
        EXPECT_NEAR(lines[0].getHeightDifference(), 0.4, 0.01);
        EXPECT_EQ(measurementsOf(108).size(), 2u);

        const auto heights = recordsOf<FSRemoteHeightResultC>(kJob);
        ASSERT_EQ(heights.size(), 1u);
        EXPECT_EQ(heights[0].getApplicationId(), 109);
        // 10 gon above the horizon over the prism 50 m away and 0.75 m below the telescope (reflector height
        // 0): the point aimed at stands on the prism's vertical, 50 tan(10 gon) + 0.75 = 8.669 above it.
        EXPECT_NEAR(heights[0].getDeltaHeight(), 50.0 * std::tan(10.0 * M_PI / 200.0) + 0.75, 0.001);
        const auto remoteHeight = measurementsOf(109);
        ASSERT_EQ(remoteHeight.size(), 2u);
        // The remote point's record: the zenith angle of the aim with the horizontal distance held from the
        // prism, so its slope distance is 50 / sin(90 gon).
        EXPECT_NEAR(remoteHeight.back().getV(), 90.0 * M_PI / 200.0, 1e-4);
        EXPECT_NEAR(remoteHeight.back().getSlopeDistance(), 50.0 / std::sin(90.0 * M_PI / 200.0), 0.005);
    }
    FSStorageManagerC::destroy();
}

// The survey's measurements, counted in a session that deletes the last record and in one that does not.
std::size_t surveyMeasurements(const TempFolder& folder)
{
    platform::FileSystem::setRoot(folder.path() / "root");
    const std::size_t count = measurementsOf(107).size() + measurementsOf(100).size();
    FSStorageManagerC::destroy();
    return count;
}

TEST(MeasureProgramsSession, QuickFunctionsOfTheSurvey)
{
    TempFolder folder;
    TempFolder withoutDeletion;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("measure_") + name); };
    // The 3D offset (FNC line 6): target height 0 and 1 m along the line of sight, for the next record; two
    // prisms measured and recorded (ALL), and check tie (FNC line 12) between them.
    const auto survey = [&](bool pictures) {
        return std::string(kBootToQuickScreen) + "key fnc\nwait-dialog 4000 5000\nkey 6\nwait-dialog 5400 5000\n" +
               enteredValue("0") + enteredValue("1") + (pictures ? screen("offset3d") : std::string()) +
               "key f3\nwait-dialog 2700 5000\n" + measured("P3", "f1") + measured("P1", "f1") +
               "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 3\nwait-dialog 8200 5000\n" +
               (pictures ? screen("check_tie") : std::string()) + "key f1\nwait-dialog 2700 5000\n";
    };
    const std::string script =
        survey(true) +
        // Deleting the last record (FNC line 10): P1's measurement.
        "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 1\nwait-dialog 3100 5000\n" + screen("delete_question") +
        "key f1\nwait-dialog 3110 5000\nwait-dialog 2700 5000\n"
        // The cylinder offset from the 3D offset's entry: edges 0.2 gon either side of P3, then its distance.
        "key fnc\nwait-dialog 4000 5000\nkey 6\nwait-dialog 5400 5000\nkey f2\nwait-dialog 15750 5000\n"
        "aim P3\nturn 99.8 102\nkey f1\n" + screen("cylinder_left") + "turn 100.2 102\nkey f2\n" +
        screen("cylinder_right") + "aim P3\n" +
        screen("cylinder") + "key f3\nwait-dialog 15780 10000\n" + screen("cylinder_centre") +
        "key f2\nwait-dialog 5400 5000\nkey esc\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"measure_offset3d", "measure_check_tie", "measure_delete_question",
                            "measure_cylinder_left", "measure_cylinder_right", "measure_cylinder",
                            "measure_cylinder_centre"});
    const RunResult undeleted = runScript(withoutDeletion, survey(false) + "quit\n");
    ASSERT_EQ(undeleted.status, 0) << undeleted.errors;
    EXPECT_EQ(surveyMeasurements(folder) + 1, surveyMeasurements(withoutDeletion));

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // The offset went with the first measurement after it, and once only.
        const auto offsets = recordsOf<FS3DOffsetC>(kJob);
        ASSERT_EQ(offsets.size(), 1u);
        EXPECT_EQ(offsets[0].getAlongOffset(), 1.0);
        bool offsetMeasured = false;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            offsetMeasured = offsetMeasured || std::string(m.getPointId()) == offsets[0].getPointId();
        }
        EXPECT_TRUE(offsetMeasured);
        const auto centres = recordsOf<FSHipTarget>(kJob);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_EQ(centres[0].getApplicationId(), 90);
        // No station is set in the session: the instrument stands at 0 / 0, P3 50 m East of it, and the
        // cylinder's centre lies beyond its front on the same line.
        EXPECT_GT(centres[0].getEast(), 50.0);
        EXPECT_LT(centres[0].getEast(), 51.0);
        EXPECT_NEAR(centres[0].getNorth(), 0.0, 0.01);
    }
    FSStorageManagerC::destroy();
}

// The cylinder offset from the 3D offset's entry on a long sight under the grid scale k, the standing axis leaning
// 60" north: a cylinder of radius 2 m whose centre lies 500 m away at 50 gon, its face C0 498 m away and 8.45 m
// above the telescope, its edges CL and CR 0.2546 gon either side. By hand the centre lies k 353.5534 m east and
// north of the station in the grid (353.4120 m for k 0.9996), 8.45 m above the telescope, its radius 2 m.
void measureAFarCylinder(double scale, const std::string& scaleKeys, const std::string& picture)
{
    TempFolder folder;
    const std::string scene = "station 1000.000 2000.000 100.000\ninstrument-height 1.550\norientation 0\n"
                              "tilt 60 0\n"
                              "prism C0 1352.1391770 2352.1391770 110.000\n"
                              "prism CL 1352.1335315 2354.9619360 110.000\n"
                              "prism CR 1354.9619360 2352.1335315 110.000\n";
    const std::string script =
        std::string(kBootToQuickScreen) + scaleKeys +
        "key fnc\nwait-dialog 4000 5000\nkey 6\nwait-dialog 5400 5000\nkey f2\nwait-dialog 15750 5000\n"
        "aim CL\nkey f1\naim CR\nkey f2\naim C0\nkey f3\nwait-dialog 15780 10000\n" +
        awaitScreen(folder, picture) + "key f2\nwait-dialog 5400 5000\nkey esc\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runOnScene(folder, scene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {picture});

    FSStorageManagerC::destroy();
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto centres = recordsOf<FSHipTarget>(kJob);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].getEast(), scale * 353.5533906, 0.0015);
        EXPECT_NEAR(centres[0].getNorth(), scale * 353.5533906, 0.0015);
        EXPECT_NEAR(centres[0].getHeight(), 8.45, 0.0015);
    }
    FSStorageManagerC::destroy();
}

TEST(MeasureProgramsSession, TheCylinderOffsetOnALongSightTakesTheGridScale)
{
    measureAFarCylinder(0.9996, gridScaleKeys("0.9996"), "measure_far_cylinder");
    measureAFarCylinder(1.0, "", "measure_far_cylinder_scale1");
}

} // namespace
