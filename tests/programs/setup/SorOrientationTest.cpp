// The set-orientation computation: the orientation correction as the plain
// mean of the backsights' corrections against a worked example, its standard
// deviation, the face-II readings turned to face I, corrections on both sides
// of North, the residuals with and without a distance, the face mean and the
// face tolerances at their limits, the oriented Hz and the point table.
#include <gtest/gtest.h>

#include <cmath>

#include "appsvc/AppsvcFake.h"
#include "programs/setup/SOR_OrientationC.h"
#include "ui/adapters/FieldUnits.h"

namespace {

using field_units::kNoValue;
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

SOR_CoordPointC pointAt(const char* id, double east, double north, double height = kNoValue)
{
    SOR_CoordPointC point;
    point.setPointId(id);
    point.east = east;
    point.north = north;
    point.height = height;
    return point;
}

MeasurementC reading(double hz, double v, double slope = kNoValue, double targetHeight = 1.6)
{
    MeasurementC measurement;
    measurement.setHz(hz);
    measurement.setV(v);
    measurement.setSlopeDistance(slope);
    measurement.setTargetHeight(targetHeight);
    return measurement;
}

// The face-II reading of the same pointing.
MeasurementC faceIIReading(double hz, double v, double slope = kNoValue)
{
    return reading(std::fmod(hz + kPi, kTwoPi), kTwoPi - v, slope);
}

class SorOrientation : public ::testing::Test {
protected:
    void SetUp() override
    {
        orientation.station.east = 1000.0;
        orientation.station.north = 2000.0;
        orientation.station.height = 100.0;
        orientation.station.instrumentHeight = 1.55;
        orientation.refraction = 0.13;
    }
    // Adds the point and files the measurement into it as the measuring dialog does.
    void measure(const SOR_CoordPointC& point, const MeasurementC& measurement)
    {
        ASSERT_GT(orientation.addOrSelectPoint(point), 0);
        orientation.storeMeasurement(true, measurement, SOR_MeasCondT());
        orientation.completeCurrentPoint();
        orientation.updateRunningOrientation();
    }

