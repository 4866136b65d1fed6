// The reference line and the reference arc in the running station, reached by
// keys from the menus. The scene's station stands 50 m from prisms P1, P2 and
// P3 and 100 m from P4; a fresh instrument calls its station 0 / 0 / 0, so P1
// measures at 0 / 50, P2 at 35.355 / 35.355, P3 at 50 / 0 and P4 at
// 70.711 / -70.711. The line runs from P1 to P3 (P1 measured twice first:
// base points that coincide are refused); P2 measured against it lies
// 35.355 m along and 14.645 m left. The arc through P1, P2 and P3 is the
// circle of 50 m about the station; P4 lies 50 m outside it, three eighths of
// a turn on; the arc from P1 to P3 with a keyed radius of 50 m has the same
// centre. The records are read back and checked against these values. The
// stake-out of a target by line values, of segments, of a grid and of an arc
// point measures the prisms that the keyed values put there.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSRefLineRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

// From the main screen: MENU, the programs menu, then the program's line (a fresh instrument lists the
// reference line seventh and the reference arc eighth).
std::string openProgram(const char* line)
{
    return std::string("key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey ") + line +
           "\nwait-dialog 2400 5000\n";
}

// ALL on a defining-point dialog measures the prism and records it; the next dialog follows the record.
std::string measureAndRecord(const char* prism, int nextDialog)
{
    return std::string("aim ") + prism + "\nkey f1\nwait-dialog " + std::to_string(nextDialog) +
           " 20000\nwait-idle\n";
}

TEST(RefLineSession, ALineFromTwoPrismsAndAThirdMeasuredAgainstIt)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("refline_") + name); };
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" +
                               // ESC on the begin panel leaves without a record.
                               openProgram("7") + screen("panel") +
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "key 7\n"
                               "wait-dialog 2400 5000\n"
                               "key f4\n"
                               "wait-dialog 5500 5000\n"
                               "aim P1\n" +
                               screen("base_point_1") + measureAndRecord("P1", 5560) +
                               // The same prism again: the two base points coincide.
                               "aim P1\nkey f1\n"
                               "wait-dialog 5790 20000\n" +
                               screen("too_close") +
                               "key f1\n"
                               "wait-dialog 5560 5000\n"
                               "wait-idle\n" +
                               measureAndRecord("P3", 5620) + screen("definition") +
                               "key f1\n"
                               "wait-dialog 5650 5000\n"
                               "aim P2\n"
                               "key f1\n" +
                               screen("measured") +
                               "wait-idle\n"
                               "key f2\n"
                               "wait-dialog 5650 5000\n" +
                               screen("recorded") +
                               // Back through the definition (confirmed) and the base points to the menu.
                               "key esc\n"
                               "wait-dialog 5620 5000\n"
                               "key esc\n"
                               "wait-dialog 6580 5000\n"
                               "key f1\n"
                               "wait-dialog 5500 5000\n"
                               "key esc\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"refline_panel", "refline_base_point_1", "refline_too_close", "refline_definition",
                            "refline_measured", "refline_recorded"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        // P1, P1 refused as too close, P3.
        const auto given = recordsOf<FSRefLineGivenPointC>(job);
        ASSERT_EQ(given.size(), 3u);
        EXPECT_NEAR(given[0].getEast(), 0.0, 0.005);
        EXPECT_NEAR(given[0].getNorth(), 50.0, 0.005);
        EXPECT_NEAR(given[2].getEast(), 50.0, 0.005);
        EXPECT_NEAR(given[2].getNorth(), 0.0, 0.005);
        EXPECT_EQ(given[2].getApplicationId(), 115);
        const auto definitions = recordsOf<FSRefLineShiftC>(job);
        ASSERT_EQ(definitions.size(), 1u);
        EXPECT_EQ(definitions[0].getValue1(), 0.0);

        const auto measurements = recordsOf<FSMeasurementC>(job);
        ASSERT_FALSE(measurements.empty());
        const FSMeasurementC& measured = measurements.back();
        EXPECT_EQ(measured.getApplicationId(), 115);
        EXPECT_NEAR(measured.getHz(), M_PI / 4, 1e-3);
        EXPECT_NEAR(measured.getSlopeDistance(), std::hypot(50.0, 0.35), 0.005);

        // By hand: the line's direction (1, -1) / sqrt 2 from P1; P2 at 35.355 / 35.355.
        const auto results = recordsOf<FSRefLineResultC>(job);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_STREQ(results[0].getPointId(), measured.getPointId());
        EXPECT_NEAR(results[0].getValue2(), 50.0 / std::sqrt(2.0), 0.005);
        EXPECT_NEAR(results[0].getValue3(), -(50.0 * std::sqrt(2.0) - 50.0) / std::sqrt(2.0), 0.005);
        // Its height above base point 1, the height a new line definition compares with: P2 at 101.200 over P1 at
        // 100.800 in the scene.
        EXPECT_NEAR(results[0].getValue4(), 101.2 - 100.8, 0.005);
    }
    FSStorageManagerC::destroy();
}

