// Set-up and check tie on sights of 1 to 2 km under a grid scale, in the
// running station, each figure beside its hand value from the scene: a free
// station on three far prisms, a set station oriented on two of them, and a
// check tie between two far points.
//
// The scene stands on a sphere of 6378 km with the air's refraction
// coefficient 0.142 (the instrument's own default). Its telescope stands 1.55 m
// above the station 1000 / 2000 / 100. The scale 0.9996 (-400 ppm) is set in
// the EDM settings first, so a prism d metres from the station on the ground
// lies 0.9996 d from it in the grid: the known points carry those grid
// coordinates, and the heights are the scene's, which no scale touches.
#include <cmath>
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
using jobdbtest::storeFixedPoint;

constexpr const char* kJob = "Total Station";
constexpr double kScale = 0.9996;
// What the screens show as 0: half of their last digit (1 mm, 0.0001 gon).
constexpr double kShownZeroM = 0.0005;
constexpr double kShownZeroRad = 0.00005 * M_PI / 200.0;
// The meter reads to 0.1 mm.
constexpr double kMeterM = 0.0001;

// The EDM settings, where the scale is set, store their atmosphere with it: 1013.25 hPa and 12 degrees, with the
// wet temperature as the dry one (saturated air). Its correction by the formula of the Leica TPS1200 manual,
// 286.338 - (0.29535 p / (1 + t / 273.15) - 4.126e-4 h / (1 + t / 273.15) 10^(7.5 t / (237.3 + t) + 0.7857)),
// is +0.2226 ppm; the simulated meter reads the geometric length, so every distance the instrument reduces comes
// out that much longer than the scene's: 0.45 mm at 2 km.
double atmosphereFactor()
{
    const double p = 1013.25;
    const double t = 12.0;
    const double expansion = 1.0 + t / 273.15;
    const double ppm = 286.338 - (0.29535 * p / expansion -
                                  4.126e-4 * 100.0 / expansion * std::pow(10.0, 7.5 * t / (237.3 + t) + 0.7857));
    return 1.0 + ppm * 1e-6;
}

const char* const kScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           "orientation 0\n"
                           // 2 km north, 20 m above the telescope.
                           "prism F1 1000.000 4000.000 121.550\n"
                           // 1.5 km east, 50 m above the telescope.
                           "prism F2 2500.000 2000.000 151.550\n"
                           // 1 km south-west (800 m west, 600 m south), 30 m below the telescope.
                           "prism F3 200.000 1400.000 71.550\n"
                           // 2 km away at 60 degrees, 40 m above the telescope: 2 km from F1 too.
                           "prism F4 2732.0508 3000.000 141.550\n";

// F1 to F3 in the grid of the scale 0.9996 about the station.
struct GridPointT {
    const char* id;
    const char* east;
    const char* north;
    const char* height;
};
const GridPointT kF1{"101", "1000", "3999.2", "121.55"};
const GridPointT kF2{"102", "2499.4", "2000", "151.55"};
const GridPointT kF3{"103", "200.32", "1400.24", "71.55"};

const std::string kGridScale = gridScaleKeys("0.9996");

// The free station's target page: id, target height 0 and the grid coordinates, then OK and the measuring
// page; ALL at the prism, and the page that follows.
std::string freeStationTarget(const GridPointT& point, const char* prism, int next)
{
    return enteredValue(point.id) + enteredValue("0") + enteredValue(point.east) + enteredValue(point.north) + enteredValue(point.height) +
           "key f1\nwait-dialog 3760 5000\naim " + prism + "\nkey f1\nwait-dialog " + std::to_string(next) +
           " 20000\nwait-idle\n";
}

