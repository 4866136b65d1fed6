// The COGO calculations on the work area against hand-computed values and
// the cases at their edges; the chi-square quantile against a printed table.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/cogo/COGOCalculations.h"
#include "programs/cogo/COGOWorkAreaC.h"
#include "programs/cogo/ChiSquareQuantile.h"

namespace {

// Missing values are marked with infinity. It equals itself, so EXPECT_EQ works on it, which would
// not be so with NaN.
constexpr double kNoValue = HUGE_VAL;
// With coordinates in metres this is a thousandth of a millimetre: wide enough for the rounding of
// sines and roots, narrow enough to show a wrong formula.
constexpr double kMm = 1e-6;

// The height is left alone, so a test can set it beforehand and see whether a calculation in plan
// changes it.
void setPlan(COGOWorkAreaC& area, int number, double east, double north)
{
    area.point(number).east = east;
    area.point(number).north = north;
}

void set3D(COGOWorkAreaC& area, int number, double east, double north, double height)
{
    setPlan(area, number, east, north);
    area.point(number).height = height;
}

void expectPlan(const COGOWorkAreaC& area, int number, double east, double north, const char* what)
{
    EXPECT_NEAR(area.point(number).east, east, kMm) << what << ": point " << number << " East";
    EXPECT_NEAR(area.point(number).north, north, kMm) << what << ": point " << number << " North";
}

// The comparison is exact because a cleared coordinate holds the mark itself. The height is not
// looked at.
void expectNoPlan(const COGOWorkAreaC& area, int number, const char* what)
{
    EXPECT_EQ(area.point(number).east, kNoValue) << what << ": point " << number;
    EXPECT_EQ(area.point(number).north, kNoValue) << what << ": point " << number;
}

double degrees(double value)
{
    return value * M_PI / 180.0;
}

} // namespace

TEST(COGOInverse, AzimuthOfTheFourQuartersNeverReachesAFullCircle)
{
    // Azimuths count clockwise from North, so East is a quarter circle and West three quarters.
    // The last case lies 1e-12 West of North, where the angle is about -1e-13 and has to be lifted
    // by a full circle without being rounded up to it.
    struct Case {
        double east;
        double north;
        double azimuth;
    } const cases[] = {{0, 10, 0.0}, {10, 0, M_PI / 2}, {0, -10, M_PI}, {-10, 0, 3 * M_PI / 2}, {-1e-12, 10, 2 * M_PI}};
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        setPlan(area, 1, 0, 0);
        setPlan(area, 2, c.east, c.north);
        ASSERT_TRUE(cogo::computeInverse(area));
        EXPECT_NEAR(area.azimuth1, c.azimuth, 1e-12) << c.east << "," << c.north;
        EXPECT_GE(area.azimuth1, 0.0);
        // The limit is 2 * pi cut off after 14 decimals, a few 1e-15 below the full circle, while
        // the expected angle lies about 1e-13 below it. Only a result that stays under the circle
        // passes.
        EXPECT_LT(area.azimuth1, 6.28318530717958) << "a hair West of North stays below the full circle";
        EXPECT_NEAR(area.distance1, 10.0, 1e-9);
    }
}

TEST(COGOInverse, JoinOfTwoControlPointsWithHeightsAndGrade)
{
    // A join of A (2000.000, 3000.000, 50.000) to B (2250.000, 3433.013, 58.660):
    // ΔE 250, ΔN 433.013, bearing 30°00'00", distance 500.000, ΔH 8.660.
    COGOWorkAreaC area;
    set3D(area, 1, 2000.0, 3000.0, 50.0);
    set3D(area, 2, 2250.0, 3433.0127, 58.66);
    ASSERT_TRUE(cogo::computeInverse(area));
    // The tolerance is wider than in the other cases because the North of point 2 is given to four
    // decimals only.
    EXPECT_NEAR(area.azimuth1, degrees(30.0), 1e-6);
    EXPECT_NEAR(area.distance1, 500.0, 1e-3);
    EXPECT_NEAR(area.heightDifference, 8.66, 1e-9);
    EXPECT_NEAR(area.slopeDistance, std::hypot(500.0, 8.66), 1e-3);
    // The grade is the height difference over the plan distance, not over the slope: 8.66 / 500 =
    // 1.73 %, shown with one decimal and its sign.
    EXPECT_EQ(area.gradeText, UIStringC("+1.7%"));
}

