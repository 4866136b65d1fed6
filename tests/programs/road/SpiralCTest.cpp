// The clothoid spiral against the Fresnel integrals as published, for each of
// the four kinds and both turning directions: points along it, their
// projection back onto it, a point beside it; the validity of radii and
// length, the kinds, directions and full length of a definition, and the
// frame computed once per definition and refused after a failure.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/road/RoadValues.h"
#include "programs/road/SpiralC.h"
#include "FresnelTable.h"

namespace {

using road::kNoValue;

using roadtest::FresnelRow;
using roadtest::kFresnel;
// Metres per unit of u: the table's point at u lies 100 * u along the curve from its origin.
constexpr double kScale = 100.0;
// A squared is about 3183.1, the value for which the turn at u is pi / 2 * u * u.
const double kParameterSquared = kScale * kScale / M_PI;
constexpr double kTableTolerance = 0.001;

// The table's point at u, East along the origin tangent (pointing East), to the right (South) or left (North).
RoadPointC tablePoint(const FresnelRow& row, bool right)
{
    // X is East and Y is North. The origin tangent points East, so a bend to the right goes South
    // and needs a negative Y.
    return RoadPointC(kScale * row.c, (right ? -1.0 : 1.0) * kScale * row.s);
}

// Compares with a tolerance, as u is a decimal fraction that binary numbers don't hold exactly.
const FresnelRow& rowAt(double u)
{
    for (const FresnelRow& row : kFresnel) {
        if (std::fabs(row.u - u) < 1e-9) {
            return row;
        }
    }
    // Reached for a u that is not in the table. The first row would then define a wrong spiral
    // without any message, so a new kind must use 0 or a u of the table.
    return kFresnel[0];
}

// startU and endU follow the direction of travel. right tells the side the curve bends to as seen
// from the origin, so an exit marked right turns left when it is travelled.
struct KindCase {
    const char* name;
    double startU, endU;
    bool right;
    int kind;
};

// A spiral of the table from the point at startU to the point at endU: its
// radius is A^2 / l at arc length l from the origin, infinite at the origin,
// turning right when travelled away from the origin towards a right turn.
void define(SpiralC& spiral, const KindCase& c)
{
    // Gives the radius at one end with its sign, positive for a right turn in the direction of
    // travel.
    const auto radiusAt = [&](double u, bool awayFromOrigin) {
        if (u == 0.0) {
            // At the origin the curve is straight; a missing radius is how setFromRadii is told of
            // an infinite one.
            return kNoValue;
        }
        // 3183.1 / 90 = 35.37 at u = 0.9 and 3183.1 / 30 = 106.10 at u = 0.3.
        const double r = kParameterSquared / (kScale * u);
        // Travelling towards the origin reverses the turn and with it the sign. "entry right" gets
        // +35.37 at its end, "exit right" -35.37 at its start.
        return (c.right == awayFromOrigin) ? r : -r;
    };
    const bool away = c.endU > c.startU;
    // The origin is set directly, not looked up, since rowAt would answer an absent u with its
    // first row.
    const RoadPointC start = c.startU == 0.0 ? RoadPointC(0.0, 0.0) : tablePoint(rowAt(c.startU), c.right);
    const RoadPointC end = c.endU == 0.0 ? RoadPointC(0.0, 0.0) : tablePoint(rowAt(c.endU), c.right);
    // The length is that of the part used: from 0.3 to 0.9 it is 60, not the 90 from the origin.
    EXPECT_TRUE(spiral.setFromRadii(start, end, radiusAt(c.startU, away), radiusAt(c.endU, away),
                                    kScale * std::fabs(c.endU - c.startU)))
        << c.name;
}

// Other tests pick entries by index, 0 as an entry and 2 as an exit, so new kinds belong at the
// end.
const KindCase kKinds[] = {
    {"entry right", 0.0, 0.9, true, SpiralC::kEntry},
    {"entry left", 0.0, 0.9, false, SpiralC::kEntry},
    {"exit right", 0.9, 0.0, true, SpiralC::kExit},
    {"exit left", 0.9, 0.0, false, SpiralC::kExit},
    {"tightening right", 0.3, 0.9, true, SpiralC::kTightening},
    {"tightening left", 0.3, 0.9, false, SpiralC::kTightening},
    {"opening right", 0.9, 0.3, true, SpiralC::kOpening},
    {"opening left", 0.9, 0.3, false, SpiralC::kOpening},
};

TEST(SpiralC, PointsAlongEachKindLieOnThePublishedClothoid)
{
    for (const KindCase& c : kKinds) {
        SpiralC spiral;
        define(spiral, c);
        EXPECT_EQ(spiral.getSpiralKind(), c.kind) << c.name;
        // An exit or opening spiral runs from the larger u to the smaller one, so the limits are
        // sorted before rows are selected.
        const double lowU = std::min(c.startU, c.endU);
        const double highU = std::max(c.startU, c.endU);
        for (const FresnelRow& row : kFresnel) {
            // The margin keeps the rows at the two ends, which rounding could otherwise drop.
            if (row.u < lowU - 1e-9 || row.u > highU + 1e-9) {
                continue;
            }
            // Distances count from the spiral's own start: for an opening from 0.9 the row at 0.3
            // lies at 60.
            const double along = kScale * std::fabs(row.u - c.startU);
            RoadPointC point;
            ASSERT_EQ(spiral.computePoint(along, 0.0, point, SegmentC::kHorizontal), 0) << c.name << " " << row.u;
            const RoadPointC expected = tablePoint(row, c.right);
            EXPECT_NEAR(point.getX(), expected.getX(), kTableTolerance) << c.name << " " << row.u;
            EXPECT_NEAR(point.getY(), expected.getY(), kTableTolerance) << c.name << " " << row.u;

            // The table's point projects back onto its arc length, with no offset.
            double foundAlong = kNoValue;
            double offset = kNoValue;
            // Projects the published point and not the one just computed, so the projection is
            // held against the table on its own. Outputs that aren't wanted are passed as null.
            EXPECT_EQ(spiral.projectPoint(expected, SegmentC::kHorizontal, nullptr, &foundAlong, &offset, nullptr), 0)
                << c.name << " " << row.u;
            EXPECT_NEAR(foundAlong, along, kTableTolerance) << c.name << " " << row.u;
            EXPECT_NEAR(offset, 0.0, kTableTolerance) << c.name << " " << row.u;
        }
    }
}

TEST(SpiralC, APointBesideTheSpiralProjectsToItsFootWithItsOffset)
{
    for (const KindCase& c : kKinds) {
        SpiralC spiral;
        define(spiral, c);
        const double length = spiral.getLength(SegmentC::kHorizontal);
        // Takes in the start but stops 0.5 short of the end, so that the foot is found inside the
        // spiral.
        for (const double along : {0.0, 20.0, length / 2, length - 0.5}) {
            // Different distances on the two sides show up a swapped sign. Both are far below the
            // smallest radius, 35.37, so the point stays clear of the centre of curvature, where
            // the foot would no longer be unique.
            for (const double side : {-2.0, 1.0}) {
                RoadPointC beside;
                double direction = kNoValue;
                ASSERT_EQ(
                    spiral.computePointAndDirection(along, side, beside, SegmentC::kHorizontal, &direction, nullptr),
                    0);
                double foundAlong = kNoValue;
                double offset = kNoValue;
                double foundDirection = kNoValue;
                RoadPointC foot;
                EXPECT_EQ(
                    spiral.projectPoint(beside, SegmentC::kHorizontal, &foot, &foundAlong, &offset, &foundDirection), 0)
                    << c.name << " " << along << " " << side;
                EXPECT_NEAR(foundAlong, along, 1e-6) << c.name << " " << along << " " << side;
                EXPECT_NEAR(offset, side, 1e-6) << c.name << " " << along << " " << side;
                EXPECT_NEAR(foundDirection, direction, 1e-6);
                RoadPointC onSpiral;
                // The foot must be the point with the same distance along and no offset, whatever
                // the side.
                spiral.computePoint(along, 0.0, onSpiral, SegmentC::kHorizontal);
                EXPECT_NEAR(foot.getX(), onSpiral.getX(), 1e-5);
                EXPECT_NEAR(foot.getY(), onSpiral.getY(), 1e-5);
            }
        }
    }
}

TEST(SpiralC, PointsBeyondItsEndsAreBeforeOrAfterIt)
{
    SpiralC entry;
    define(entry, kKinds[0]);
    const double length = entry.getLength(SegmentC::kHorizontal);
    RoadPointC outside;
    // On the start tangent, just before the start: placed by the tangent alone.
    EXPECT_EQ(entry.projectPoint(RoadPointC(-0.01, 0.0), SegmentC::kHorizontal, nullptr, nullptr, nullptr, nullptr),
              SegmentC::kBeforeStart);
    // The outside point is built from the end and its direction, as the curve no longer points
    // East there.
    RoadPointC end;
    double endDirection = kNoValue;
    entry.computePointAndDirection(length, 0.0, end, SegmentC::kHorizontal, &endDirection, nullptr);
    transformPoint(outside, &end, endDirection, 5.0, 1.0);
    EXPECT_EQ(entry.projectPoint(outside, SegmentC::kHorizontal, nullptr, nullptr, nullptr, nullptr),
              SegmentC::kAfterEnd);
    SpiralC exit;
    // The same point just West of the origin now lies behind the last point of the spiral, so the
    // answer changes from before to after.
    define(exit, kKinds[2]);
    EXPECT_EQ(exit.projectPoint(RoadPointC(-0.01, 0.0), SegmentC::kHorizontal, nullptr, nullptr, nullptr, nullptr),
              SegmentC::kAfterEnd)
        << "the exit spiral ends at the origin";
    EXPECT_EQ(entry.projectPoint(RoadPointC(kNoValue, 0.0), SegmentC::kHorizontal, nullptr, nullptr, nullptr, nullptr),
              SegmentC::kFailed);
    double along = 1.0;
    // In the vertical component the same outside point is accepted and lies at 0, whereas the
    // spiral has no length there.
    EXPECT_EQ(entry.projectPoint(outside, SegmentC::kVertical, nullptr, &along, nullptr, nullptr), 0);
    EXPECT_EQ(along, 0.0);
    // 2 is neither the horizontal nor the vertical component; projecting and computing a point
    // both refuse it.
    EXPECT_EQ(entry.projectPoint(outside, 2, nullptr, nullptr, nullptr, nullptr), SegmentC::kFailed);
    EXPECT_EQ(entry.computePoint(1.0, 0.0, outside, 2), SegmentC::kFailed);
    EXPECT_EQ(entry.getLength(SegmentC::kVertical), kNoValue);
}

TEST(SpiralC, ValidityOfRadiiAndLengthIsAQuarterTurnAtMost)
{
    struct Case {
        double r1, r2, length;
        bool valid;
    };
    // The turn is half the length times the sum of both curvatures: 50 / 2 * (1 / 200 + 1 / 100) =
    // 0.375 rad, and with one end straight 40 / 2 / 10 = 2 rad, more than pi / 2 = 1.571. Equal
    // radii make a circle and two infinite ones a straight line, neither of them a spiral.
    const Case cases[] = {
        {kNoValue, 10.0, 40.0, false},                                                                     // 2 rad
        {kNoValue, 10.0, 30.0, true},                                                                      // 1.5 rad
        {10.0, kNoValue, 30.0, true},      {-10.0, kNoValue, 30.0, true},      {200.0, 100.0, 50.0, true}, // 0.375 rad
        {kNoValue, kNoValue, 10.0, false}, {100.0, 100.0, 10.0, false},        {kNoValue, 0.0, 10.0, false},
        {kNoValue, 100.0, NAN, false},     {INFINITY, -INFINITY, 10.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidSpiral(c.r1, c.r2, c.length), c.valid) << c.r1 << " " << c.r2 << " " << c.length;
    }
    SpiralC spiral;
    const RoadPointC a(0.0, 0.0);
    const RoadPointC b(10.0, 0.0);
    EXPECT_FALSE(spiral.setFromRadii(a, b, 100.0, 100.00005, 10.0)) << "radii equal within 0.0001";
    EXPECT_FALSE(spiral.setFromRadii(a, b, kNoValue, kNoValue, 10.0));
    // The end lies only 0.00005 from the start, too close to give the spiral a direction.
    EXPECT_FALSE(spiral.setFromRadii(a, RoadPointC(0.00005, 0.0), kNoValue, 100.0, 10.0));
    EXPECT_FALSE(spiral.setFromRadii(a, RoadPointC(kNoValue, 0.0), kNoValue, 100.0, 10.0));
    // The refused definitions leave the object undefined, so later questions are answered with a
    // failure or a missing value.
    EXPECT_EQ(spiral.getSpiralKind(), SpiralC::kUndefined);
    RoadPointC out;
    EXPECT_EQ(spiral.computePoint(1.0, 0.0, out, SegmentC::kHorizontal), 1) << "nothing defined yet";
    EXPECT_EQ(spiral.getStartDirection(), kNoValue);
    ASSERT_TRUE(spiral.setFromRadii(a, RoadPointC(50.0, -5.0), 200.0, 100.0, 50.0));
    EXPECT_EQ(spiral.getSpiralKind(), SpiralC::kTightening);
    // Radius times arc length is equal at both ends: 200 * 50 = 100 * (50 + 50). The full length
    // runs from the origin to the tighter end.
    EXPECT_NEAR(spiral.getFullLength(), 100.0, 1e-12) << "the origin lies 50 before the start";
}

TEST(SpiralC, TheEntrySpiralTurnsByHalfItsLengthOverItsRadius)
{
    for (const double radius : {100.0, -100.0}) {
        // 50 / 200 = 0.25 rad, the angle between the tangents at both ends.
        const double turn = 50.0 / (2.0 * 100.0);
        // The chord of the spiral points East from the origin.
        const double chordAngle = turn / 3.0;
        // The chord leaves the start tangent by about a third of the turn, 0.0833 rad. For a right
        // turn the end is therefore near (49.83, -4.16) and the start tangent points almost East.
        const RoadPointC end(50.0 * std::cos(chordAngle), (radius > 0 ? -1.0 : 1.0) * 50.0 * std::sin(chordAngle));
        SpiralC spiral;
        ASSERT_TRUE(spiral.setFromRadii(RoadPointC(0.0, 0.0), end, kNoValue, radius, 50.0));
        const SpiralFrameC* frame = spiral.getFrame();
        // Stops the test here, because the frame is read through this pointer below and would be
        // null after a failure.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(spiral.turnsClockwise(), radius > 0);
        // An entry spiral starts at its origin, so both directions are the same.
        EXPECT_NEAR(frame->originDirection, spiral.getStartDirection(), 1e-12);
        double difference = spiral.getStartDirection() - spiral.getEndDirection();
        // Directions may differ by a full turn from one another, so the difference is brought back
        // around zero first. It is start minus end, which is positive for a right turn because
        // these angles grow anticlockwise.
        normalizeAngleSymmetric(difference);
        EXPECT_NEAR(difference, radius > 0 ? turn : -turn, 1e-9);
        double radiusThere = 0.0;
        ASSERT_EQ(spiral.computeDirectionAt(nullptr, 0.0, &radiusThere, frame->originDirection, 50.0, radius), 0);
        // An infinite radius is reported as one million, with the sign of the turn kept.
        EXPECT_EQ(radiusThere, radius > 0 ? 1000000.0 : -1000000.0) << "infinite at the origin";
        ASSERT_EQ(spiral.computeDirectionAt(nullptr, 50.0, &radiusThere, frame->originDirection, 50.0, radius), 0);
        EXPECT_NEAR(radiusThere, radius, 1e-9);
    }
}

TEST(SpiralC, TheFrameBelongsToOneDefinitionAndAFailedOneStaysFailed)
{
    SpiralC spiral;
    ASSERT_TRUE(spiral.setFromRadii(RoadPointC(0.0, 0.0), RoadPointC(50.0, -2.0), kNoValue, 100.0, 50.0));
    const double first = spiral.getStartDirection();
    // The chord now points North instead of East, about 1.65 rad further round. An unchanged start
    // direction would mean that the frame of the first definition was still in use.
    ASSERT_TRUE(spiral.setFromRadii(RoadPointC(0.0, 0.0), RoadPointC(-2.0, 50.0), kNoValue, 100.0, 50.0));
    EXPECT_GT(std::fabs(spiral.getStartDirection() - first), 1.0) << "defined again, computed again";

    // A radius so large that the end tangents cannot be intersected.
    ASSERT_TRUE(spiral.setFromRadii(RoadPointC(0.0, 0.0), RoadPointC(10.0, 0.0), kNoValue, 1e13, 10.0));
    RoadPointC out;
    // The second round asks again after the failure and must get the same answers, not a
    // half-computed frame.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(spiral.getFrame(), nullptr) << call;
        EXPECT_EQ(spiral.computePoint(1.0, 0.0, out, SegmentC::kHorizontal), 1) << call;
        // A failed computation sets the output to missing, so no earlier coordinates remain in it.
        EXPECT_EQ(out.getX(), kNoValue);
        EXPECT_EQ(spiral.projectPoint(RoadPointC(1.0, 0.0), SegmentC::kHorizontal, nullptr, nullptr, nullptr, nullptr),
                  SegmentC::kFailed);
        EXPECT_EQ(spiral.getEndDirection(), kNoValue);
    }
    // The failure belongs to that one definition: the first spiral, set again, gives its first
    // direction.
    ASSERT_TRUE(spiral.setFromRadii(RoadPointC(0.0, 0.0), RoadPointC(50.0, -2.0), kNoValue, 100.0, 50.0));
    EXPECT_NEAR(spiral.getStartDirection(), first, 1e-12);
}

} // namespace
