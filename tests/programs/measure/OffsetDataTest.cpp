#include <cmath>

#include <gtest/gtest.h>

#include "programs/measure/ChinesePlaneOffsetDataC.h"
#include "programs/measure/OffsetDataC.h"

namespace {
constexpr double kPi = 3.14159265358979;
constexpr double kEarthRadius = 6378000.0;

// The zenith angle at which a point ground metres away and rise metres above the telescope is seen over the
// curved earth (the level surface falls ground^2 / 2R) through air of refraction k (which raises the point by
// k ground^2 / 2R), and the chord the meter measures to it.
double seenZenith(double ground, double rise, double k = 0.0)
{
    return std::atan2(ground, rise - (1.0 - k) * ground * ground / (2.0 * kEarthRadius));
}
double chordTo(double ground, double rise) { return std::hypot(ground, rise - ground * ground / (2.0 * kEarthRadius)); }

sight_reduction::SightCorrectionsT corrections(double k, double scale)
{
    sight_reduction::SightCorrectionsT c;
    c.refraction = k;
    c.gridScale = scale;
    return c;
}

ChineseOSTCoordPointC point(double east, double north, double height, double fourth = HUGE_VAL)
{
    ChineseOSTCoordPointC p;
    p.east = east;
    p.north = north;
    p.height = height;
    p.instrumentHeight = fourth;
    return p;
}

OCNAngMeasDataC angles(double hz, double v, double horizontal = HUGE_VAL)
{
    OCNAngMeasDataC m;
    m.hz = hz;
    m.v = v;
    m.horizontalDistance = horizontal;
    return m;
}

ChineseOstPlaneMeasDataC sight(double hz, double v)
{
    ChineseOstPlaneMeasDataC s;
    s.hz = hz;
    s.v = v;
    return s;
}

// The same sight in the second face.
double faceTwoHz(double hz) { return std::fmod(hz + kPi, 2 * kPi); }
double faceTwoV(double v) { return 2 * kPi - v; }
} // namespace

TEST(AngleOffset, TargetAtTheMeasuredDistanceInEitherFace)
{
    // Sights to a target 5 m above the telescope 10 m away; the second Hz wraps past zero in face II.
    const double v = seenZenith(10.0, 5.0);
    for (const double hz : {kPi / 2, 3.5}) {
        for (const bool faceTwo : {false, true}) {
            OCNAngOffsetDataC data;
            ASSERT_TRUE(data.setStation(point(100, 200, 10, 1.5)));
            ASSERT_TRUE(data.setMeasurement(0, angles(1.0, 1.4, 10.0)));
            data.setMeasurement(1, faceTwo ? angles(faceTwoHz(hz), faceTwoV(v)) : angles(hz, v));
            ASSERT_TRUE(data.compute());
            const ChineseOSTCoordPointC& r = data.getResult();
            EXPECT_NEAR(r.east, 100 + 10 * std::sin(hz), 1e-9) << hz << faceTwo;
            EXPECT_NEAR(r.north, 200 + 10 * std::cos(hz), 1e-9) << hz << faceTwo;
            EXPECT_NEAR(r.height, 16.5, 1e-9);
            EXPECT_NEAR(data.measurements[1].heightDifference, 5.0, 1e-9);
            EXPECT_NEAR(data.measurements[1].slopeDistance, chordTo(10.0, 5.0), 1e-9);
        }
    }
}

// Long sights: a first point 1340 m away, the target on its vertical 20.9 m above the telescope, the grid scale
// 0.9996 and the air's k 0.142. By hand: North = 2000 + 0.9996 x 1340 cos 30 gon = 3193.4712, East = 1000 +
// 0.9996 x 1340 sin 30 gon = 1608.1039, Height = 100 + 1.5 + 20.9 = 122.4; with scale 1 the plan distance is 1340.
TEST(AngleOffset, ALongSightTakesTheGridScaleAndTheCurvature)
{
    const double hz = 30.0 * kPi / 200.0;
    const struct {
        double scale, north, east;
    } cases[] = {{0.9996, 3193.4712, 1608.1039}, {1.0, 2000.0 + 1340.0 * std::cos(hz), 1000.0 + 1340.0 * std::sin(hz)}};
    for (const auto& c : cases) {
        for (const bool faceTwo : {false, true}) {
            const double v = seenZenith(1340.0, 20.9, 0.142);
            OCNAngOffsetDataC data;
            data.corrections = corrections(0.142, c.scale);
            ASSERT_TRUE(data.setStation(point(1000, 2000, 100, 1.5)));
            ASSERT_TRUE(data.setMeasurement(0, angles(hz, seenZenith(1340.0, 0.0, 0.142), 1340.0)));
            data.setMeasurement(1, faceTwo ? angles(faceTwoHz(hz), faceTwoV(v)) : angles(hz, v));
            ASSERT_TRUE(data.compute());
            const ChineseOSTCoordPointC& r = data.getResult();
            EXPECT_NEAR(r.north, c.north, 0.0001) << c.scale << faceTwo;
            EXPECT_NEAR(r.east, c.east, 0.0001) << c.scale << faceTwo;
            EXPECT_NEAR(r.height, 122.4, 0.0001) << c.scale << faceTwo;
            EXPECT_NEAR(data.measurements[1].slopeDistance, chordTo(1340.0, 20.9), 0.0001);
        }
    }
}

