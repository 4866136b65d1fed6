// The traverse program in the running station, reached by keys from the
// programs menu, on a scene of its own: the instrument stands over mark S1
// (1000 / 2000 / 100, instrument height 1.55) and is carried on by the
// scene command "station" to prism P3 and then to prism P4, each prism
// standing on its mark (target height 0). The known points are keyed in
// through the point search as the dialogs ask for them: 101 the start
// station S1, 102 the backsight P1, 104 the closing point P4 and 105 the
// closing azimuth point P5. The traverse 101 - 3 - 4 is measured in one set
// of both faces per station, with the side shot 2 to P2 from station 3,
// closed on 104 with 105, adjusted by the compass rule, and the records and
// the "C" points read back against the scene's coordinates.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "jobdb/FSTraverseRecords.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

const char* const kScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           // The circle reads 30 degrees short of the azimuth until the first backsight.
                           "orientation 30\n"
                           "prism P1 1000.000 2050.000 100.800\n"
                           "prism P2 1035.355 2035.355 101.200\n"
                           "prism P3 1050.000 2000.000 99.600\n"
                           "prism P4 1070.711 1929.289 98.900\n"
                           "prism P5 1000.000 1880.000 102.300\n"
                           "prism S1 1000.000 2000.000 100.000\n";

// A point id confirmed in a point dialog that the job does not hold yet: the point search looks it up
// by name, finds nothing and takes its coordinates; back in the point dialog, which focuses the height.
std::string keyInPoint(const std::string& id, const std::string& east, const std::string& north,
                       const std::string& height)
{
    return enteredValue(id) +
           "wait-dialog 8391 10000\n"
           "key 3\n"
           "wait-dialog 8290 5000\n"
           "key f2\n"
           "wait-dialog 8315 10000\n"
           "key down\n" +
           enteredValue(east) + enteredValue(north) + enteredValue(height) +
           "key f1\n"
           "wait-dialog 17050 10000\n";
}

// The screen that a measurement leads to when the next dialog has the same id as the one measured from;
// when the pictures are taken, the measurement is waited for first.
std::string screenAfterMeasuring(const TempFolder& folder, const char* name)
{
    return (updatingPictures() ? std::string("wait-distance\n") : std::string()) +
           awaitScreen(folder, std::string("traverse_") + name);
}

// The job's fixed point of that id.
bool fixedPoint(const char* job, const char* id, FSFixedPointC& point)
{
    FSFixedPointIteratorC cursor;
    return cursor.firstOfJobByPointId(job, id) && point.load(cursor.getKey());
}

// ALL on a measuring dialog with the telescope on the prism; the next dialog follows the record.
std::string measure(const char* prism, int nextDialog)
{
    return std::string("aim ") + prism + "\nkey f1\nwait-dialog " + std::to_string(nextDialog) +
           " 20000\nwait-idle\n";
}

// From the boot to the traverse's begin panel: the traverse is F2 of the third page of the programs menu,
// the one before the last.
const std::string kQuickScreenToTraversePanel = "key menu\n"
                                                "wait-dialog 800 5000\n"
                                                "key 1\n"
                                                "wait-dialog 2500 5000\n"
                                                "key up\n"
                                                "key up\n"
                                                "key f2\n"
                                                "wait-dialog 17000 5000\n";
const std::string kToTraversePanel = kBootToQuickScreen + kQuickScreenToTraversePanel;

