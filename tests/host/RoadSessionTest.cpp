// The road stake-out in the running station, reached by keys from the
// programs menu, where it is the first line of the last page. A fresh
// instrument calls its station 0 / 0 / 0 with no instrument height, so prism
// P1 measures at 0 / 50, P2 at 35.355 / 35.355 and P3 at 50 / 0. The line
// runs from P1 to P3 (70.711 m to the South-East); P2 lies 35.355 m along it
// and 14.645 m to its left. Staking at 25 m intervals with a left offset of
// 15 m, the second stake point lies 25 m along and 15 m left of the line, at
// 28.284 / 42.929, 51.409 m from the station, and P2 is measured against it.
// The curve of radius 50 m turning right from P1 to P3, both taken from the
// job by the point search, is the circle about the station: P2 lies on it
// half way along. The spiral between the same two found points is checked
// for its record and for a chainage of P2 within its length.
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";
constexpr int kRoadProgram = 96;

std::vector<FSFixedPointC> fixedPointsOf(const char* job)
{
    std::vector<FSFixedPointC> points;
    FSFixedPointIteratorC cursor;
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    if (!cursor.firstOfJob(job)) {
        return points;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSFixedPointC point;
        if (point.load(cursor.getKey())) {
            points.push_back(point);
        }
        cursor.next();
    }
    return points;
}

// From the main screen: MENU, the programs menu, its last page, and road stake-out on its first key.
const std::string kOpenProgram =
    "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey down\nkey down\nkey down\n";
const std::string kStartProgram = "key f1\nwait-dialog 2400 5000\n";

// ALL on a defining-point dialog measures the prism and records it; the next dialog follows the record.
std::string measureAndRecord(const char* prism, int nextDialog)
{
    return std::string("aim ") + prism + "\nkey f1\nwait-dialog " + std::to_string(nextDialog) +
           " 20000\nwait-idle\n";
}

// LIST (all points of the job, on the second level of the keys), the match at the row, ENTER; the next
// dialog follows the found point.
std::string findPoint(int row, int nextDialog)
{
    std::string keys = "key f4\nkey f1\nwait-dialog 8300 5000\n";
    for (int i = 1; i < row; ++i) {
        keys += "key down\n";
    }
    return keys + "key enter\nwait-dialog " + std::to_string(nextDialog) + " 5000\n";
}