TEST(AngleOffset, NothingComputedWithoutDistanceOrStationAndNoHeightWithoutStationHeight)
{
    OCNAngOffsetDataC data;
    data.setMeasurement(1, angles(0, kPi / 2));
    EXPECT_FALSE(data.setStation(point(HUGE_VAL, 0, 0, 0)));
    EXPECT_FALSE(data.setMeasurement(0, angles(0, kPi / 2)));
    data.setMeasurement(0, angles(0, kPi / 2, 5.0));
    EXPECT_FALSE(data.compute());

    data.setStation(point(1, 2, HUGE_VAL, 1.6));
    ASSERT_TRUE(data.compute());
    EXPECT_NEAR(data.getResult().north, 7.0, 1e-9);
    EXPECT_EQ(data.getResult().height, HUGE_VAL);

    // A later step without a first distance keeps the earlier result.
    data.setMeasurement(0, angles(0, kPi / 2));
    data.setMeasurement(1, angles(kPi, kPi / 2));
    EXPECT_TRUE(data.compute());
    EXPECT_NEAR(data.getResult().north, 7.0, 1e-9);
}

TEST(SingleDistanceOffset, AngleFromTheLineBackToTheInstrumentInEitherFace)
{
    struct Case {
        double hz, v, offsetAngle, east, north;
    } cases[] = {
        {0.0, 1.5, 0.0, 50.0, 48.0},              // towards the instrument
        {kPi, faceTwoV(1.5), 0.0, 50.0, 48.0},    // the same in face II
        {0.0, 1.5, kPi / 2, 48.0, 50.0},          // a quarter turn clockwise from that line
        {0.0, faceTwoV(1.5), -kPi / 2, 48.0, 50.0}, // below zero before the turn is brought back
    };
    for (const Case& c : cases) {
        SingleDisMeasDataC m;
        m.hz = c.hz;
        m.v = c.v;
        m.east = 50.0;
        m.north = 50.0;
        m.offsetAngle = c.offsetAngle;
        m.offsetDistance = 2.0;
        SingleDisOffsetDataC data;
        ASSERT_TRUE(data.setMeasurement(m));
        ASSERT_TRUE(data.compute());
        EXPECT_NEAR(data.getResult().east, c.east, 1e-9) << c.hz << " " << c.offsetAngle;
        EXPECT_NEAR(data.getResult().north, c.north, 1e-9) << c.hz << " " << c.offsetAngle;
        EXPECT_EQ(data.getResult().height, HUGE_VAL);
    }
    SingleDisOffsetDataC incomplete;
    EXPECT_FALSE(incomplete.setMeasurement(SingleDisMeasDataC()));
    EXPECT_FALSE(incomplete.compute());
}

TEST(CylinderOffset, EdgesEitherSideOfZeroGiveRadiusAndCentre)
{
    ChineseCylinderMeasDataC m;
    m.setLeftHz(2 * kPi - 0.1);
    m.setRightHz(0.1);
    m.setMeasuredHz(0.0);
    m.setMeasuredV(seenZenith(10.0, 0.0));
    m.setSlopeDistance(chordTo(10.0, 0.0));
    m.setAdditionalDistance(0.0);
    ChineseCylinderOffsetDataC data;
    data.setStation(point(5, 5, 100, 1.5));
    ASSERT_TRUE(data.setMeasurement(m));
    ASSERT_TRUE(data.compute());
    const double radius = 10 * std::sin(0.1) / (1 - std::sin(0.1));
    EXPECT_NEAR(data.radius(), radius, 1e-9);
    EXPECT_NEAR(data.getCentre().north, 5 + 10 + radius, 1e-9);
    EXPECT_NEAR(data.getCentre().east, 5, 1e-9);
    EXPECT_NEAR(data.getCentre().height, 101.5, 1e-9);
}

