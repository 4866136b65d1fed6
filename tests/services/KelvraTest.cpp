// The calculation library against published values.
#include <gtest/gtest.h>

#include <cmath>

#include "services/KLVMgr/kelvra/Kelvra.h"

namespace {

constexpr double kArcSecond = M_PI / 648000.0;

TEST(Kelvra, StandardAtmosphereMatchesThePublishedTable)
{
    // U.S. Standard Atmosphere 1976 (identical to the ICAO one up to 32 km), Table I: pressure at geometric altitude.
    struct Case {
        double heightM;
        double pressureHpa;
    };
    const Case cases[] = {{0.0, 1013.25}, {1000.0, 898.76}, {2000.0, 795.01}, {3000.0, 701.21}, {5000.0, 540.48}};
    for (const Case& c : cases) {
        double pressure = 0.0;
        ASSERT_EQ(kelvra::heightToPressure(c.heightM, pressure), kelvra::kOk);
        EXPECT_NEAR(pressure, c.pressureHpa, 0.05) << c.heightM;
        double height = 0.0;
        ASSERT_EQ(kelvra::pressureToHeight(c.pressureHpa, height), kelvra::kOk);
        EXPECT_NEAR(height, c.heightM, 0.5) << c.pressureHpa;
    }
    double out = 0.0;
    EXPECT_EQ(kelvra::heightToPressure(20000.0, out), kelvra::kInvalidInput);
    EXPECT_EQ(kelvra::pressureToHeight(0.0, out), kelvra::kInvalidInput);
    EXPECT_EQ(kelvra::heightToPressure(HUGE_VAL, out), kelvra::kInvalidInput);
}

TEST(Kelvra, AtmosphericCorrectionIsZeroAtTheReferenceAndFollowsTheRulesOfThumb)
{
    double ppm = 99.0;
    ASSERT_EQ(kelvra::atmosphericCorrection(1013.25, 12.0, 60.0, ppm), kelvra::kOk);
    EXPECT_NEAR(ppm, 0.0, 0.05);
    // About +1 ppm per degree Celsius and -1 ppm per 3.6 hPa near the reference.
    double warm = 0.0;
    ASSERT_EQ(kelvra::atmosphericCorrection(1013.25, 22.0, 60.0, warm), kelvra::kOk);
    EXPECT_NEAR(warm - ppm, 10.0, 1.0);
    double high = 0.0;
    ASSERT_EQ(kelvra::atmosphericCorrection(1049.25, 12.0, 60.0, high), kelvra::kOk);
    EXPECT_NEAR(high - ppm, -10.0, 0.5);
    double noHumidity = 0.0;
    ASSERT_EQ(kelvra::atmosphericCorrection(1013.25, 12.0, HUGE_VAL, noHumidity), kelvra::kOk);
    EXPECT_DOUBLE_EQ(noHumidity, ppm);
    EXPECT_EQ(kelvra::atmosphericCorrection(1013.25, 12.0, 120.0, ppm), kelvra::kInvalidInput);
    EXPECT_EQ(kelvra::atmosphericCorrection(-1.0, 12.0, 60.0, ppm), kelvra::kInvalidInput);
}

TEST(Kelvra, SeaLevelReductionAndGridScale)
{
    double ppm = 0.0;
    // 1000 m above sea level shortens a distance by about 157 mm per km.
    ASSERT_EQ(kelvra::geometricReduction(1000.0, 6378000.0, ppm), kelvra::kOk);
    EXPECT_NEAR(ppm, -156.76, 0.01);
    EXPECT_EQ(kelvra::geometricReduction(1000.0, 0.0, ppm), kelvra::kInvalidInput);
    // UTM: 0.9996 on the central meridian, about 1 some 180 km east or west of it.
    ASSERT_EQ(kelvra::projectionCorrection(0.9996, 0.0, 6378000.0, ppm), kelvra::kOk);
    EXPECT_NEAR(ppm, -400.0, 1e-6);
    ASSERT_EQ(kelvra::projectionCorrection(0.9996, 180000.0, 6378000.0, ppm), kelvra::kOk);
    EXPECT_NEAR(ppm, 0.0, 3.0);
    ASSERT_EQ(kelvra::projectionCorrection(0.9996, -300000.0, 6378000.0, ppm), kelvra::kOk);
    EXPECT_NEAR(ppm, 706.5, 1.0);
}

// Face readings of a textbook check: the errors appear with opposite signs in
// the two faces, the true direction stays.
kelvra::CalibrationSetT faces(double hz, double zenith, double collimation, double tiltingAxis, double index,
                              double longitudinal, double transversal)
{
    kelvra::CalibrationSetT set{};
    const double z2 = 2.0 * M_PI - zenith;
    set.face1.hz = hz + collimation / std::sin(zenith) + tiltingAxis / std::tan(zenith);
    set.face1.v = zenith + index;
    set.face2.hz = std::fmod(hz + M_PI + collimation / std::sin(z2) + tiltingAxis / std::tan(z2), 2.0 * M_PI);
    set.face2.v = z2 + index;
    set.face1.inclineLongitudinal = 0.0002 + longitudinal;
    set.face2.inclineLongitudinal = -0.0002 + longitudinal;
    set.face1.inclineTransversal = -0.0001 + transversal;
    set.face2.inclineTransversal = 0.0001 + transversal;
    return set;
}

TEST(Kelvra, TwoFaceCalibrationRecoversTheErrors)
{
    double a = 0.0;
    double b = 0.0;
    // Hz I 45 deg 00' 20", Hz II 225 deg 00' 00" at the horizon: c = 10".
    kelvra::CalibrationSetT set{};
    set.face1 = {M_PI / 4.0 + 20.0 * kArcSecond, M_PI / 2.0, 0.0, 0.0};
    set.face2 = {5.0 * M_PI / 4.0, 3.0 * M_PI / 2.0, 0.0, 0.0};
    ASSERT_EQ(kelvra::collimation(set, a, b), kelvra::kOk);
    EXPECT_NEAR(a / kArcSecond, 10.0, 1e-6);
    // z I 89 deg 59' 50", z II 270 deg 00' 30": i = 10".
    set.face1.v = M_PI / 2.0 - 10.0 * kArcSecond;
    set.face2.v = 3.0 * M_PI / 2.0 + 30.0 * kArcSecond;
    ASSERT_EQ(kelvra::verticalIndex(set, a, b), kelvra::kOk);
    EXPECT_NEAR(a / kArcSecond, 10.0, 1e-6);

    const double c = 12.0 * kArcSecond;
    ASSERT_EQ(kelvra::collimation(faces(1.0, 1.5, c, 0.0, 0.0, 0.0, 0.0), a, b), kelvra::kOk);
    EXPECT_NEAR(a, c, 1e-10);
    const double k = -25.0 * kArcSecond;
    ASSERT_EQ(kelvra::tiltingAxis(faces(2.0, 1.0, 0.0, k, 0.0, 0.0, 0.0), a, b), kelvra::kOk);
    EXPECT_NEAR(a, k, 1e-10);
    EXPECT_EQ(kelvra::tiltingAxis(faces(2.0, M_PI / 2.0, 0.0, k, 0.0, 0.0, 0.0), a, b), kelvra::kInvalidInput);
    const double i = 7.0 * kArcSecond;
    ASSERT_EQ(kelvra::verticalIndex(faces(0.5, 1.4, 0.0, 0.0, i, 0.0, 0.0), a, b), kelvra::kOk);
    EXPECT_NEAR(a, i, 1e-12);
    ASSERT_EQ(kelvra::compensatorIndex(faces(0.5, 1.4, 0.0, 0.0, 0.0, 3e-5, -2e-5), a, b), kelvra::kOk);
    EXPECT_NEAR(a, 3e-5, 1e-15);
    EXPECT_NEAR(b, -2e-5, 1e-15);
    kelvra::CalibrationSetT broken = faces(0.5, 1.4, 0.0, 0.0, 0.0, 0.0, 0.0);
    broken.face2.v = HUGE_VAL;
    EXPECT_EQ(kelvra::collimation(broken, a, b), kelvra::kInvalidInput);
}

TEST(Kelvra, MeasurementComputationGivesTheSamePointInBothFaces)
{
    kelvra::SensorInputT input{};
    input.compensatorOn = 1;
    input.angleLine[3] = 0.0008; // compensator range
    input.prismConstantNegated = 0.0344;
    input.earthRadius = 6378000.0;
    input.refractionCoefficient = 0.13;
    input.station[0] = 1000.0;
    input.station[1] = 2000.0;
    input.station[2] = 100.0;
    input.station[3] = 1.5; // target height
    input.station[4] = 1.6; // instrument height
    input.collimation = 5.0 * kArcSecond;
    input.verticalIndex = 3.0 * kArcSecond;
    input.slopeDistance = 100.0;

    // A target due east, 10 gon above the horizon, read in face one and in face two.
    const double zenith = 90.0 * M_PI / 200.0;
    kelvra::OutputT face1{};
    input.hz = M_PI / 2.0 + input.collimation / std::sin(zenith);
    input.angleLine[0] = zenith + input.verticalIndex;
    ASSERT_EQ(kelvra::computeMeasurement(input, face1), kelvra::kOk);
    kelvra::OutputT face2{};
    input.hz = 3.0 * M_PI / 2.0 - input.collimation / std::sin(zenith);
    input.angleLine[0] = 2.0 * M_PI - zenith + input.verticalIndex;
    ASSERT_EQ(kelvra::computeMeasurement(input, face2), kelvra::kOk);

    EXPECT_NEAR(face1.hz, M_PI / 2.0, 1e-12);
    EXPECT_NEAR(face1.v, zenith, 1e-12);
    // The target's height as the slope and the zenith angle give it, refraction and curvature included.
    const double horizontal = face1.horizontalDistance;
    // The chord runs 1e-6 rad below the line of sight: 0.016 mm more than 100 sin z.
    EXPECT_NEAR(horizontal, 100.0 * std::sin(zenith) + 0.016e-3, 1e-6);
    EXPECT_NEAR(face1.east, 1000.0 + horizontal, 1e-6);
    EXPECT_NEAR(face1.north, 2000.0, 1e-6);
    EXPECT_NEAR(face1.height, 100.0 + 1.6 - 1.5 + 100.0 * std::cos(zenith) + 0.87 * horizontal * horizontal / 12756000.0,
                1e-6);
    EXPECT_NEAR(face2.east, face1.east, 1e-6);
    EXPECT_NEAR(face2.north, face1.north, 1e-6);
    EXPECT_NEAR(face2.height, face1.height, 1e-6);

    input.sensorState = 1;
    EXPECT_EQ(kelvra::computeMeasurement(input, face2), kelvra::kCompensatorOutOfRange);
    input.sensorState = 2;
    EXPECT_EQ(kelvra::computeMeasurement(input, face2), kelvra::kCompensatorFailed);
    input.compensatorOn = 0;
    EXPECT_EQ(kelvra::computeMeasurement(input, face2), kelvra::kOk);
    input.hz = HUGE_VAL;
    EXPECT_EQ(kelvra::computeMeasurement(input, face2), kelvra::kNoSensorData);
}


// A prism placed on a spherical earth (R 6378 km) and seen along a line of sight bent with k = 0.13: the level
// surface falls d^2 / 2R below the horizon at d, and the telescope aims k d / 2R above the chord to the prism.
struct SightT {
    double slope;
    double zenith;
};
SightT sightOver(double horizontalM, double riseM)
{
    const double radius = 6378000.0;
    const double chordRise = riseM - horizontalM * horizontalM / (2.0 * radius);
    return {std::hypot(horizontalM, chordRise), std::atan2(horizontalM, chordRise) - 0.13 * horizontalM / (2.0 * radius)};
}

TEST(Kelvra, LongSightsScaleOnlyTheGridDistanceAndAnglesAloneKeepTheHorizontalDistance)
{
    kelvra::SensorInputT input{};
    input.prismConstantNegated = 0.0344; // the standard prism: no constant added
    input.earthRadius = 6378000.0;
    input.refractionCoefficient = 0.13;
    input.station[0] = 1000.0;
    input.station[1] = 2000.0;
    input.station[2] = 100.0;
    input.atmosphericPpm = 10.0;
    input.individualPpm = 5.0;
    input.seaLevelPpm = -15.0;
    input.projectionPpm = -400.0;

    // Due north, 2 km away and 20 m up: the meter's raw distance carries the atmosphere and the individual ppm.
    const SightT prism = sightOver(2000.0, 20.0);
    input.slopeDistance = prism.slope / (1.0 + 15e-6);
    input.angleLine[0] = prism.zenith;
    input.hz = 0.0;
    input.newDistance = 1;
    kelvra::OutputT out{};
    ASSERT_EQ(kelvra::computeMeasurement(input, out), kelvra::kOk);
    EXPECT_NEAR(out.slopeDistance, prism.slope, 1e-6);
    EXPECT_NEAR(out.horizontalDistance, 2000.0, 0.0001);
    EXPECT_NEAR(out.heightDifference, 20.0, 0.0001);
    EXPECT_NEAR(out.north, 2000.0 + 2000.0 * (1.0 - 415e-6), 0.0001);
    EXPECT_NEAR(out.east, 1000.0, 1e-6);
    EXPECT_NEAR(out.height, 120.0, 0.0001);

    // The telescope turned up to a point 30 m above the prism's foot with the distance held: the same
    // horizontal distance and ground point, 50 m above the telescope.
    input.newDistance = 0;
    input.lastHorizontalDistance = out.horizontalDistance;
    input.angleLine[0] = sightOver(2000.0, 50.0).zenith;
    kelvra::OutputT above{};
    ASSERT_EQ(kelvra::computeMeasurement(input, above), kelvra::kOk);
    EXPECT_NEAR(above.horizontalDistance, 2000.0, 0.0001);
    EXPECT_NEAR(above.heightDifference, 50.0, 0.0001);
    EXPECT_NEAR(above.north, out.north, 1e-6);
    EXPECT_NEAR(above.slopeDistance, sightOver(2000.0, 50.0).slope, 0.0001);
    // In face two as well.
    input.angleLine[0] = 2.0 * M_PI - sightOver(2000.0, 50.0).zenith;
    input.hz = M_PI;
    ASSERT_EQ(kelvra::computeMeasurement(input, above), kelvra::kOk);
    EXPECT_NEAR(above.heightDifference, 50.0, 0.0001);
    EXPECT_NEAR(above.north, out.north, 1e-6);
}

TEST(Kelvra, TheEarthRadiusOfTheInputPlacesTheCurvature)
{
    // 2 km due north, 20 m up, on an earth of 6000 km: the level surface falls 0.3333 m there, against
    // 0.3136 m on the default radius, which a radius of 0 stands for.
    const double radius = 6000000.0;
    const double chordRise = 20.0 - 2000.0 * 2000.0 / (2.0 * radius);
    kelvra::SensorInputT input{};
    input.prismConstantNegated = 0.0344;
    input.refractionCoefficient = 0.13;
    input.slopeDistance = std::hypot(2000.0, chordRise);
    input.angleLine[0] = std::atan2(2000.0, chordRise) - 0.13 * 2000.0 / (2.0 * radius);
    input.newDistance = 1;
    kelvra::OutputT out{};
    input.earthRadius = radius;
    ASSERT_EQ(kelvra::computeMeasurement(input, out), kelvra::kOk);
    EXPECT_NEAR(out.horizontalDistance, 2000.0, 0.0001);
    EXPECT_NEAR(out.heightDifference, 20.0, 0.0001);
    input.earthRadius = 0.0;
    ASSERT_EQ(kelvra::computeMeasurement(input, out), kelvra::kOk);
    EXPECT_NEAR(out.heightDifference, 20.0 - 0.87 * (0.3333 - 0.3136), 0.0002);
}

// A standing axis leaning 60" north, read by the compensator as the lean towards
// the circle reading's direction (l) and to its right (t): looking north at a
// target 0.75 m below at 50 m the zenith reads 60" short in face one, and the
// compensator turned with the alidade reads l = -60" in face two, where the zenith
// reads 60" long; looking east at a target 30 m above at 40 m (cot z = 0.75) the
// axis leans to the left, t = -60", and the circle reads 45" beyond the direction
// in face one and, with t = 60" and cot z = -0.75, in face two. The compensator
// gives the true directions back; switched off, the readings stand.
TEST(Kelvra, TheCompensatorTakesTheLeanOfTheStandingAxisOutOfBothFaces)
{
    const double lean = 60.0 * kArcSecond;
    const double low = M_PI / 2.0 + std::atan2(0.75, 50.0);
    const double high = std::atan2(40.0, 30.0);
    const struct {
        double hzRead;
        double vRead;
        double longitudinal;
        double transversal;
        double hz;
        double v;
    } cases[] = {
        {0.0, low - lean, lean, 0.0, 0.0, low},
        {M_PI, 2.0 * M_PI - low + lean, -lean, 0.0, M_PI, 2.0 * M_PI - low},
        {M_PI / 2.0 + 0.75 * lean, high, 0.0, -lean, M_PI / 2.0, high},
        {3.0 * M_PI / 2.0 + 0.75 * lean, 2.0 * M_PI - high, 0.0, lean, 3.0 * M_PI / 2.0, 2.0 * M_PI - high},
    };
    for (const auto& c : cases) {
        kelvra::SensorInputT input{};
        input.hz = c.hzRead;
        input.angleLine[0] = c.vRead;
        input.angleLine[1] = c.longitudinal;
        input.angleLine[2] = c.transversal;
        input.angleLine[3] = 180.0 * kArcSecond; // compensator range
        input.compensatorOn = 1;
        kelvra::OutputT output{};
        ASSERT_EQ(kelvra::computeMeasurement(input, output), kelvra::kOk);
        EXPECT_NEAR(output.hz, c.hz, 1e-9) << c.hzRead;
        EXPECT_NEAR(output.v, c.v, 1e-9) << c.vRead;
        EXPECT_EQ(output.inclineLongitudinal, c.longitudinal);
        EXPECT_EQ(output.inclineTransversal, c.transversal);
        input.compensatorOn = 0;
        ASSERT_EQ(kelvra::computeMeasurement(input, output), kelvra::kOk);
        EXPECT_NEAR(output.hz, c.hzRead, 1e-12);
        EXPECT_NEAR(output.v, c.vRead, 1e-12);
    }
}

} // namespace
