// The measurement model in the running station, on scenes of its own, each
// figure against its hand value from the scene: a prism 2 km away stored where
// it is seen; a grid scale of 0.9996 on the plan distance of the coordinates
// only, not on slopes and heights; the remote height in both modes over the
// foot of a reflector 1.5 m high; a tilting-axis error found by a calibration
// and kept by the same calibration repeated; a quick-screen job without an
// orientation, which holds no target point.
//
// The scenes stand on a sphere of 6378 km with the air's refraction
// coefficient 0.142 (the instrument's own default), so a point d metres away
// is seen (1 - 0.142) d^2 / 2R lower than flat geometry would put it.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";
constexpr double kPi = std::numbers::pi;

// The telescope stands 1.55 m above the station 1000 / 2000 / 100.
const char* const kScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           "orientation 0\n"
                           // 50 m east, 1.95 m below the telescope.
                           "prism P3 1050.000 2000.000 99.600\n"
                           // 50 m west on a tower, 30 m above the telescope.
                           "prism TOWER 950.000 2000.000 131.550\n"
                           // 40 m north on a reflector 1.5 m high over the ground at 100.000.
                           "prism REF 1000.000 2040.000 101.500\n"
                           // 2 km north, 20 m above the telescope.
                           "prism FAR 1000.000 4000.000 121.550\n";

// The zenith angle in gon at which a point at the horizontal distance and the rise above the telescope is seen.
double seenZenithGon(double horizontalM, double riseM)
{
    const double seenRise = riseM - (1.0 - 0.142) * horizontalM * horizontalM / (2.0 * 6378000.0);
    return std::atan2(horizontalM, seenRise) * 200.0 / kPi;
}

std::string turnTo(double hzGon, double vGon)
{
    char line[64] = {};
    std::snprintf(line, sizeof line, "turn %.6f %.6f\n", hzGon, vGon);
    return line;
}

// The quick screen's DIST, and REC once the distance is shown.
const std::string kDistance = "key f2\nwait-distance\n";
const std::string kRecord = "key f3\nwait-dialog 2700 5000\n";

// The measured points in the order they were recorded, without the orientation's own observation.
std::vector<FSMeasurementC> measuredPoints()
{
    std::vector<FSMeasurementC> points;
    for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
        if (m.getDistanceFlag() && m.getApplicationSubId() != 103) {
            points.push_back(m);
        }
    }
    return points;
}

TEST(MeasurementModelSession, LongSightsAndAGridScaleAreStoredAsTheyAreShown)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("model_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + "aim FAR\n" + kDistance + screen("far") + kRecord +
        // The EDM settings from the settings menu: MORE, SCALE 0.9996, OK, OK.
        "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f3\nwait-dialog 1800 5000\n"
        "key f4\nkey f2\nwait-dialog 1880 5000\n" +
        enteredValue("0.9996") + screen("scale") + "key f3\nwait-dialog 1800 5000\n" + screen("scale_kept") +
        "key f4\nkey f3\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
        "aim P3\n" +
        kDistance + screen("p3") +
        // The live coordinates as a controller reads them: 50 x 0.9996 = 49.980 east of the quick screen's station
        // at 0 / 0 / 0 with no instrument height, 1.950 below it.
        "send COM4: GET/POINT_COOR\nexpect COM4: ^49\\.9(799|800)\\d{2},-?0\\.0000\\d{2},-1\\.9(499|500)\\d{2}$ 5000\n" +
        kRecord + "aim TOWER\n" + kDistance + screen("tower") + kRecord + "quit\n";
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"model_far", "model_scale", "model_scale_kept", "model_p3", "model_tower"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        std::vector<FSMeasurementC> points = measuredPoints();
        ASSERT_EQ(points.size(), 3u);
        // The quick screen's station, as the records link it: the figures are taken from it.
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_EQ(stations.size(), 1u);
        const double east = stations[0].getEast();
        const double north = stations[0].getNorth();
        const double telescope = stations[0].getHeight() + stations[0].getInstrumentHeight();

        // FAR, 2 km north and 20 m up, without a scale: the slope 2000.0969 on the chord that the curved
        // earth lowers by 0.3136 m; stored 2000.0000 north of the station and 20.000 above the telescope,
        // as the screen shows it.
        FSMeasurementC& far = points[0];
        EXPECT_NEAR(far.getSlopeDistance(), std::hypot(2000.0, 20.0 - 4.0e6 / 12756000.0), 0.0002);
        EXPECT_NEAR(far.getHorizontalDistance(), 2000.0, 0.0002);
        EXPECT_NEAR(far.getNorth(), north + 2000.0, 0.0002);
        EXPECT_NEAR(far.getEast(), east, 0.0002);
        EXPECT_NEAR(far.getHeight(), telescope + 20.0, 0.0002);

        // With the scale 0.9996 (-400 ppm): P3's slope 50.0380 and its height 1.950 below the telescope stay,
        // its plan distance is 50 x 0.9996 = 49.980 to the east; the tower's slope hypot(50, 30) = 58.3095
        // and its height 30.000 above the telescope stay, 49.980 to the west.
        FSMeasurementC& p3 = points[1];
        FSMeasurementC& tower = points[2];
        EXPECT_NEAR(p3.getSlopeDistance(), std::hypot(50.0, 1.95), 0.0002);
        EXPECT_NEAR(p3.getHorizontalDistance(), 50.0, 0.0002);
        EXPECT_NEAR(p3.getEast(), east + 50.0 * 0.9996, 0.0002);
        EXPECT_NEAR(p3.getNorth(), north, 0.0002);
        EXPECT_NEAR(p3.getHeight(), telescope - 1.95, 0.0002);
        EXPECT_NEAR(tower.getSlopeDistance(), std::hypot(50.0, 30.0), 0.0002);
        EXPECT_NEAR(tower.getEast(), east - 50.0 * 0.9996, 0.0002);
        EXPECT_NEAR(tower.getHeight(), telescope + 30.0, 0.0002);
    }
    FSStorageManagerC::destroy();
}