TEST(RefLineSession, ArcsByThreePointsAndByStartEndAndRadius)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("refarc_") + name); };
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + openProgram("8") +
                               "key f4\n"
                               "wait-dialog 11710 5000\n" +
                               screen("methods") +
                               // Three points: start P1, middle P2, end P3.
                               "key f3\n"
                               "wait-dialog 11770 5000\n" +
                               measureAndRecord("P1", 11870) + measureAndRecord("P2", 11820) +
                               measureAndRecord("P3", 11940) + screen("result") +
                               "key f1\n"
                               "wait-dialog 11960 5000\n"
                               "aim P4\n"
                               "key f1\n" +
                               screen("measured") +
                               "wait-idle\n"
                               "key f2\n" +
                               screen("recorded") +
                               // The program again (a run stores one arc result): start P1, end P3 and a
                               // radius of 50 m.
                               "key esc\n"
                               "wait-dialog 11940 5000\n"
                               "key f3\n"
                               "wait-dialog 11710 5000\n"
                               "key esc\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "key 8\n"
                               "wait-dialog 2400 5000\n"
                               "key f4\n"
                               "wait-dialog 11710 5000\n"
                               "key f2\n"
                               "wait-dialog 11770 5000\n" +
                               measureAndRecord("P1", 11820) + measureAndRecord("P3", 11930) +
                               "key 5\nkey 0\nkey enter\n" + screen("radius") +
                               "key f1\n"
                               "wait-dialog 11940 5000\n" +
                               screen("radius_result") +
                               "key f3\n"
                               "wait-dialog 11710 5000\n"
                               "key esc\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"refarc_methods", "refarc_result", "refarc_measured", "refarc_recorded", "refarc_radius",
                            "refarc_radius_result"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        const auto given = recordsOf<FSRefLineGivenPointC>(job);
        ASSERT_EQ(given.size(), 5u);
        // Both arcs: the circle of 50 m about the station.
        const auto arcs = recordsOf<FSRefArcResult>(job);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_NEAR(arcs[0].getValue(), 50.0, 0.005);
        EXPECT_STREQ(arcs[0].getText1(), "");
        EXPECT_STREQ(arcs[0].getText2(), given[0].getPointId());
        EXPECT_STREQ(arcs[0].getText3(), given[1].getPointId()) << "the middle point";
        EXPECT_STREQ(arcs[0].getText4(), given[2].getPointId()) << "the end point";
        EXPECT_NEAR(arcs[1].getValue(), 50.0, 1e-9);
        const auto radii = recordsOf<FSRefArcRadius>(job);
        ASSERT_EQ(radii.size(), 1u);
        EXPECT_EQ(radii[0].getRadius(), 50.0);

        // P4 by hand: 100 m from the centre, at a bearing of 135 degrees from the start point's 0.
        const auto results = recordsOf<FSRefLineResultC>(job);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results[0].getValue3(), -50.0, 0.005);
        EXPECT_NEAR(results[0].getValue2(), 0.75 * M_PI * 50.0, 0.01);
    }
    FSStorageManagerC::destroy();
}

