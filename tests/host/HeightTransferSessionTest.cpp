// Height transfer in the running station, reached by keys from the FNC menu
// and from the instrument-height step of set station. The scene's station
// stands at 1000 / 2000 / 100.000 with an instrument height of 1.55 m; the
// job's station point 900 has a height 1 m too low, its points 901 and 902
// are the prisms P1 (100.800) and P2 (101.200). Sighted with a target height
// of 0, trigonometric levelling gives the scene's 100.000 (the simulated earth
// curves and its air bends the line of sight as the instrument assumes).
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";

void storeFixedPoints(const TempFolder& folder)
{
    ASSERT_EQ(runScript(folder, std::string(kBootToQuickScreen) + "quit\n").status, 0);
    platform::FileSystem::setRoot(folder.path() / "root");
    jobdbtest::storeFixedPoint(kJob, "900", 1000.0, 2000.0, 99.0);
    jobdbtest::storeFixedPoint(kJob, "901", 1000.0, 2050.0, 100.8);
    jobdbtest::storeFixedPoint(kJob, "902", 1035.355, 2035.355, 101.2);
    FSStorageManagerC::destroy();
}

// Set station on 900 with an instrument height of 1.55 m from the survey program's begin panel, up to the
// instrument-height step; the begin panel is reached from the main menu.
const std::string kToHeightStep = "key f2\nwait-dialog 3000 5000\n" + enteredValue("900") +
                                  "key f4\nwait-dialog 3020 5000\n" + enteredValue("1.55");
const std::string kToBeginPanel = "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\n";

TEST(HeightTransferSession, TwoTargetsInBothFacesGiveTheStationHeight)
{
    TempFolder folder;
    storeFixedPoints(folder);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("height_") + name); };
    // A target: its id typed and found in the job, target height 0, measured (ALL) in face I, then in
    // face II after the result's FACE key.
    const auto target = [&](const std::string& id, const std::string& prism, const char* picture) {
        return "aim " + prism + "\n" + enteredValue(id) + enteredValue("0") + "key f4\nkey f1\nwait-dialog 8391 5000\nkey 3\nwait-dialog 8290 5000\nkey f2\nwait-dialog 8300 5000\nkey f1\nwait-dialog 5020 5000\n" +
               (picture != nullptr ? screen(picture) : std::string()) +
               "key f4 2\nkey f1\nwait-dialog 5100 10000\n"
               "key f2\nwait-dialog 5095 5000\nface\nwait-dialog 5020 5000\n"
               "key f1\nwait-dialog 5100 10000\n";
    };
    const std::string script =
        kBootToQuickScreen + kToBeginPanel + kToHeightStep + "key f2\nwait-dialog 3090 5000\nwait-dialog 2400 5000\n" +
        // From set station's height step: the program's measuring dialog, ESC back to the step.
        // 900 is now a fixed point and a station: the list of both, the first taken.
        "key f2\nwait-dialog 3000 5000\n" + enteredValue("900") + "key f4\nwait-dialog 8300 5000\nkey enter\n"
        "wait-dialog 3020 5000\n" + enteredValue("1.55") + "key f3\nwait-dialog 5020 5000\n" + screen("from_set_station") +
        "key esc\nwait-dialog 3020 5000\nkey f1\nwait-dialog 3000 5000\nkey esc\nwait-dialog 2400 5000\n"
        "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
        // From the FNC menu (HGT on its third level).
        "key fnc\nwait-dialog 4000 5000\nkey f4 2\nkey f2\nwait-dialog 5020 5000\n" +
        target("901", "P1", "target_found") + screen("result_one") + "key f1\nwait-dialog 5020 5000\n" +
        target("902", "P2", nullptr) + screen("result_two") +
        // The down key turns to the station's page: 900 at 1000 / 2000, its height 100.000 by levelling.
        "key down\n" + screen("result_two_station") +
        // SET: the instrument holds a height already; NEW takes the computed one.
        "key f4\nwait-dialog 5180 5000\n" + screen("existing") + "key f1\nwait-dialog 2700 10000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"height_from_set_station", "height_target_found", "height_result_one",
                            "height_result_two", "height_result_two_station", "height_existing"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto targets = recordsOf<FSHeightTransferTargetPointC>(kJob);
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_STREQ(targets[0].getPointId(), "901");
        EXPECT_STREQ(targets[1].getPointId(), "902");
        EXPECT_EQ(targets[1].getHeight(), 101.2);
        const auto results = recordsOf<FSHeightTransferResultC>(kJob);
        ASSERT_EQ(results.size(), 1u);
        // The station height less the instrument's station height (99.000 from set station).
        EXPECT_NEAR(results[0].getValue2(), 1.0, 0.002);
        EXPECT_LT(results[0].getValue1(), 0.002);
        const auto residuals = recordsOf<FSHeightTransferResidualC>(kJob);
        ASSERT_EQ(residuals.size(), 2u);
        EXPECT_STREQ(residuals[0].getPointId(), "901");
        EXPECT_NEAR(residuals[0].getValue1(), 0.0, 0.002);
        std::vector<std::string> measured;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            if (m.getApplicationId() == 123) {
                measured.push_back(m.getPointId());
            }
        }
        EXPECT_EQ(measured, (std::vector<std::string>{"901", "901", "902", "902"}));
        // The station stored with the new height.
        const auto stations = recordsOf<FSStationC>(kJob);
        ASSERT_FALSE(stations.empty());
        EXPECT_STREQ(stations.back().getStationNr(), "900");
        EXPECT_NEAR(stations.back().getHeight(), 100.0, 0.002);
    }
    FSStorageManagerC::destroy();
}

