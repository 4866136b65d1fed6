// The COGO program in the running station, reached by keys from the
// programs menu, where it is the second line of the last page. A fresh
// instrument calls its station 0 / 0 / 0, so prism P1 measures at 0 / 50 and
// P2 at 35.355 / 35.355. The traverse starts at P1, measured in the measure
// dialog, and runs 20 m due North to 0 / 70, recorded as point 77 and staked
// out against P1: 20 m farther to go, nothing to turn. Every other
// calculation's input is opened from its choice dialog, and the
// bearing-bearing intersection takes its first point from the job's list.
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";
constexpr int kCOGOProgram = 125;

// From the main screen: MENU, the programs menu, its last page, and COGO on its second key.
const std::string kOpenProgram = "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n"
                                 "key down\nkey down\nkey down\n";
const std::string kStartProgram = "key f2\nwait-dialog 2400 5000\nkey f4\nwait-dialog 11000 5000\n";

// A choice dialog's key opens its input, and ESC comes back.
std::string openAndLeave(const char* key, int inputDialog, int choiceDialog)
{
    return std::string("key ") + key + "\nwait-dialog " + std::to_string(inputDialog) + " 5000\nkey esc\nwait-dialog " +
           std::to_string(choiceDialog) + " 5000\n";
}

TEST(COGOSession, ATraverseFromAMeasuredPointRecordedAndStakedOutAndEveryCalculationReached)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("cogo_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + kOpenProgram + screen("programs_menu") + kStartProgram + screen("menu") +
        // Inverse and traverse: the inverse's input, then the traverse.
        "key f1\nwait-dialog 11010 5000\n" + screen("inverse_choice") + openAndLeave("f1", 11035, 11010) +
        "key f2\nwait-dialog 11115 5000\n" +
        // MEAS: P1 measured and recorded with ALL as the start point; the focus moves on to the azimuth.
        "key f1\nwait-dialog 11048 5000\naim P1\n" + screen("measure") +
        "key f1\nwait-dialog 11115 20000\nwait-idle\n"
        // Azimuth 0 and 20 m (ENTER moves the focus on), then CALC.
        "key 0\nkey enter\nkey 2\nkey 0\nkey enter\n" +
        screen("traverse_input") + "key f3\nwait-dialog 11085 5000\n" +
        // The computed point as 77, staked out after recording it, against P1.
        "key 7\nkey 7\nkey enter\n" + screen("traverse_result") +
        "key f2\nwait-dialog 11365 5000\nkey f1\nwait-dialog 11345 5000\naim P1\nkey f1\nwait-distance\n" +
        screen("stakeout") +
        "key esc\nwait-dialog 11085 5000\n"
        // END, a new traverse, and back to the menu.
        "key f3\nwait-dialog 11381 5000\nkey f1\nwait-dialog 11115 5000\nkey esc\nwait-dialog 11010 5000\n"
        "key f3\nwait-dialog 11000 5000\n"
        // Intersections: the bearing-bearing's first point from the job's list, then the others.
        "key f2\nwait-dialog 11017 5000\n" +
        screen("intersections") + "key f1\nwait-dialog 11130 5000\nkey f4\nkey f1\nwait-dialog 8300 5000\n" +
        "key enter\nwait-dialog 11130 5000\n" + screen("bearing_found") +
        "key esc\nwait-dialog 11017 5000\n" + openAndLeave("f2", 11145, 11017) + openAndLeave("f3", 11175, 11017) +
        openAndLeave("f4", 11190, 11017) + "key esc\nwait-dialog 11000 5000\n"
        // Offsets and the extension.
        "key f3\nwait-dialog 11027 5000\n" +
        screen("offsets") + openAndLeave("f1", 11205, 11027) + openAndLeave("f2", 11315, 11027) +
        openAndLeave("f3", 11390, 11027) + "key esc\nwait-dialog 11000 5000\n" + openAndLeave("f4", 11330, 11000) +
        "key esc\nwait-dialog 2400 5000\nkey esc\nwait-dialog 2500 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"cogo_programs_menu", "cogo_menu", "cogo_inverse_choice", "cogo_measure",
                            "cogo_traverse_input", "cogo_traverse_result", "cogo_stakeout", "cogo_intersections",
                            "cogo_bearing_found", "cogo_offsets"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        std::vector<FSMeasurementC> measured;
        for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>(kJob)) {
            if (measurement.getApplicationId() == kCOGOProgram) {
                measured.push_back(measurement);
            }
        }
        // The orientation's backsight goes in with the first measurement of the station, then P1.
        ASSERT_GE(measured.size(), 1u) << "P1 measured as the start point";
        const std::string startId = measured.back().getPointId();
        EXPECT_NEAR(measured.back().getSlopeDistance(), 50.0, 0.01);

        const auto entries = recordsOf<FSTraEntC>(kJob);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].getText1(), startId);
        EXPECT_EQ(entries[0].getValue1(), 0.0);
        EXPECT_NEAR(entries[0].getValue2(), 20.0, 1e-9);
        EXPECT_EQ(entries[0].getApplicationId(), kCOGOProgram);

        const auto results = recordsOf<FSXYResultC>(kJob);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_STREQ(results[0].getText2(), "77");
        EXPECT_NEAR(results[0].getValue1(), 0.0, 0.005);
        EXPECT_NEAR(results[0].getValue2(), 70.0, 0.005);

        FSFixedPointIteratorC cursor;
        ASSERT_TRUE(cursor.firstOfJob(kJob));
        EXPECT_EQ(cursor.getNumOfEntries(), 1);
        FSFixedPointC point;
        ASSERT_TRUE(point.load(cursor.getKey()));
        EXPECT_STREQ(point.getPointId(), "77");
        EXPECT_NEAR(point.getNorth(), 70.0, 0.005);
        EXPECT_EQ(point.getHeight(), HUGE_VAL) << "a COGO point has no height";

        const auto stake = recordsOf<FSCOGOStoResultC>(kJob);
        ASSERT_EQ(stake.size(), 1u);
        EXPECT_STREQ(stake[0].getText1(), "77");
        EXPECT_NEAR(stake[0].getValue3(), 20.0, 0.005) << "20 m farther than P1";
        EXPECT_NEAR(stake[0].getValue5(), 0.0, 1e-3) << "nothing to turn";
    }
    FSStorageManagerC::destroy();
}

} // namespace