// Keys that type a number into the focused field and accept it. The first key after a field was accepted does
// not reach the next field, so each number after the first starts with a zero that changes nothing.
std::string typeNumber(const std::string& digits)
{
    std::string keys;
    for (const char c : digits) {
        keys += c == '.' ? std::string("key point\n") : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

// ALL on a segment point, the notice of the records, then back through the segment definition to the line's.
const std::string kAllThenBackToTheDefinition = "key f1\nwait-distance\nwait-closed 5800\n"
                                                "key esc\nwait-dialog 12880 5000\nkey esc\nwait-dialog 5620 5000\n";
// MORE, GRID from the line definition.
const std::string kGridDefinition = "key f4\nkey f1\nwait-dialog 12840 5000\n";

// Base points on P5 (0 / -120 from the station) and P1 (0 / 50): a line running North, 170 m long. The target
// 120 m along and 50 m right of it is P3 (50 / 0). The line in segments of 50 m ends on P1, segment point 4; the
// grid from chainage 120 with rows 50 m apart has P3 one row right. The arc through P1, P2 and P3 is the quarter
// circle of 50 m about the station, divided by 50 gon: its first point is P2.
TEST(RefLineSession, StakingOutByLineValuesSegmentsAGridAndAnArcPoint)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("refstake_") + name); };
    const std::string line = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + openProgram("7") +
                             "key f4\n"
                             "wait-dialog 5500 5000\n" +
                             measureAndRecord("P5", 5560) + measureAndRecord("P1", 5620) +
                             // STAKE: along 120 (two fields down), then offset 50.
                             "key f2\n"
                             "wait-dialog 5700 5000\n"
                             "key down\nkey down\n" +
                             typeNumber("120") + typeNumber("050") + screen("definition") +
                             // STORE keeps the target as a target point, OK stakes it out.
                             "key f2\n"
                             "wait-closed 8390\n"
                             "wait-dialog 5700 5000\n"
                             "key f1\n"
                             "wait-dialog 5740 5000\n"
                             "aim P3\n"
                             "key f1\n"
                             "wait-distance\n" +
                             screen("measured") +
                             "key f2\n"
                             "wait-closed 5800\n" +
                             screen("recorded") +
                             // Back to the definition; MORE, SEGM: segments of 50 m; the last is P1.
                             "key esc\n"
                             "wait-dialog 5700 5000\n"
                             "key esc\n"
                             "wait-dialog 5620 5000\n"
                             "key f4\nkey f2\n"
                             "wait-dialog 12880 5000\n" +
                             typeNumber("50") + screen("segments") +
                             "key f1\n"
                             "wait-dialog 12890 5000\n"
                             "key left\n"
                             "aim P1\n" +
                             screen("segment_point") + kAllThenBackToTheDefinition +
                             // MORE, GRID: start 120, rows along 20 m and across 50 m apart; one row right is P3.
                             kGridDefinition + typeNumber("120") + typeNumber("020") + typeNumber("050") +
                             screen("grid") +
                             "key f1\n"
                             "wait-dialog 12850 5000\n"
                             "key down\nkey right\n"
                             "aim P3\n" +
                             screen("grid_point") +
                             "key f1\n"
                             "wait-distance\n"
                             "wait-closed 5800\n"
                             "key esc\n"
                             "wait-dialog 12840 5000\n"
                             "key esc\n"
                             "wait-dialog 5620 5000\n"
                             "key esc\n"
                             "wait-dialog 6580 5000\n"
                             "key f1\n"
                             "wait-dialog 5500 5000\n"
                             "key esc\n"
                             "wait-dialog 2400 5000\n"
                             "key esc\n"
                             "wait-dialog 2500 5000\n";
    // The arc: three points, STAKE, ANGLE, 50 gon (two fields down), CONT, ALL on P2.
    const std::string arc = std::string("key 8\n"
                                        "wait-dialog 2400 5000\n"
                                        "key f4\n"
                                        "wait-dialog 11710 5000\n"
                                        "key f3\n"
                                        "wait-dialog 11770 5000\n") +
                            measureAndRecord("P1", 11870) + measureAndRecord("P2", 11820) +
                            measureAndRecord("P3", 11940) +
                            "key f2\n"
                            "wait-dialog 12707 5000\n" +
                            screen("arc_methods") +
                            "key f4\n"
                            "wait-dialog 12770 5000\n"
                            "key down\nkey down\n" +
                            typeNumber("50") + screen("arc_angle") +
                            "key f1\n"
                            "wait-dialog 12790 5000\n"
                            "aim P2\n" +
                            screen("arc_point") +
                            "key f1\n"
                            "wait-dialog 12770 20000\n"
                            "wait-idle\n"
                            "key esc\n"
                            "wait-dialog 12707 5000\n"
                            "key esc\n"
                            "wait-dialog 11940 5000\n"
                            "quit\n";
    const RunResult result = runScript(folder, line + arc);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"refstake_definition", "refstake_measured", "refstake_recorded", "refstake_segments",
                            "refstake_segment_point", "refstake_grid", "refstake_grid_point", "refstake_arc_methods",
                            "refstake_arc_angle", "refstake_arc_point"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        const auto given = recordsOf<FSRefLineGivenPointC>(job);
        ASSERT_EQ(given.size(), 5u);
        const FSRefLineGivenPointC& first = given[0];
        const FSRefLineGivenPointC& second = given[1];
        const double lineLength = std::hypot(second.getEast() - first.getEast(), second.getNorth() - first.getNorth());

        // Three targets: the keyed one, segment point 4 (the end of the line) and the grid point.
        const auto targets = recordsOf<FSRefLineTargetPointC>(job);
        ASSERT_EQ(targets.size(), 3u);
        EXPECT_NEAR(targets[0].getValue1(), 50.0, 0.01);
        EXPECT_NEAR(targets[0].getValue2(), 0.0, 0.01);
        EXPECT_EQ(targets[0].getValue4(), 120.0);
        EXPECT_EQ(targets[0].getValue5(), 50.0);
        char label[32];
        std::snprintf(label, sizeof label, "%05.0f,%010.3f", 4.0, lineLength);
        EXPECT_STREQ(targets[1].getPointId(), label);
        EXPECT_NEAR(targets[1].getValue6(), lineLength, 1e-6);
        EXPECT_STREQ(targets[1].getText3(), "At the end");
        EXPECT_NEAR(targets[1].getValue1(), second.getEast(), 1e-6);
        EXPECT_STREQ(targets[2].getPointId(), "+012000+005000");
        EXPECT_NEAR(targets[2].getValue1(), 50.0, 0.01);
        EXPECT_NEAR(targets[2].getValue2(), 0.0, 0.01);

        // The keyed target's line values, and the differences of P3 against it by hand.
        const auto offsets = recordsOf<FSRefLineOffsetC>(job);
        ASSERT_EQ(offsets.size(), 1u);
        EXPECT_EQ(offsets[0].getValue1(), 120.0);
        EXPECT_EQ(offsets[0].getValue2(), 50.0);
        const auto measurements = recordsOf<FSMeasurementC>(job);
        const auto results = recordsOf<FSRefLineResultC>(job);
        ASSERT_EQ(results.size(), 4u);
        EXPECT_STREQ(results[0].getPointId(), offsets[0].getPointId());
        // On the line through the recorded base points, 120 m along and 50 m right, at the height of base point 1
        // (P5, 102.300 in the scene), which a new line definition compares with; P3 stands at 99.600.
        const double ux = (second.getEast() - first.getEast()) / lineLength;
        const double uy = (second.getNorth() - first.getNorth()) / lineLength;
        const double targetEast = first.getEast() + 120.0 * ux + 50.0 * uy;
        const double targetNorth = first.getNorth() + 120.0 * uy - 50.0 * ux;
        const double sight = std::hypot(targetEast, targetNorth);
        EXPECT_NEAR(results[0].getValue6(), sight - 50.0, 0.005) << "the distance still to go";
        EXPECT_NEAR(results[0].getValue4(), 102.3 - 99.6, 0.01) << "the fill";
        EXPECT_NEAR(results[0].getValue2(), 0.0, 0.01);
        EXPECT_NEAR(results[0].getValue3(), 0.0, 0.01);
        bool measured = false;
        for (const FSMeasurementC& m : measurements) {
            measured = measured || std::strcmp(m.getPointId(), results[0].getPointId()) == 0;
        }
        EXPECT_TRUE(measured) << "the measurement under the recorded id";
        // Segment point 4 on P1 and the grid point on P3: no difference along or across.
        for (int i : {1, 2}) {
            EXPECT_NEAR(results[i].getValue2(), 0.0, 0.01) << i;
            EXPECT_NEAR(results[i].getValue3(), 0.0, 0.01) << i;
        }

        // The arc point by angle: P2, half way along the quarter circle.
        const auto stakes = recordsOf<FSRefArcStkANGLE>(job);
        ASSERT_EQ(stakes.size(), 1u);
        EXPECT_NEAR(stakes[0].getMethodValue(), M_PI / 4, 1e-9);
        EXPECT_NEAR(stakes[0].getCommonValue1(), 50.0 * M_PI / 4, 0.01);
        EXPECT_STREQ(stakes[0].getReferenceText(), "At the end");
        EXPECT_STREQ(results[3].getPointId(), stakes[0].getPointId());
        EXPECT_NEAR(results[3].getValue2(), 0.0, 0.01);
        EXPECT_NEAR(results[3].getValue3(), 0.0, 0.01);
    }
    FSStorageManagerC::destroy();
}

