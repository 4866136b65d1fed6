// The offset program in the running station, reached from the FNC menu of the
// basic survey by its arrows (line 16 is the third line up from the first
// field) and by its digits (0 and 7). Every method measures prisms of the
// scene and records; the records are read back from the job. The instrument
// counts from a station at 0 / 0 / 0 without instrument height, so heights
// are relative to the telescope (101.55 in the scene).
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";

// The default prisms P1 (50 m North), P2 (50 m North-East) and P3 (50 m East), and a rod on the mark
// T1 40 m North with its prisms 3 m and 2 m above the tip.
const char* const kScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           "orientation 0\n"
                           "prism P1 1000.000 2050.000 100.800\n"
                           "prism P2 1035.355 2035.355 101.200\n"
                           "prism P3 1050.000 2000.000 99.600\n"
                           "prism R1 1000.000 2040.000 103.000\n"
                           "prism R2 1000.000 2040.000 102.000\n";

const std::string kByArrows = "key fnc\nwait-dialog 4000 5000\nkey up\nkey up\nkey up\nkey enter\n"
                              "wait-dialog 31490 5000\n";
const std::string kByDigits = "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 7\nwait-dialog 31490 5000\n";

std::string measured(const char* prism, const char* key)
{
    // A key pressed before the measurement ends would end it.
    return std::string("aim ") + prism + "\nkey " + key + "\nwait-distance\n";
}

RunResult runInScene(const TempFolder& folder, const std::string& script)
{
    writeFile(folder.path() / "offset.scene", kScene);
    writeFile(folder.path() / "run.script", script);
    std::vector<std::string> arguments = headlessArguments(folder, folder.path() / "run.script");
    arguments.insert(arguments.end(), {"--scene", (folder.path() / "offset.scene").string()});
    StationProcess station(arguments);
    const int status = station.wait(2 * kRunTimeoutMs);
    return {status, station.errors()};
}

// The job as the station left it, on a storage manager of this root (a test before may have left its own open).
void openJobOf(const TempFolder& folder)
{
    FSStorageManagerC::destroy();
    platform::FileSystem::setRoot(folder.path() / "root");
}

std::vector<FSHipTarget> targetsOf(int applicationId)
{
    std::vector<FSHipTarget> found;
    for (const FSHipTarget& target : recordsOf<FSHipTarget>(kJob)) {
        if (target.getApplicationId() == applicationId) {
            found.push_back(target);
        }
    }
    return found;
}

TEST(OffsetSession, AngleSingleDistanceAndCylinderOffsets)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("offset_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + kByArrows + screen("menu") +
        // Angle offset: the distance to P1, its record, then the direction of P2 and the target's record.
        "key f1\nwait-dialog 31510 5000\n" + measured("P1", "f1") + "key f2\nkey f2\n" +
        "aim P2\n" + screen("angle_target") + "key f2\nkey f2\nwait-dialog 2700 10000\n" +
        // Single distance: 2 m from P1 back towards the instrument (angle 0), measured and recorded with ALL.
        kByDigits + "key f2\nwait-dialog 31540 5000\nkey down\n" + enteredValue("0") + enteredValue("2") +
        measured("P1", "f1") + "wait-dialog 31596 5000\nkey f1\nwait-dialog 2700 5000\n" +
        // Cylinder: the edges 1 gon either side of P1, the reflector on the face (0 m), the centre measured.
        kByDigits + "key f4\nkey f1\nwait-dialog 31560 5000\n" + enteredValue("0") +
        // Known open: a LEFT pressed within about 100 ms of the ENTER above finds no angle in the dialog yet and
        // takes no edge; until that is mended the entry is given a second.
        "wait 1000\nturn 399 100\nkey f1\n" + screen("cylinder_left") + "turn 1 100\nkey f2\n" + screen("cylinder_right") +
        measured("P1", "f3") +
        screen("cylinder_centre") + "key f4\nkey f2\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runInScene(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"offset_menu", "offset_angle_target", "offset_cylinder_left", "offset_cylinder_right",
                            "offset_cylinder_centre"});

    openJobOf(folder);
    {
        // The first point's measurement, and the target sight with the slope distance over P1's.
        std::vector<FSMeasurementC> sights;
        int firstPoints = 0;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            firstPoints += m.getApplicationId() == 11 && m.getDistanceFlag() ? 1 : 0;
            if (m.getApplicationId() == 90) {
                sights.push_back(m);
            }
        }
        EXPECT_GE(firstPoints, 1);
        ASSERT_EQ(sights.size(), 1u);
        EXPECT_NEAR(sights[0].getHz(), M_PI / 4, 0.0005);
        EXPECT_NEAR(sights[0].getSlopeDistance(), std::hypot(50.0, 0.35), 0.01);

        const auto targets = targetsOf(90);
        ASSERT_EQ(targets.size(), 2u);
        // 2 m short of P1; no height.
        EXPECT_NEAR(targets[0].getEast(), 0.0, 0.01);
        EXPECT_NEAR(targets[0].getNorth(), 48.0, 0.01);
        EXPECT_EQ(targets[0].getHeight(), HUGE_VAL);
        // The cylinder's centre behind P1 by its radius.
        const double half = std::sin(M_PI / 200.0);
        EXPECT_NEAR(targets[1].getNorth(), 50.0 + 50.0 * half / (1.0 - half), 0.02);
        EXPECT_NEAR(targets[1].getHeight(), -0.75, 0.01);
    }
    FSStorageManagerC::destroy();
}