TEST(DistanceOffset, AlongTheSightRightOfItAndInHeight)
{
    DistanceOffsetDataC& data = DistanceOffsetDataC::getInstance();
    data.reset();
    EXPECT_EQ(data.apply(10, 20, 30, 0, 1.0), 0);
    EXPECT_FALSE(data.getResult().isPositionValid());

    struct Case {
        double along, across, up, hz, east, north, height;
    } cases[] = {
        {2.0, 0.0, 0.5, kPi / 2, 12.0, 20.0, 30.5}, // away from the instrument
        {0.0, 1.0, 0.0, 0.0, 11.0, 20.0, 30.0},     // right of a sight to the North is East
        {-3.0, -4.0, -1.0, kPi, 14.0, 23.0, 29.0},
    };
    for (const Case& c : cases) {
        data.setOffsets(c.along, c.across, c.up);
        ASSERT_EQ(data.apply(10, 20, 30, c.hz, 1.0), 1);
        EXPECT_NEAR(data.getResult().east, c.east, 1e-9) << c.along << " " << c.across;
        EXPECT_NEAR(data.getResult().north, c.north, 1e-9) << c.along << " " << c.across;
        EXPECT_NEAR(data.getResult().height, c.height, 1e-9);
    }
    data.setOffsets(1.0, HUGE_VAL, 0.0);
    EXPECT_EQ(data.apply(0, 0, 0, 0, 1.0), 0);
    EXPECT_NEAR(data.getResult().east, 14.0, 1e-9);

    // Taped on the ground, the offsets take the grid scale: 3 m along and 4 m right of a sight to the North are
    // 0.9996 x 5 m from the point in the grid; the height offset is not scaled.
    data.setOffsets(3.0, 4.0, 0.25);
    ASSERT_EQ(data.apply(1000, 2000, 100, 0, 0.9996), 1);
    EXPECT_NEAR(data.getResult().north, 2000 + 3 * 0.9996, 1e-9);
    EXPECT_NEAR(data.getResult().east, 1000 + 4 * 0.9996, 1e-9);
    EXPECT_NEAR(data.getResult().height, 100.25, 1e-9);
    data.reset();
}

TEST(PlaneOffset, PointsRefusedWithoutPositionOrWhenTheyCoincide)
{
    ChinesePlaneOffsetDataC data;
    ASSERT_EQ(data.setPoint(0, point(0, 0, 0)), ChinesePlaneOffsetDataC::kAccepted);
    EXPECT_EQ(data.setPoint(1, point(HUGE_VAL, 2, 2)), ChinesePlaneOffsetDataC::kNoPosition);
    EXPECT_DOUBLE_EQ(data.planePoints[0].north, 0.0);

    EXPECT_EQ(data.setPoint(1, point(0.0009, 0.0009, 0.0009)), ChinesePlaneOffsetDataC::kCoincides);
    EXPECT_FALSE(data.planePoints[1].isPositionValid());
    for (const ChineseOSTCoordPointC& p : {point(0.001, 0, 0), point(0, 0.001, 0), point(0, 0, 0.001)}) {
        EXPECT_EQ(data.setPoint(1, p), ChinesePlaneOffsetDataC::kAccepted);
    }
    EXPECT_EQ(data.setPoint(2, point(0, 0, 0.0015)), ChinesePlaneOffsetDataC::kCoincides);
    EXPECT_EQ(data.setPoint(2, point(0.0005, 0, 0)), ChinesePlaneOffsetDataC::kCoincides);
}

TEST(PlaneOffset, PlaneNeedsThreePointsOffOneLine)
{
    ChinesePlaneOffsetDataC data;
    data.setPoint(0, point(0, 0, 0));
    data.setPoint(1, point(1, 1, 1));
    data.setPoint(2, point(3, 3, 3));
    EXPECT_FALSE(data.isPlaneDefined());
    data.setPoint(2, point(-2, -2, -2));
    EXPECT_FALSE(data.isPlaneDefined());
    data.setPoint(2, point(3, 3, 3.01));
    EXPECT_TRUE(data.isPlaneDefined());
    data.planePoints[2].reset();
    EXPECT_FALSE(data.isPlaneDefined());
}