// From the begin panel to the first backsight of station 101 on 102, whose id is fixed. Start makes the
// job; ESC in the configuration leads back to the panel, whose tolerances are then stored in the job.
// Each point is keyed as East, North, height.
std::string panelToFirstBacksight(const std::string (&start)[3], const std::string (&backsight)[3])
{
    return "key 5\n"
           "wait-dialog 17030 5000\n"
           "key esc\n"
           "wait-dialog 17000 5000\n"
           "key 4\n"
           "wait-dialog 17010 5000\n"
           "key f1\n"
           "wait-dialog 17000 5000\n"
           "key 5\n"
           "wait-dialog 17030 5000\n"
           "key f1\n"
           "wait-dialog 17050 5000\n" +
           keyInPoint("101", start[0], start[1], start[2]) + enteredValue("1.55") +
           "key f1\n"
           "wait-dialog 17070 5000\n"
           // With a backsight.
           "key f2\n"
           "wait-dialog 17050 5000\n" +
           keyInPoint("102", backsight[0], backsight[1], backsight[2]) + enteredValue("0") +
           "key f1\n"
           "wait-dialog 17380 5000\n";
}
const std::string kPanelToFirstBacksight = panelToFirstBacksight({"1000", "2000", "100"}, {"1000", "2050", "100.8"});

// The station run on the traverse's scene, or on another.
std::vector<std::string> traverseArguments(const TempFolder& folder, const fs::path& script,
                                           const char* scene = kScene)
{
    writeFile(folder.path() / "traverse.scene", scene);
    std::vector<std::string> arguments = headlessArguments(folder, script);
    arguments.insert(arguments.end(), {"--scene", (folder.path() / "traverse.scene").string()});
    return arguments;
}

