// The reference line and the reference arc in the running station, reached by
// keys from the menus. The scene's station stands 50 m from prisms P1, P2 and
// P3 and 100 m from P4; a fresh instrument calls its station 0 / 0 / 0, so P1
// measures at 0 / 50, P2 at 35.355 / 35.355, P3 at 50 / 0 and P4 at
// 70.711 / -70.711. The line runs from P1 to P3 (P1 measured twice first:
// base points that coincide are refused); P2 measured against it lies
// 35.355 m along and 14.645 m left. The arc through P1, P2 and P3 is the
// circle of 50 m about the station; P4 lies 50 m outside it, three eighths of
// a turn on; the arc from P1 to P3 with a keyed radius of 50 m has the same
// centre. The records are read back and checked against these values.
#include <cmath>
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
    const std::string script = "wait-dialog 2700 20000\n" +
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
        // Its height above the inclined line through the base points, from the recorded heights.
        const double grade = (given[2].getHeight() - given[0].getHeight()) / (50.0 * std::sqrt(2.0));
        const double pointHeight = given[0].getHeight() + (101.2 - 100.8);
        EXPECT_NEAR(results[0].getValue4(), pointHeight - given[0].getHeight() - grade * 50.0 / std::sqrt(2.0),
                    0.005);
    }
    FSStorageManagerC::destroy();
}

TEST(RefLineSession, ArcsByThreePointsAndByStartEndAndRadius)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("refarc_") + name); };
    const std::string script = "wait-dialog 2700 20000\n" + openProgram("8") +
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

} // namespace