TEST(COGOInverse, GradeTextsAndTheirLimits)
{
    // A rise of 1 over 20 gives +5.0%, and level ground still carries a plus sign. The placeholder
    // stands for a grade too steep to show (62 over 20 is 310 %), for a missing height and for
    // points only 3 mm apart. The calculation succeeds in all of these cases.
    struct Case {
        double height1;
        double height2;
        double east2;
        const char* text;
    } const cases[] = {
        {100.0, 101.0, 20.0, "+5.0%"}, {101.0, 100.0, 20.0, "-5.0%"},  {100.0, 100.0, 20.0, "+0.0%"},
        {100.0, 162.0, 20.0, "--.-%"}, {kNoValue, 100.0, 20.0, "--.-%"}, {100.0, 101.0, 0.003, "--.-%"},
    };
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        set3D(area, 1, 0, 0, c.height1);
        set3D(area, 2, c.east2, 0, c.height2);
        ASSERT_TRUE(cogo::computeInverse(area));
        EXPECT_EQ(area.gradeText, UIStringC(c.text)) << c.height1 << " to " << c.height2 << " over " << c.east2;
    }
}

TEST(COGOInverse, PointsWithinThreeMillimetresCoincideAndHeightsAreNotKept)
{
    // One area is used for both calculations on purpose: the first fills the height results, so
    // the second can show that they are reset. With a new area those checks would prove nothing.
    COGOWorkAreaC area;
    set3D(area, 1, 0, 0, 100.0);
    set3D(area, 2, 5, 5, 101.0);
    ASSERT_TRUE(cogo::computeInverse(area));
    EXPECT_NE(area.heightDifference, kNoValue);
    // The same area without heights: nothing of the earlier result stays.
    area.point(1).height = kNoValue;
    // A separation of exactly 0.003 still counts as coinciding. The azimuth is then set to 0 and
    // not to the quarter circle that the small step East would give.
    set3D(area, 2, 0.003, 0.0, kNoValue);
    ASSERT_TRUE(cogo::computeInverse(area)) << "coinciding points are still a result";
    EXPECT_EQ(area.azimuth1, 0.0);
    EXPECT_EQ(area.gradeText, UIStringC("--.-%"));
    EXPECT_EQ(area.heightDifference, kNoValue);
    EXPECT_EQ(area.slopeDistance, kNoValue);
    EXPECT_EQ(area.grade, kNoValue);
}

TEST(COGOTraverse, OffsetLiesRightWhenPositiveAndHeightIsNotTouched)
{
    // The direction is due East, so right of it is South: an offset of 10 lowers the North from
    // 2000 to 1990 and an offset of -10 raises it to 2010.
    struct Case {
        double offset;
        double east;
        double north;
    } const cases[] = {{0.0, 1100, 2000}, {10.0, 1100, 1990}, {-10.0, 1100, 2010}};
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        setPlan(area, 1, 1000, 2000);
        // The 7.0 is there to be found again: the traverse writes East and North of point 2 and
        // must not reset the height.
        area.point(2).height = 7.0;
        area.azimuth1 = M_PI / 2;
        area.distance1 = 100.0;
        area.distance2 = c.offset;
        ASSERT_TRUE(cogo::computeTraverse(area));
        expectPlan(area, 2, c.east, c.north, "traverse");
        EXPECT_EQ(area.point(2).height, 7.0);
    }
}

TEST(COGOBearingBearing, CrossingAheadOfBothPointsOtherwiseRefusedButKept)
{
    COGOWorkAreaC area;
    setPlan(area, 1, 0, 0);
    setPlan(area, 2, 100, 0);
    // The rays run North-East from (0, 0) and North-West from (100, 0) and meet halfway at (50,
    // 50).
    area.azimuth1 = M_PI / 4;
    area.azimuth2 = 7 * M_PI / 4;
    ASSERT_TRUE(cogo::computeBearingBearing(area));
    expectPlan(area, 3, 50, 50, "ahead of both");

    // With the azimuths exchanged both rays point away from each other, and their lines meet at
    // (50, -50) behind both points. The result is false although point 3 is filled, so a caller
    // has to go by the return value and not by the coordinates.
    std::swap(area.azimuth1, area.azimuth2);
    EXPECT_FALSE(cogo::computeBearingBearing(area)) << "the crossing lies behind both points";
    expectPlan(area, 3, 50, -50, "the crossing stays in the work area");

    area.azimuth1 = area.azimuth2 = M_PI / 4;
    EXPECT_FALSE(cogo::computeBearingBearing(area)) << "parallel rays";
}