TEST(RoadSession, ALineFromTwoPrismsAThirdAgainstItAndStakingAlongIt)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("road_") + name); };
    const std::string script = std::string(kBootToQuickScreen) + kOpenProgram + screen("programs_menu") +
                               kStartProgram + screen("panel") +
                               "key f4\n"
                               "wait-dialog 16000 5000\n" +
                               screen("element") +
                               // LINE: the start point P1, the end point P3, and the element is accepted.
                               "key f1\n"
                               "wait-dialog 16020 5000\n"
                               "aim P1\n" +
                               screen("start_point") + measureAndRecord("P1", 16080) +
                               measureAndRecord("P3", 16170) + screen("chainage") +
                               // MEAS: P2 measured with DIST shows its chainage and offset, REC records them.
                               "key f2\n"
                               "wait-dialog 16190 5000\n"
                               "aim P2\n"
                               "key f2\n" +
                               screen("measured") +
                               "wait-idle\n"
                               "key f3\n" +
                               screen("recorded") +
                               // S.O.: the first stake chainage stays 0, a left offset of 15 and an interval of 25.
                               "key esc\n"
                               "wait-dialog 16170 5000\n"
                               "key f3\n"
                               "wait-dialog 16250 5000\n"
                               "key down\nkey 1\nkey 5\nkey enter\n"
                               "key down\nkey 2\nkey 5\nkey enter\n" +
                               screen("stakeout_entry") +
                               "key f3\n"
                               "wait-dialog 16270 5000\n" +
                               screen("staking") +
                               // The next chainage, the left line, and P2 measured and recorded with ALL.
                               "key right\n"
                               "key down\nkey right\n" +
                               screen("staking_left") +
                               "aim P2\n"
                               "key f2\n" +
                               screen("staked") +
                               "wait-idle\n"
                               "key esc\n"
                               "wait-dialog 16250 5000\n"
                               "key esc\n"
                               "wait-dialog 16170 5000\n"
                               "key f1\n"
                               "wait-dialog 16020 5000\n"
                               "key esc\n"
                               "wait-dialog 16000 5000\n"
                               "key esc\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"road_programs_menu", "road_panel", "road_element", "road_start_point", "road_chainage",
                            "road_measured", "road_recorded", "road_stakeout_entry", "road_staking",
                            "road_staking_left", "road_staked"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // P1, P3, P2 against the line, and P2 at the stake point: every measurement of the program.
        std::vector<std::string> ids;
        for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>(kJob)) {
            if (measurement.getApplicationId() == kRoadProgram) {
                ids.emplace_back(measurement.getPointId());
            }
        }
        ASSERT_GE(ids.size(), 4u);
        const std::vector<std::string> last(ids.end() - 4, ids.end());
        const auto chainages = recordsOf<FSR2dChainEnterC>(kJob);
        ASSERT_EQ(chainages.size(), 2u) << "for the measuring and for the staking";
        EXPECT_EQ(chainages[0].getStartChainage(), 0.0);
        EXPECT_EQ(chainages[0].getPointId1(), last[0]);
        EXPECT_EQ(chainages[0].getPointId2(), last[1]);

        const auto measured = recordsOf<FSR2dMerEnterC>(kJob);
        ASSERT_EQ(measured.size(), 1u);
        EXPECT_EQ(measured[0].getPointId(), last[2]);
        EXPECT_EQ(measured[0].getValue(1), HUGE_VAL);
        EXPECT_NEAR(measured[0].getValue(2), 50.0 / std::sqrt(2.0), 0.005);
        EXPECT_NEAR(measured[0].getValue(3), -(50.0 * std::sqrt(2.0) - 50.0) / std::sqrt(2.0), 0.005);

        const auto stake = recordsOf<FSR2dStakeEnterC>(kJob);
        ASSERT_EQ(stake.size(), 1u);
        EXPECT_EQ(stake[0].getValue(2), 15.0);
        EXPECT_EQ(stake[0].getValue(4), 25.0);

        // The stake point 25 m along and 15 m left, stored as a fixed point under its chainage and side.
        const double east = 40.0 / std::sqrt(2.0);
        const double north = 50.0 - 10.0 / std::sqrt(2.0);
        const auto fixed = fixedPointsOf(kJob);
        ASSERT_EQ(fixed.size(), 1u);
        EXPECT_STREQ(fixed[0].getPointId(), "25.000+L15.000");
        EXPECT_NEAR(fixed[0].getEast(), east, 0.005);
        EXPECT_NEAR(fixed[0].getNorth(), north, 0.005);

        // The differences of P2 to it: the distance to go back, the turn from P2's bearing to it.
        const auto results = recordsOf<FSR2dStakeResultC>(kJob);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getPointId(), last[3]);
        EXPECT_EQ(results[0].getApplicationId(), kRoadProgram);
        EXPECT_NEAR(results[0].getValue(4), std::hypot(east, north) - 50.0, 0.005);
        EXPECT_NEAR(results[0].getValue(3), std::atan2(east, north) - M_PI / 4, 1e-4);
        const double across = std::hypot(50.0 / std::sqrt(2.0) - east, 50.0 / std::sqrt(2.0) - north);
        EXPECT_NEAR(std::hypot(results[0].getValue(2), results[0].getValue(5)), across, 0.005)
            << "along and across span the way from the stake point to P2";
    }
    FSStorageManagerC::destroy();
}