// The station point chosen as a target shows its box and gives no target; a face-II reading of another
// prism shows the Hz mismatch box and the target is to be measured again.
TEST(HeightTransferSession, TheStationPointAndAFaceMismatchAreRefused)
{
    TempFolder folder;
    storeFixedPoints(folder);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("height_") + name); };
    // FIND (the soft keys stay on their second level afterwards), by name, the list, SELECT.
    const std::string find = "key f1\nwait-dialog 8391 5000\nkey 3\nwait-dialog 8290 5000\nkey f2\n"
                             "wait-dialog 8300 5000\nkey f1\n";
    const std::string script =
        kBootToQuickScreen + kToBeginPanel + kToHeightStep +
        "key f2\nwait-dialog 3090 5000\nwait-dialog 2400 5000\n"
        "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
        "key fnc\nwait-dialog 4000 5000\nkey f4 2\nkey f2\nwait-dialog 5020 5000\n" +
        // 900 is the station: found twice (fixed point and station record), the first taken, refused.
        enteredValue("900") + enteredValue("0") + "key f4\n" + find + "wait-dialog 5155 5000\nwait-dialog 5020 5000\n" +
        // 901 measured in face I at P1, then face II taken at P2: 50 gon off.
        "aim P1\n" + enteredValue("901") + enteredValue("0") + find + "wait-dialog 5020 5000\n"
        "key f4 2\nkey f1\nwait-dialog 5100 10000\n"
        "key f2\nwait-dialog 5095 5000\naim P2\nface\nwait-dialog 5020 5000\n"
        "key f1\nwait-dialog 3940 10000\n" + screen("hz_mismatch") + "key f1\nwait-dialog 5020 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"height_hz_mismatch"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // Only the face-I observation of 901 was recorded, and no result.
        const auto targets = recordsOf<FSHeightTransferTargetPointC>(kJob);
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_STREQ(targets[0].getPointId(), "901");
        int measurements = 0;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            measurements += m.getApplicationId() == 123 ? 1 : 0;
        }
        EXPECT_EQ(measurements, 1);
        EXPECT_TRUE(recordsOf<FSHeightTransferResultC>(kJob).empty());
    }
    FSStorageManagerC::destroy();
}

} // namespace
