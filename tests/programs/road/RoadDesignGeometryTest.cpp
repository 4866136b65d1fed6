// The road design geometry: straights and arcs against hand computations,
// the clothoid against the Fresnel integrals as published, spirals between
// any two radii against a numerical integration of their curvature at every
// metre, the curve at an intersection point with and without spirals, the
// layout through intersection points, the vertical curves against textbook
// values, and the station list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FresnelTable.h"
#include "programs/road/RoadDesignDataC.h"

namespace {

using D = RoadDesignDataC;
using roaddesign::kEnteredInfiniteRadius;

constexpr double kPi = 3.14159265358979;
constexpr double kMillimetre = 0.001;

RoadElementT element(int kind, double radius, double endRadius, double length, int direction, double azimuth = 0.0)
{
    RoadElementT e;
    e.kind = kind;
    e.x = 1000.0;
    e.y = 2000.0;
    e.azimuth = azimuth;
    e.radius = radius;
    e.endRadius = endRadius;
    e.length = length;
    e.endChainage = length;
    e.direction = direction;
    return e;
}

// The point at s along a spiral whose curvature runs linearly from 1 / R1 to
// 1 / R2 over its length (an infinite radius is curvature 0), by Simpson's
// rule over the heading, which is known in closed form.
struct Reference {
    double x, y, azimuth;
};
Reference integrate(const RoadElementT& e, double s)
{
    const double k1 = e.radius >= roaddesign::kInfiniteRadius ? 0.0 : 1.0 / e.radius;
    const double k2 = e.endRadius >= roaddesign::kInfiniteRadius ? 0.0 : 1.0 / e.endRadius;
    const double sign = e.direction == RoadElementT::kRight ? 1.0 : -1.0;
    const auto heading = [&](double t) { return e.azimuth + sign * (k1 * t + (k2 - k1) * t * t / (2.0 * e.length)); };
    const int steps = 4000;
    const double h = s / steps;
    double x = 0.0;
    double y = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        x += w * std::cos(heading(i * h));
        y += w * std::sin(heading(i * h));
    }
    double azimuth = std::fmod(heading(s) + 4.0 * kPi, 2.0 * kPi);
    return {e.x + x * h / 3.0, e.y + y * h / 3.0, azimuth};
}

double angleGap(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 2.0 * kPi);
    return std::fmin(d, 2.0 * kPi - d);
}