TEST(TraverseSession, ThreeStationsClosedOnKnownPointsAndAdjusted)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("traverse_") + name); };
    const std::string script = kToTraversePanel + screen("panel") + kPanelToFirstBacksight + screen("backsight") +
                               // Station 101: P1 orients the instrument, then P3 in both faces, P1 in face II.
                               measure("P1", 17420) + enteredValue("3") + enteredValue("0") + "aim P3\nkey f1\n" +
                               screenAfterMeasuring(folder, "foresight_face_2") + "wait-idle\nface\n" + measure("P3", 17380) +
                               measure("P1", 17080) + screen("main") +
                               // Station 3 over P3, back to S1.
                               "key f2\n"
                               "wait-dialog 17050 5000\n"
                               "sim station 1050 2000 99.6\n" +
                               enteredValue("1.55") +
                               "key f1\n"
                               "wait-dialog 17380 5000\n" +
                               enteredValue("0") + "face\n" + measure("S1", 17420) + enteredValue("4") +
                               enteredValue("0") + "aim P4\nkey f1\n" +
                               screenAfterMeasuring(folder, "station_3_face_2") + "wait-idle\nface\n" +
                               measure("P4", 17380) + measure("S1", 17080) +
                               // The side shot 2 to P2, then back to the main dialog.
                               "key f1\n"
                               "wait-dialog 17460 5000\n" +
                               enteredValue("2") + "aim P2\nkey f1\n" + screenAfterMeasuring(folder, "side_shot") +
                               "wait-idle\n"
                               "key f4\n"
                               "key f2\n"
                               "wait-dialog 17080 5000\n"
                               // Station 4 over P4, back to P3; CLOSE at its foresight, on 104 and 105.
                               "key f2\n"
                               "wait-dialog 17050 5000\n"
                               "sim station 1070.711 1929.289 98.9\n" +
                               enteredValue("1.55") +
                               "key f1\n"
                               "wait-dialog 17380 5000\n" +
                               enteredValue("0") + "face\n" + measure("P3", 17420) +
                               "key f4\n"
                               "key f2\n"
                               "wait-dialog 17190 5000\n"
                               "key f1\n"
                               "wait-dialog 17050 5000\n" +
                               keyInPoint("104", "1070.711", "1929.289", "98.9") + "key f1\n" +
                               keyInPoint("105", "1000", "1880", "102.3") + enteredValue("0") +
                               "key f1\n"
                               "wait-dialog 17500 5000\n"
                               "aim P5\nkey f1\n" +
                               screenAfterMeasuring(folder, "closing_face_2") + "wait-idle\nface\n" + measure("P5", 17380) +
                               measure("P3", 17325) + screen("result") + "key f3\n" + screen("misclosures") +
                               "key f1\n"
                               "wait-dialog 17350 5000\n" +
                               screen("adjustment") +
                               // ADJUST stores the adjusted points and ends the program.
                               "key f1\n"
                               "wait-dialog 2500 10000\n"
                               "quit\n";
    writeFile(folder.path() / "run.script", script);
    StationProcess station(traverseArguments(folder, folder.path() / "run.script"));
    ASSERT_EQ(station.wait(4 * kRunTimeoutMs), 0) << station.errors();
    updatePictures(folder, {"traverse_panel", "traverse_backsight", "traverse_foresight_face_2", "traverse_main",
                            "traverse_station_3_face_2", "traverse_side_shot", "traverse_closing_face_2",
                            "traverse_result", "traverse_misclosures", "traverse_adjustment"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        // The keyed points as typed: the coordinate entry took every digit.
        const struct {
            const char* id;
            double east, north, height;
        } known[] = {{"101", 1000.0, 2000.0, 100.0},
                     {"102", 1000.0, 2050.0, 100.8},
                     {"104", 1070.711, 1929.289, 98.9},
                     {"105", 1000.0, 1880.0, 102.3}};
        for (const auto& point : known) {
            FSFixedPointC stored;
            ASSERT_TRUE(fixedPoint(job, point.id, stored)) << point.id;
            EXPECT_NEAR(stored.getEast(), point.east, 1e-9) << point.id;
            EXPECT_NEAR(stored.getNorth(), point.north, 1e-9) << point.id;
            EXPECT_NEAR(stored.getHeight(), point.height, 1e-9) << point.id;
        }

        const auto stations = recordsOf<FSTraStationInfoC>(job);
        ASSERT_EQ(stations.size(), 3u);
        // Station 101: P1 due North and P3 due East, 50 m each; P3 computed within a millimetre.
        const FSTraStationInfoC& first = stations[0];
        EXPECT_STREQ(first.getPoint(FSTraStationInfoC::kStation).getPointId(), "101");
        EXPECT_STREQ(first.getPoint(FSTraStationInfoC::kBacksight).getPointId(), "102");
        EXPECT_NEAR(first.getTraverseAngle(), M_PI / 2, 1e-6);
        EXPECT_NEAR(first.getValueA(true), 50.0, 1e-3);
        EXPECT_NEAR(first.getValueA(false), 50.0, 1e-3);
        const FSTraPointC p3 = first.getPoint(FSTraStationInfoC::kForesight);
        EXPECT_STREQ(p3.getPointId(), "3");
        EXPECT_NEAR(p3.getEast(), 1050.0, 1e-3);
        EXPECT_NEAR(p3.getNorth(), 2000.0, 1e-3);
        EXPECT_NEAR(p3.getHeight(), 99.6, 1e-3);
        // Station 3 turns from S1 (270 degrees) to P4; station 4 closes on 105.
        EXPECT_STREQ(stations[1].getPoint(FSTraStationInfoC::kStation).getPointId(), "3");
        EXPECT_NEAR(stations[1].getTraverseAngle(), std::atan2(20.711, -70.711) - 1.5 * M_PI + 2 * M_PI, 1e-5);
        EXPECT_STREQ(stations[2].getPoint(FSTraStationInfoC::kStation).getPointId(), "4");
        EXPECT_STREQ(stations[2].getPoint(FSTraStationInfoC::kForesight).getPointId(), "105");

        // The closure on 104 and 105: the scene is exact, so every misclosure stays below 2 mm.
        const auto results = recordsOf<FSTraCalcResultC>(job);
        ASSERT_EQ(results.size(), 1u);
        const FSTraCalcResultC& result = results[0];
        EXPECT_EQ(result.getNumber(), 3);
        EXPECT_STREQ(result.getPointId1(), "101");
        EXPECT_STREQ(result.getPointId2(), "104");
        EXPECT_STREQ(result.getPointId3(), "TRAV_");
        EXPECT_NEAR(result.getValue1(), 50.0 + std::hypot(20.711, 70.711), 3e-3) << "the traverse's length";
        EXPECT_LT(result.getValue4(), 2e-3) << "linear misclosure";
        EXPECT_NEAR(result.getValue5(), 0.0, 1e-5) << "angular misclosure";
        const auto parameters = recordsOf<FSTraAdjParametersC>(job);
        ASSERT_EQ(parameters.size(), 1u);
        EXPECT_EQ(parameters[0].getMethod(), 0) << "compass";

        // The adjusted new station and the side shot, each with its "C" prefix; the closing point is known.
        FSFixedPointC adjusted;
        ASSERT_TRUE(fixedPoint(job, "C3", adjusted));
        EXPECT_NEAR(adjusted.getEast(), 1050.0, 2e-3);
        EXPECT_NEAR(adjusted.getNorth(), 2000.0, 2e-3);
        ASSERT_TRUE(fixedPoint(job, "C2", adjusted));
        EXPECT_NEAR(adjusted.getEast(), 1035.355, 2e-3);
        EXPECT_NEAR(adjusted.getNorth(), 2035.355, 2e-3);
        EXPECT_NEAR(adjusted.getHeight(), 101.2, 5e-3);
        EXPECT_FALSE(fixedPoint(job, "C4", adjusted));
    }
    FSStorageManagerC::destroy();
}

