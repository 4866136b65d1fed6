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

// A value typed into the focused field and confirmed.
std::string type(const std::string& text)
{
    std::string keys;
    for (const char c : text) {
        keys += "key " + (c == '.' ? std::string("point") : std::string(1, c)) + "\n";
    }
    return keys + "key enter\n";
}

// A point id confirmed in a point dialog that the job does not hold yet: the point search looks it up
// by name, finds nothing and takes its coordinates; back in the point dialog, which focuses the height.
std::string keyInPoint(const char* id, const char* east, const char* north, const char* height)
{
    return type(id) +
           "wait-dialog 8391 10000\n"
           "key 3\n"
           "wait-dialog 8290 5000\n"
           "key f2\n"
           "wait-dialog 8315 10000\n"
           "key down\n" +
           type(east) + type(north) + type(height) +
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
const std::string kToTraversePanel = std::string(kBootToQuickScreen) +
                                     "key menu\n"
                                     "wait-dialog 800 5000\n"
                                     "key 1\n"
                                     "wait-dialog 2500 5000\n"
                                     "key up\n"
                                     "key up\n"
                                     "key f2\n"
                                     "wait-dialog 17000 5000\n";

// From the begin panel to the first backsight of station 101 on 102, whose id is fixed. Start makes the
// job; ESC in the configuration leads back to the panel, whose tolerances are then stored in the job.
const std::string kPanelToFirstBacksight = "key 5\n"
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
                                           keyInPoint("101", "1000", "2000", "100") + type("1.55") +
                                           "key f1\n"
                                           "wait-dialog 17070 5000\n"
                                           // With a backsight.
                                           "key f2\n"
                                           "wait-dialog 17050 5000\n" +
                                           keyInPoint("102", "1000", "2050", "100.8") + type("0") +
                                           "key f1\n"
                                           "wait-dialog 17380 5000\n";

// The station run on the traverse's scene.
std::vector<std::string> traverseArguments(const TempFolder& folder, const fs::path& script)
{
    writeFile(folder.path() / "traverse.scene", kScene);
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
                               measure("P1", 17420) + type("3") + type("0") + "aim P3\nkey f1\n" +
                               screenAfterMeasuring(folder, "foresight_face_2") + "wait-idle\nface\n" + measure("P3", 17380) +
                               measure("P1", 17080) + screen("main") +
                               // Station 3 over P3, back to S1.
                               "key f2\n"
                               "wait-dialog 17050 5000\n"
                               "sim station 1050 2000 99.6\n" +
                               type("1.55") +
                               "key f1\n"
                               "wait-dialog 17380 5000\n" +
                               type("0") + "face\n" + measure("S1", 17420) + type("4") + type("0") +
                               "aim P4\nkey f1\n" + screenAfterMeasuring(folder, "station_3_face_2") + "wait-idle\nface\n" +
                               measure("P4", 17380) + measure("S1", 17080) +
                               // The side shot 2 to P2, then back to the main dialog.
                               "key f1\n"
                               "wait-dialog 17460 5000\n" +
                               type("2") + "aim P2\nkey f1\n" + screenAfterMeasuring(folder, "side_shot") +
                               "wait-idle\n"
                               "key f4\n"
                               "key f2\n"
                               "wait-dialog 17080 5000\n"
                               // Station 4 over P4, back to P3; CLOSE at its foresight, on 104 and 105.
                               "key f2\n"
                               "wait-dialog 17050 5000\n"
                               "sim station 1070.711 1929.289 98.9\n" +
                               type("1.55") +
                               "key f1\n"
                               "wait-dialog 17380 5000\n" +
                               type("0") + "face\n" + measure("P3", 17420) +
                               "key f4\n"
                               "key f2\n"
                               "wait-dialog 17190 5000\n"
                               "key f1\n"
                               "wait-dialog 17050 5000\n" +
                               keyInPoint("104", "1070.711", "1929.289", "98.9") + "key f1\n" +
                               keyInPoint("105", "1000", "1880", "102.3") + type("0") +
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
