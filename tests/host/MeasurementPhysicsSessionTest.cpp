// The measurement core against scenes of our own, every figure worked by hand
// from the scene: the telescope stands 1.55 m above the station 1000 / 2000 /
// 100. Each reflector measured with its own reflector type gives its geometric
// distance (the meter is adjusted to the standard prism); a standing axis that
// leans 60" north tilts the circle readings, which the compensator takes out
// in both faces, and a tilting-axis error calibrated on the leaning instrument
// leaves the true directions; the level names each tilt rightly whichever way
// the telescope looks. Screens are read as pictures, the measurements back
// from the job.
//
// The scenes stand on a sphere of 6378 km with the air's refraction
// coefficient 0.142 (the instrument's own default): the meter measures the
// chord to a point whose level surface has fallen d^2 / 2R below the
// telescope's horizon at the horizontal distance d, and the point is seen
// (1 - 0.142) d^2 / 2R lower than flat geometry would put it.
#include <cmath>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr double kPi = 3.14159265358979323846;
constexpr double kGon = kPi / 200.0;
constexpr double kArcSecond = kPi / 648000.0;
constexpr double kTelescopeHeight = 100.0 + 1.55;
// The shown and stored angles hold to 0.15 mgon.
constexpr double kAngleTolerance = 0.00015 * kGon;

const std::string kMeasure = "key f2\nwait-distance\n";
const std::string kRecord = "key f3\nwait-dialog 2700 5000\n";

// The measurements the script recorded, oldest first: the job's last ones (the first recording may add an
// orientation record of its own before them).
std::vector<FSMeasurementC> lastMeasurements(std::size_t count)
{
    std::vector<FSMeasurementC> all = recordsOf<FSMeasurementC>("Total Station");
    return all.size() < count ? all : std::vector<FSMeasurementC>(all.end() - static_cast<std::ptrdiff_t>(count), all.end());
}

constexpr double kEarthRadiusM = 6378000.0;

// The chord from the telescope centre to a point of the scene.
double slope(double east, double north, double height)
{
    const double squared = (east - 1000.0) * (east - 1000.0) + (north - 2000.0) * (north - 2000.0);
    const double chordRise = height - kTelescopeHeight - squared / (2.0 * kEarthRadiusM);
    return std::sqrt(squared + chordRise * chordRise);
}

// The zenith angle at which a point at the horizontal distance and the rise above the telescope is seen.
double seenZenith(double horizontalM, double riseM)
{
    return std::atan2(horizontalM, riseM - (1.0 - 0.142) * horizontalM * horizontalM / (2.0 * kEarthRadiusM));
}

// A standard prism 50 m north, a mini prism 50 m west and the default scene's walls W1 (12 m east) and
// W3 (40 m south), each disc facing the instrument.
const char* const kReflectorScene = "station 1000.000 2000.000 100.000\n"
                                    "instrument-height 1.550\n"
                                    "prism P1 1000.000 2050.000 100.800\n"
                                    "prism M1 950.000 2000.000 99.600 reflector mini\n"
                                    "surface W1 1012.000 2000.000 101.500 radius 2.0 reflectivity 0.6\n"
                                    "surface W3 1000.000 1960.000 101.200 radius 3.0 reflectivity 0.8\n";

// The EDM settings from the settings menu and back to the quick screen after OK.
std::string edmSettings(const std::string& keys)
{
    return "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f3\nwait-dialog 1800 5000\n" + keys +
           "key f3\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n";
}