// A traverse of 1.3 km legs under a grid scale: the instrument over A (101, known) oriented on R
// (102, known), the stations 2 over B and 3 over C, the last station 4 over D, closed on the known
// 104 (D) with 105 (E), and from station 2 the side shot 9 to S. The standing axis leans 60" towards
// North throughout. With the scale k the known points carry their grid coordinates about A,
// A + k (P - A) (gridOf in HostTestSupport.h), and the heights are the scene's: the instrument reduces each sight
// on the curved earth and scales its ground distance, so the hand values below are the scene's
// points in that grid.
const char* const kLongScene = "station 1000.000 2000.000 100.000\n"
                               "instrument-height 1.550\n"
                               "orientation 30\n"
                               "tilt 60 0\n"
                               "prism R 900.000 700.000 90.000\n"
                               "prism A 1000.000 2000.000 100.000\n"
                               "prism B 2250.000 2350.000 112.000\n"
                               "prism C 2000.000 3600.000 95.000\n"
                               "prism D 3200.000 3950.000 103.000\n"
                               "prism E 3500.000 5200.000 110.000\n"
                               "prism S 3100.000 3300.000 130.000\n";
const ScenePointT kA{1000.0, 2000.0, 100.0}, kR{900.0, 700.0, 90.0}, kB{2250.0, 2350.0, 112.0},
    kC{2000.0, 3600.0, 95.0}, kD{3200.0, 3950.0, 103.0}, kE{3500.0, 5200.0, 110.0}, kS{3100.0, 3300.0, 130.0};

// The instrument carried over the mark of the next station, which the traverse defines from the last
// foresight; its backsight in face I. The telescope was left in face II.
std::string nextStation(const ScenePointT& mark, const char* backsight)
{
    return "key f2\nwait-dialog 17050 5000\nsim station " + keyedCoordinate(mark.east) + " " +
           keyedCoordinate(mark.north) + " " + keyedCoordinate(mark.height) + "\n" + enteredValue("1.55") +
           "key f1\nwait-dialog 17380 5000\n" + enteredValue("0") + "face\n" + measure(backsight, 17420);
}

// A foresight in both faces and the backsight in face II; the main dialog follows.
std::string foresightAndBack(const char* id, const char* foresight, const char* backsight, int next)
{
    return enteredValue(id) + enteredValue("0") + "aim " + foresight +
           "\nkey f1\nwait-distance\nwait-idle\nface\n" + measure(foresight, 17380) + measure(backsight, next);
}

