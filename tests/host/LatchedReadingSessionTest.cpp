// Programs that build their measurement records themselves, with the distance
// reading set to Latched by keys in the settings dialog: prism P3 of the
// default scene measured with a distance, the telescope turned to P9 before
// the record, and the record read back. Latched, it holds P3's own Hz, V and
// slope distance, which a fresh instrument reads by hand from the scene:
// P3 lies 50 m due east of the station and 1.95 m below the telescope, so
// Hz = 100 gon, V = 100 gon + atan(1.95 / 50) = 102.4816 gon and the slope
// distance sqrt(50^2 + 1.95^2) = 50.0380 m. P9 (Hz 96.4669 gon, V 99.1349 gon,
// 180.2942 m) is far off each of them.
#include <cmath>
#include <string>
#include <vector>

#include "host/DefaultScenePrisms.h"
#include "host/HostTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";
constexpr double kGon = M_PI / 200.0;
// P3 by hand (see above).
constexpr double kP3Hz = 100.0 * kGon;
constexpr double kP3V = 102.48156 * kGon;
constexpr double kP3SlopeM = 50.0380;

// From the quick screen: the settings dialog (FNC, line 13), its fourth page, the distance reading
// (fifth line) turned from Current to Latched, SAVE; the quick screen again.
std::string latchedReading(const TempFolder& folder)
{
    return "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 4\nwait-dialog 1250 5000\n"
           "key f2\nkey f2\nkey f2\nkey down 4\nkey left\n" +
           awaitScreen(folder, "latched_reading_setting") + "key f3\nwait-dialog 2700 5000\n";
}

void expectP3(const FSMeasurementC& record)
{
    // The hand values against the scene's geometry, then the record against them.
    const PrismT& p3 = kScenePrisms[2];
    EXPECT_NEAR(azimuthTo(p3), kP3Hz, 1e-12);
    EXPECT_NEAR(zenithTo(p3), kP3V, 1e-7);
    EXPECT_NEAR(slopeTo(p3), kP3SlopeM, 5e-5);
    EXPECT_TRUE(record.getDistanceFlag());
    EXPECT_NEAR(record.getHz(), kP3Hz, 5e-5);
    EXPECT_NEAR(record.getV(), kP3V, 5e-5);
    EXPECT_NEAR(record.getSlopeDistance(), kP3SlopeM, 0.001);
}

// The program's own measurement records, oldest first; the orientation that its begin panel brings along
// has a sub id of its own.
std::vector<FSMeasurementC> measurementsOf(int applicationId)
{
    std::vector<FSMeasurementC> found;
    for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
        if (m.getApplicationId() == applicationId && m.getApplicationSubId() == 0) {
            found.push_back(m);
        }
    }
    return found;
}

// Free station: target 103 on P3's coordinates, DIST on P3, REC once the telescope is on P9.
TEST(LatchedReadingSession, TheFreeStationRecordsADistanceWithTheAnglesOfItsPrism)
{
    TempFolder folder;
    const std::string script =
        std::string(kBootToQuickScreen) + latchedReading(folder) +
        "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 2\nwait-dialog 3720 5000\n"
        "key f4\nwait-dialog 3730 5000\n" + enteredValue("500") + enteredValue("1.55") + "key f3\nwait-dialog 3600 5000\n" +
        enteredValue("103") + enteredValue("0") + enteredValue("1050") + enteredValue("2000") + enteredValue("99.6") + "key f1\nwait-dialog 3760 5000\n"
        "aim P3\nkey f2\nwait-distance\nwait-idle\naim P9\nkey f3\nwait-dialog 3600 20000\nwait-idle\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"latched_reading_setting"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measured = measurementsOf(105);
        ASSERT_EQ(measured.size(), 1u);
        EXPECT_STREQ(measured[0].getPointId(), "103");
        expectP3(measured[0]);
    }
    FSStorageManagerC::destroy();
}