TEST(COGOBearingBearing, NorthSouthRayKeepsTheEastOfItsPointExactly)
{
    for (const double azimuth : {0.0, M_PI}) {
        COGOWorkAreaC area;
        setPlan(area, 1, 1234.5678, 500.0);
        setPlan(area, 2, 1334.5678, 600.0);
        area.azimuth1 = azimuth;
        area.azimuth2 = 3 * M_PI / 2;
        const bool found = cogo::computeBearingBearing(area);
        // The comparison is exact on purpose. The sine of M_PI is about 1.2e-16 and not 0, so a
        // plain formula could shift the East slightly. The check also holds for due South, where
        // the crossing is refused but still written.
        EXPECT_EQ(area.point(3).east, 1234.5678) << azimuth;
        EXPECT_EQ(found, azimuth == 0.0) << "due North the crossing is ahead, due South behind point 1";
    }
}

TEST(COGOBearingBearing, RecoversAPointFromItsBearingsFromTwoStations)
{
    // Bearings from A (1000, 1000) and B (1500, 1100) to P (1200, 1400), worked by hand.
    COGOWorkAreaC area;
    setPlan(area, 1, 1000, 1000);
    setPlan(area, 2, 1500, 1100);
    // The East difference is the first argument of atan2 and the North difference the second,
    // which turns the usual angle into an azimuth from North. The bearing from B comes out as -45°
    // and is lifted to 315°.
    area.azimuth1 = std::atan2(200.0, 400.0);
    area.azimuth2 = std::atan2(-300.0, 300.0) + 2 * M_PI;
    ASSERT_TRUE(cogo::computeBearingBearing(area));
    expectPlan(area, 3, 1200, 1400, "resection by bearings");
}

TEST(COGOBearingDistance, OneTwoTangentOrNoCrossing)
{
    // From (0, 0) due North against a circle of radius 5.
    struct Case {
        // The expected North values count only as far as there are crossings. For the centre (3,
        // 0) half the chord is 4, giving North 4 and -4; the second lies behind the start, so one
        // remains, and it always has to be in point 3.
        double centreEast;
        double centreNorth;
        int crossings;
        double north3;
        double north4;
        const char* what;
    } const cases[] = {
        {3, 10, 2, 6, 14, "two crossings, the nearer first"},
        {3, -10, 0, 0, 0, "both behind the point"},
        {3, 0, 1, 4, 0, "the one behind dropped, the other moved up"},
        {5, 10, 1, 10, 0, "a tangent"},
        {5.00004, 10, 1, 10, 0, "within the tangent band"},
        {6, 10, 0, 0, 0, "the ray misses the circle"},
    };
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        setPlan(area, 1, 0, 0);
        setPlan(area, 2, c.centreEast, c.centreNorth);
        area.azimuth1 = 0.0;
        area.circleDistance2 = 5.0;
        EXPECT_EQ(cogo::computeBearingDistance(area), c.crossings > 0) << c.what;
        if (c.crossings > 0) {
            // The East is checked less strictly than the North because in the tangent band the
            // centre is 0.00004 further from the ray than the radius, and the point may be off by
            // that much.
            EXPECT_NEAR(area.point(3).east, 0.0, 1e-4) << c.what;
            EXPECT_NEAR(area.point(3).north, c.north3, 1e-6) << c.what;
        } else {
            // A refusal leaves no coordinates behind, in contrast to the bearing-bearing
            // calculation, which keeps the crossing it refuses.
            expectNoPlan(area, 3, c.what);
        }
        if (c.crossings == 2) {
            expectPlan(area, 4, 0, c.north4, c.what);
        } else {
            expectNoPlan(area, 4, c.what);
        }
    }
    COGOWorkAreaC zero;
    setPlan(zero, 1, 0, 0);
    // The centre lies on the ray, so a circle shrunk to a point would even be met at (0, 10). The
    // zero radius is refused all the same.
    setPlan(zero, 2, 0, 10);
    zero.azimuth1 = 0.0;
    zero.circleDistance2 = 0.0;
    EXPECT_FALSE(cogo::computeBearingDistance(zero)) << "a radius of 0";
}