TEST(RoadDesignGeometry, StraightsAndArcsAsComputedByHand)
{
    double x = 0.0;
    double y = 0.0;
    const RoadElementT straight = element(RoadElementT::kStraight, 0, 0, 20.0, 0, kPi / 4.0);
    D::straightPointAt(straight, 10.0, x, y);
    EXPECT_NEAR(x, 1000.0 + 10.0 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(y, 2000.0 + 10.0 / std::sqrt(2.0), 1e-9);

    // A quarter circle of radius 100 from heading North: right ends 100 m North and East, left North and West.
    const double quarter = 100.0 * kPi / 2.0;
    for (const int direction : {RoadElementT::kRight, RoadElementT::kLeft}) {
        const RoadElementT arc = element(RoadElementT::kArc, 100.0, 0, quarter, direction);
        double azimuth = 0.0;
        ASSERT_EQ(D::elementEnd(arc, x, y, azimuth), 0);
        const double side = direction == RoadElementT::kRight ? 1.0 : -1.0;
        EXPECT_NEAR(x, 1100.0, 1e-9);
        EXPECT_NEAR(y, 2000.0 + side * 100.0, 1e-9);
        EXPECT_NEAR(azimuth, direction == RoadElementT::kRight ? kPi / 2.0 : 3.0 * kPi / 2.0, 1e-12);
    }
    // An arc through more than a full turn is folded once; a direction other than 0 or 1 gives 0.
    const RoadElementT turning = element(RoadElementT::kArc, 10.0, 0, 4.5 * kPi * 10.0, RoadElementT::kRight, 1.0);
    EXPECT_NEAR(D::arcAzimuthAt(turning, turning.length), 1.0 + 4.5 * kPi - 6.28318530717958, 1e-9);
    RoadElementT odd = turning;
    odd.direction = 7;
    EXPECT_EQ(D::arcAzimuthAt(odd, 5.0), 0.0);
}

TEST(RoadDesignGeometry, TheClothoidSeriesAgainstThePublishedFresnelIntegrals)
{
    // A = 100 / sqrt(pi): the point at arc length 100 u lies at 100 C(u), 100 S(u).
    const double parameterSquared = 10000.0 / kPi;
    const double length = 90.0;
    for (const roadtest::FresnelRow& row : roadtest::kFresnel) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_EQ(D::clothoidSeries(100.0 * row.u, parameterSquared / length, length, x, y), 0) << row.u;
        EXPECT_NEAR(x, 100.0 * row.c, 1e-5) << row.u;
        EXPECT_NEAR(y, 100.0 * row.s, 1e-5) << row.u;
        // A full entry spiral turning left, heading East (y to the North).
        const RoadElementT spiral = element(RoadElementT::kSpiral, kEnteredInfiniteRadius, parameterSquared / length,
                                            length, RoadElementT::kLeft, kPi / 2.0);
        double north = 0.0;
        double east = 0.0;
        D::spiralPointAt(spiral, 100.0 * row.u, north, east);
        EXPECT_NEAR(east - 2000.0, 100.0 * row.c, 1e-5) << row.u;
        EXPECT_NEAR(north - 1000.0, 100.0 * row.s, 1e-5) << row.u;
    }
    double x = 1.0;
    double y = 1.0;
    for (const double badLength : {0.0, -5.0}) {
        EXPECT_EQ(D::clothoidSeries(10.0, 100.0, badLength, x, y), 0);
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(y, 0.0);
    }
    // Far beyond a turn of the tangent the series does not converge in its terms and says so.
    EXPECT_EQ(D::clothoidSeries(400.0, 100.0, 100.0, x, y), D::kPartialSpiral);
}

TEST(RoadDesignGeometry, SpiralsAtEveryMetreAgainstTheirIntegratedCurvature)
{
    struct Case {
        const char* name;
        double radius, endRadius;
    };
    const Case cases[] = {
        {"entry from a straight", kEnteredInfiniteRadius, 300.0},
        {"exit to a straight", 300.0, kEnteredInfiniteRadius},
        {"partial 300 to 1000", 300.0, 1000.0},
        {"partial 1000 to 300", 1000.0, 300.0},
    };
    for (const Case& c : cases) {
        for (const int direction : {RoadElementT::kRight, RoadElementT::kLeft}) {
            const RoadElementT spiral = element(RoadElementT::kSpiral, c.radius, c.endRadius, 100.0, direction, 0.7);
            for (int s = 0; s <= 100; ++s) {
                double x = 0.0;
                double y = 0.0;
                double azimuth = 0.0;
                ASSERT_EQ(D::pointOnElement(spiral, s, x, y, azimuth), 0) << c.name;
                const Reference expected = integrate(spiral, s);
                EXPECT_NEAR(x, expected.x, kMillimetre) << c.name << " at " << s << " turning " << direction;
                EXPECT_NEAR(y, expected.y, kMillimetre) << c.name << " at " << s << " turning " << direction;
                EXPECT_LT(angleGap(azimuth, expected.azimuth), 1e-6) << c.name << " at " << s;
            }
            // The end of every spiral, as the element dialogs and the chain compute it.
            double x = 0.0;
            double y = 0.0;
            double azimuth = 0.0;
            ASSERT_EQ(D::elementEnd(spiral, x, y, azimuth), 0);
            const Reference end = integrate(spiral, 100.0);
            EXPECT_NEAR(x, end.x, kMillimetre) << c.name;
            EXPECT_NEAR(y, end.y, kMillimetre) << c.name;
        }
    }
    // Equal finite radii are no spiral.
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    EXPECT_EQ(D::pointOnElement(element(RoadElementT::kSpiral, 300.0, 300.0, 50.0, 1), 10.0, x, y, azimuth),
              D::kPartialSpiral);
    // The origin of the partial spiral 100 to 200 over 50 m lies 50 m beyond its end.
    double beyond = 0.0;
    ASSERT_EQ(D::partialSpiralOrigin(element(RoadElementT::kSpiral, 100.0, 200.0, 50.0, 1), x, y, azimuth, beyond), 0);
    EXPECT_DOUBLE_EQ(beyond, 50.0);
}