TEST(RoadSession, ACurveAndASpiralBetweenFoundPoints)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("road_") + name); };
    const std::string script = std::string(kBootToQuickScreen) + kOpenProgram + kStartProgram +
                               "key f4\n"
                               "wait-dialog 16000 5000\n"
                               // P1 and P3 recorded as the ends of a line: the job's first two points.
                               "key f1\n"
                               "wait-dialog 16020 5000\n" +
                               measureAndRecord("P1", 16080) + measureAndRecord("P3", 16170) +
                               "key f1\n"
                               "wait-dialog 16020 5000\n"
                               "key esc\n"
                               "wait-dialog 16000 5000\n"
                               // CURVE: both points found in the list of all points.
                               "key f2\n"
                               "wait-dialog 16020 5000\n" +
                               "key f4\nkey f1\nwait-dialog 8300 5000\n" + screen("found_list") + "key enter\n" +
                               "wait-dialog 16080 5000\n" + findPoint(2, 16300) +
                               "key 5\nkey 0\nkey enter\n"
                               "key right\n" +
                               screen("curve") +
                               "key f2\n"
                               "wait-dialog 16170 5000\n"
                               "key f2\n"
                               "wait-dialog 16190 5000\n"
                               "aim P2\n"
                               "key f2\n" +
                               screen("curve_measured") +
                               "wait-idle\n"
                               "key f3\n" +
                               screen("curve_recorded") +
                               // SPIRL: the same two points; radius 50 and parameter 60 give the length 72.
                               "key esc\n"
                               "wait-dialog 16170 5000\n"
                               "key f1\n"
                               "wait-dialog 16020 5000\n"
                               "key esc\n"
                               "wait-dialog 16000 5000\n"
                               "key f3\n"
                               "wait-dialog 16020 5000\n" +
                               findPoint(1, 16080) + findPoint(2, 16380) +
                               "key down\nkey 5\nkey 0\nkey enter\n"
                               "key 6\nkey 0\nkey enter\n"
                               "key right\n" +
                               screen("spiral") +
                               "key f2\n"
                               "wait-dialog 16170 5000\n"
                               "key f2\n"
                               "wait-dialog 16190 5000\n"
                               "aim P2\n"
                               "key f2\n" +
                               screen("spiral_measured") +
                               "wait-idle\n"
                               "key f3\n" +
                               screen("spiral_recorded") +
                               "key esc\n"
                               "wait-dialog 16170 5000\n"
                               "key f1\n"
                               "wait-dialog 16020 5000\n"
                               "key esc\n"
                               "wait-dialog 16000 5000\n"
                               "key esc\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"road_found_list", "road_curve", "road_curve_measured", "road_curve_recorded",
                            "road_spiral", "road_spiral_measured", "road_spiral_recorded"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto curves = recordsOf<FSR2dCurveEnterC>(kJob);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_EQ(curves[0].getRadius(), 50.0);
        EXPECT_STREQ(curves[0].getDirectionText(), "Right");
        const auto spirals = recordsOf<FSR2dSpiralEnterC>(kJob);
        ASSERT_EQ(spirals.size(), 1u);
        EXPECT_EQ(spirals[0].getValue(1), 50.0);
        EXPECT_EQ(spirals[0].getValue(2), 60.0);
        EXPECT_NEAR(spirals[0].getValue(3), 72.0, 1e-9);
        EXPECT_STREQ(spirals[0].getDirectionText(), "Right");

        // Both elements start at the found P1 and end at the found P3, under the ids the line recorded them with.
        const auto chainages = recordsOf<FSR2dChainEnterC>(kJob);
        ASSERT_EQ(chainages.size(), 2u);
        for (const FSR2dChainEnterC& chainage : chainages) {
            EXPECT_STREQ(chainage.getPointId1(), "1");
            EXPECT_STREQ(chainage.getPointId2(), "2");
        }

        // P2 half way along the quarter circle and on it; on the spiral somewhere within its length.
        const auto measured = recordsOf<FSR2dMerEnterC>(kJob);
        ASSERT_EQ(measured.size(), 2u);
        EXPECT_NEAR(measured[0].getValue(2), 12.5 * M_PI, 0.005);
        EXPECT_NEAR(measured[0].getValue(3), 0.0, 0.005);
        EXPECT_GT(measured[1].getValue(2), 0.0);
        EXPECT_LT(measured[1].getValue(2), 72.0);
        EXPECT_LT(std::fabs(measured[1].getValue(3)), 15.0);
    }
    FSStorageManagerC::destroy();
}

} // namespace
