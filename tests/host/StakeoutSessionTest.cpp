// The stake-out programs in the running station. The stake-out, reached by
// keys from the menus: the begin panel, the job's newest point as target and a
// step to the one before, a target keyed in by coordinates near prism P3, P3
// measured with DIST and recorded with REC, the target view and the
// bearing-and-distance dialogs, each as a picture; the three records read back
// and checked against a hand computation. The remote stake-out, driven by a
// controller's lines on COM4:, with each of its dialogs as a picture and the
// measurement it sends read back.
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

// The scene puts the telescope 50 m west of prism P3 and 1.95 m above it,
// oriented to North; a fresh instrument calls its station 0 / 0 / 0 with no
// instrument height, so P3 measures at 50 / 0 / -1.95. The target is keyed
// in at 52 / 1 / 0: 2 m East and 1 m North of the prism.
TEST(StakeoutSession, KeysATargetMeasuresThePrismRecordsAndVisitsTheOtherDialogs)
{
    TempFolder folder;
    // Each screen is waited for until it shows its picture from the test data; a key pressed while a
    // distance measurement still ends (a moment after its result is shown) would end it instead.
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("stakeout_") + name); };
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                               // Two points of the job, measured and recorded on the quick screen.
                               // Each point is recorded before the telescope turns to the next.
                               "aim P1\nkey f2\n" +
                               screen("quick_p1") +
                               "wait-idle\n"
                               "key f3\n" +
                               screen("quick_p1_recorded") +
                               "aim P2\nkey f2\n" +
                               screen("quick_p2") +
                               "wait-idle\n"
                               "key f3\n" +
                               screen("quick_p2_recorded") +
                               "key menu\n"
                               "wait-dialog 800 5000\n"
                               "key 1\n"
                               "wait-dialog 2500 5000\n"
                               // Stake out is the third line of a fresh instrument's programs menu.
                               "key 3\n"
                               "wait-dialog 2400 5000\n" +
                               screen("panel") +
                               "key f4\n"
                               "wait-dialog 4100 5000\n" +
                               screen("measuring") +
                               // The target list steps from the newest point of the job to the one before.
                               "key right\n" +
                               screen("stepped") +
                               // COORD is on the fourth level of the first page's keys.
                               "key f4 3\n"
                               "key f1\n"
                               "wait-dialog 4450 5000\n"
                               "key down\n"
                               "key 5\nkey 2\nkey enter\n"
                               "key 1\nkey enter\n"
                               "key 0\nkey enter\n" +
                               screen("entry") +
                               "key f1\n"
                               "wait-dialog 4100 5000\n"
                               "aim P3\n"
                               "key f1\n" +
                               screen("distance") +
                               "wait-idle\n"
                               "key f2\n"
                               // VIEW on the second level.
                               "key f4\n"
                               "key f3\n"
                               "wait-dialog 4400 5000\n" +
                               screen("view") +
                               "key esc\n"
                               "wait-dialog 4100 5000\n"
                               // BRG on the fourth level.
                               "key f4 3\n"
                               "key f2\n"
                               "wait-dialog 4200 5000\n" +
                               screen("bearing") +
                               "key 7\nkey enter\n"
                               "key 5\nkey 0\nkey enter\n"
                               "key 3\nkey 0\nkey enter\n"
                               "wait-dialog 4220 5000\n" +
                               screen("bearing_stakeout") +
                               "key f4\n"
                               "key f2\n"
                               "wait-dialog 4100 5000\n"
                               "key esc\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2500 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"stakeout_quick_p1", "stakeout_quick_p1_recorded", "stakeout_quick_p2",
                            "stakeout_quick_p2_recorded", "stakeout_panel", "stakeout_measuring",
                            "stakeout_stepped", "stakeout_entry", "stakeout_distance", "stakeout_view",
                            "stakeout_bearing", "stakeout_bearing_stakeout"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const char* job = "Total Station";
        const auto given = recordsOf<FSStakeoutGivenPointC>(job);
        ASSERT_EQ(given.size(), 1u);
        EXPECT_STREQ(given[0].getPointId(), "DEFAULT");
        EXPECT_NEAR(given[0].getEast(), 52.0, 1e-9);
        EXPECT_NEAR(given[0].getNorth(), 1.0, 1e-9);
        EXPECT_NEAR(given[0].getHeight(), 0.0, 1e-9);
        EXPECT_EQ(given[0].getApplicationId(), 106);

        const auto measurements = recordsOf<FSMeasurementC>(job);
        ASSERT_FALSE(measurements.empty());
        const FSMeasurementC& measured = measurements.back();
        EXPECT_STREQ(measured.getPointId(), "DEFAULT");
        EXPECT_EQ(measured.getApplicationId(), 106);
        EXPECT_NEAR(measured.getHz(), M_PI / 2, 1e-3);
        EXPECT_NEAR(measured.getSlopeDistance(), std::hypot(50.0, 1.95), 0.005);

        // By hand: the point under the reflector on P3, at the target height of the record.
        const double prismHeight = measured.getSlopeDistance() * std::cos(measured.getV()) - measured.getTargetHeight();
        const auto results = recordsOf<FSStakeoutResultC>(job);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results[0].getValue1(), 2.0, 0.005);
        EXPECT_NEAR(results[0].getValue2(), 1.0, 0.005);
        EXPECT_NEAR(results[0].getValue3(), 0.0 - prismHeight, 0.005);
    }
    FSStorageManagerC::destroy();
}