TEST(RoadDesignGeometry, OffsetsBearingsAndDeflections)
{
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    // Heading East, left is North and right is South, perpendicular to the road.
    D::offsetPoint(0.0, 0.0, kPi / 2.0, -2.0, x, y, azimuth);
    EXPECT_NEAR(x, 2.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_NEAR(azimuth, 0.0, 1e-12);
    D::offsetPoint(0.0, 0.0, kPi / 2.0, 3.0, x, y, azimuth);
    EXPECT_NEAR(x, -3.0, 1e-12);
    EXPECT_NEAR(azimuth, kPi, 1e-12);
    EXPECT_NEAR(D::bearingBetween(0, 0, -1, -1), 1.25 * kPi, 1e-12);
    EXPECT_NEAR(D::distanceBetween(0, 0, 3, 4), 5.0, 1e-12);
    const double a[3] = {0, 0, 0};
    const double b[3] = {10, 0, 0};
    EXPECT_NEAR(D::deflectionAt(a, b, {20, 0, 0}), 0.0, 1e-12);
    EXPECT_NEAR(D::deflectionAt(a, b, {10, 10, 0}), kPi / 2.0, 1e-12) << "turning East is a right turn";
    EXPECT_NEAR(std::fabs(D::deflectionAt(a, b, {0, 0, 0})), kPi, 1e-9);
}

TEST(RoadDesignGeometry, CurvesAtIntersectionPointsWithAndWithoutSpirals)
{
    IntersectionPointT point;
    point.radius = 300.0;
    point.deflection = kPi / 6.0;
    double t1 = 0.0;
    double t2 = 0.0;
    double arc = 0.0;
    double total = 0.0;
    D::curveAtIntersection(point, t1, t2, arc, total);
    EXPECT_NEAR(t1, 300.0 * std::tan(kPi / 12.0), 1e-9);
    EXPECT_NEAR(t2, t1, 1e-9);
    EXPECT_NEAR(total, 300.0 * kPi / 6.0, 1e-9);
    // Spirals of 60 m: shift p = L^2 / 24R = 0.5, k = L / 2 - L^3 / 240 R^2 = 29.99, each turning L / 2R = 0.1.
    point.entryLength = point.exitLength = 60.0;
    D::curveAtIntersection(point, t1, t2, arc, total);
    EXPECT_NEAR(t1, 300.5 * std::tan(kPi / 12.0) + 29.99, 1e-9);
    EXPECT_NEAR(t2, t1, 1e-9);
    EXPECT_NEAR(arc, (kPi / 6.0 - 0.2) * 300.0, 1e-9);
    EXPECT_NEAR(total, arc + 120.0, 1e-9);
}

TEST(RoadDesignGeometry, TheLayoutThroughIntersectionPointsJoinsItsElements)
{
    // Start at chainage 100 heading North, a right turn of 30 degrees at (500, 0), the end 400 m on.
    std::vector<IntersectionPointT> points(3);
    points[0].chainage = 100.0;
    points[1].x = 500.0;
    points[1].radius = 300.0;
    points[1].entryLength = points[1].exitLength = 60.0;
    points[2].x = 500.0 + 400.0 * std::cos(kPi / 6.0);
    points[2].y = 400.0 * std::sin(kPi / 6.0);
    std::vector<RoadElementT> table;
    ASSERT_EQ(D::layoutByIntersections(points, table), 0);
    ASSERT_EQ(table.size(), 6u) << "straight, spiral, arc, spiral, straight, end";
    const int kinds[] = {1, 3, 2, 3, 1, 4};
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].kind, kinds[i]) << i;
        EXPECT_EQ(table[i].direction, i >= 1 && i <= 3 ? 1 : 0) << i;
    }
    const double tangent = 300.5 * std::tan(kPi / 12.0) + 29.99;
    EXPECT_NEAR(table[0].length, 500.0 - tangent, 1e-9);
    EXPECT_NEAR(table[1].startChainage, 100.0 + 500.0 - tangent, 1e-9);
    // Each element ends where the next begins, in place and direction.
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        double x = 0.0;
        double y = 0.0;
        double azimuth = 0.0;
        ASSERT_EQ(D::pointOnElement(table[i], table[i].length, x, y, azimuth), 0);
        EXPECT_NEAR(x, table[i + 1].x, kMillimetre) << i;
        EXPECT_NEAR(y, table[i + 1].y, kMillimetre) << i;
        EXPECT_LT(angleGap(azimuth, table[i + 1].azimuth), 1e-5) << i;
        EXPECT_NEAR(table[i].startChainage + table[i].length, table[i + 1].startChainage, 1e-9) << i;
    }
    EXPECT_EQ(table.back().x, points[2].x);

    // A point passed straight, two points alone, and too few points.
    std::vector<IntersectionPointT> straight(3);
    straight[1].x = 100.0;
    straight[1].radius = 50.0;
    straight[2].x = 250.0;
    ASSERT_EQ(D::layoutByIntersections(straight, table), 0);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_NEAR(table[0].length, 250.0, 1e-9);
    straight.pop_back();
    ASSERT_EQ(D::layoutByIntersections(straight, table), 0);
    EXPECT_EQ(table.size(), 2u);
    straight.pop_back();
    EXPECT_EQ(D::layoutByIntersections(straight, table), D::kFailed);
}