TEST(OffsetSession, DistanceAndPlaneOffsetsAndTheHiddenPoint)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("offset_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) +
        // Distance offset: 1 m farther along the sight to P1.
        kByArrows + "key f4\nkey f2\nwait-dialog 31588 5000\n" + enteredValue("1") + "key f3\nwait-dialog 31460 5000\n" +
        measured("P1", "f1") + "key f2\nwait-dialog 31480 10000\n" + screen("distance_result") +
        "key f1\nwait-dialog 2700 5000\n" +
        // Plane through P1, P2 and P3, the sight through P1 meets it at P1.
        kByDigits + "key f4\nkey f3\nwait-dialog 31720 5000\n" + measured("P1", "f1") +
        "wait-dialog 31721 5000\n" + measured("P2", "f1") + "wait-dialog 31722 5000\n" + measured("P3", "f1") +
        "wait-dialog 31738 5000\naim P1\n" + screen("plane_result") +
        "key f1\nwait-closed 31586\nkey f3\nwait-dialog 2700 5000\n" +
        // The hidden point as a method: the rod's EDM mode moved on and stored, shown again and moved back
        // (the bar stays on its second level, with the rod key), then both prisms and the tip.
        kByDigits + "key f3\nwait-dialog 3200 5000\nkey f4\nkey f1\nwait-dialog 3270 5000\nkey right\n" +
        screen("rod_mode") + "key f1\nwait-dialog 3200 5000\nkey f1\nwait-dialog 3270 5000\n" +
        screen("rod_mode_again") + "key left\nkey f1\nwait-dialog 3200 5000\nkey f3\n" +
        measured("R1", "f1") + "wait-dialog 3201 10000\n" + measured("R2", "f1") +
        "wait-dialog 3230 10000\nkey f2\nwait-dialog 31490 10000\nkey esc\nwait-dialog 31596 5000\n"
        "key f1\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runInScene(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"offset_distance_result", "offset_plane_result", "offset_rod_mode",
                            "offset_rod_mode_again"});

    openJobOf(folder);
    {
        const auto offsets = recordsOf<FS3DOffsetC>(kJob);
        ASSERT_EQ(offsets.size(), 1u);
        EXPECT_EQ(offsets[0].getAlongOffset(), 1.0);
        const auto points = targetsOf(11);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].getNorth(), 51.0, 0.01);
        EXPECT_NEAR(points[0].getHeight(), -0.75, 0.01);
        EXPECT_NEAR(points[1].getEast(), 0.0, 0.01);
        EXPECT_NEAR(points[1].getNorth(), 50.0, 0.01);
        EXPECT_NEAR(points[1].getHeight(), -0.75, 0.01);
        // The hidden point called by the offset program stores its tip as the offset program's.
        const auto tips = targetsOf(90);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_NEAR(tips[0].getNorth(), 40.0, 0.01);
        EXPECT_NEAR(tips[0].getHeight(), -1.55, 0.01);
    }
    FSStorageManagerC::destroy();
}

} // namespace