TEST(MeasurementPhysicsSession, EachReflectorMeasuredWithItsOwnTypeGivesItsGeometricDistance)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("reflector_") + name); };
    // Each distance measured, its screen read, then recorded.
    const auto measure = [&](const char* target, const char* picture) {
        return std::string("aim ") + target + "\n" + kMeasure + screen(picture) + kRecord;
    };
    const std::string script = std::string(kBootToQuickScreen) + measure("P1", "standard") +
                               // The mini prism in the fine mode: the reflector list's second entry.
                               edmSettings("key down\nkey right\n") + measure("M1", "mini") +
                               // Reflectorless: the mode list's fourth entry, which takes no prism.
                               edmSettings("key right 3\n") + measure("W1", "wall_w1") + measure("W3", "wall_w3") +
                               "quit\n";
    const RunResult result = runOnScene(folder, kReflectorScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"reflector_standard", "reflector_mini", "reflector_wall_w1", "reflector_wall_w3"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measurements = lastMeasurements(4);
        ASSERT_EQ(measurements.size(), 4u);
        // By hand: 50.0056, 50.0380, 12.0001 and 40.0015 m.
        const struct {
            double slopeM;
            double byHandM;
            short prismType;
            double prismConstantM;
        } expected[] = {
            {slope(1000.0, 2050.0, 100.8), 50.0056, 1, -0.0344},
            {slope(950.0, 2000.0, 99.6), 50.0380, 2, -0.0169},
            {slope(1012.0, 2000.0, 101.5), 12.0001, 5, 0.0},
            {slope(1000.0, 1960.0, 101.2), 40.0015, 5, 0.0},
        };
        for (std::size_t i = 0; i < measurements.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(expected[i].slopeM, expected[i].byHandM, 0.00005);
            // The meter rounds to a tenth of a millimetre.
            EXPECT_NEAR(measurements[i].getSlopeDistance(), expected[i].slopeM, 0.00006);
            EXPECT_EQ(measurements[i].getPrismType(), expected[i].prismType);
            EXPECT_NEAR(measurements[i].getPrismConstant(), expected[i].prismConstantM, 1e-9);
        }
    }
    FSStorageManagerC::destroy();
}

// The standing axis leans 60" north, inside the compensator's three minutes. P1 stands 50 m north and
// 0.75 m below the telescope, seen 0.17 mm lower: Hz 0, V = 100 gon + atan(0.75017 / 50) = 100.9551 gon.
// T1, a tower prism, stands 40 m east and 30 m above it, seen 0.11 mm lower: Hz 100 gon,
// V = atan2(40, 29.99989) = 59.0336 gon, cot V = 0.75.
const char* const kLeaningScene = "station 1000.000 2000.000 100.000\n"
                                  "instrument-height 1.550\n"
                                  "tilt 60 0\n"
                                  "prism P1 1000.000 2050.000 100.800\n"
                                  "prism T1 1040.000 2000.000 131.550\n";

TEST(MeasurementPhysicsSession, TheCompensatorTakesALeaningStandingAxisOutOfBothFaces)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("leaning_") + name); };
    const std::string compensatorOff = "key fnc\nwait-dialog 4000 5000\nkey f4 3\nkey f1\nwait-dialog 2000 5000\n"
                                       "key f3\nwait-dialog 4000 5000\nkey esc\nwait-dialog 2700 5000\n";
    // Each direction measured, its screen read, then recorded; aim keeps the face.
    const auto measure = [&](const char* turn, const char* picture) {
        return std::string(turn) + "\n" + kMeasure + screen(picture) + kRecord;
    };
    const std::string script = std::string(kBootToQuickScreen) + measure("aim P1", "p1_face1") +
                               measure("face", "p1_face2") + measure("aim T1", "t1_face2") +
                               measure("face", "t1_face1") + compensatorOff + measure("aim P1", "p1_face1_off") +
                               measure("aim T1", "t1_face1_off") + "quit\n";
    const RunResult result = runOnScene(folder, kLeaningScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"leaning_p1_face1", "leaning_p1_face2", "leaning_t1_face2", "leaning_t1_face1",
                            "leaning_p1_face1_off", "leaning_t1_face1_off"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measurements = lastMeasurements(6);
        ASSERT_EQ(measurements.size(), 6u);
        const double lean = 60.0 * kArcSecond;
        const double p1 = seenZenith(50.0, -0.75);
        const double t1 = seenZenith(40.0, 30.0);
        EXPECT_NEAR(p1 / kGon, 100.9551, 0.00005);
        EXPECT_NEAR(t1 / kGon, 59.0336, 0.00005);
        // With the compensator on the true directions in both faces; off, the readings of the leaning
        // instrument: towards P1 the axis leans to the target, V reads 60" short (100.9366 gon); towards
        // T1 it leans to the left, t = -60", and Hz reads -t cot V = 45" (13.9 mgon) beyond 100 gon.
        const struct {
            const char* name;
            double hz;
            double v;
            bool compensated;
        } expected[] = {
            {"P1 face I", 0.0, p1, true},
            {"P1 face II", kPi, 2.0 * kPi - p1, true},
            {"T1 face II", 3.0 * kPi / 2.0, 2.0 * kPi - t1, true},
            {"T1 face I", kPi / 2.0, t1, true},
            {"P1 face I, compensator off", 0.0, p1 - lean, false},
            {"T1 face I, compensator off", kPi / 2.0 + 0.75 * lean, t1, false},
        };
        for (std::size_t i = 0; i < measurements.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            const FSMeasurementC& m = measurements[i];
            // Hz near north may come out just below a full turn.
            EXPECT_NEAR(std::remainder(m.getHz() - expected[i].hz, 2.0 * kPi), 0.0, kAngleTolerance);
            EXPECT_NEAR(m.getV(), expected[i].v, kAngleTolerance);
            EXPECT_EQ(m.getCompensatorFlag(), expected[i].compensated);
        }
        // The two-face means of the compensated directions are the true ones too.
        EXPECT_NEAR((measurements[2].getHz() - kPi + measurements[3].getHz()) / 2.0, kPi / 2.0, kAngleTolerance);
        EXPECT_NEAR((measurements[0].getV() - measurements[1].getV()) / 2.0 + kPi, p1, kAngleTolerance);
    }
    FSStorageManagerC::destroy();
}