TEST(RoadDesignGeometry, PointsAtChainagesOfATable)
{
    std::vector<RoadElementT> table(2);
    table[0] = element(RoadElementT::kStraight, 0, 0, 100.0, 0, kPi / 2.0);
    table[0].startChainage = 50.0;
    table[1].kind = RoadElementT::kEnd;
    table[1].startChainage = 150.0;
    table[1].x = 1000.0;
    table[1].y = 2100.0;
    table[1].azimuth = kPi / 2.0;
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    ASSERT_EQ(D::pointAtChainage(table, 50.0004, x, y, azimuth), 0);
    EXPECT_EQ(y, 2000.0) << "within a millimetre of a start is that start";
    ASSERT_EQ(D::pointAtChainage(table, 75.0, x, y, azimuth), 0);
    EXPECT_NEAR(y, 2025.0, 1e-9);
    ASSERT_EQ(D::pointAtChainage(table, 170.0, x, y, azimuth), 0);
    EXPECT_EQ(y, 2100.0) << "beyond the end is the end";
    EXPECT_EQ(D::pointAtChainage(table, 10.0, x, y, azimuth), D::kFailed);
}

VerticalElementT vertical(double chainage, double height, double length, std::int16_t type)
{
    VerticalElementT point;
    point.type = type;
    point.vertexChainage = chainage;
    point.vertexHeight = height;
    point.length = length;
    return point;
}

double levelOf(const std::vector<VerticalElementT>& elements, double chainage)
{
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        if (chainage >= elements[i].startChainage && chainage <= elements[i + 1].startChainage) {
            double height = 0.0;
            switch (elements[i].type) {
            case VerticalElementT::kGrade: D::gradeLevel(elements[i], chainage, height); break;
            case VerticalElementT::kParabolic: D::parabolaLevel(elements[i], chainage, height); break;
            default: D::circularCurveLevel(elements[i], chainage, height); break;
            }
            return height;
        }
    }
    return HUGE_VAL;
}

