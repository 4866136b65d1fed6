#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "sim/Scene.h"
#include "sim/Telescope.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcSecond = 4.848136811095355e-6;

TEST(SceneFile, LoadsEveryStatement)
{
    sim::SceneError error;
    std::optional<sim::Scene> scene = sim::loadSceneFile(TEST_DATA_DIR "/basic.scene", &error);
    ASSERT_TRUE(scene) << error.line << ": " << error.message;
    EXPECT_DOUBLE_EQ(scene->station.north, 2000.0);
    EXPECT_DOUBLE_EQ(scene->instrumentCentre().height, 101.5);
    EXPECT_DOUBLE_EQ(scene->compensatorRangeRad, 180 * kArcSecond);
    EXPECT_EQ(scene->batteryPercent, 85);
    EXPECT_EQ(scene->boardTemperatureC, 31);
    ASSERT_EQ(scene->targets.size(), 5u);
    EXPECT_EQ(scene->targets[1].name, "P2");
    EXPECT_DOUBLE_EQ(scene->targets[1].radiusM, 0.03);
    EXPECT_EQ(scene->targets[1].reflector, sim::Reflector::Standard);
    EXPECT_EQ(scene->findTarget("P3")->reflector, sim::Reflector::Mini);
    EXPECT_EQ(scene->findTarget("P4")->reflector, sim::Reflector::Foil);
    const sim::Target* wall = scene->findTarget("WALL");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->kind, sim::TargetKind::Surface);
    EXPECT_DOUBLE_EQ(wall->reflectivity, 0.9);
    EXPECT_DOUBLE_EQ(wall->radiusM, 5.0);
}

TEST(SceneFile, ReadsAnglesInDegreesAndArcSeconds)
{
    std::optional<sim::Scene> scene = sim::parseScene("orientation +90\r\ntilt 10 -20\n");
    ASSERT_TRUE(scene);
    EXPECT_DOUBLE_EQ(scene->orientationRad, kPi / 2);
    EXPECT_DOUBLE_EQ(scene->tiltNorthRad, 10 * kArcSecond);
    EXPECT_DOUBLE_EQ(scene->tiltEastRad, -20 * kArcSecond);
}

TEST(SceneFile, RefusesBadStatementsWithTheirLine)
{
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"station 1 2\n", 1},
        {"station 1 2 3 4\n", 1},
        {"# fine\nstation 1 x 3\n", 2},
        {"station 1 2 nan\n", 1},
        {"station 1 2 1e999\n", 1},
        {"station 1 2 +-3\n", 1},
        {"instrument-height\n", 1},
        {"compensator-range 0\n", 1},
        {"battery 101\n", 1},
        {"battery 50.5\n", 1},
        {"board-temperature -100\n", 1},
        {"prism P1 1 2\n", 1},
        {"prism P1 1 2 3\nprism P1 4 5 6\n", 2},
        {"prism P1 1 2 3 radius\n", 1},
        {"prism P1 1 2 3 radius -1\n", 1},
        {"prism P1 1 2 3 reflectivity 0.5\n", 1},
        {"surface S 1 2 3 reflectivity 2\n", 1},
        {"surface S 1 2 3 normal 1 0\n", 1},
        {"prism P1 1 2 3 reflector\n", 1},
        {"prism P1 1 2 3 reflector glass\n", 1},
        {"surface S 1 2 3 reflector foil\n", 1},   // a surface is always its own reflector
        {"prism ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456 1 2 3\n", 1},
        {"lamp 1 2 3\n", 1},
    };
    for (const Case& c : cases) {
        sim::SceneError error;
        EXPECT_FALSE(sim::parseScene(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.empty()) << c.text;
    }
}

TEST(SceneFile, RefusesOversizedInput)
{
    sim::SceneError error;
    EXPECT_FALSE(sim::parseScene(std::string(sim::kMaxSceneLineLength + 1, ' '), &error));
    EXPECT_EQ(error.line, 1);
    EXPECT_FALSE(sim::parseScene(std::string(sim::kMaxSceneBytes + 1, '\n'), &error));
    EXPECT_EQ(error.line, 0);
    EXPECT_FALSE(sim::loadSceneFile(TEST_DATA_DIR "/missing.scene", &error));
    EXPECT_EQ(error.line, 0);
}

class SceneGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::optional<sim::Scene> loaded = sim::loadSceneFile(TEST_DATA_DIR "/basic.scene");
        ASSERT_TRUE(loaded);
        scene = *loaded;
    }
    sim::Scene scene;
    sim::Telescope telescope;
};

TEST_F(SceneGeometry, PointingAtATargetSightsItInEitherFace)
{
    const sim::Target& p2 = *scene.findTarget("P2");
    ASSERT_TRUE(telescope.pointAt(scene, p2));
    // 30 m east, 40 m north, 10 m below the telescope centre.
    EXPECT_NEAR(telescope.hzRad(), std::atan2(30.0, 40.0), 1e-12);
    // Seen (1 - 0.142) 50^2 / 2R = 0.17 mm lower than on a flat earth.
    EXPECT_NEAR(telescope.vRad(), kPi / 2 + std::atan2(10.0 + 0.858 * 2500.0 / 12756000.0, 50.0), 1e-12);
    EXPECT_EQ(telescope.face(), 1);
    sim::Sighting one = sim::sight(scene, telescope.lineOfSight(scene), false);
    ASSERT_TRUE(one.found);
    EXPECT_EQ(one.targetName, "P2");
    // The chord to where the level surface has fallen 2500 / 2R = 0.2 mm.
    EXPECT_NEAR(one.distanceM, std::hypot(50.0, 10.0 + 2500.0 / 12756000.0), 1e-9);

    double hzOne = telescope.hzRad();
    double vOne = telescope.vRad();
    telescope.changeFace();
    EXPECT_EQ(telescope.face(), 2);
    EXPECT_NEAR(telescope.hzRad(), hzOne + kPi, 1e-12);
    EXPECT_NEAR(telescope.vRad(), 2 * kPi - vOne, 1e-12);
    sim::Sighting two = sim::sight(scene, telescope.lineOfSight(scene), false);
    EXPECT_EQ(two.targetName, "P2");
    EXPECT_NEAR(two.distanceM, one.distanceM, 1e-9);

    // Pointing again keeps face two.
    ASSERT_TRUE(telescope.pointAt(scene, *scene.findTarget("P1")));
    EXPECT_EQ(telescope.face(), 2);
    EXPECT_NEAR(telescope.hzRad(), kPi, 1e-12);
    EXPECT_NEAR(telescope.vRad(), 3 * kPi / 2 - 0.858 * 10000.0 / 12756000.0 / 100.0, 1e-12);
}

TEST_F(SceneGeometry, ReflectorModesSeeOnlyPrisms)
{
    telescope.turnTo(3 * kPi / 2, kPi / 2); // west, at the wall
    EXPECT_FALSE(sim::sight(scene, telescope.lineOfSight(scene), false).found);
    sim::Sighting wall = sim::sight(scene, telescope.lineOfSight(scene), true);
    ASSERT_TRUE(wall.found);
    EXPECT_EQ(wall.targetName, "WALL");
    EXPECT_NEAR(wall.distanceM, 50.0, 1e-9);
    // Within the disc's radius the beam still lands on the wall, a little farther.
    telescope.turnBy(0.0, std::atan2(4.0, 50.0));
    wall = sim::sight(scene, telescope.lineOfSight(scene), true);
    ASSERT_TRUE(wall.found);
    // The earth's curvature moves the spot on the wall by a few hundredths of a millimetre.
    EXPECT_NEAR(wall.distanceM, std::hypot(50.0, 4.0), 5e-5);
    telescope.turnBy(0.0, std::atan2(2.0, 50.0));
    EXPECT_FALSE(sim::sight(scene, telescope.lineOfSight(scene), true).found);
}

TEST_F(SceneGeometry, ThePrismAcceptsTheBeamWithinItsRadius)
{
    telescope.pointAt(scene, *scene.findTarget("P1"));
    telescope.turnBy(0.04 / 100.0, 0.0); // 4 cm off at 100 m
    EXPECT_TRUE(sim::sight(scene, telescope.lineOfSight(scene), false).found);
    telescope.turnBy(0.02 / 100.0, 0.0);
    EXPECT_FALSE(sim::sight(scene, telescope.lineOfSight(scene), false).found);
    // Looking away never finds the prism behind the instrument.
    telescope.pointAt(scene, *scene.findTarget("P1"));
    telescope.turnBy(kPi, 0.0);
    EXPECT_FALSE(sim::sight(scene, telescope.lineOfSight(scene), false).found);
}