// The leaning instrument with a tilting-axis error of 10 mgon as well, over T1: in face I the circle reads
// 100 gon - t cot V + k cot V = 100 gon + 45" + 7.5 mgon, in face II 300 gon + 45" - 7.5 mgon. The
// compensator takes the 45" out of both faces, so the calibration sees only the tilting axis: half the face
// difference is 7.5 mgon = k cot V, k = 10 mgon. With it stored, both faces give the true directions.
TEST(MeasurementPhysicsSession, ATiltingAxisCalibratedOnALeaningInstrumentLeavesTheTrueDirections)
{
    TempFolder folder;
    const std::string calibration = std::string(kToolsMenuKeys) +
                                    "key enter\nwait-dialog 8000 5000\nkey 3\nwait-dialog 8040 5000\naim T1\n"
                                    "key f1\nwait-dialog 8060 5000\nface\nwait-dialog 8080 5000\nkey f1\n"
                                    "wait-dialog 8100 5000\n" +
                                    awaitScreen(folder, "leaning_tilting_axis") +
                                    "key f1\nwait-dialog 8000 5000\nface\nkey esc\nwait-dialog 1170 5000\n"
                                    "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n";
    const std::string script = std::string(kBootToQuickScreen) + calibration + "aim T1\n" + kMeasure + kRecord +
                               "face\n" + kMeasure + kRecord + "quit\n";
    const RunResult result = runOnScene(folder, std::string(kLeaningScene) + "tilting-axis 32.4\n", script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"leaning_tilting_axis"});
    // 10 mgon, to the ten decimals of radians the pool file keeps.
    EXPECT_NEAR(savedSystemValue(folder, 935), 0.01 * kGon, 1e-9);

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measurements = lastMeasurements(2);
        ASSERT_EQ(measurements.size(), 2u);
        const double t1 = seenZenith(40.0, 30.0);
        EXPECT_NEAR(measurements[0].getHz(), kPi / 2.0, kAngleTolerance);
        EXPECT_NEAR(measurements[0].getV(), t1, kAngleTolerance);
        EXPECT_NEAR(measurements[1].getHz(), 3.0 * kPi / 2.0, kAngleTolerance);
        EXPECT_NEAR(measurements[1].getV(), 2.0 * kPi - t1, kAngleTolerance);
    }
    FSStorageManagerC::destroy();
}

// The level box at start-up, the standing axis leaning 60" north: looking north the lean is all
// longitudinal (60"), looking east all transversal, to the left (-60").
TEST(MeasurementPhysicsSession, TheLevelNamesEachTiltWhicheverWayTheTelescopeLooks)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("level_") + name); };
    const std::string script = "wait-dialog 2300 20000\nturn 0 100\n" + screen("looking_north") + "turn 100 100\n" +
                               screen("looking_east") + "key f2\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runOnScene(folder, kLeaningScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"level_looking_north", "level_looking_east"});
}

} // namespace