TEST(COGODistanceDistance, LeftAndRightCrossingsOneTouchingOrNone)
{
    // For the radii 6 and 8 over a base of 10 the crossing lies (36 - 64 + 100) / 20 = 3.6 along
    // the base and sqrt(36 - 3.6 * 3.6) = 4.8 beside it. The pair 0 and 10 would touch in point 1
    // but is refused for its zero radius.
    struct Case {
        double r1;
        double r2;
        bool found;
        bool second;
        const char* what;
    } const cases[] = {
        {6, 8, true, true, "two crossings"},
        {3, 4, false, false, "too far apart"},
        {4, 6, true, false, "touching circles"},
        {2, 20, false, false, "one circle inside the other"},
        {0, 10, false, false, "a zero radius"},
    };
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        setPlan(area, 1, 0, 0);
        setPlan(area, 2, 10, 0);
        area.circleDistance1 = c.r1;
        area.circleDistance2 = c.r2;
        EXPECT_EQ(cogo::computeDistanceDistance(area), c.found) << c.what;
        if (!c.found) {
            expectNoPlan(area, 3, c.what);
        }
        if (!c.second) {
            expectNoPlan(area, 4, c.what);
        }
        if (c.r1 == 6) {
            // Looking East from point 1 to point 2, left is North, so point 3 has the positive
            // North. Which solution goes into point 3 is part of the contract and not a matter of
            // order.
            expectPlan(area, 3, 3.6, 4.8, "left of the direction from point 1 to point 2");
            expectPlan(area, 4, 3.6, -4.8, "right of it");
        }
        if (c.r1 == 4) {
            expectPlan(area, 3, 4, 0, c.what);
        }
    }
    // Equal radii around one centre give the same circle twice, with no single crossing to choose.
    COGOWorkAreaC same;
    setPlan(same, 1, 5, 5);
    setPlan(same, 2, 5, 5);
    same.circleDistance1 = same.circleDistance2 = 3.0;
    EXPECT_FALSE(cogo::computeDistanceDistance(same)) << "coinciding centres";
}

TEST(COGODistanceDistance, IntersectionOfTwoMeasuredDistances)
{
    // A (5000.000, 5000.000) and B (5400.000, 5300.000), 500 m apart; P at
    // (5300.000, 5400.000): AP = 500.000, BP = 141.421; P lies left of A to B.
    COGOWorkAreaC area;
    setPlan(area, 1, 5000, 5000);
    setPlan(area, 2, 5400, 5300);
    area.circleDistance1 = 500.0;
    area.circleDistance2 = std::sqrt(20000.0);
    ASSERT_TRUE(cogo::computeDistanceDistance(area));
    expectPlan(area, 3, 5300, 5400, "left");
    // The right one is P mirrored in the line A-B.
    expectPlan(area, 4, 5468.0, 5176.0, "right");
}

TEST(COGOFourPoint, CrossingOfUnboundedLinesAndTheRefusals)
{
    COGOWorkAreaC area;
    setPlan(area, 1, 0, 0);
    setPlan(area, 2, 10, 10);
    setPlan(area, 3, 0, 10);
    setPlan(area, 4, 10, 0);
    ASSERT_TRUE(cogo::computeFourPoint(area));
    expectPlan(area, 5, 5, 5, "diagonals");

    // Point 2 moves closer but the line keeps its direction. The line through points 3 and 4 has
    // East + North = 50, so the crossing is (25, 25), far beyond point 2: the points only give the
    // lines and don't bound them.
    setPlan(area, 2, 1, 1);
    setPlan(area, 3, 20, 30);
    setPlan(area, 4, 30, 20);
    ASSERT_TRUE(cogo::computeFourPoint(area)) << "outside both segments";
    expectPlan(area, 5, 25, 25, "extended lines");

    setPlan(area, 4, 21, 31);
    EXPECT_FALSE(cogo::computeFourPoint(area)) << "parallel lines";
    // Point 5 still held (25, 25) from the calculation before, so this shows that a refusal clears
    // the old result.
    expectNoPlan(area, 5, "parallel");
    setPlan(area, 4, 20, 30);
    EXPECT_FALSE(cogo::computeFourPoint(area)) << "points 3 and 4 coincide";
    area.point(4).east = kNoValue;
    EXPECT_FALSE(cogo::computeFourPoint(area)) << "a coordinate missing";
}