TEST_F(SceneGeometry, TheNearestTargetInTheBeamAnswers)
{
    scene.targets.push_back({"NEAR", sim::TargetKind::Prism, {1000.0, 2050.0, 101.5}, 0.05, 0.8, {}});
    telescope.pointAt(scene, *scene.findTarget("P1"));
    sim::Sighting sighting = sim::sight(scene, telescope.lineOfSight(scene), false);
    EXPECT_EQ(sighting.targetName, "NEAR");
    EXPECT_NEAR(sighting.distanceM, 50.0, 1e-9);
    // The signal falls with the square of the distance.
    EXPECT_NEAR(sighting.signalRatio, 1.0e6 / 2500.0, 1e-6);
}

TEST_F(SceneGeometry, TheTiltTurnsWithTheAlidade)
{
    scene.tiltNorthRad = 60 * kArcSecond;
    scene.tiltEastRad = 0.0;
    struct Case {
        double hz;
        double longitudinal;
        double transversal;
    } cases[] = {
        {0.0, 60, 0}, {kPi / 2, 0, -60}, {kPi, -60, 0}, {3 * kPi / 2, 0, 60},
    };
    for (const Case& c : cases) {
        telescope.turnTo(c.hz, kPi / 2);
        sim::TiltReading tilt = telescope.tilt(scene);
        EXPECT_NEAR(tilt.longitudinalRad, c.longitudinal * kArcSecond, 1e-12) << c.hz;
        EXPECT_NEAR(tilt.transversalRad, c.transversal * kArcSecond, 1e-12) << c.hz;
        EXPECT_TRUE(tilt.inRange);
    }
    scene.tiltEastRad = 200 * kArcSecond;
    telescope.turnTo(0.0, kPi / 2);
    EXPECT_FALSE(telescope.tilt(scene).inRange);
}

TEST_F(SceneGeometry, ALongSightFallsWithTheEarthAndRisesWithTheAir)
{
    // A prism 2 km north, 20 m above the telescope centre, on a sphere of 6378 km: its level surface lies
    // d^2 / 2R = 0.3136 m below the telescope's horizon; with k = 0.13 the line of sight, an arc of radius
    // R / k, arrives k d / 2R = 2.038e-5 rad above the chord.
    std::optional<sim::Scene> parsed = sim::parseScene("refraction 0.13\ntilting-axis 32.4\n");
    ASSERT_TRUE(parsed);
    EXPECT_DOUBLE_EQ(parsed->refractionCoefficient, 0.13);
    EXPECT_DOUBLE_EQ(parsed->tiltingAxisRad, 32.4 * kArcSecond);
    EXPECT_DOUBLE_EQ(scene.refractionCoefficient, 0.142) << "the instrument's default";
    scene.refractionCoefficient = 0.13;
    scene.targets.push_back({"FAR", sim::TargetKind::Prism, {1000.0, 4000.0, 121.5}, 0.05, 0.8, {}});
    ASSERT_TRUE(telescope.pointAt(scene, *scene.findTarget("FAR")));
    const double chordRise = 20.0 - 2000.0 * 2000.0 / (2.0 * 6378000.0);
    EXPECT_NEAR(chordRise, 19.6864, 0.0001);
    // The line of sight lifted k d^2 / 2R at the prism, to 4 micrometres of the angle of arrival.
    EXPECT_NEAR(telescope.vRad(), std::atan2(2000.0, chordRise) - 0.13 * 2000.0 / (2.0 * 6378000.0), 2e-9);
    sim::Sighting far = sim::sight(scene, telescope.lineOfSight(scene), false);
    EXPECT_EQ(far.targetName, "FAR");
    EXPECT_NEAR(far.distanceM, std::hypot(2000.0, chordRise), 1e-9);
    // The straight line to where the prism stands on the map passes 27 cm above it.
    telescope.turnTo(0.0, std::atan2(2000.0, 20.0));
    EXPECT_FALSE(sim::sight(scene, telescope.lineOfSight(scene), false).found);
}