void runLongTraverse(double scale, const std::string& pictures)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, pictures + name); };
    const auto keyed = [&](const ScenePointT& point) {
        const ScenePointT grid = gridOf(scale, kA, point);
        return std::array<std::string, 3>{keyedCoordinate(grid.east), keyedCoordinate(grid.north),
                                          keyedCoordinate(grid.height)};
    };
    const auto r = keyed(kR);
    const auto d = keyed(kD);
    const auto e = keyed(kE);
    const std::string script =
        std::string(kBootToQuickScreen) + gridScaleKeys(keyedCoordinate(scale)) +
        kQuickScreenToTraversePanel +
        panelToFirstBacksight({"1000", "2000", "100"}, {r[0], r[1], r[2]}) + measure("R", 17420) +
        foresightAndBack("2", "B", "R", 17080) + nextStation(kB, "A") + foresightAndBack("3", "C", "A", 17080) +
        // The side shot 9 to S, then back to the main dialog.
        "key f1\nwait-dialog 17460 5000\n" + enteredValue("9") +
        "aim S\nkey f1\nwait-distance\nwait-idle\nkey f4\nkey f2\nwait-dialog 17080 5000\n" + nextStation(kC, "B") +
        foresightAndBack("4", "D", "B", 17080) + nextStation(kD, "C") +
        // CLOSE at its foresight, on 104 and 105.
        "key f4\nkey f2\nwait-dialog 17190 5000\nkey f1\nwait-dialog 17050 5000\n" +
        keyInPoint("104", d[0], d[1], d[2]) + "key f1\n" + keyInPoint("105", e[0], e[1], e[2]) + enteredValue("0") +
        "key f1\nwait-dialog 17500 5000\naim E\nkey f1\nwait-distance\nwait-idle\nface\n" + measure("E", 17380) +
        measure("C", 17325) + screen("result") + "key f3\n" + screen("misclosures") +
        // ADJ, then ADJUST by the compass rule stores the adjusted points and ends the program.
        "key f1\nwait-dialog 17350 5000\nkey f1\nwait-dialog 2500 10000\nquit\n";
    writeFile(folder.path() / "run.script", script);
    StationProcess station(traverseArguments(folder, folder.path() / "run.script", kLongScene));
    ASSERT_EQ(station.wait(8 * kRunTimeoutMs), 0) << station.errors();
    updatePictures(folder, {pictures + "result", pictures + "misclosures"});

    // The meter reads to 0.1 mm and the circles to whole encoder steps, a few millimetres at 1.3 km.
    constexpr double kAtLongSightM = 0.004;
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        const auto expectAt = [&](const char* what, double east, double north, double height,
                                  const ScenePointT& point) {
            const ScenePointT grid = gridOf(scale, kA, point);
            EXPECT_NEAR(east, grid.east, kAtLongSightM) << what;
            EXPECT_NEAR(north, grid.north, kAtLongSightM) << what;
            EXPECT_NEAR(height, grid.height, kAtLongSightM) << what;
        };
        // Each station record's foresight where the grid has it, 1.3 km out.
        const auto stations = recordsOf<FSTraStationInfoC>(job);
        ASSERT_EQ(stations.size(), 4u);
        const ScenePointT foresights[] = {kB, kC, kD, kE};
        for (std::size_t i = 0; i < 4; ++i) {
            const FSTraPointC foresight = stations[i].getPoint(FSTraStationInfoC::kForesight);
            expectAt(foresight.getPointId(), foresight.getEast(), foresight.getNorth(), foresight.getHeight(),
                     foresights[i]);
        }
        // The stored distances stay the ground ones: the first leg A - B is 1298.0755 m on the scene.
        EXPECT_NEAR(stations[0].getValueA(false), std::hypot(1250.0, 350.0), 0.002);

        // The closure: nothing to close, over k times the three legs' 1298.0755 + 1274.7549 + 1250.0000 m.
        const auto results = recordsOf<FSTraCalcResultC>(job);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results[0].getValue1(), scale * (std::hypot(1250.0, 350.0) + std::hypot(250.0, 1250.0) + 1250.0),
                    0.003)
            << "the traverse's length in the grid";
        EXPECT_LT(results[0].getValue4(), 0.005) << "linear misclosure";
        EXPECT_LT(std::fabs(results[0].getValue8()), 0.005) << "height misclosure";
        EXPECT_NEAR(results[0].getValue9(), 1.0, 5e-6) << "the traverse's own scale";

        // The adjusted stations and the side shot in the grid, with the scene's heights.
        const struct {
            const char* id;
            ScenePointT point;
        } adjusted[] = {{"C2", kB}, {"C3", kC}, {"C9", kS}};
        for (const auto& a : adjusted) {
            FSFixedPointC stored;
            ASSERT_TRUE(fixedPoint(job, a.id, stored)) << a.id;
            expectAt(a.id, stored.getEast(), stored.getNorth(), stored.getHeight(), a.point);
        }
    }
    FSStorageManagerC::destroy();
}

