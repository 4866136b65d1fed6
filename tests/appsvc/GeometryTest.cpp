/*
 * Pins down the plane geometry helpers with figures small enough to check by hand: points, angles,
 * distances, bearings, constructions and numeric integration. Missing values are HUGE_VAL
 * throughout, and most tests check that a missing input comes out as a missing or failed result.
 * Two angle conventions occur side by side, one counted from the X axis towards Y and one from the
 * Y axis towards X, so the expected bearings depend on the function called. Output pointers may
 * often be null, which the tests use to ask for single results.
 */
#include "appsvc/Geometry.h"

#include <gtest/gtest.h>

using namespace gmp;

namespace {
// An infinity compares equal to itself, unlike a NaN, so EXPECT_EQ can test for it.
constexpr double kNoValue = HUGE_VAL;
} // namespace

TEST(GmpPoint, ResetClearsIdCoordinatesAndHeight)
{
    GmpPoint3DC point(UIStringC("P1"), 1.0, 2.0, 3.0);
    EXPECT_TRUE(point.isComplete());
    // Resetting through the base reference must also clear the height, which only the derived
    // point has.
    GmpPointC& base = point;
    base.reset();
    EXPECT_TRUE(point.getPointId().isEmpty());
    EXPECT_EQ(point.getX(), kNoValue);
    EXPECT_EQ(point.getHeight(), kNoValue);
    EXPECT_FALSE(point.isComplete());
    // The height is no part of completeness; the id is.
    EXPECT_TRUE(GmpPoint3DC(UIStringC("A"), 1.0, 2.0, kNoValue).isComplete());
    EXPECT_FALSE(GmpPointC(1.0, 2.0).isComplete());
}

TEST(GeometryAngles, NormaliseIntoTheirRanges)
{
    double a = -0.5;
    EXPECT_DOUBLE_EQ(normalizeAngleInPlace(a), kTwoPi - 0.5);
    // A full turn must become exactly 0, as the range is open at its upper end.
    a = kTwoPi;
    EXPECT_EQ(normalizeAngleInPlace(a), 0.0);
    // One turn is not enough here: -7 + 2 pi is still negative, and -7 + 4 pi gives about 5.566.
    a = -7.0;
    normalizeAngle(a);
    EXPECT_NEAR(a, 4 * kPi - 7.0, 1e-12);
    // The missing value must pass through unchanged; adding or subtracting turns would never bring
    // an infinity into range.
    a = kNoValue;
    normalizeAngleSymmetric(a);
    EXPECT_EQ(a, kNoValue);
    a = kThreeHalfPi;
    normalizeAngleSymmetric(a);
    EXPECT_NEAR(a, -kHalfPi, 1e-12);
    a = 0.0; // east in mathematical terms is a bearing of pi/2
    mathAngleToBearing(a);
    EXPECT_DOUBLE_EQ(a, kHalfPi);
    a = kPi; // west
    // The bearing is pi/2 minus the angle: pi/2 - pi = -pi/2, which becomes 3 pi/2 after one added
    // turn.
    mathAngleToBearing(a);
    EXPECT_NEAR(a, kThreeHalfPi, 1e-12);
}

TEST(GeometryAngles, DifferenceIsShortestSignedTurn)
{
    // The result is second minus first, taken the short way: 2 pi - 0.2 becomes -0.2.
    EXPECT_NEAR(angleDifference(0.1, kTwoPi - 0.1), -0.2, 1e-12);
    EXPECT_NEAR(angleDifference(kTwoPi - 0.1, 0.1), 0.2, 1e-12);
    EXPECT_NEAR(angleDifference(1.0, 2.5), 1.5, 1e-12);
    EXPECT_EQ(angleDifference(kNoValue, 1.0), kNoValue);
    EXPECT_EQ(angleDifference(1.0, kNoValue), kNoValue);
}