// A line 1300 m north under the grid scale k, the standing axis leaning 60" north: base points B1 and B2 stand
// 1300 m north of the station and 100 m apart to the east on the ground, so the line runs east through North
// 1300 k in the grid, 100 k long. Its first segment point of 50 m lies 50 m along it in the grid, 1300.441 m from
// the station for k 0.9996, where the prism T stands on the ground 50 / k east of B1. Before the distance the page
// shows that grid distance to go; measured there (DIST, then REC) the distance still to go is its grid distance
// less the measured one scaled to the grid, 0 (unscaled, it would be (1 - k) 1300.96 = 0.520 m).
void stakeOutAFarLine(double scale, const std::string& scaleKeys, const std::string& picture)
{
    char target[96];
    std::snprintf(target, sizeof target, "prism T %.6f 3300.000 101.550\n", 1000.0 + 50.0 / scale);
    const std::string scene = std::string("station 1000.000 2000.000 100.000\ninstrument-height 1.550\n"
                                          "orientation 0\ntilt 60 0\n"
                                          "prism B1 1000.000 3300.000 101.550\nprism B2 1100.000 3300.000 101.550\n") +
                              target;
    TempFolder folder;
    const std::string script = std::string(kBootToQuickScreen) + scaleKeys + openProgram("7") +
                               "key f4\nwait-dialog 5500 5000\n" + measureAndRecord("B1", 5560) +
                               measureAndRecord("B2", 5620) + "key f4\nkey f2\nwait-dialog 12880 5000\n" +
                               typeNumber("50") + "key f1\nwait-dialog 12890 5000\naim T\n" +
                               awaitScreen(folder, picture) + "key f2\nwait-distance\n" +
                               awaitScreen(folder, picture + "_measured") + "key f3\nwait-closed 5800\nquit\n";
    const RunResult result = runOnScene(folder, scene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {picture, picture + "_measured"});

    FSStorageManagerC::destroy();
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto results = recordsOf<FSRefLineResultC>("Total Station");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results[0].getValue6(), 0.0, 0.0015) << "the distance still to go";
        EXPECT_NEAR(results[0].getValue2(), 0.0, 0.0015) << "along";
        EXPECT_NEAR(results[0].getValue3(), 0.0, 0.0015) << "across";
        EXPECT_NEAR(results[0].getValue5(), 0.0, 0.0001) << "the angle to turn";
    }
    FSStorageManagerC::destroy();
}