// The hand values with k = 0.9996: 102 at 900.04 / 700.52, 2 at 2249.5 / 2349.86 / 112, 3 at
// 1999.6 / 3599.36 / 95, 104 at 3199.12 / 3949.22 / 103, 105 at 3499 / 5198.72, the side shot 9 at
// 3099.16 / 3299.48 / 130; length 3821.301 m.
TEST(TraverseSession, LongLegsUnderAGridScaleCloseAndAdjustInTheGrid) { runLongTraverse(0.9996, "traverse_grid_"); }

// With scale 1 the grid is the scene: 2 at 2250 / 2350, 3 at 2000 / 3600, 9 at 3100 / 3300; length 3822.830 m.
TEST(TraverseSession, LongLegsWithScaleOneGiveTheScenesPoints) { runLongTraverse(1.0, "traverse_unit_scale_"); }

TEST(TraverseSession, APowerLossInTheBacksightLeavesTheNextStartInTheRunningIdSeries)
{
    TempFolder folder;
    const fs::path reached = folder.path() / "backsight.pbm";
    writeFile(folder.path() / "killed.script",
              kToTraversePanel + kPanelToFirstBacksight + "screenshot " + reached.string() + "\nwait 600000\n");
    {
        StationProcess station(traverseArguments(folder, folder.path() / "killed.script"));
        ASSERT_TRUE(station.waitForFile(reached, 4 * kRunTimeoutMs)) << station.errors();
        // The backsight's fixed id holds the second series until the pools are saved with it.
        ASSERT_TRUE(station.waitUntil([&] { return savedStatus(folder, 185) == 1; }, 30000)) << station.errors();
        station.signal(SIGKILL);
        station.wait(kRunTimeoutMs);
    }

    // Two records on the quick screen: the running id is used and counted up.
    writeFile(folder.path() / "restarted.script", std::string(kBootToQuickScreen) +
                                                      "key f3\n"
                                                      "wait-dialog 2700 5000\n"
                                                      "key f3\n"
                                                      "wait-dialog 2700 5000\n"
                                                      "quit\n");
    StationProcess station(traverseArguments(folder, folder.path() / "restarted.script"));
    ASSERT_EQ(station.wait(kRunTimeoutMs), 0) << station.errors();
    EXPECT_EQ(savedStatus(folder, 185), 0);

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // The orientation measurements that the recordings store (sub id 103) carry the backsight's id.
        std::vector<std::string> ids;
        for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>("Total Station")) {
            if (measurement.getApplicationSubId() != 103) {
                ids.push_back(measurement.getPointId());
            }
        }
        // The traverse's new job starts the running id at 1.
        EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
    }
    FSStorageManagerC::destroy();
}

} // namespace