    appsvctest::AppsvcFake fake;
    SOR_OrientationC orientation;
};

// Station E 1000, N 2000; three backsights, directions in face I.
// Worked by hand: bearings 0.6300339095, 2.0142610996, 3.7410118195;
// corrections bearing − Hz: 0.5199799095, 0.5200300996, 0.5199848195;
// their mean 0.5199982762; residuals −1.83667e-5, 3.18234e-5, −1.34567e-5;
// σ = sqrt(Σr² / 2) = 2.76690e-5.
TEST_F(SorOrientation, ThreeBacksightsGiveThePlainMeanOfTheirCorrections)
{
    measure(pointAt("A", 1350.0, 2480.0), reading(0.110054, 1.57));
    measure(pointAt("B", 1620.5, 1705.25), reading(1.494231, 1.57));
    measure(pointAt("C", 720.4, 1590.8), reading(3.221027, 1.57));
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_NEAR(orientation.orientationCorrection, 0.5199982762389235, 1e-12);
    EXPECT_NEAR(orientation.standardDeviation, 2.7668996711938447e-05, 1e-12);
    EXPECT_NEAR(orientation.backsightBearing, 0.6300339095459151, 1e-12);
    EXPECT_NEAR(orientation.points[0].residuals.hz, -1.8366693009141954e-05, 1e-12);
    EXPECT_NEAR(orientation.points[1].residuals.hz, 3.182339553120528e-05, 1e-12);
    EXPECT_NEAR(orientation.points[2].residuals.hz, -1.3456702525616038e-05, 1e-12);
    EXPECT_NEAR(orientation.runningOrientation, orientation.orientationCorrection, 1e-4) << "a close guide";
    // Without distances only the Hz residuals exist.
    EXPECT_EQ(orientation.points[1].residuals.distance, kNoValue);
    EXPECT_EQ(orientation.points[1].residuals.lateral, kNoValue);
    EXPECT_EQ(orientation.points[1].residuals.height, kNoValue);
    EXPECT_EQ(orientation.countUsablePoints(), 3);
    EXPECT_EQ(orientation.countFaceIPoints(), 3);

    // B measured in face II only gives the same correction.
    const double expected = orientation.orientationCorrection;
    orientation.selectPoint(2);
    orientation.points[1].measurements.faceI.valid = 0;
    orientation.storeMeasurement(true, faceIIReading(1.494231, 1.57), SOR_MeasCondT());
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_NEAR(orientation.orientationCorrection, expected, 1e-12);
    EXPECT_EQ(orientation.countFaceIPoints(), 2);
}

TEST_F(SorOrientation, StandardDeviationOfOneAndOfTwoPoints)
{
    measure(pointAt("A", 1000.0, 2100.0), reading(0.25, 1.57));
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_NEAR(orientation.orientationCorrection, kTwoPi - 0.25, 1e-12);
    EXPECT_EQ(orientation.standardDeviation, 0.0);
    EXPECT_NEAR(orientation.points[0].residuals.hz, 0.0, 1e-14);

    // The second correction is 0.0002 larger: σ is their difference over √2.
    measure(pointAt("B", 1100.0, 2000.0), reading(kPi / 2.0 + 0.25 - 0.0002, 1.57));
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_NEAR(orientation.standardDeviation, 0.0002 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(orientation.points[0].residuals.hz, -0.0001, 1e-12);
    EXPECT_NEAR(orientation.points[1].residuals.hz, 0.0001, 1e-12);
}

TEST_F(SorOrientation, CorrectionsOnBothSidesOfNorthAverageNearZero)
{
    // Corrections 0.01 and 6.27 (both bearings 0.5 off their Hz readings).
    measure(pointAt("A", 1000.0, 2100.0), reading(kTwoPi - 0.01, 1.57));
    measure(pointAt("B", 1100.0, 2000.0), reading(kPi / 2.0 - 6.27 + kTwoPi, 1.57));
    ASSERT_TRUE(orientation.computeOrientation());
    const double mean = (0.01 + 6.27 - kTwoPi) / 2.0 + kTwoPi;
    EXPECT_NEAR(orientation.orientationCorrection, mean, 1e-12);
    EXPECT_NEAR(orientation.runningOrientation, mean - kTwoPi, 1e-12) << "the guide averages across North too";
    EXPECT_NEAR(std::fabs(orientation.points[0].residuals.hz), (0.01 - (6.27 - kTwoPi)) / 2.0, 1e-12);
}

TEST_F(SorOrientation, ResidualsOfAPointMeasuredWithADistance)
{
    // Level sight 100 m due north, the target height making up the instrument height.
    const double targetHeight = 1.6;
    SOR_CoordPointC point = pointAt("A", 1000.0, 2100.0, 100.0 + 1.55 - 1.6);
    measure(point, reading(0.0, kPi / 2.0, 100.0, targetHeight));
    ASSERT_TRUE(orientation.computeOrientation());
    const SOR_ResidualT& residuals = orientation.points[0].residuals;
    // Only the earth's curvature and refraction remain: well under a millimetre.
    EXPECT_NEAR(residuals.distance, 0.0, 1e-4);
    EXPECT_NEAR(residuals.height, 0.0, 1e-3);
    EXPECT_NEAR(residuals.lateral, 0.0, 1e-12);

    // The point 0.05 m further: the distance residual is the coordinate distance minus the measured one.
    orientation.points[0].point.north = 2100.05;
    orientation.points[0].point.height = 100.0 + 1.55 - 1.6 + 0.02;
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_NEAR(residuals.distance, 0.05, 1e-4);
    EXPECT_NEAR(residuals.height, 0.02, 1e-3);
    // A height that is missing leaves the height residual without a value.
    orientation.station.instrumentHeight = kNoValue;
    ASSERT_TRUE(orientation.computeOrientation());
    EXPECT_EQ(residuals.height, kNoValue);
    EXPECT_NEAR(residuals.distance, 0.05, 1e-4);
}

TEST_F(SorOrientation, ALongSightUnderAGridScaleLeavesNoResidual)
{
    // The backsight 2 km north on the curved earth (R 6378 km) and 20 m above the telescope, seen through air
    // of k 0.142 under a grid scale of 0.9996 (-300 and -100 ppm): its chord is sqrt(2000^2 + (20 - 0.3136)^2)
    // long and it is seen at atan2(2000, 20 - 0.858 x 0.3136); its coordinates lie 1999.2 m north.
    orientation.refraction = 0.142;
    orientation.projectionPpm = -100.0;
    orientation.heightReductionPpm = -300.0;
    const double curvature = 2000.0 * 2000.0 / 12756000.0;
    const double targetHeight = 1.6;
    measure(pointAt("FAR", 1000.0, 2000.0 + 1999.2, 100.0 + 1.55 + 20.0 - targetHeight),
            reading(0.0, std::atan2(2000.0, 20.0 - 0.858 * curvature), std::hypot(2000.0, 20.0 - curvature),
                    targetHeight));
    ASSERT_TRUE(orientation.computeOrientation());
    const SOR_ResidualT& residuals = orientation.points[0].residuals;
    EXPECT_NEAR(residuals.distance, 0.0, 1e-4);
    EXPECT_NEAR(residuals.height, 0.0, 1e-4);
}

TEST_F(SorOrientation, NothingToComputeLeavesNoResult)
{
    EXPECT_FALSE(orientation.computeOrientation());
    EXPECT_EQ(orientation.orientationCorrection, kNoValue);
    EXPECT_FALSE(orientation.updateRunningOrientation());
    // A completed point whose faces were discarded keeps the earlier result.
    measure(pointAt("A", 1000.0, 2100.0), reading(0.25, 1.57));
    ASSERT_TRUE(orientation.computeOrientation());
    const double before = orientation.orientationCorrection;
    orientation.clearFace(0, 0);
    EXPECT_FALSE(orientation.computeOrientation());
    EXPECT_EQ(orientation.orientationCorrection, before);
    EXPECT_EQ(orientation.countUsablePoints(), 0);
}

TEST_F(SorOrientation, TheFaceMeanIsFaceIEquivalent)
{
    struct CaseT {
        const char* name;
        double hzI;
        double hzII;
        double hzMean;
    };
    const CaseT cases[] = {
        {"readings of a half turn", 1.0, 1.0 + kPi, 1.0},
        {"face II across zero", 4.0, 4.0 - kPi + 0.0002, 4.0001},
        {"face I just below a half turn, face II just past zero", kPi - 0.0001, 0.0001, kPi},
        {"face I just past a half turn, face II just below a turn", kPi + 0.0001, kTwoPi - 0.0001, kPi},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        SOR_FaceMeasT faceI;
        faceI.valid = 1;
        faceI.hz = c.hzI;
        faceI.v = 1.5;
        faceI.targetHeight = 1.6;
        faceI.slopeDistance = 50.0;
        faceI.distanceValid = 1;
        SOR_FaceMeasT faceII = faceI;
        faceII.hz = c.hzII;
        faceII.v = kTwoPi - 1.5 + 0.0004;
        faceII.slopeDistance = kNoValue;
        faceII.distanceValid = 0;
        SOR_FaceMeasT mean;
        ASSERT_TRUE(meanOfFaces(mean, faceI, faceII));
        EXPECT_NEAR(mean.hz, c.hzMean, 1e-9);
        EXPECT_NEAR(mean.v, 1.4998, 1e-12);
        EXPECT_EQ(mean.slopeDistance, 50.0) << "the one distance there is";
        EXPECT_EQ(mean.distanceValid, 1);
    }
    SOR_FaceMeasT none;
    SOR_FaceMeasT mean;
    EXPECT_FALSE(meanOfFaces(mean, none, none));
    EXPECT_EQ(mean.valid, 0);
    EXPECT_EQ(mean.hz, kNoValue);
}

TEST_F(SorOrientation, FacesAgreeUpToEachToleranceAndNoFurther)
{
    struct CaseT {
        const char* name;
        double hzOff;  // beyond a half turn
        double vOff;   // V I + V II − 2π
        double slopeOff;
        double heightOff;
        bool agree;
    };
    const CaseT cases[] = {
        {"identical", 0.0, 0.0, 0.0, 0.0, true},
        {"Hz 0.015 off", 0.015, 0.0, 0.0, 0.0, true},
        {"Hz 0.016 off", 0.016, 0.0, 0.0, 0.0, false},
        {"Hz 0.016 off the other way", -0.016, 0.0, 0.0, 0.0, false},
        {"V 0.015 off", 0.0, 0.015, 0.0, 0.0, true},
        {"V 0.016 off", 0.0, 0.016, 0.0, 0.0, false},
        {"slope distances just under 0.2 apart", 0.0, 0.0, 0.1999, 0.0, true},
        {"slope distances just over 0.2 apart", 0.0, 0.0, 0.2001, 0.0, false},
        {"slope distances 0.25 apart", 0.0, 0.0, 0.25, 0.0, false},
        {"target heights just under 0.0002 apart", 0.0, 0.0, 0.0, 0.00019, true},
        {"target heights just over 0.0002 apart", 0.0, 0.0, 0.0, 0.00021, false},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        SOR_FaceMeasT faceI;
        faceI.valid = faceI.distanceValid = 1;
        faceI.hz = 0.3;
        faceI.v = 1.5;
        faceI.slopeDistance = faceI.horizontalDistance = faceI.heightDifference = 80.0;
        faceI.targetHeight = 1.6;
        SOR_FaceMeasT faceII = faceI;
        faceII.hz = 0.3 + kPi + c.hzOff;
        faceII.v = kTwoPi - 1.5 + c.vOff;
        faceII.slopeDistance += c.slopeOff;
        faceII.targetHeight += c.heightOff;
        SOR_FaceMeasT difference;
        faceDifferences(difference, faceI, faceII);
        EXPECT_EQ(facesAgree(difference), c.agree);
    }
    // Angles only: the distance test is skipped; a distance that only one face has clears both flags.
    SOR_FaceMeasT faceI;
    faceI.valid = 1;
    faceI.hz = 0.3;
    faceI.v = 1.5;
    faceI.distanceValid = 1;
    faceI.slopeDistance = 80.0;
    SOR_FaceMeasT faceII = faceI;
    faceII.hz = 0.3 + kPi;
    faceII.v = kTwoPi - 1.5;
    faceII.slopeDistance = kNoValue;
    SOR_FaceMeasT difference;
    faceDifferences(difference, faceI, faceII);
    EXPECT_TRUE(facesAgree(difference));
    EXPECT_EQ(faceI.distanceValid, 0);
    EXPECT_EQ(faceII.distanceValid, 0);
}

TEST_F(SorOrientation, OrientedHzInFaceIAndInFaceIIOnly)
{
    fake.sysValues[21] = 1.0;
    fake.sysValues[22] = 1.5;
    orientation.orientationCorrection = 0.5;
    orientation.faceFlag = 1;
    EXPECT_NEAR(orientation.getOrientedHz(), 1.5, 1e-12);
    orientation.faceFlag = 0;
    EXPECT_NEAR(orientation.getOrientedHz(), 1.5 + kPi, 1e-12);
    fake.sysValues[21] = kTwoPi - 0.2;
    EXPECT_NEAR(orientation.getOrientedHz(), 0.3 + kPi, 1e-12) << "reduced to one turn";
    orientation.orientationCorrection = kNoValue;
    EXPECT_EQ(orientation.getOrientedHz(), kNoValue);
}

TEST_F(SorOrientation, BearingsAndNearAngles)
{
    EXPECT_EQ(gridBearing(0.0, 0.0), 0.0);
    EXPECT_NEAR(gridBearing(5.0, 0.0), kPi / 2.0, 1e-14);
    EXPECT_NEAR(gridBearing(-5.0, 0.0), 3.0 * kPi / 2.0, 1e-14);
    EXPECT_NEAR(gridBearing(0.0, -5.0), kPi, 1e-14);
    EXPECT_NEAR(gridBearing(-1.0, 1.0), 7.0 * kPi / 4.0, 1e-14);
    // fmod keeps the dividend's sign before the turn is added or taken.
    EXPECT_NEAR(nearAngle(6.27, 0.01), 6.27 - kTwoPi, 1e-14);
    EXPECT_NEAR(nearAngle(-0.02, 6.2), kTwoPi - 0.02, 1e-14);
    EXPECT_NEAR(nearAngle(-7.0, 0.0), -7.0 + kTwoPi, 1e-14);
    EXPECT_NEAR(nearAngle(13.0, 0.5), 13.0 - 2.0 * kTwoPi, 1e-14);
    EXPECT_EQ(orientation.bearingOfPoint(1), kNoValue) << "no point in the table";
}

TEST_F(SorOrientation, ThePointTableHoldsTheCompletedPointsAndOneMore)
{
    EXPECT_EQ(orientation.addOrSelectPoint(pointAt("A", 1.0, 2.0)), 1);
    EXPECT_EQ(orientation.addOrSelectPoint(pointAt("B", 1.0, 2.0)), 1) << "a pending point is replaced";
    EXPECT_STREQ(orientation.points[0].point.pointId, "B");
    orientation.completeCurrentPoint();
    EXPECT_EQ(orientation.addOrSelectPoint(pointAt("C", 1.0, 2.0)), 2);
    orientation.targetRecordWritten = 1;
    EXPECT_EQ(orientation.addOrSelectPoint(pointAt("B", 9.0, 9.0)), 1) << "an id in the table is selected";
    EXPECT_EQ(orientation.numPoints, 2);
    EXPECT_EQ(orientation.targetRecordWritten, 0);
    EXPECT_EQ(orientation.points[0].point.east, 1.0);
    orientation.completeCurrentPoint();
    EXPECT_EQ(orientation.numCompleted, 1) << "only the last point completes the table";
    for (const char* id : {"C", "D", "E", "F"}) {
        orientation.addOrSelectPoint(pointAt(id, 1.0, 2.0));
        orientation.completeCurrentPoint();
    }
    EXPECT_EQ(orientation.numCompleted, 5);
    EXPECT_EQ(orientation.addOrSelectPoint(pointAt("G", 1.0, 2.0)), -1);
    EXPECT_EQ(orientation.numPoints, 5);
    EXPECT_EQ(orientation.addOrSelectPoint(pointAt("D", 1.0, 2.0)), 3);
    EXPECT_EQ(orientation.selectPoint(6), -1);
    EXPECT_EQ(orientation.selectPoint(0), -1);
    EXPECT_EQ(orientation.currentPoint, 3);
    SOR_CoordPointC longId;
    longId.setPointId("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_STREQ(longId.pointId, "ABCDEFGHIJKLMNOPQ");
}

} // namespace