TEST(RefLineSession, AFarLineUnderTheGridScaleLeavesNoDistanceToGoAtItsTarget)
{
    stakeOutAFarLine(0.9996, gridScaleKeys("0.9996"), "refstake_far_line");
    stakeOutAFarLine(1.0, "", "refstake_far_line_scale1");
}

// Segment and grid points of a sloping line staked with each height choice of the line definition. The line runs
// from P1 (scene height 100.800) to P3 (99.600), 50 * sqrt(2) = 70.711 m, falling 1.200 m. Two equal segments end
// at 35.355 m, the foot of P2 (101.200; 14.645 m left of the line), and at P3; the grid from chainage 0 with rows
// 35.355 m along and 14.645 m across has P2 one row on and one row left. The target heights by hand:
//
//   choice            segment 1   segment 2   grid point
//   to base point 1   100.800     100.800     100.800     (P1's height, level)
//   to base point 2    99.600      99.600      99.600     (P3's height, level)
//   inclined line     100.200      99.600     100.200     (100.800 - 1.200 * along / 70.711)
//
// and the height still to go from the prism standing there (P2, P3, P2), target less prism:
//
//   to base point 1    -0.400      +1.200      -0.400
//   to base point 2    -1.600       0.000      -1.600
//   inclined line      -1.000       0.000      -1.000
//
// A fresh instrument stands at height 0 with instrument and reflector heights 0, so the scene's telescope centre
// (100.000 + 1.550) is its zero: every height it records is the scene's less 101.550.
struct HeightChoice {
    const char* name;
    int stepsRight; // from the first choice on the definition's list
    double targetHeights[3];
    double heightsToGo[3];
};