TEST(LongSightsSession, AFreeStationOnFarTargetsGivesTheScenesStation)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("longsight_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + kGridScale +
        // Free station from the programs menu: station 500 with the scene's instrument height.
        "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 2\nwait-dialog 3720 5000\n"
        "key f4\nwait-dialog 3730 5000\n" +
        enteredValue("500") + enteredValue("1.55") + "key f3\nwait-dialog 3600 5000\n" +
        // F1 gives two observations, F2 two more and the computation, ADD and F3 the last two.
        freeStationTarget(kF1, "F1", 3600) + freeStationTarget(kF2, "F2", 3620) + "key f3\nwait-dialog 3600 5000\n" +
        freeStationTarget(kF3, "F3", 3620) +
        // The coordinates, the residuals of the last target, SET.
        "key f1\nwait-dialog 3800 5000\n" + screen("free_station") + "key f3\nwait-dialog 3840 5000\n" +
        screen("free_station_residuals") +
        "key f2\nwait-dialog 3880 5000\nwait-dialog 2500 10000\n"
        "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"longsight_free_station", "longsight_free_station_residuals"});

    // The scene's station, as the instrument holds it and the job stores it.
    EXPECT_NEAR(savedSystemValue(folder, 84), 1000.0, kShownZeroM);
    EXPECT_NEAR(savedSystemValue(folder, 85), 2000.0, kShownZeroM);
    EXPECT_NEAR(savedSystemValue(folder, 86), 100.0, kShownZeroM);
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_FALSE(stations.empty());
        EXPECT_NEAR(stations.back().getEast(), 1000.0, kShownZeroM);
        EXPECT_NEAR(stations.back().getNorth(), 2000.0, kShownZeroM);
        EXPECT_NEAR(stations.back().getHeight(), 100.0, kShownZeroM);
        // Every residual 0: direction, distance and height.
        const auto residuals = recordsOf<FSStationResidualC>(kJob);
        ASSERT_EQ(residuals.size(), 3u);
        for (const FSStationResidualC& residual : residuals) {
            SCOPED_TRACE(residual.getPointId());
            EXPECT_NEAR(residual.getValue1(), 0.0, kShownZeroRad);
            EXPECT_NEAR(residual.getValue2(), 0.0, kShownZeroM);
            EXPECT_NEAR(residual.getValue3(), 0.0, kShownZeroM);
        }
    }
    FSStorageManagerC::destroy();
}

// The job's station 900 where the scene's station stands, F1 and F2 as the backsights 901 and 902.
void storeKnownPoints(const TempFolder& folder)
{
    ASSERT_EQ(runScript(folder, std::string(kBootToQuickScreen) + "quit\n").status, 0);
    platform::FileSystem::setRoot(folder.path() / "root");
    storeFixedPoint(kJob, "900", 1000.0, 2000.0, 100.0);
    storeFixedPoint(kJob, "901", 1000.0, 3999.2, 121.55);
    storeFixedPoint(kJob, "902", 2499.4, 2000.0, 151.55);
    FSStorageManagerC::destroy();
}

// The survey program's begin panel from the quick screen: set station on 900 with an instrument height of
// 1.55 m, then orientation by coordinates.
const std::string kStationOn900 = "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\n"
                                  "key f2\nwait-dialog 3000 5000\n" +
                                  enteredValue("900") + "key f4\nwait-dialog 3020 5000\n" + enteredValue("1.55") +
                                  "key f2\nwait-dialog 3090 5000\nwait-dialog 2400 5000\n"
                                  "key f3\nwait-dialog 2205 5000\n";

// A backsight by its id, measured by DIST at its prism.
std::string backsight(const char* id, const char* prism)
{
    return "key f1\nwait-dialog 2100 5000\n" + enteredValue(id) + "key f1\nwait-dialog 2130 5000\naim " + prism +
           "\nkey f2\nwait-distance\n";
}

// Set station on 900 and set orientation by coordinates on 901 and 902, each measured with a distance. With
// one backsight recorded the orientation is set at once, so 901 is measured by DIST alone, which keeps it in
// the program's table, and the method selection leads on to 902, whose DIST and REC give the results.
TEST(LongSightsSession, ASetStationOrientedOnFarBacksightsLeavesNoResidual)
{
    TempFolder folder;
    storeKnownPoints(folder);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("longsight_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + kGridScale + kStationOn900 +
        // 901 by DIST; leaving the measurement for the method selection.
        backsight("901", "F1") + screen("backsight_901") + "key esc\nwait-dialog 2195 5000\nkey f1\n"
        "wait-dialog 2205 5000\n" +
        // 902 by DIST and REC: the results, the residuals of each point.
        backsight("902", "F2") + "key f1\nwait-dialog 2245 10000\n" + screen("orientation") +
        "key f3\nwait-dialog 2260 5000\n" + screen("orientation_residuals_first") + "key right\n" +
        screen("orientation_residuals_second") +
        // BACK, SET: the confirmation and the begin panel.
        "key f1\nwait-dialog 2245 5000\nkey f1\nwait-dialog 2170 10000\nwait-dialog 2400 5000\nquit\n";
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"longsight_backsight_901", "longsight_orientation", "longsight_orientation_residuals_first",
                            "longsight_orientation_residuals_second"});

    // The scene's orientation is 0: the circle reads the grid bearing.
    EXPECT_NEAR(std::remainder(savedSystemValue(folder, 426), 2 * M_PI), 0.0, kShownZeroRad);
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto results = recordsOf<FSOrientationResultC>(kJob);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back().getNumOfPoints(), 2);
        EXPECT_NEAR(results.back().getValue2(), 0.0, kShownZeroRad) << "the standard deviation";
        // Hz and height residual of each backsight 0; its distance residual the atmosphere's share of its grid
        // distance, -0.45 mm on 1999.2 m and -0.33 mm on 1499.4 m, which the screens show as 0.000.
        const auto residuals = recordsOf<FSOrientationResidualC>(kJob);
        ASSERT_EQ(residuals.size(), 2u);
        const double gridDistances[] = {kScale * 2000.0, kScale * 1500.0};
        for (std::size_t i = 0; i < residuals.size(); ++i) {
            const FSOrientationResidualC& residual = residuals[i];
            SCOPED_TRACE(residual.getPointId());
            EXPECT_NEAR(residual.getValue1(), 0.0, kShownZeroRad);
            EXPECT_NEAR(residual.getValue2(), gridDistances[i] * (1.0 - atmosphereFactor()), kMeterM);
            EXPECT_NEAR(residual.getValue3(), 0.0, kMeterM);
        }
    }
    FSStorageManagerC::destroy();
}