// Face I readings on both sides of zero and of a half turn, with face II readings on both sides of a
// half turn from them; the mean is the face-I direction between the two, in [0, 2 pi).
TEST(GeometryAngles, FaceMeanAroundZeroAndAHalfTurn)
{
    constexpr double e = 0.0001;
    struct Case {
        const char* name;
        double faceI, faceII, mean;
    } cases[] = {
        {"exactly zero and a half turn", 0.0, kPi, 0.0},
        {"face I past zero, face II short of a half turn", e, kPi - e, 0.0},
        {"face I short of a turn, face II past a half turn", kTwoPi - e, kPi + e, 0.0},
        {"both short of zero", kTwoPi - e, kPi - e, kTwoPi - e},
        {"both past zero", e, kPi + e, e},
        {"face II exactly zero", kPi, 0.0, kPi},
        {"face I short of a half turn, face II past zero", kPi - e, e, kPi},
        {"face I past a half turn, face II short of a turn", kPi + e, kTwoPi - e, kPi},
        {"both short of a half turn", kPi - e, kTwoPi - e, kPi - e},
        {"both past a half turn", kPi + e, e, kPi + e},
        {"a collimation error of 0.00004", 1.0, 1.0 + kPi + 0.00008, 1.00004},
    };
    for (const Case& c : cases) {
        const double mean = faceMeanDirection(c.faceI, c.faceII);
        EXPECT_GE(mean, 0.0) << c.name;
        EXPECT_LT(mean, kTwoPi) << c.name;
        // The difference is taken on the circle, because rounding may turn an expected 0 into a
        // value just below 2 pi.
        EXPECT_NEAR(std::remainder(mean - c.mean, kTwoPi), 0.0, 1e-12) << c.name;
    }
    // The reading is turned by half a turn and kept in range, so 0.5 becomes pi + 0.5 and not a
    // negative angle.
    EXPECT_NEAR(faceIDirection(kPi + 0.5), 0.5, 1e-12);
    EXPECT_NEAR(faceIDirection(0.5), kPi + 0.5, 1e-12);
    EXPECT_EQ(faceIDirection(kNoValue), kNoValue);
    EXPECT_EQ(faceMeanDirection(kNoValue, 1.0), kNoValue);
    EXPECT_EQ(faceMeanDirection(1.0, kNoValue), kNoValue);
}

TEST(GeometryDistances, ComparisonsAreStrictAndMissingPointsFail)
{
    // The default tolerance is 0.0001 and a difference equal to it already counts as different.
    EXPECT_FALSE(positionsEqual(0.0, 0.0, 0.0001, 0.0));
    EXPECT_TRUE(positionsEqual(0.0, 0.0, 0.00009, -0.00009));
    const double wide = 0.5;
    // The tolerance holds for each coordinate by itself: the points lie about 0.57 apart, more
    // than 0.5, but 0.4 passes on both axes.
    EXPECT_TRUE(positionsEqual(0.0, 0.0, 0.4, 0.4, &wide));
    GmpPointC p(0.0, 0.0);
    GmpPointC q(3.0, 4.0);
    EXPECT_FALSE(pointsEqual(&p, nullptr));
    EXPECT_DOUBLE_EQ(computeDistanceOfPoints(&p, &q), 5.0);
    // A missing point gives the missing value, not 0, which would read as two coinciding points.
    EXPECT_EQ(computeDistanceOfPoints(nullptr, &q), kNoValue);
}

TEST(GeometryBearings, FromXAxisDirectionOfFirstSeenFromSecond)
{
    // Bearings here grow from the X axis towards Y, so (0, 2) lies at pi/2 and (0, -2) at 3 pi/2.
    // Coinciding points give 0 for both values.
    struct Case {
        double px, py, bearing, distance;
    } cases[] = {
        {1.0, 1.0, kPi / 4, std::sqrt(2.0)},
        {-1.0, 0.0, kPi, 1.0},
        {0.0, 2.0, kHalfPi, 2.0},
        {0.0, -2.0, kThreeHalfPi, 2.0},
        {1.0, -1.0, 7 * kPi / 4, std::sqrt(2.0)},
        {0.0, 0.0, 0.0, 0.0},
    };
    const GmpPointC origin(0.0, 0.0);
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, shows that both outputs are written even for
        // coinciding points.
        double bearing = -1.0;
        double distance = -1.0;
        const double returned = computeBearingDistance(GmpPointC(c.px, c.py), origin, &bearing, &distance);
        EXPECT_NEAR(bearing, c.bearing, 1e-12) << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(distance, c.distance);
        EXPECT_DOUBLE_EQ(returned, c.distance);
    }
}