// Stake-out: a point of the job as target, DIST on P3, REC once the telescope is on P9.
TEST(LatchedReadingSession, TheStakeoutRecordsADistanceWithTheAnglesOfItsPrism)
{
    TempFolder folder;
    const std::string script =
        std::string(kBootToQuickScreen) + latchedReading(folder) +
        "aim P1\nkey f2\nwait-distance\nwait-idle\nkey f3\nwait-dialog 2700 5000\nwait-idle\n"
        "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\nkey 3\nwait-dialog 2400 5000\n"
        "key f4\nwait-dialog 4100 5000\n"
        "aim P3\nkey f1\nwait-distance\nwait-idle\naim P9\nkey f2\nwait-idle\n"
        "key esc\nwait-dialog 2400 5000\nkey esc\nwait-dialog 2500 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measured = measurementsOf(106);
        ASSERT_EQ(measured.size(), 1u);
        expectP3(measured[0]);
    }
    FSStorageManagerC::destroy();
}

// Orientation by measured points: the station 900 where the scene's station stands, the backsight 903 on
// P3's coordinates; DIST on P3, REC once the telescope is on P9. One backsight sets the orientation at
// once: P3's own Hz of 100 gon against its bearing of 100 gon leaves the circle as it is, so that P9,
// recorded afterwards from the quick screen, reads its own bearing of 96.4669 gon; P9's Hz in the
// backsight would turn the circle by 3.5331 gon and P9 would read 100 gon.
TEST(LatchedReadingSession, TheOrientationByPointsRecordsADistanceWithTheAnglesOfItsPrism)
{
    TempFolder folder;
    ASSERT_EQ(runScript(folder, std::string(kBootToQuickScreen) + "quit\n").status, 0);
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        if (FSJobC::loadByName(kJob) == nullptr) {
            FSJobC job;
            job.setName(kJob);
            ASSERT_TRUE(job.store());
        }
        const PrismT& p3 = kScenePrisms[2];
        const struct {
            const char* id;
            double east, north, height;
        } points[] = {{"900", kSceneStationEast, kSceneStationNorth, kTelescopeHeight - 1.55},
                      {"903", p3.east, p3.north, p3.height}};
        for (const auto& p : points) {
            FSFixedPointC point;
            point.setJobName(kJob);
            point.setPointId(p.id);
            point.setEast(p.east);
            point.setNorth(p.north);
            point.setHeight(p.height);
            ASSERT_TRUE(point.store());
        }
    }
    FSStorageManagerC::destroy();

    const std::string script =
        std::string(kBootToQuickScreen) + latchedReading(folder) +
        // The survey program's begin panel: station 900, instrument height 1.55 m; orientation by 903.
        "key menu\nwait-dialog 800 5000\nkey 5\nwait-dialog 2400 5000\n"
        "key f2\nwait-dialog 3000 5000\n" + enteredValue("900") + "key f4\nwait-dialog 3020 5000\n" + enteredValue("1.55") +
        "key f2\nwait-dialog 3090 5000\nwait-dialog 2400 5000\n"
        "key f3\nwait-dialog 2205 5000\nkey f1\nwait-dialog 2100 5000\n" + enteredValue("903") +
        "key f1\nwait-dialog 2130 5000\n"
        "aim P3\nkey f2\nwait-distance\nwait-idle\naim P9\nkey f1\nwait-dialog 2170 10000\n"
        "wait-dialog 2400 10000\nkey esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n"
        "aim P9\nkey f3\nwait-idle\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measured = recordsOf<FSMeasurementC>(kJob);
        ASSERT_EQ(measured.size(), 2u);
        EXPECT_STREQ(measured[0].getPointId(), "903");
        EXPECT_EQ(measured[0].getApplicationSubId(), 103);
        expectP3(measured[0]);
        EXPECT_EQ(recordsOf<FSOrientationResultC>(kJob).size(), 1u);
        constexpr double kP9Hz = 96.46686 * kGon;
        EXPECT_NEAR(azimuthTo(kScenePrisms[8]), kP9Hz, 1e-7);
        EXPECT_FALSE(measured[1].getDistanceFlag());
        EXPECT_NEAR(measured[1].getHz(), kP9Hz, 5e-5);
    }
    FSStorageManagerC::destroy();
}

} // namespace
