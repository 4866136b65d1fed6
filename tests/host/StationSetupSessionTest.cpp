// Station and orientation from the measuring screens in the running station,
// reached by keys. The scene's station stands at 1000 / 2000 / 100 with
// prisms P1 due north, P2 north-east and P3 due east, 50 m away; the circle
// of a fresh instrument reads the grid bearing, so P1 reads 0 gon, P2 50 gon
// and P3 100 gon until the circle is set. The angles reach the program a
// moment after the telescope turned: each aim waits a second.
#include <cmath>
#include <string>
#include <vector>

#include <cstring>

#include "host/HostTestSupport.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

template <class Record>
std::vector<Record> recordsOf(const char* job)
{
    std::vector<Record> records;
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(Record::kItemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    if (!cursor.firstInJob(job, false)) {
        return records;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        Record record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

// The quick screen's soft keys: MORE as often as the level asks, then the key.
std::string quickKey(int level, int key)
{
    std::string keys;
    for (int i = 1; i < level; ++i) {
        keys += "key f4\n";
    }
    return keys + "key f" + std::to_string(key) + "\n";
}

constexpr const char* kJob = "Total Station";
constexpr double kGon = M_PI / 200.0;

TEST(StationSetupSession, AStationTypedInIsWrittenAndStored)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("station_") + name); };
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + quickKey(4, 2) +
                               "wait-dialog 700 5000\n" +
                               // Station 12, no code, instrument height 1.6, at 5100 / 6200 / 300.
                               enteredValue("12") + "key down\n" + enteredValue("1.6") + enteredValue("5100") + enteredValue("6200") +
                               enteredValue("300") + "key f1\n"
                               "wait-dialog 2700 5000\n" +
                               // Opened again, the dialog shows what the instrument now holds.
                               "key f2\nwait-dialog 700 5000\n" + screen("input_read_back") +
                               "key f2\n"
                               "wait-dialog 2700 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"station_input_read_back"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_EQ(stations.size(), 1u);
        EXPECT_STREQ(stations[0].getStationNr(), "12");
        EXPECT_NEAR(stations[0].getEast(), 5100.0, 1e-9);
        EXPECT_NEAR(stations[0].getNorth(), 6200.0, 1e-9);
        EXPECT_NEAR(stations[0].getHeight(), 300.0, 1e-9);
        EXPECT_NEAR(stations[0].getInstrumentHeight(), 1.6, 1e-9);
    }
    FSStorageManagerC::destroy();
}

TEST(StationSetupSession, SetHzHoldHzAndTheAngleByRepetition)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("hz_") + name); };
    // The full measuring dialog of the survey program: its line of the main menu, the begin panel's start.
    const std::string survey = "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\nkey f4\n"
                               "wait-dialog 2600 5000\n";
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                               // P2 is made to read 100 gon.
                               "aim P2\n" +
                               quickKey(2, 2) + "wait-dialog 2790 5000\n" + enteredValue("100") + screen("set") +
                               "key f1\n"
                               "wait-dialog 2700 5000\n" + screen("set_at_p2") +
                               // At P1 (50 gon now) the reading is held while the telescope turns to P3.
                               // The 100 gon typed at P2 went in as 100 x 0.01570796326794895 rad, a hair
                               // under a right angle, so the 50 gon carried to P3 show as 49.9999.
                               "aim P1\n"
                               "key f3\n"
                               "wait-dialog 2800 5000\n"
                               "aim P3\n"
                               "key f1\n"
                               "wait-dialog 2700 5000\n" + screen("held_at_p3") +
                               // Three turns from P1 to P2, opened at P1 (HOLD f1, REL f2): 50 gon each.
                               survey + "aim P1\nkey f4 3\nkey f3\nwait-dialog 2818 5000\nkey f1\n"
                               "wait-dialog 2810 5000\n"
                               "aim P2\nkey f1\n"
                               "aim P1\nkey f2\n"
                               "aim P2\nkey f1\n"
                               "aim P1\nkey f2\n"
                               "aim P2\nkey f1\n" +
                               screen("repetition") +
                               "key esc\n"
                               "wait-dialog 2827 5000\n"
                               "key f1\n"
                               "wait-dialog 2600 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"hz_set", "hz_set_at_p2", "hz_held_at_p3", "hz_repetition"});
}

TEST(StationSetupSession, AHeldShortcutKeyAssignsItsProgram)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("shortcut_") + name); };
    std::string held;
    // The right arrow is the second shortcut key of the quick screen; held for longer than two seconds.
    for (int i = 0; i < 30; ++i) {
        // The hold is a real time: a key repeated this often for so long.
        held += "key right\nwait 100\n";
    }
    const std::string shortcutPage = "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f4\n"
                                     "key f2\nwait-dialog 25100 5000\n";
    const std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + held + "wait-dialog 25000 5000\n" + screen("dialog") +
                               // The stake-out program, third in the program set.
                               "key f3\n"
                               "wait-dialog 2700 5000\n"
                               // A short press now starts it: its begin panel.
                               "key right\n"
                               "wait-dialog 2400 5000\n"
                               "key esc\n"
                               "wait-dialog 2700 5000\n" +
                               // From the shortcut page of the settings menu: ESC goes back to the main
                               // menu, a choice leaves the menu.
                               shortcutPage + "key f1\nwait-dialog 25000 5000\nkey esc\nwait-dialog 800 5000\n"
                               "key esc\nwait-dialog 2700 5000\n" +
                               shortcutPage + "key f1\nwait-dialog 25000 5000\nkey f3\nwait-dialog 2700 5000\n"
                               // The left arrow, the first shortcut key, now starts the stake-out too.
                               "key left\n"
                               "wait-dialog 2400 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"shortcut_dialog"});
}