TEST(GeometryBearings, SurveyBearingFromYAxisClockwise)
{
    // Here the Y axis is zero and X lies at pi/2, so (5, 0) gives pi/2 where the function tested
    // above would give 0.
    struct Case {
        double x2, y2, bearing;
    } cases[] = {
        {0.0, 5.0, 0.0}, {5.0, 0.0, kHalfPi}, {0.0, -5.0, kPi}, {-5.0, 0.0, kThreeHalfPi},
        {3.0, 3.0, kPi / 4}, {-3.0, -3.0, 5 * kPi / 4},
    };
    for (const Case& c : cases) {
        double bearing = 0.0;
        double distance = 0.0;
        EXPECT_TRUE(computeBearingAndDistance(0.0, 0.0, c.x2, c.y2, bearing, distance));
        EXPECT_NEAR(bearing, c.bearing, 1e-12) << c.x2 << "," << c.y2;
        EXPECT_NEAR(distance, std::hypot(c.x2, c.y2), 1e-12);
    }
    double bearing = 1.0;
    double distance = 1.0;
    // Both failures return false but differ in their outputs. Points about 0.00007 apart count as
    // one and give zeros, while a missing coordinate gives missing values.
    EXPECT_FALSE(computeBearingAndDistance(0.0, 0.0, 0.00005, 0.00005, bearing, distance));
    EXPECT_EQ(bearing, 0.0);
    EXPECT_EQ(distance, 0.0);
    EXPECT_FALSE(computeBearingAndDistance(0.0, kNoValue, 1.0, 1.0, bearing, distance));
    EXPECT_EQ(bearing, kNoValue);
    EXPECT_EQ(distance, kNoValue);
    GmpPointC p(0.0, 0.0);
    EXPECT_FALSE(computeBearingAndDistanceOfPoints(&p, nullptr, bearing, distance));
}

TEST(GeometryConstruction, TransformRotatesAndOffsets)
{
    GmpPointC ref(10.0, 20.0);
    GmpPointC out;
    // The first offset runs along the direction and the second to its right: x = 10 + 3 cos + 4
    // sin and y = 20 + 3 sin - 4 cos. Angle 0 gives (13, 16) and a quarter turn gives (14, 23).
    transformPoint(out, &ref, 0.0, 3.0, 4.0);
    EXPECT_DOUBLE_EQ(out.getX(), 13.0);
    EXPECT_DOUBLE_EQ(out.getY(), 16.0);
    transformPoint(out, &ref, kHalfPi, 3.0, 4.0);
    EXPECT_NEAR(out.getX(), 14.0, 1e-12);
    EXPECT_NEAR(out.getY(), 23.0, 1e-12);
    out.setPointId(UIStringC("X"));
    // Without a reference point the output must not keep its old contents, so both the coordinates
    // and the id "X" are cleared.
    transformPoint(out, nullptr, 0.0, 1.0, 1.0);
    EXPECT_EQ(out.getX(), kNoValue);
    EXPECT_TRUE(out.getPointId().isEmpty());
}