// The scene turned by -0.0003 gon (its circle reads 0 at that azimuth) and its standing axis leaning 60" north:
// the backsight 901 on F1 is read at +0.0003 gon, so the orientation must be corrected by -0.0003 gon, which the
// measuring page shows with its sign (a correction cut below zero would read +399.9997 g). The scale leaves the
// correction as it is: scale 1 shows the same.
void expectSignedCorrection(const std::string& scaleKeys, const std::string& picture)
{
    std::string scene = kScene;
    scene.replace(scene.find("orientation 0\n"), std::string("orientation 0\n").size(),
                  "orientation -0.00027\ntilt 60 0\n");
    TempFolder folder;
    storeKnownPoints(folder);
    const std::string script = std::string(kBootToQuickScreen) + scaleKeys + kStationOn900 +
                               backsight("901", "F1") + awaitScreen(folder, picture) + "quit\n";
    const RunResult result = runOnScene(folder, scene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {picture});
}

TEST(LongSightsSession, ASmallNegativeOrientationCorrectionIsShownWithItsSign)
{
    expectSignedCorrection(kGridScale, "longsight_negative_correction");
    expectSignedCorrection("", "longsight_negative_correction_scale1");
}

// F1 and F4, both 2 km from the station and 60 degrees apart, are 2 km apart on the ground, 1999.2 m in the
// grid, at the bearing of 120 degrees (133.3333 gon) and 20 m up: a slope of hypot(2000, 20) = 2000.100 m and a
// grade of 1 %. The atmosphere lengthens the distances by 0.45 mm, which the screens do not show.
TEST(LongSightsSession, ACheckTieBetweenTwoFarPointsOnTheGroundAndInTheGrid)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("longsight_") + name); };
    // ALL on the quick screen at F1 and at F4, then check tie from the FNC menu; its second page by the arrow.
    const std::string script = std::string(kBootToQuickScreen) + kGridScale +
                               "aim F1\nkey f1\nwait-distance\naim F4\nkey f1\nwait-distance\n"
                               "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 3\nwait-dialog 8200 5000\n" +
                               screen("check_tie") + "key down\n" + screen("check_tie_reduced") +
                               "key f1\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"longsight_check_tie", "longsight_check_tie_reduced"});

    // The two points as recorded, in the grid about the quick screen's station.
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        std::vector<FSMeasurementC> points;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            if (m.getDistanceFlag() && m.getApplicationSubId() != 103) {
                points.push_back(m);
            }
        }
        ASSERT_EQ(points.size(), 2u);
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_EQ(stations.size(), 1u);
        const double telescope = stations[0].getHeight() + stations[0].getInstrumentHeight();
        const double grid = kScale * atmosphereFactor();
        EXPECT_NEAR(points[0].getEast(), stations[0].getEast(), kMeterM);
        EXPECT_NEAR(points[0].getNorth(), stations[0].getNorth() + 2000.0 * grid, kMeterM);
        EXPECT_NEAR(points[0].getHeight(), telescope + 20.0, kMeterM);
        EXPECT_NEAR(points[1].getEast(), stations[0].getEast() + 1732.0508 * grid, kMeterM);
        EXPECT_NEAR(points[1].getNorth(), stations[0].getNorth() + 1000.0 * grid, kMeterM);
        EXPECT_NEAR(points[1].getHeight(), telescope + 40.0, kMeterM);
    }
    FSStorageManagerC::destroy();
}

} // namespace