TEST(COGODistanceOffset, FootDistanceAlongAndSignedOffset)
{
    // The distance along is counted from point 1 and becomes negative behind it. The offset is
    // positive to the right of the direction from point 1 to point 2: on a line due East, a point
    // at North -5 gives +5.
    struct Case {
        double east2;
        double north2;
        double east3;
        double north3;
        double footEast;
        double footNorth;
        double along;
        double offset;
    } const cases[] = {
        {0, 100, 10, 50, 0, 50, 50, 10},    {0, 100, -10, 50, 0, 50, 50, -10}, {0, 100, 10, -20, 0, -20, -20, 10},
        {100, 0, 30, -5, 30, 0, 30, 5},     {100, 0, 30, 5, 30, 0, 30, -5},    {100, 100, 100, 0, 50, 50, 70.7106781, 70.7106781},
        {-100, -100, 0, -100, -50, -50, 70.7106781, -70.7106781},
    };
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        setPlan(area, 1, 0, 0);
        setPlan(area, 2, c.east2, c.north2);
        setPlan(area, 3, c.east3, c.north3);
        ASSERT_TRUE(cogo::computeDistanceOffset(area)) << c.east3 << "," << c.north3;
        expectPlan(area, 4, c.footEast, c.footNorth, "foot");
        EXPECT_NEAR(area.distance1, c.along, 1e-6) << c.east3 << "," << c.north3;
        EXPECT_NEAR(area.distance2, c.offset, 1e-6) << c.east3 << "," << c.north3;
    }
    // Two equal line points give no direction, so neither a foot nor a side can be told.
    COGOWorkAreaC same;
    setPlan(same, 1, 3, 3);
    setPlan(same, 2, 3, 3);
    setPlan(same, 3, 10, 3);
    EXPECT_FALSE(cogo::computeDistanceOffset(same)) << "coinciding line points";
}

TEST(COGOSetPoint, DistanceAlongAndOffsetWithTheLineFoot)
{
    // This is the reverse of the distance-offset calculation with the same signs: on a line due
    // North, 50 along and 10 to the right give (10, 50).
    struct Case {
        double along;
        double offset;
        double east;
        double north;
    } const cases[] = {{50, 10, 10, 50}, {50, -10, -10, 50}, {-50, 0, 0, -50}};
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        setPlan(area, 1, 0, 0);
        setPlan(area, 2, 0, 100);
        area.distance1 = c.along;
        area.distance2 = c.offset;
        ASSERT_TRUE(cogo::computeSetPointByDistanceOffset(area));
        expectPlan(area, 3, c.east, c.north, "set point");
        // The foot on the line is kept besides the set point. It depends on the distance along
        // only, so the offset must not show in it.
        EXPECT_NEAR(area.lineFootNorth, c.along, 1e-9);
        EXPECT_NEAR(area.lineFootEast, 0.0, 1e-9);
    }
    COGOWorkAreaC same;
    setPlan(same, 1, 0, 0);
    setPlan(same, 2, 0, 0);
    same.distance1 = 5.0;
    EXPECT_FALSE(cogo::computeSetPointByDistanceOffset(same));
}

TEST(COGOExtension, FromEitherPointAlongTheLineOrNotAtAll)
{
    // The direction is from point 1 to point 2 whichever point is the base. From B at North 100 a
    // length of 10 gives 110, from A it gives 10 towards B, and a negative length runs back to
    // -10. An id matching neither point is refused.
    struct Case {
        const char* base;
        double length;
        bool found;
        double north;
    } const cases[] = {{"B", 10, true, 110}, {"A", 10, true, 10}, {"A", -10, true, -10}, {"C", 10, false, 0}};
    for (const Case& c : cases) {
        COGOWorkAreaC area;
        area.pointId(1) = UIStringC("A");
        area.pointId(2) = UIStringC("B");
        setPlan(area, 1, 0, 0);
        setPlan(area, 2, 0, 100);
        area.extensionBaseId = UIStringC(c.base);
        area.distance1 = c.length;
        EXPECT_EQ(cogo::computeExtension(area), c.found) << c.base;
        if (c.found) {
            expectPlan(area, 3, 0, c.north, c.base);
        }
    }
    COGOWorkAreaC same;
    // With equal ids the base is ambiguous, and point 1 wins: the result is 5 and not 50 + 5.
    same.pointId(1) = same.pointId(2) = same.extensionBaseId = UIStringC("A");
    setPlan(same, 1, 0, 0);
    setPlan(same, 2, 0, 50);
    same.distance1 = 5.0;
    ASSERT_TRUE(cogo::computeExtension(same));
    expectPlan(same, 3, 0, 5, "both ids equal: point 1 is the base");
}