TEST(RoadDesignGeometry, VerticalCurvesAgainstTextbookValues)
{
    // A crest of 100 m between +2 % and -2 % at chainage 500, height 100: R = 2500, the curve
    // y = (g2 - g1) x^2 / 2L + g1 x + H(BVC) from the BVC at 450, height 99.
    const std::vector<VerticalElementT> crest = {vertical(0, 90, 0, 0), vertical(500, 100, 100, 2),
                                                 vertical(1000, 90, 0, 0)};
    std::vector<VerticalElementT> elements;
    ASSERT_EQ(D::expandVerticalAlignment(crest, elements), 0);
    ASSERT_EQ(elements.size(), 4u) << "grade, curve, grade, end";
    EXPECT_NEAR(elements[1].radius, 2500.0, 1e-9);
    EXPECT_NEAR(elements[1].startChainage, 450.0, 1e-12);
    for (const double x : {0.0, 25.0, 50.0, 80.0, 100.0}) {
        EXPECT_NEAR(levelOf(elements, 450.0 + x), -0.04 * x * x / 200.0 + 0.02 * x + 99.0, 1e-9) << x;
    }
    EXPECT_NEAR(levelOf(elements, 200.0), 94.0, 1e-9);

    // A sag of 80 m as a circular arc between -3 % and +1 % at chainage 1000, height 50: the circle
    // tangent to the incoming grade at its beginning, evaluated exactly.
    const std::vector<VerticalElementT> sag = {vertical(0, 80, 0, 0), vertical(1000, 50, 80, 3),
                                               vertical(2000, 60, 0, 0)};
    ASSERT_EQ(D::expandVerticalAlignment(sag, elements), 0);
    const VerticalElementT& curve = elements[1];
    const double t1 = std::atan(-0.03);
    const double centreChainage = curve.startChainage - curve.radius * std::sin(t1);
    const double centreHeight = curve.startHeight + curve.radius * std::cos(t1);
    for (double c = curve.startChainage; c <= curve.startChainage + 79.0; c += 7.9) {
        const double dc = c - centreChainage;
        EXPECT_NEAR(levelOf(elements, c), centreHeight - std::sqrt(curve.radius * curve.radius - dc * dc), kMillimetre)
            << c;
    }

    // Equal grades at a curve, a grade steeper than 1, and a single point fail.
    EXPECT_EQ(D::expandVerticalAlignment({vertical(0, 0, 0, 0), vertical(10, 1, 5, 2), vertical(20, 2, 0, 0)},
                                         elements),
              D::kFailed);
    EXPECT_EQ(D::expandVerticalAlignment({vertical(0, 0, 0, 0), vertical(1, 5, 0, 0)}, elements), D::kFailed);
    EXPECT_EQ(D::expandVerticalAlignment({vertical(0, 0, 0, 0)}, elements), D::kFailed);
    // A negative design height is a failure of the element.
    double height = 0.0;
    VerticalElementT grade;
    grade.type = VerticalElementT::kGrade;
    grade.startHeight = 1.0;
    grade.gradeIn = -0.5;
    EXPECT_EQ(D::gradeLevel(grade, 4.0, height), D::kFailed);
}

TEST(RoadDesignGeometry, StationsAtElementBoundariesAndThePileSpacing)
{
    std::vector<double> stations;
    const double keys[] = {0.0, 37.2, 80.0, 120.0};
    ASSERT_EQ(D::stationList(keys, 4, 20.0, stations), 0);
    EXPECT_EQ(stations, (std::vector<double>{0, 20, 37.2, 40, 60, 80, 100, 120}));
    // A regular station within a millimetre after a boundary goes; the boundary stays.
    const double close[] = {0.0, 19.9995, 50.0};
    D::stationList(close, 3, 20.0, stations);
    EXPECT_EQ(stations, (std::vector<double>{0, 19.9995, 40, 50}));
    // A road shorter than the spacing still has the first regular station, beyond its end.
    const double shortRoad[] = {0.0, 5.0};
    D::stationList(shortRoad, 2, 20.0, stations);
    EXPECT_EQ(stations, (std::vector<double>{0, 5, 20}));
    // The list stops at 20000 stations.
    const double longRoad[] = {0.0, 100000.0};
    EXPECT_EQ(D::stationList(longRoad, 2, 1.0, stations), 1);
    EXPECT_EQ(stations.size(), 20000u);
}

TEST(RoadDesignGeometry, WidthsApplyFromTheirChainageToTheNext)
{
    const std::vector<D::WidthEntryT> widths = {{0.0, 3.5, 3.0}, {50.0, -4.0, 3.0}};
    const std::vector<double> stations = {0, 40, 50, 70};
    std::vector<float> left;
    std::vector<float> right;
    D::widthsAtStations(widths, stations, left, right);
    EXPECT_EQ(left, (std::vector<float>{3.5f, 3.5f, 4.0f, 4.0f}));
    EXPECT_EQ(right, (std::vector<float>{3.0f, 3.0f, 3.0f, 3.0f}));
}

} // namespace