TEST_F(SceneGeometry, TheTiltingAxisTurnsTheCircleReadingOfSteepSightsOppositeInTheFaces)
{
    scene.tiltingAxisRad = 32.4 * kArcSecond; // 10 mgon
    const sim::Target& p2 = *scene.findTarget("P2");
    ASSERT_TRUE(telescope.pointAt(scene, p2));
    const double zenith = telescope.vRad();
    EXPECT_NEAR(telescope.hzReading(scene), telescope.hzRad() + 32.4 * kArcSecond / std::tan(zenith), 1e-12);
    const double faceOne = telescope.hzReading(scene);
    telescope.changeFace();
    const double faceTwo = telescope.hzReading(scene);
    // Half the face difference is the error times cot z, as a two-face calibration finds it.
    EXPECT_NEAR((faceOne - faceTwo + kPi) / 2.0, 32.4 * kArcSecond / std::tan(zenith), 1e-12);
    telescope.turnTo(0.0, kPi / 2);
    EXPECT_NEAR(telescope.hzReading(scene), 0.0, 1e-12) << "no error on the horizon";
}

// A standing axis leaning 60" north: the circles read the line of sight in the
// instrument's leaning frame, the longitudinal tilt l off the zenith reading and
// the transversal tilt t times cot z off the circle reading, by hand to first order.
TEST_F(SceneGeometry, ALeaningInstrumentReadsItsCirclesInItsOwnFrame)
{
    const double lean = 60 * kArcSecond;
    scene.tiltNorthRad = lean;
    // Low, 50 m due north and 0.75 m below the telescope; high, 40 m due east and 30 m above it. Both are
    // seen (1 - 0.142) d^2 / 2R lower than on a flat earth, 0.17 mm and 0.11 mm.
    scene.targets = {{"LOW", sim::TargetKind::Prism, {1000.0, 2050.0, 100.75}, 0.05, 0.8, {}},
                     {"HIGH", sim::TargetKind::Prism, {1040.0, 2000.0, 131.5}, 0.05, 0.8, {}}};
    const double lowZenith = kPi / 2 + std::atan2(0.75 + 0.858 * 2500.0 / 12756000.0, 50.0);
    const double highZenith = std::atan2(40.0, 30.0 - 0.858 * 1600.0 / 12756000.0); // cot z = 0.75
    const struct {
        const char* target;
        int face;
        double hz;
        double v;
        double longitudinal; // as the compensator reads it
        double transversal;
    } cases[] = {
        // Looking north the axis leans towards the target: l = 60", the zenith reads 60" short.
        {"LOW", 1, 0.0, lowZenith - lean, lean, 0.0},
        // Face two: the compensator turned with the alidade, l = -60"; z II = 2 pi - z + 60".
        {"LOW", 2, kPi, 2 * kPi - lowZenith + lean, -lean, 0.0},
        // Looking east the axis leans to the left, t = -60": Hz = 100 gon - t cot z = 100 gon + 45".
        {"HIGH", 1, kPi / 2 + 0.75 * lean, highZenith, 0.0, -lean},
        // Face two: t = 60" and cot z II = -0.75, the same 45" beyond the direction.
        {"HIGH", 2, 3 * kPi / 2 + 0.75 * lean, 2 * kPi - highZenith, 0.0, lean},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " face " + std::to_string(c.face));
        if (telescope.face() != c.face) {
            telescope.changeFace();
        }
        ASSERT_TRUE(telescope.pointAt(scene, *scene.findTarget(c.target)));
        EXPECT_NEAR(telescope.hzRad(), c.hz, 0.05 * kArcSecond);
        EXPECT_NEAR(telescope.vRad(), c.v, 0.05 * kArcSecond);
        const sim::TiltReading tilt = telescope.tilt(scene);
        EXPECT_NEAR(tilt.longitudinalRad, c.longitudinal, 0.05 * kArcSecond);
        EXPECT_NEAR(tilt.transversalRad, c.transversal, 0.05 * kArcSecond);
        const sim::Sighting sighting = sim::sight(scene, telescope.lineOfSight(scene), false);
        EXPECT_EQ(sighting.targetName, c.target);
    }
}

TEST(Telescope, AnglesStayWithinOneTurn)
{
    sim::Telescope telescope;
    telescope.turnTo(-0.5, 7.0);
    EXPECT_NEAR(telescope.hzRad(), 2 * kPi - 0.5, 1e-12);
    EXPECT_NEAR(telescope.vRad(), 7.0 - 2 * kPi, 1e-12);
    telescope.turnTo(HUGE_VAL, 1.0);
    EXPECT_EQ(telescope.hzRad(), 0.0);
    EXPECT_EQ(sim::normalizeAngle(2 * kPi), 0.0);
}

} // namespace
