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

// The methods on long sights under a grid scale and with the standing axis leaning 60" north, each figure of the
// screen and of the stored record beside its hand value from the scene: the angle offset, the cylinder, the
// distance offset with its tape offsets and the plane offset. Run once with the scale 0.9996 (-400 ppm, set in the
// EDM settings) and once with the scale 1, where every figure is the scene's own. The scene stands on a sphere of
// 6378 km with the air's refraction coefficient 0.142 (the instrument's own default); the compensator takes the
// lean out of the angles. A target d metres from the scene's station on the ground lies k d from 0 / 0 in the grid
// of the scale k, and its height is its height above the telescope (101.55), which no scale touches.

// The screens show millimetres; the meter reads to 0.1 mm, the angles to 0.1 mgon (0.65 mm at 1.3 km).
constexpr double kShownM = 0.0015;

// Where the targets lie, east and north of the scene's station 1000 / 2000 on the ground, and above the telescope.
struct GroundT {
    double east, north, rise;
};
// The angle offset: the first point A1 1340 m due north, the target T1 beside it at the same distance, 0.5 gon
// to the right and 20.864 m above the telescope.
constexpr GroundT kT1{10.5242272, 1339.9586712, 20.864};
// The cylinder of radius 2 m whose centre lies 500 m away at 50 gon: the reflector on its face C0 498 m away,
// 8.45 m above the telescope, and its edges CL and CR 0.2546 gon either side.
constexpr GroundT kCentre{353.5533906, 353.5533906, 8.45};
// The distance offset: D1 1300 m away at 150 gon, 6.55 m below the telescope, and the tape offsets 10 m along the
// sight, 5 m to its right and 0.5 m up: at 150 + atan2(5, 10) gon.
constexpr GroundT kD1{919.2388155, -919.2388155, -6.55};
constexpr double kAlong = 10.0;
constexpr double kAcross = 5.0;
constexpr double kUp = 0.5;
// The plane offset: a wall square to the east 1300 m away through W1, W2 and W3, and the sight to W4 on it.
constexpr GroundT kW4{1300.0, 3.0, 10.75};

const char* const kFarScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           "orientation 0\n"
                           "tilt 60 0\n"
                           "prism A1 1000.000 3340.000 110.000\n"
                           "prism T1 1010.5242272 3339.9586712 122.414\n"
                           "prism C0 1352.1391770 2352.1391770 110.000\n"
                           "prism CL 1352.1335315 2354.9619360 110.000\n"
                           "prism CR 1354.9619360 2352.1335315 110.000\n"
                           "prism D1 1919.2388155 1080.7611845 95.000\n"
                           "prism W1 2300.000 1990.000 105.000\n"
                           "prism W2 2300.000 2010.000 105.000\n"
                           "prism W3 2300.000 2000.000 125.000\n"
                           "prism W4 2300.000 2003.000 112.300\n";

void expectPoint(const char* what, double east, double north, double height, double scale, const GroundT& ground)
{
    EXPECT_NEAR(east, scale * ground.east, kShownM) << what;
    EXPECT_NEAR(north, scale * ground.north, kShownM) << what;
    EXPECT_NEAR(height, ground.rise, kShownM) << what;
}

// The session with the given scale; its screens get the suffix.
void runOffsets(const std::string& scaleText, double scale, const std::string& suffix)
{
    TempFolder folder;
    std::vector<std::string> pictures;
    const auto screen = [&](const char* name) {
        pictures.push_back(std::string("offsetgrid_") + name + suffix);
        return awaitScreen(folder, pictures.back());
    };
    const std::string script =
        std::string(kBootToQuickScreen) + gridScaleKeys(scaleText) +
        // Angle offset: the distance to A1, its record, then the direction of T1: the live target, and its record.
        kByArrows + "key f1\nwait-dialog 31510 5000\n" + measured("A1", "f1") + "key f2\nkey f2\naim T1\n" +
        screen("angle_target") + "key f2\nkey f2\nwait-dialog 2700 10000\n" +
        // Cylinder: the reflector on the face (0 m), the edges at CL and CR, the centre measured at C0 and stored.
        kByDigits + "key f4\nkey f1\nwait-dialog 31560 5000\n" + enteredValue("0") +
        // A LEFT within about 100 ms of the ENTER above takes no edge yet: the entry is given a second.
        "wait 1000\naim CL\nkey f1\naim CR\nkey f2\n" + measured("C0", "f3") + screen("cylinder_centre") +
        // MORE, PAGE: the centre; EXIT.
        "key f4\nkey f3\n" + screen("cylinder_centre_coordinates") + "key f4\nkey f2\nwait-dialog 2700 5000\n" +
        // Distance offset: 10 m along, 5 m across, 0.5 m up, measured at D1, the result recorded.
        kByArrows + "key f4\nkey f2\nwait-dialog 31588 5000\n" + enteredValue("10") + enteredValue("5") +
        enteredValue("0.5") + "key f3\nwait-dialog 31460 5000\n" + measured("D1", "f1") +
        "key f2\nwait-dialog 31480 10000\n" + screen("distance_result") + "key f1\nwait-dialog 2700 5000\n" +
        // Plane through W1, W2 and W3; the sight to W4 meets it there; the result recorded.
        kByDigits + "key f4\nkey f3\nwait-dialog 31720 5000\n" + measured("W1", "f1") + "wait-dialog 31721 5000\n" +
        measured("W2", "f1") + "wait-dialog 31722 5000\n" + measured("W3", "f1") + "wait-dialog 31738 5000\naim W4\n" +
        screen("plane_result") + "key f1\nwait-closed 31586\nkey f3\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runOnScene(folder, kFarScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, pictures);

    openJobOf(folder);
    {
        // The target sight of the angle offset, stored with its slope and zenith angle: the record reduces it back
        // to T1.
        std::vector<FSMeasurementC> sights;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>(kJob)) {
            if (m.getApplicationId() == 90) {
                sights.push_back(m);
            }
        }
        ASSERT_EQ(sights.size(), 1u);
        expectPoint("angle offset record", sights[0].getEast(), sights[0].getNorth(), sights[0].getHeight(), scale,
                    kT1);

        // The cylinder's centre as the offset program's point.
        const auto centres = targetsOf(90);
        ASSERT_EQ(centres.size(), 1u);
        expectPoint("cylinder centre", centres[0].getEast(), centres[0].getNorth(), centres[0].getHeight(), scale,
                    kCentre);

        // The distance offset's point and the plane's intersection.
        const auto points = targetsOf(11);
        ASSERT_EQ(points.size(), 2u);
        const double bearing = 150.0 * M_PI / 200.0 + std::atan2(kAcross, kAlong);
        const double taped = std::hypot(kAlong, kAcross);
        const GroundT offsetPoint{kD1.east + taped * std::sin(bearing), kD1.north + taped * std::cos(bearing),
                                  kD1.rise + kUp};
        expectPoint("distance offset", points[0].getEast(), points[0].getNorth(), points[0].getHeight(), scale,
                    offsetPoint);
        expectPoint("plane offset", points[1].getEast(), points[1].getNorth(), points[1].getHeight(), scale, kW4);
    }
    FSStorageManagerC::destroy();
}

TEST(OffsetSession, OnLongSightsUnderAGridScaleEveryMethodGivesTheScenesPositionAndHeight)
{
    runOffsets("0.9996", 0.9996, "");
}

TEST(OffsetSession, OnLongSightsWithTheScaleOneTheFiguresAreTheGroundOnes)
{
    runOffsets("1", 1.0, "_scale1");
}

} // namespace
