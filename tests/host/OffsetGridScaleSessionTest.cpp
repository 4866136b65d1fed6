// The offset program's methods on long sights under a grid scale and with the standing axis leaning 60" north,
// each figure of the screen and of the stored record beside its hand value from the scene: the angle offset, the
// cylinder, the distance offset with its tape offsets and the plane offset. Run once with the scale 0.9996
// (-400 ppm, set in the EDM settings) and once with the scale 1, where every figure is the scene's own.
//
// The scene stands on a sphere of 6378 km with the air's refraction coefficient 0.142 (the instrument's own
// default); the compensator takes the lean out of the angles. The instrument counts from its station 0 / 0 / 0
// without instrument height, so a target d metres from the scene's station on the ground lies k d from 0 / 0 in
// the grid of the scale k, and its height is its height above the telescope (101.55 in the scene), which no scale
// touches: grid position = k x ground offset, height = the target's height above the telescope.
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

constexpr const char* kJob = "Total Station";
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

const char* const kScene = "station 1000.000 2000.000 100.000\n"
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

const std::string kByArrows = "key fnc\nwait-dialog 4000 5000\nkey up\nkey up\nkey up\nkey enter\n"
                              "wait-dialog 31490 5000\n";
const std::string kByDigits = "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 7\nwait-dialog 31490 5000\n";

std::string measured(const char* prism, const char* key)
{
    return std::string("aim ") + prism + "\nkey " + key + "\nwait-distance\n";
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
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, pictures);

    FSStorageManagerC::destroy();
    platform::FileSystem::setRoot(folder.path() / "root");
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

TEST(OffsetGridScaleSession, EveryMethodGivesTheGridPositionAndTheHeightOfTheScene)
{
    runOffsets("0.9996", 0.9996, "");
}

TEST(OffsetGridScaleSession, WithTheScaleOneTheFiguresAreTheGroundOnes)
{
    runOffsets("1", 1.0, "_scale1");
}

} // namespace