TEST(PlaneOffset, SightMeetsAVerticalWallInEitherFace)
{
    // The point of the wall 2 m above the telescope.
    const double v = seenZenith(10.0, 2.0);
    for (const bool faceTwo : {false, true}) {
        ChinesePlaneOffsetDataC data;
        data.setPoint(0, point(10, 0, 0));
        data.setPoint(1, point(10, 5, 0));
        data.setPoint(2, point(10, 0, 5));
        ASSERT_TRUE(data.isPlaneDefined());
        data.setStation(point(0, 0, 100, 1.5));
        ASSERT_TRUE(data.setSight(faceTwo ? sight(faceTwoHz(kPi / 2), faceTwoV(v)) : sight(kPi / 2, v)));
        ASSERT_TRUE(data.compute());
        EXPECT_NEAR(data.getResult().east, 10, 1e-9);
        EXPECT_NEAR(data.getResult().north, 0, 1e-9);
        EXPECT_NEAR(data.getResult().height, 103.5, 1e-9);
        EXPECT_NEAR(data.distance, 10, 1e-9);

        // Along the wall there is no intersection, and nothing unbounded is left behind.
        data.setSight(sight(0.0, v));
        EXPECT_FALSE(data.compute());
        EXPECT_FALSE(data.getResult().isPositionValid());
        EXPECT_EQ(data.distance, HUGE_VAL);
    }
}

TEST(PlaneOffset, VerticalPlaneThroughTheFirstTwoPoints)
{
    ChinesePlaneOffsetDataC data;
    data.setPoint(0, point(10, 0, 1));
    data.setPoint(1, point(10, 5, 1));
    data.verticalPlane = 1;
    ASSERT_EQ(data.setPoint(2, ChineseOSTCoordPointC()), ChinesePlaneOffsetDataC::kAccepted);
    EXPECT_EQ(data.verticalPlane, 0);
    EXPECT_EQ(data.planePoints[2].height, 0.0);
    data.setStation(point(0, 0, 0, 1.5));
    data.setSight(sight(kPi / 2, kPi / 2));
    ASSERT_TRUE(data.compute());
    EXPECT_NEAR(data.getResult().east, 10, 1e-9);
    // A level sight leaves the level surface, which falls 10^2 / 2R below it at the wall.
    EXPECT_NEAR(data.getResult().height, 1.5 + 100.0 / (2.0 * kEarthRadius), 1e-9);

    // With point 1 at height 0 the vertical copy is point 1 itself.
    data.setPoint(1, point(10, 5, 0));
    data.verticalPlane = 1;
    EXPECT_EQ(data.setPoint(2, ChineseOSTCoordPointC()), ChinesePlaneOffsetDataC::kCoincides);
    EXPECT_FALSE(data.planePoints[2].isPositionValid());
}

// A wall square to the North 1300 m away, in the grid of scale 0.9996 (N 2000 + 0.9996 x 1300 = 3299.48): the
// sight to the point 12 m above the telescope meets it there, 1300 m away on the ground; scale 1 puts it at 3300.
TEST(PlaneOffset, ALongSightMeetsAWallInTheGridOnTheCurvedEarth)
{
    for (const double scale : {0.9996, 1.0}) {
        const double wallNorth = 2000.0 + scale * 1300.0;
        ChinesePlaneOffsetDataC data;
        data.corrections = corrections(0.142, scale);
        data.setPoint(0, point(1000, wallNorth, 100));
        data.setPoint(1, point(1010, wallNorth, 100));
        data.setPoint(2, point(1000, wallNorth, 130));
        data.setStation(point(1000, 2000, 100, 1.5));
        for (const bool faceTwo : {false, true}) {
            const double v = seenZenith(1300.0, 12.0, 0.142);
            ASSERT_TRUE(data.setSight(faceTwo ? sight(faceTwoHz(0.0), faceTwoV(v)) : sight(0.0, v)));
            ASSERT_TRUE(data.compute());
            EXPECT_NEAR(data.getResult().north, wallNorth, 1e-6) << scale;
            EXPECT_NEAR(data.getResult().east, 1000.0, 1e-6) << scale;
            EXPECT_NEAR(data.getResult().height, 113.5, 0.0001) << scale;
            EXPECT_NEAR(data.distance, 1300.0, 1e-6) << scale;
        }
    }
}

TEST(PlaneOffset, SlopingPlaneNeedsTheStationHeight)
{
    ChinesePlaneOffsetDataC data;
    data.setPoint(0, point(0, 0, 0));
    data.setPoint(1, point(1, 0, 0));
    data.setPoint(2, point(0, 1, 0));
    data.setStation(point(0, 0, 8.5, 1.5));
    data.setSight(sight(0.0, seenZenith(10.0, -10.0)));
    ASSERT_TRUE(data.compute());
    EXPECT_NEAR(data.getResult().north, 10, 1e-9);
    EXPECT_NEAR(data.getResult().east, 0, 1e-9);
    EXPECT_NEAR(data.getResult().height, 0, 1e-9);

    data.setStation(point(0, 0, HUGE_VAL, 1.5));
    EXPECT_FALSE(data.compute());
    EXPECT_FALSE(data.getResult().isPositionValid());
}