// Set station and set orientation from the survey program's begin panel on the points of the job: the
// station 900 where the scene's station stands and the backsight 901 on prism P1, due north. The circle
// first reads a wrong value (P1 set to 123 gon, in face II); P1 is then measured in face I, which sets the
// instrument at once, and afterwards P2 reads its grid bearing of 50 gon.
TEST(StationSetupSession, SetStationAndOrientationFromTheBeginPanel)
{
    TempFolder folder;
    ASSERT_EQ(runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\nquit\n").status, 0);
    platform::FileSystem::setRoot(folder.path() / "root");
    jobdbtest::storeFixedPoint(kJob, "900", 1000.0, 2000.0, 100.0);
    jobdbtest::storeFixedPoint(kJob, "901", 1000.0, 2050.0, 100.8);
    FSStorageManagerC::destroy();

    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("setup_") + name); };
    const std::string script =
        "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
        "aim P1\nface\n" + quickKey(2, 2) + "wait-dialog 2790 5000\n" + enteredValue("123") +
        "key f1\nwait-dialog 2700 5000\nface\n"
        // The survey program's begin panel: set station on 900 with an instrument height of 1.55 m.
        "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\n"
        "key f2\nwait-dialog 3000 5000\n" + enteredValue("900") + "key f4\nwait-dialog 3020 5000\n" + enteredValue("1.55") +
        "key f2\nwait-dialog 3090 5000\n" + screen("station_set") + "wait-dialog 2400 5000\n"
        // Set orientation by coordinates; the list of points is opened and left, then 901 is found by id.
        "key f3\nwait-dialog 2205 5000\n" + screen("orientation_methods") +
        "key f1\nwait-dialog 2100 5000\nkey f3\nwait-dialog 8300 5000\nkey esc\nwait-dialog 2100 5000\n" +
        enteredValue("901") + "key f1\nwait-dialog 2130 5000\n" + screen("measuring") +
        // REC: one backsight sets the instrument; the confirmation, and the begin panel again.
        "key f1\nwait-dialog 2170 10000\n" + screen("orientation_set") + "wait-dialog 2400 5000\n"
        // Back on the quick screen, P2 reads its grid bearing; REC (three levels on) records it.
        "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
        "aim P2\n" + screen("p2_oriented") + "key f4 3\nkey f3\n" +
        // Manual orientation and the direction entry are reached too.
        "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\nkey f3\nwait-dialog 2205 5000\n"
        "key f2\nwait-dialog 2210 5000\nkey esc\nwait-dialog 2205 5000\n"
        "key f1\nwait-dialog 2100 5000\nkey f4\nkey f2\nwait-dialog 2120 5000\n" + screen("manual") +
        "key f3\nwait-dialog 2100 5000\nkey esc\nwait-dialog 2205 5000\nkey esc\nwait-dialog 2400 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"setup_station_set", "setup_orientation_methods", "setup_measuring",
                            "setup_orientation_set", "setup_p2_oriented", "setup_manual"});

    // The orientation in the instrument: the face it was set in (face I, where the wrong one was face II)
    // and the backsight's bearing.
    EXPECT_EQ(savedStatus(folder, 121), 0);
    EXPECT_NEAR(std::remainder(savedSystemValue(folder, 426), 2 * M_PI), 0.0, 1e-6);
    EXPECT_NEAR(savedSystemValue(folder, 84), 1000.0, 1e-9);
    EXPECT_NEAR(savedSystemValue(folder, 88), 1.55, 1e-9);

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_EQ(stations.size(), 1u);
        EXPECT_STREQ(stations[0].getStationNr(), "900");
        EXPECT_EQ(stations[0].getNorth(), 2000.0);
        EXPECT_NEAR(stations[0].getInstrumentHeight(), 1.55, 1e-9);
        EXPECT_EQ(stations[0].getApplicationSubId(), 102);
        // The backsight, its face-I measurement, the result of one point and its residual.
        const auto targets = recordsOf<FSOrientationTargetPointC>(kJob);
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_STREQ(targets[0].getPointId(), "901");
        EXPECT_EQ(targets[0].getNorth(), 2050.0);
        const auto measurements = recordsOf<FSMeasurementC>(kJob);
        ASSERT_EQ(measurements.size(), 2u);
        EXPECT_STREQ(measurements[0].getPointId(), "901");
        // P2 recorded from the quick screen: at 35.355 m East and North of the station, 50 gon.
        EXPECT_NEAR(measurements[1].getHz(), 50.0 * kGon, 2e-5);
        const auto results = recordsOf<FSOrientationResultC>(kJob);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].getNumOfPoints(), 1);
        EXPECT_NEAR(std::remainder(results[0].getOrientation(), 2 * M_PI), 0.0, 1e-6) << "the bearing to P1";
        EXPECT_EQ(recordsOf<FSOrientationResidualC>(kJob).size(), 1u);
        EXPECT_EQ(results[0].getApplicationSubId(), 103);
    }
    FSStorageManagerC::destroy();
}

} // namespace