const HeightChoice kHeightChoices[] = {
    {"base_point_1", 0, {100.800, 100.800, 100.800}, {-0.400, 1.200, -0.400}},
    {"base_point_2", 1, {99.600, 99.600, 99.600}, {-1.600, 0.000, -1.600}},
    {"inclined_line", 2, {100.200, 99.600, 100.200}, {-1.000, 0.000, -1.000}},
};

constexpr double kTelescopeHeight = 101.550;

class RefLineHeights : public ::testing::TestWithParam<HeightChoice> {};

TEST_P(RefLineHeights, SegmentAndGridPointsFollowTheLinesHeightChoice)
{
    const HeightChoice& choice = GetParam();
    TempFolder folder;
    const std::string prefix = std::string("refheights_") + choice.name + "_";
    const auto screen = [&](const std::string& name) { return awaitScreen(folder, prefix + name); };
    std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + openProgram("7") +
                         "key f4\n"
                         "wait-dialog 5500 5000\n" +
                         measureAndRecord("P1", 5560) + measureAndRecord("P3", 5620) +
                         // The second page of the definition holds the height choice, focused.
                         "key down\n";
    for (int i = 0; i < choice.stepsRight; ++i) {
        script += "key right\n";
    }
    script += screen("definition") +
              // MORE, SEGM: two segments; DIST on P2 for segment 1, then ALL on P3 for segment 2.
              "key f4\nkey f2\n"
              "wait-dialog 12880 5000\n"
              "key down\n" +
              typeNumber("2") +
              "key f1\n"
              "wait-dialog 12890 5000\n"
              "aim P2\n"
              "key f2\n"
              "wait-distance\n" +
              screen("segment") +
              "key f3\n"
              "wait-closed 5800\n"
              "key right\n"
              "aim P3\n" +
              kAllThenBackToTheDefinition +
              // MORE, GRID: one row on and one row left; the telescope still on P3 shows the angle to turn.
              kGridDefinition + typeNumber("0") + typeNumber("35.355") + typeNumber("14.645") +
              "key f1\n"
              "wait-dialog 12850 5000\n"
              "key right\nkey down\nkey left\n" +
              screen("grid_to_turn") +
              "aim P2\n"
              "key f2\n"
              "wait-distance\n" +
              screen("grid") +
              "key f3\n"
              "wait-closed 5800\n"
              "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {prefix + "definition", prefix + "segment", prefix + "grid_to_turn", prefix + "grid"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        const auto given = recordsOf<FSRefLineGivenPointC>(job);
        ASSERT_EQ(given.size(), 2u);
        EXPECT_NEAR(given[0].getHeight(), 100.800 - kTelescopeHeight, 0.001) << "P1";
        EXPECT_NEAR(given[1].getHeight(), 99.600 - kTelescopeHeight, 0.001) << "P3";
        const auto targets = recordsOf<FSRefLineTargetPointC>(job);
        const auto results = recordsOf<FSRefLineResultC>(job);
        ASSERT_EQ(targets.size(), 3u);
        ASSERT_EQ(results.size(), 3u);
        const char* points[] = {"segment 1", "segment 2", "grid point"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(targets[i].getValue3(), choice.targetHeights[i] - kTelescopeHeight, 0.001) << points[i];
            EXPECT_NEAR(results[i].getValue4(), choice.heightsToGo[i], 0.002) << points[i];
        }
    }
    FSStorageManagerC::destroy();
}

INSTANTIATE_TEST_SUITE_P(EachChoice, RefLineHeights, ::testing::ValuesIn(kHeightChoices),
                         [](const ::testing::TestParamInfo<HeightChoice>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