TEST(MeasurementModelSession, TheRemoteHeightAboveTheReflectorsFootAndAboveABaseAimedAt)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("model_") + name); };
    // The reference REF 40 m north on its reflector of 1.5 m; its foot, the base, is 1.55 m below the
    // telescope; the remote points 10 m and 30 m above the base.
    const std::string base = turnTo(0.0, seenZenithGon(40.0, -1.55));
    const std::string tenAbove = turnTo(0.0, seenZenithGon(40.0, 8.45));
    const std::string thirtyAbove = turnTo(0.0, seenZenithGon(40.0, 28.45));
    const std::string script =
        std::string(kBootToQuickScreen) +
        "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey down\nkey f1\n"
        "wait-dialog 2400 5000\nkey f4\nwait-dialog 5200 5000\n"
        // Mode 0: the reflector height 1.5, REF measured and recorded.
        "key down\n" +
        enteredValue("1.5") + "aim REF\nkey f2\nwait-distance\nkey f1\nwait-dialog 5270 5000\n" + tenAbove +
        screen("remote_10") + "key f1\nwait-dialog 5300 5000\nwait-dialog 5270 5000\n" + thirtyAbove +
        screen("remote_30") +
        // Mode 1: a new reference without reflector, the base aimed at, the point 10 m above it recorded.
        "key f2\nwait-dialog 5200 5000\nkey f3\nwait-dialog 5220 5000\n"
        "aim REF\nkey f2\nwait-distance\nkey f1\nwait-dialog 5240 5000\n" +
        base + "key f1\nwait-dialog 5270 5000\n" + tenAbove + screen("remote_base_10") +
        "key f1\nwait-dialog 5300 5000\nwait-dialog 5270 5000\n"
        "key esc\nwait-dialog 6580 5000\nkey f1\nwait-dialog 2400 5000\nkey esc\nwait-dialog 2500 5000\nquit\n";
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"model_remote_10", "model_remote_30", "model_remote_base_10"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto heights = recordsOf<FSRemoteHeightResultC>(kJob);
        ASSERT_EQ(heights.size(), 2u);
        for (const FSRemoteHeightResultC& height : heights) {
            SCOPED_TRACE(height.getPointId2());
            // 10 m above the base, on its vertical.
            EXPECT_NEAR(height.getDeltaHeight(), 10.0, 0.0005);
            EXPECT_NEAR(height.getDeltaEast(), 0.0, 0.0005);
            EXPECT_NEAR(height.getDeltaNorth(), 0.0, 0.0005);
        }
        // The measurements of the remote points lie over the reference's, 10 m above its foot.
        std::vector<FSMeasurementC> reference;
        std::vector<FSMeasurementC> remote;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            if (m.getApplicationId() == 109 && m.getDistanceFlag()) {
                (std::abs(m.getV() - kPi / 2.0) < 0.1 ? reference : remote).push_back(m);
            }
        }
        ASSERT_EQ(reference.size(), 2u);
        ASSERT_EQ(remote.size(), 2u);
        FSMeasurementC foot = reference[0];
        for (FSMeasurementC point : remote) {
            EXPECT_NEAR(point.getNorth(), foot.getNorth(), 0.0005);
            EXPECT_NEAR(point.getEast(), foot.getEast(), 0.0005);
            EXPECT_NEAR(point.getHeight() - foot.getHeight(), 10.0, 0.0005);
        }
    }
    FSStorageManagerC::destroy();
}

TEST(MeasurementModelSession, ARepeatedTiltingAxisCalibrationKeepsTheError)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("model_") + name); };
    // The tower in both faces, 31 gon above the horizon: the error of 10 mgon turns its circle readings by
    // 10 mgon x cot z, in opposite senses in the two faces.
    const auto calibration = [&](const char* result) {
        return "key 3\nwait-dialog 8040 5000\naim TOWER\nkey f1\nwait-dialog 8060 5000\nface\n"
               "wait-dialog 8080 5000\nkey f1\nwait-dialog 8100 5000\n" +
               screen(result) + "key f1\nwait-dialog 8000 5000\nface\n";
    };
    const std::string script = std::string(kBootToQuickScreen) + kToolsMenuKeys + "key enter\nwait-dialog 8000 5000\n" +
                               calibration("tilting_axis_first") + calibration("tilting_axis_again") + "quit\n";
    const RunResult result = runOnScene(folder, std::string(kScene) + "tilting-axis 32.4\n", script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"model_tilting_axis_first", "model_tilting_axis_again"});
    // 10 mgon, to the ten decimals of radians the pool file keeps.
    EXPECT_NEAR(savedSystemValue(folder, 935), 0.01 * kPi / 200.0, 1e-9) << "10 mgon";
}

TEST(MeasurementModelSession, AJobWithoutAnOrientationHoldsNoTargetPoint)
{
    TempFolder folder;
    const RunResult result =
        runOnScene(folder, kScene, std::string(kBootToQuickScreen) + "aim P3\n" + kDistance + kRecord + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // The circle as it stood oriented the job: there was no target, and nothing is named after one.
        EXPECT_TRUE(recordsOf<FSOrientationTargetPointC>(kJob).empty());
        ASSERT_EQ(recordsOf<FSOrientationResultC>(kJob).size(), 1u);
        std::vector<FSMeasurementC> points = measuredPoints();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_NEAR(points[0].getHorizontalDistance(), 50.0, 0.0002);
    }
    FSStorageManagerC::destroy();
}

} // namespace