// The controller opens the remote data mode and sends a target position: the
// program starts in the coordinate dialog; P3 is measured and sent with ALL.
// "c" resets the exchange (the receive dialog); an unreadable line opens the
// invalid-data box, which "c" closes; a bearing and distance switch to the
// geometry dialog, and "x" ends the program. Opened again, a first bearing
// and distance start it in the geometry dialog. The measurement goes out
// to the controller on the serial line.
TEST(StakeoutSession, AControllerOnTheSerialLineDrivesTheRemoteStakeout)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "stick");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("remote_stakeout_") + name); };
    // Each line waits for the instrument's answer before the next, as a controller does.
    const auto line = [](const char* text, const char* answer) {
        return std::string("send COM4: ") + text + "\nexpect COM4: ^" + answer + "$ 3000\n";
    };
    const char* ok = "\\?";
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" +
                               line("SETOUT", ok) + line("PUT/81...0+00052000", ok) + line("PUT/82...0+00001000", ok) +
                               "wait-dialog 10050 5000\n"
                               "usb plug " + (folder.path() / "stick").string() + "\n"
                               "aim P3\n" +
                               screen("coordinate") +
                               // ALL measures and sends.
                               "key f3\n"
                               "wait-distance\n"
                               // The measurement record under the point id (word 11): Hz (21), V (22)
                               // and the slope distance to P3 (31).
                               "expect COM4: ^\\*11\\.{4}\\+0{14}Qz 21\\.\\d{3}\\+\\d{16} 22\\.\\d{3}\\+\\d{16} "
                               "31\\.{3}0\\+0{11}5003\\d 81 5000\n" +
                               line("c", ok) +
                               "wait-dialog 10000 5000\n" +
                               screen("receive") + line("PUT/99...0+1", "@W127") +
                               "wait-dialog 10150 5000\n" +
                               screen("invalid") + line("c", ok) +
                               "wait-dialog 10000 5000\n" +
                               line("PUT/24...0+00000785", ok) + line("PUT/34...0+00030000", ok) +
                               "wait-dialog 10100 5000\n" + line("x", ok) +
                               "wait-dialog 2700 5000\n" +
                               line("SETOUT", ok) + line("PUT/24...0+00000785", ok) + line("PUT/34...0+00030000", ok) +
                               "wait-dialog 10100 5000\n" +
                               screen("geometry") + line("x", ok) +
                               "wait-dialog 2700 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"remote_stakeout_coordinate", "remote_stakeout_receive", "remote_stakeout_invalid",
                            "remote_stakeout_geometry"});
}

} // namespace