TEST(GeometryConstruction, IntersectLinesGivesPointAndSignedDistances)
{
    GmpPointC p1(0.0, 0.0);
    GmpPointC p2(10.0, 0.0);
    GmpPointC out;
    double d1 = 0.0;
    double d2 = 0.0;
    // Lines at 45 and 135 degrees meet at (5, 5).
    ASSERT_TRUE(intersectLines(out, &p1, kPi / 4, &p2, 3 * kPi / 4, &d1, &d2));
    EXPECT_NEAR(out.getX(), 5.0, 1e-9);
    EXPECT_NEAR(out.getY(), 5.0, 1e-9);
    EXPECT_NEAR(d1, 5.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(d2, 5.0 * std::sqrt(2.0), 1e-9);
    // Pointing away from the crossing gives a negative distance.
    ASSERT_TRUE(intersectLines(out, &p1, kPi / 4 + kPi, &p2, 3 * kPi / 4, &d1, nullptr));
    // The direction of the first line now points to the lower left, so (5, 5) lies behind p1; the
    // crossing itself is unchanged.
    EXPECT_NEAR(d1, -5.0 * std::sqrt(2.0), 1e-9);
    // The first line runs along Y: the crossing keeps its X.
    GmpPointC q1(3.0, 0.0);
    // The tangent of pi/2 is no usable slope, so this direction needs a path of its own. X is
    // therefore compared almost exactly, while Y = 3 follows from the second line, y = x.
    ASSERT_TRUE(intersectLines(out, &q1, kHalfPi, &p1, kPi / 4, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(out.getX(), 3.0);
    EXPECT_NEAR(out.getY(), 3.0, 1e-9);
    // Parallel lines and missing input.
    EXPECT_FALSE(intersectLines(out, &p1, 0.3, &p2, 0.3, &d1, &d2));
    // Failure overwrites the distances and the point left over from the calls before, so old
    // results cannot be mistaken for new ones.
    EXPECT_EQ(d1, kNoValue);
    EXPECT_EQ(out.getX(), kNoValue);
    EXPECT_FALSE(intersectLines(out, &p1, 0.3, nullptr, 0.5, nullptr, nullptr));
    // A point built without coordinates must fail just as a null pointer does.
    GmpPointC unset;
    EXPECT_FALSE(intersectLines(out, &p1, 0.3, &unset, 0.5, nullptr, nullptr));
}

TEST(GeometryConstruction, PointsOnLinesCirclesAndCurves)
{
    GmpPointC p1(0.0, 0.0);
    GmpPointC p2(4.0, 2.0);
    double y = 0.0;
    double d1 = 0.0;
    double d2 = 0.0;
    GmpPointC point(UIStringC("OLD"), 0.0, 0.0);
    // The offset 2 is an X value: on the line from (0, 0) to (4, 2) it gives Y = 1, midway, hence
    // sqrt(5) to either end. The reused point loses its id "OLD".
    ASSERT_TRUE(pointOnLineAtOffset(p1, p2, 2.0, &y, &d1, &d2, &point));
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_DOUBLE_EQ(point.getX(), 2.0);
    EXPECT_TRUE(point.getPointId().isEmpty());
    EXPECT_DOUBLE_EQ(d1, std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(d2, std::sqrt(5.0));
    // A line parallel to Y has no single Y for a given X.
    EXPECT_FALSE(pointOnLineAtOffset(p1, GmpPointC(0.0, 5.0), 1.0, &y, nullptr, nullptr, nullptr));

    const GmpPointC centre(1.0, 1.0);
    double second = 0.0;
    // The sign of the radius picks one of two solutions. X = 4 is 3 from the centre, leaving
    // sqrt(25 - 9) = 4, so Y is 1 + 4 = 5 or, for -5, 1 - 4 = -3.
    ASSERT_TRUE(circleSecondCoordinate(second, 4.0, centre, 5.0));
    EXPECT_DOUBLE_EQ(second, 5.0);
    ASSERT_TRUE(circleSecondCoordinate(second, 4.0, centre, -5.0));
    EXPECT_DOUBLE_EQ(second, -3.0);
    // 6.5 lies 5.5 from the centre, beyond the radius of 5.
    EXPECT_FALSE(circleSecondCoordinate(second, 6.5, centre, 5.0));

    // Grades +2 % to -2 % over 100 m from height 50: crest 1 m up at the middle.
    double grade = 1.0;
    // Height = 50 + 0.02 * 50 - 0.04 * 50 * 50 / (2 * 100) = 50 + 1 - 0.5 = 50.5. The grade there
    // is 0.02 - 0.04 * 50 / 100 = 0.
    EXPECT_DOUBLE_EQ(parabolaHeight(50.0, 0.02, -0.02, 100.0, 50.0, &grade), 50.5);
    EXPECT_DOUBLE_EQ(grade, 0.0);
    EXPECT_DOUBLE_EQ(parabolaHeight(100.0, 0.02, -0.02, 100.0, 50.0, nullptr), 50.0);
}

TEST(GeometryConstruction, ArcCentreThroughTwoPoints)
{
    const GmpPointC p1(0.0, 0.0);
    double arc = 0.0;
    double start = 0.0;
    double angle = 0.0;
    GmpPointC centre;
    double chordBearing = 0.0;
    double chord = 0.0;
    // Quarter circle of radius 10 from (0,0) to (10,10), centre (10,0) for a positive radius.
    ASSERT_TRUE(computeArcCentre(p1, GmpPointC(10.0, 10.0), 10.0, &arc, &start, &angle, &centre, &chordBearing,
                                 &chord));
    // Half the chord over the radius is 7.07 / 10, the sine of pi/4; doubled, this gives the
    // quarter turn.
    EXPECT_NEAR(angle, kHalfPi, 1e-12);
    EXPECT_NEAR(arc, 10.0 * kHalfPi, 1e-12);
    EXPECT_NEAR(chordBearing, kPi / 4, 1e-12);
    EXPECT_NEAR(chord, std::sqrt(200.0), 1e-12);
    EXPECT_NEAR(start, kHalfPi, 1e-12);
    EXPECT_NEAR(centre.getX(), 10.0, 1e-9);
    EXPECT_NEAR(centre.getY(), 0.0, 1e-9);

    // A chord a hair longer than the diameter still gives a half circle; a longer one fails.
    ASSERT_TRUE(computeArcCentre(p1, GmpPointC(10.0000005, 0.0), 5.0, nullptr, nullptr, &angle, nullptr, nullptr,
                                 nullptr));
    // The ratio of half chord to radius is 1.00000005 here, for which an arc sine would be NaN. It
    // has to be held at 1, which gives exactly pi.
    EXPECT_EQ(angle, kPi);
    ASSERT_TRUE(computeArcCentre(p1, GmpPointC(10.0, 0.0), -5.0, nullptr, nullptr, &angle, nullptr, nullptr,
                                 nullptr));
    // A negative radius turns the arc the other way and shows in the sign of the angle.
    EXPECT_EQ(angle, -kPi);
    EXPECT_FALSE(computeArcCentre(p1, GmpPointC(10.1, 0.0), 5.0, &arc, nullptr, nullptr, nullptr, nullptr,
                                  nullptr));
}

namespace {
// A quadratic whose integral is known exactly; it also counts the evaluations, so a test can see
// when the integration stopped.
class PolynomialC : public IntegralCalculatorI {
public:
    PolynomialC(double a, double b, double c) : a_(a), b_(b), c_(c) {}
    double evaluate(double x) override
    {
        ++calls;
        return a_ * x * x + b_ * x + c_;
    }
    int calls = 0;

private:
    double a_, b_, c_;
};

class CosineC : public IntegralCalculatorI {
public:
    double evaluate(double x) override { return std::cos(x); }
};
} // namespace

TEST(GeometryIntegration, RombergMeetsToleranceOrReportsNoConvergence)
{
    double result = 0.0;
    PolynomialC line(0.0, 2.0, 1.0); // integral over [0, 3] is 9 + 3
    EXPECT_TRUE(line.integrate(result, 0.0, 3.0, 1e-12, 5));
    // The end values are 1 and 7, so a single trapezoid already gives 3 * (1 + 7) / 2 = 12. The
    // call count below shows that integration stops early and does not use up its five rows.
    EXPECT_DOUBLE_EQ(result, 12.0);
    EXPECT_EQ(line.calls, 2 + 3); // the first row plus one halving

    PolynomialC square(1.0, 0.0, 0.0);
    // False means not converged, which need not mean a wrong value: with 0 rows the estimate is
    // still 3 / 6 * (0 + 4 * 2.25 + 9) = 9.
    EXPECT_FALSE(square.integrate(result, 0.0, 3.0, 1e-12, 0));
    EXPECT_DOUBLE_EQ(result, 9.0); // Simpson is exact for x^2
    EXPECT_FALSE(square.integrate(result, 0.0, 3.0, 1e-12, 2));

    // The integral of cos over [0, pi/2] is 1; Romberg gets it well within the tolerance.
    CosineC cosine;
    EXPECT_TRUE(cosine.integrate(result, 0.0, kHalfPi, 1e-10, 20));
    EXPECT_NEAR(result, 1.0, 1e-10);
    // Too few rows for that tolerance: not converged, last estimate kept.
    EXPECT_FALSE(cosine.integrate(result, 0.0, kHalfPi, 1e-14, 3));
    EXPECT_NEAR(result, 1.0, 1e-3);
    // The estimate is not replaced by the missing-value marker, so callers must look at the
    // returned flag to know whether to trust it.
    EXPECT_NE(result, HUGE_VAL);
}