TEST(COGOPlaneOffset, FootDistanceAndAxisOrNoPlane)
{
    COGOWorkAreaC area;
    set3D(area, 1, 0, 0, 0);
    set3D(area, 2, 10, 0, 0);
    set3D(area, 3, 0, 10, 0);
    set3D(area, 4, 0, 0, 5);
    ASSERT_TRUE(cogo::computePlaneOffset(area));
    EXPECT_NEAR(area.point(5).east, 0, 1e-12);
    EXPECT_NEAR(area.point(5).north, 0, 1e-12);
    EXPECT_NEAR(area.point(5).height, 0, 1e-12);
    EXPECT_NEAR(area.planeOffsetDistance, 5.0, 1e-12);
    // The plane is level, so its normal points straight up: the third component of the axis is the
    // height.
    EXPECT_EQ(area.planeAxis[0], 0.0);
    EXPECT_EQ(area.planeAxis[1], 0.0);
    EXPECT_EQ(area.planeAxis[2], 1.0);

    // A wall facing North through (0, 20, 0), (10, 20, 0), (0, 20, 3); the point 4 m in front of it.
    set3D(area, 1, 0, 20, 0);
    set3D(area, 2, 10, 20, 0);
    set3D(area, 3, 0, 20, 3);
    set3D(area, 4, 4, 16, 1);
    ASSERT_TRUE(cogo::computePlaneOffset(area));
    EXPECT_NEAR(area.point(5).east, 4, 1e-12);
    EXPECT_NEAR(area.point(5).north, 20, 1e-12);
    EXPECT_NEAR(area.point(5).height, 1, 1e-12);
    // The distance is positive although the point lies South of the wall and the axis runs North,
    // so the sign does not tell on which side of the axis the point is.
    EXPECT_NEAR(area.planeOffsetDistance, 4.0, 1e-12);
    // The components of the axis start with North, whereas set3D takes East first. Mixing up the
    // two orders would turn the normal of a wall by a quarter circle.
    EXPECT_EQ(area.planeAxis[0], 1.0) << "the normal runs North";

    set3D(area, 3, 20, 20, 0);
    EXPECT_FALSE(cogo::computePlaneOffset(area)) << "three points on a line";
    expectNoPlan(area, 5, "collinear");
    // Point 3 goes back to its place on the wall, so the plane is valid again and the missing
    // height is the only reason for the refusal.
    set3D(area, 3, 0, 20, 3);
    area.point(4).height = kNoValue;
    EXPECT_FALSE(cogo::computePlaneOffset(area)) << "a height missing";
}

TEST(ChiSquareQuantile, PrintedTableWithinTheApproximationsError)
{
    // Upper and lower points of the chi-square table. Wilson-Hilferty is a few
    // per cent off for one degree of freedom and well under one per cent from five on.
    struct Case {
        // The probability p is the part below the value, so 0.95 with one degree of freedom
        // belongs to 3.841. The approximation gives about 3.747 there, 2.4 % less, which the
        // allowed 3 % takes in.
        double p;
        int n;
        double table;
        double relativeError;
    } const cases[] = {
        {0.95, 1, 3.841, 0.03},   {0.5, 1, 0.455, 0.04},     {0.95, 5, 11.070, 0.005}, {0.99, 5, 15.086, 0.01},
        {0.95, 10, 18.307, 0.003}, {0.05, 10, 3.940, 0.005}, {0.975, 20, 34.170, 0.003}, {0.025, 30, 16.791, 0.005},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(chiSquareQuantile(c.p, c.n), c.table, c.table * c.relativeError) << c.p << ", " << c.n;
    }
    // Both ends of the probability range are refused, as are fewer than one degree of freedom. NaN
    // needs its own case because every ordered comparison with it is false, so a test for p <= 0
    // or p >= 1 would let it through.
    for (const auto& [p, n] : {std::pair{0.0, 5}, {1.0, 5}, {-0.1, 5}, {0.5, 0}, {0.5, -3}, {NAN, 5}}) {
        EXPECT_EQ(chiSquareQuantile(p, n), HUGE_VAL) << p << ", " << n;
    }
}
