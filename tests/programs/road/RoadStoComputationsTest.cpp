// The geometry of the road stake-out on hand-computed elements: a line on the
// grid axes, a quarter circle turning either way, spirals of the published
// clothoid table; the stake point of every element, side, turning direction
// and spiral type placed back at its chainage and offset; the clothoid series
// against the table; element lengths, validity, stake chainages and their
// count, the stake point's id; missing values kept missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "programs/road/RoadStoDataC.h"
#include "programs/road/RoadValues.h"

namespace {

using road::kNoValue;

// The clothoid A = 100 / sqrt(pi), 90 m from its origin; points from the
// Fresnel integrals as tabulated (Abramowitz and Stegun, table 7.7).
const double kParameter = 100.0 / std::sqrt(M_PI);
// Equals 100 * 0.9, so the spiral ends exactly on the table's last row. With this parameter a
// point at arc length l lies at 100 * C(l / 100) along the origin tangent and 100 * S(l / 100)
// across it.
constexpr double kSpiralLength = 90.0;
// On a clothoid radius times arc length stays A squared: 3183.1 / 90 gives about 35.37 m at the
// far end.
const double kSpiralRadius = kParameter * kParameter / kSpiralLength;
// u is the arc length divided by 100 m; c is the share along the tangent at the origin, s the
// share across it.
struct FresnelRow {
    double u, c, s;
};
// tableSpiral takes the row at index 3 as the far end, so a row added or moved here shifts that
// end away from kSpiralLength.
constexpr FresnelRow kFresnel[] = {
    {0.3, 0.2994010, 0.0141170}, {0.5, 0.4923442, 0.0647324}, {0.7, 0.6596524, 0.1721365}, {0.9, 0.7648230, 0.3397763}};

// A 100 m line due North that starts at chainage 1000, so a chainage and a distance along it can't
// be mistaken for each other.
RoadStoDataC lineData()
{
    RoadStoDataC data;
    data.elementType = RoadStoDataC::kLine;
    data.startEast = 0.0;
    data.startNorth = 0.0;
    data.endEast = 0.0;
    data.endNorth = 100.0;
    data.startChainage = 1000.0;
    // Stores the length in the element as well as returning it; the round trip of the stake points
    // takes its fractions from that field.
    data.computeElementLength();
    return data;
}

// A quarter circle of radius 50 from the origin heading North: right to (50, 50), left to (-50, 50).
RoadStoDataC quarterCircle(bool right)
{
    RoadStoDataC data;
    data.elementType = RoadStoDataC::kCurve;
    // 1 turns right, 0 left. The centre then lies 50 m East or West of the start.
    data.direction = right ? 1 : 0;
    data.radius = 50.0;
    data.startEast = 0.0;
    data.startNorth = 0.0;
    data.endEast = right ? 50.0 : -50.0;
    data.endNorth = 50.0;
    data.computeElementLength();
    return data;
}

// The table's spiral from the origin heading North, turning right (East) or
// left; a spiral that ends straight runs the same points the other way.
RoadStoDataC tableSpiral(int spiralType, bool turnsRight)
{
    RoadStoDataC data;
    data.elementType = RoadStoDataC::kSpiral;
    // Type 0 leaves the straight at the origin, type 1 arrives there.
    data.spiralType = spiralType;
    data.direction = turnsRight ? 1 : 0;
    data.radius = kSpiralRadius;
    data.spiralParameter = kParameter;
    // Set by hand, because computeElementLength leaves a spiral's length as it finds it.
    data.elementLength = kSpiralLength;
    data.startChainage = 200.0;
    // Seen from the origin the curve bends to the East when the entry turns right.
    const bool eastward = spiralType == 0 ? turnsRight : !turnsRight;
    // For u = 0.9 the far end lies 33.978 m East or West and 76.482 m North of the origin.
    const double farEast = (eastward ? 1.0 : -1.0) * 100.0 * kFresnel[3].s;
    const double farNorth = 100.0 * kFresnel[3].c;
    if (spiralType == 0) {
        data.startEast = 0.0;
        data.startNorth = 0.0;
        data.endEast = farEast;
        data.endNorth = farNorth;
    } else {
        // Travelled towards the origin the same curve turns the other way, which is why eastward
        // is inverted for this type.
        data.startEast = farEast;
        data.startNorth = farNorth;
        data.endEast = 0.0;
        data.endNorth = 0.0;
    }
    return data;
}

// Sets the measured point and computes its chainage and offset. The assertion leaves only this
// helper when it fails, so the caller's own checks still run afterwards.
void placeCurrent(RoadStoDataC& data, double east, double north)
{
    data.pointEast = east;
    data.pointNorth = north;
    data.pointHeight = 10.0;
    ASSERT_TRUE(data.computeStation());
}

TEST(RoadStoComputations, ALineOnTheNorthAxisGivesChainageAlongAndOffset)
{
    // along is measured from the start of the line, offset is positive to the right of its
    // direction.
    struct Case {
        double east, north, along, offset;
    };
    // Points before the start or past the end aren't clamped: North -5 gives -5 along, North 120
    // gives 120 on a line of 100 m. An offset of 0.00009 must come out as zero, since the
    // tolerance of 1e-9 would not cover it.
    const Case cases[] = {{2.0, 30.0, 30.0, 2.0},
                          {-2.0, 30.0, 30.0, -2.0},
                          {0.0, -5.0, -5.0, 0.0},
                          {0.00009, 50.0, 50.0, 0.0},
                          {3.0, 120.0, 120.0, 3.0}};
    for (const Case& c : cases) {
        RoadStoDataC data = lineData();
        placeCurrent(data, c.east, c.north);
        EXPECT_NEAR(data.currentAlong, c.along, 1e-9) << c.east << " " << c.north;
        EXPECT_NEAR(data.currentOffset, c.offset, 1e-9) << c.east << " " << c.north;
        EXPECT_NEAR(data.currentChainage, 1000.0 + c.along, 1e-9);
        EXPECT_EQ(data.currentHeight, 10.0);
    }
    RoadStoDataC data = lineData();
    placeCurrent(data, 0.00009, 50.0);
    EXPECT_EQ(data.currentOffset, 0.0) << "within 0.0001 of the line it lies on it";
    // With the start at zero a chainage of 0.00005 is itself within the tolerance, so both it and
    // the distance along are expected as exactly 0.
    data.startChainage = 0.0;
    placeCurrent(data, 1.0, 0.00005);
    EXPECT_EQ(data.currentChainage, 0.0);
    EXPECT_EQ(data.currentAlong, 0.0);
}

TEST(RoadStoComputations, AQuarterCircleGivesTheArcAndTheSideOfEitherTurn)
{
    // A quarter of the circumference, 78.54 m; the point halfway round lies at 39.27 m.
    const double arc = 50.0 * M_PI / 2.0;
    // Points at a bearing from the centre (degrees) and distance: the start lies West of the centre.
    struct Case {
        bool right;
        double bearing, distance, along, offset;
    };
    const double eighth = 50.0 * M_PI / 4.0;
    // The right turn runs from bearing 270 over 315 to 360 degrees as seen from its centre, the
    // left turn from 90 over 45 to 0. At distance 40 a point is inside the circle, so it is right
    // of a right turn (+10) but left of a left turn (-10). Bearings 260 and 100 lie 10 degrees
    // before the start and give -8.73 m.
    const Case cases[] = {
        {true, 315.0, 40.0, eighth, 10.0},  {true, 315.0, 60.0, eighth, -10.0},
        {true, 0.0, 50.0, arc, 0.0},        {true, 260.0, 50.0, -50.0 * M_PI / 18.0, 0.0},
        {false, 45.0, 40.0, eighth, -10.0}, {false, 45.0, 60.0, eighth, 10.0},
        {false, 0.0, 55.0, arc, 5.0},       {false, 100.0, 50.0, -50.0 * M_PI / 18.0, 0.0},
    };
    for (const Case& c : cases) {
        RoadStoDataC data = quarterCircle(c.right);
        EXPECT_NEAR(data.elementLength, arc, 1e-9);
        const double centreEast = c.right ? 50.0 : -50.0;
        // Bearings count clockwise from North, so East takes the sine and North the cosine.
        const double b = c.bearing * M_PI / 180.0;
        placeCurrent(data, centreEast + c.distance * std::sin(b), c.distance * std::cos(b));
        EXPECT_NEAR(data.currentAlong, c.along, 1e-9) << c.right << " " << c.bearing << " " << c.distance;
        EXPECT_NEAR(data.currentOffset, c.offset, 1e-9) << c.right << " " << c.bearing << " " << c.distance;
    }
    // The centre itself has no chainage; neither has a curve without a positive radius.
    RoadStoDataC data = quarterCircle(true);
    // Here computeStation still succeeds, as placeCurrent asserts, and reports the missing result
    // through its values. A radius of zero is refused outright instead.
    placeCurrent(data, 50.0, 0.0);
    EXPECT_EQ(data.currentAlong, kNoValue);
    EXPECT_EQ(data.currentOffset, kNoValue);
    data.radius = 0.0;
    // Moves the point off the centre, so that the refusal comes from the radius alone.
    data.pointEast = 10.0;
    EXPECT_FALSE(data.computeStation());
    EXPECT_EQ(data.currentChainage, kNoValue);
}

TEST(RoadStoComputations, TheSeriesLiesOnThePublishedClothoid)
{
    for (const FresnelRow& row : kFresnel) {
        double x = 0.0;
        double y = 0.0;
        double turn = 0.0;
        // Takes the arc length and A squared, not A. The turn is l * l / (2 * A * A), which is pi
        // / 2 * u * u here: 1.272 rad at u = 0.9.
        ASSERT_TRUE(RoadStoDataC::clothoidSeries(100.0 * row.u, kParameter * kParameter, x, y, turn));
        EXPECT_NEAR(x, 100.0 * row.c, 0.001) << row.u;
        EXPECT_NEAR(y, 100.0 * row.s, 0.001) << row.u;
        EXPECT_NEAR(turn, M_PI / 2 * row.u * row.u, 1e-12);
    }
    double x = 0.0;
    // Starts at 1 so that the zero expected below must have been written by the call.
    double y = 1.0;
    double turn = 0.0;
    ASSERT_TRUE(RoadStoDataC::clothoidSeries(0.00005, 100.0, x, y, turn));
    EXPECT_EQ(x, 0.00005) << "no term beyond the first";
    EXPECT_EQ(y, 0.0);
    // The turn would be 1000 * 1000 / 20 = 50000 rad. The series gives up and also clears x to the
    // missing value, so no partial sum is left behind.
    EXPECT_FALSE(RoadStoDataC::clothoidSeries(1000.0, 10.0, x, y, turn)) << "far beyond 30 terms";
    EXPECT_EQ(x, kNoValue);
    EXPECT_FALSE(RoadStoDataC::clothoidSeries(kNoValue, 10.0, x, y, turn));
    EXPECT_FALSE(RoadStoDataC::clothoidSeries(10.0, 0.0, x, y, turn));
    EXPECT_FALSE(RoadStoDataC::clothoidSeries(NAN, 10.0, x, y, turn));

    // The stake points of the entry spiral on the centre line are the table's points.
    RoadStoDataC data = tableSpiral(0, true);
    data.side = RoadStoDataC::kCentreLine;
    for (const FresnelRow& row : kFresnel) {
        // u = 0.5 asks for chainage 200 + 50 = 250. The spiral heads North and turns right, so s
        // becomes East and c North.
        data.stakeChainage = data.startChainage + 100.0 * row.u;
        ASSERT_EQ(data.computeDesignPoint(), 1);
        EXPECT_NEAR(data.designEast, 100.0 * row.s, 0.001) << row.u;
        EXPECT_NEAR(data.designNorth, 100.0 * row.c, 0.001) << row.u;
    }
}

// A round trip: computeDesignPoint turns chainage and side into coordinates, computeStation turns
// these back. Both must agree on signs and directions; the other tests pin them to outside
// numbers.
TEST(RoadStoComputations, EveryStakePointIsPlacedBackAtItsChainageAndOffset)
{
    struct Element {
        const char* name;
        RoadStoDataC data;
    };
    std::vector<Element> elements = {
        {"line", lineData()},
        {"curve right", quarterCircle(true)},
        {"curve left", quarterCircle(false)},
    };
    // Adds both spiral types in both turning directions, so a sign error in one combination can't
    // hide behind another.
    for (const int type : {0, 1}) {
        for (const bool right : {true, false}) {
            elements.push_back({type == 0 ? (right ? "spiral from straight right" : "spiral from straight left")
                                          : (right ? "spiral to straight right" : "spiral to straight left"),
                                tableSpiral(type, right)});
        }
    }
    for (Element& element : elements) {
        RoadStoDataC& data = element.data;
        // Both offsets are entered as positive distances; the side decides the sign, so the left
        // one comes back as -2.5.
        data.leftOffset = 2.5;
        data.rightOffset = 3.0;
        for (const std::int32_t side : {RoadStoDataC::kCentreLine, RoadStoDataC::kLeftSide, RoadStoDataC::kRightSide}) {
            data.side = side;
            // Includes both ends, where a point lies on the limit of the element.
            for (const double fraction : {0.0, 0.25, 0.6, 1.0}) {
                const double along = fraction * data.elementLength;
                data.stakeChainage = data.startChainage + along;
                ASSERT_EQ(data.computeDesignPoint(), 1) << element.name;
                placeCurrent(data, data.designEast, data.designNorth);
                const double offset =
                    side == RoadStoDataC::kLeftSide ? -2.5 : (side == RoadStoDataC::kRightSide ? 3.0 : 0.0);
                EXPECT_NEAR(data.currentChainage, data.stakeChainage, 0.001)
                    << element.name << " side " << side << " at " << along;
                EXPECT_NEAR(data.currentOffset, offset, 0.001) << element.name << " side " << side << " at " << along;
            }
        }
        // A side that is none of the three: a spiral refuses it with 0, while a line or curve
        // answers 1 and keeps the last point computed, here the right-hand one at the end.
        data.side = 7;
        const double east = data.designEast;
        EXPECT_EQ(data.computeDesignPoint(), data.elementType == RoadStoDataC::kSpiral ? 0 : 1);
        if (data.elementType != RoadStoDataC::kSpiral) {
            EXPECT_EQ(data.designEast, east) << "another side leaves the point";
        }
    }
    RoadStoDataC data = lineData();
    // Neither line, curve nor spiral: both directions of the computation refuse it.
    data.elementType = 3;
    EXPECT_EQ(data.computeDesignPoint(), 0);
    EXPECT_FALSE(data.computeStation());
}

TEST(RoadStoComputations, MissingValuesStayMissing)
{
    RoadStoDataC data = lineData();
    // A missing coordinate is no failure for a line: the call succeeds and the missing value
    // passes through to the results.
    placeCurrent(data, kNoValue, 30.0);
    EXPECT_EQ(data.currentChainage, kNoValue);
    EXPECT_EQ(data.currentOffset, kNoValue);
    data.stakeChainage = kNoValue;
    // A leftover value that must be replaced by the missing one, not kept as if it were a result.
    data.designEast = 5.0;
    ASSERT_EQ(data.computeDesignPoint(), 1);
    EXPECT_EQ(data.designEast, kNoValue);
    // A spiral that cannot be defined is refused: its length is shorter than its chord.
    RoadStoDataC spiral = tableSpiral(0, true);
    spiral.elementLength = kNoValue;
    // The point itself is complete, so the refusal comes from the element.
    spiral.pointEast = 1.0;
    spiral.pointNorth = 1.0;
    EXPECT_FALSE(spiral.computeStation());
    EXPECT_EQ(spiral.currentChainage, kNoValue);
    EXPECT_EQ(spiral.currentOffset, kNoValue);
    // Both outputs start away from zero, to show that the call resets them even when it answers 0.
    double bearing = 1.0;
    double distance = 1.0;
    // The points differ by 0.00009 on each axis, about 0.000127 along the diagonal, and still
    // count as coinciding.
    EXPECT_EQ(RoadStoDataC::bearingAndDistance(10.0, 10.0, 10.00009, 10.00009, bearing, distance), 0);
    EXPECT_EQ(bearing, 0.0);
    EXPECT_EQ(distance, 0.0);
    // Due East is pi / 2, as bearings run clockwise from North.
    EXPECT_EQ(RoadStoDataC::bearingAndDistance(10.0, 10.0, 11.0, 10.0, bearing, distance), 1);
    EXPECT_NEAR(bearing, M_PI / 2, 1e-15);
    EXPECT_EQ(RoadStoDataC::turnAngleTo(kNoValue, 1.0), kNoValue);
    EXPECT_EQ(RoadStoDataC::planDistance(0.0, 0.0, kNoValue, 1.0), kNoValue);
    double angle = 5.0;
    EXPECT_EQ(RoadStoDataC::signedCentreAngle(0.0, 0.0, 0.0, 0.0, 1.0, 1.0, angle), 0);
    EXPECT_EQ(angle, 0.0) << "coinciding points: no turn";
}

TEST(RoadStoData, ElementLengthsAndValidityFollowTheChord)
{
    RoadStoDataC curve = quarterCircle(true);
    struct Case {
        double chordInRadii;
        bool hasLength;
    };
    // Up to 2.00002 radii (exclusive) the chord gives the half circle.
    for (const Case c : {Case{2.0, true}, Case{2.00001, true}, Case{2.000019, true}, Case{2.00003, false}}) {
        // The start stays at the origin, so this East value is the whole chord: 2.000019 radii
        // make 100.00095 m. An arc sine of half the chord over the radius would have no result
        // there, hence the tolerance.
        curve.endEast = 50.0 * c.chordInRadii;
        curve.endNorth = 0.0;
        const double length = curve.computeElementLength();
        if (c.hasLength) {
            EXPECT_NEAR(length, 50.0 * M_PI, 1e-9) << c.chordInRadii;
        } else {
            EXPECT_EQ(length, kNoValue) << c.chordInRadii;
        }
        // Holds for the last case too: a curve can be valid by its end points and yet have no
        // length.
        EXPECT_TRUE(curve.isElementValid());
    }
    curve.radius = -50.0;
    EXPECT_EQ(curve.computeElementLength(), kNoValue);

    RoadStoDataC line = lineData();
    // The limit is exclusive: a line of exactly 0.01 m is refused, one of 0.0101 m accepted.
    line.endNorth = 0.01;
    EXPECT_FALSE(line.isElementValid());
    line.endNorth = 0.0101;
    EXPECT_TRUE(line.isElementValid());
    line.elementType = RoadStoDataC::kSpiral;
    line.elementLength = 123.0;
    EXPECT_EQ(line.computeElementLength(), 123.0) << "a spiral keeps its length";
    line.endEast = kNoValue;
    EXPECT_FALSE(line.isElementValid());
    line.elementType = 5;
    EXPECT_FALSE(line.isElementValid());
}

TEST(RoadStoData, StakeChainagesAndTheirCount)
{
    RoadStoDataC data;
    // The index counts whole intervals from the first stake: 100 + 4 * 20 = 180. The call sets the
    // number and its text together.
    data.stakeIndex = 4;
    data.chainageInterval = 20.0;
    data.stakeStartChainage = 100.0;
    data.formatStakeChainage();
    EXPECT_EQ(data.stakeChainage, 180.0);
    EXPECT_EQ(data.chainageText, UIStringC("180.000"));

    struct Case {
        double length, stakeStart, interval;
        std::uint32_t count;
    };
    // Partial intervals are dropped (59 / 10 gives 5) and the count stops at 10000. A missing
    // value, an interval not above zero or a start past the end gives 0. So does 1e300 / 1e-300,
    // which overflows to infinity and is not capped at 10000.
    const Case cases[] = {
        {100.0, 0.0, 20.0, 5},   {59.0, 0.0, 10.0, 5},    {100.0, 0.0, 0.001, 10000}, {100.0, 0.0, 0.0, 0},
        {100.0, 0.0, -5.0, 0},   {100.0, 150.0, 10.0, 0}, {100.0, 0.0, kNoValue, 0},  {kNoValue, 0.0, 10.0, 0},
        {1e300, 0.0, 1e-300, 0}, {1e6, 0.0, 1.0, 10000},
    };
    for (const Case& c : cases) {
        data.startChainage = 0.0;
        data.elementLength = c.length;
        data.stakeStartChainage = c.stakeStart;
        data.chainageInterval = c.interval;
        EXPECT_EQ(data.countChainageSteps(), c.count) << c.length << " " << c.stakeStart << " " << c.interval;
    }
}

TEST(RoadStoData, TheStakePointsIdNamesItsChainageAndSideWithoutBeingCut)
{
    RoadStoDataC data;
    data.chainageText = UIStringC("120.000");
    data.leftOffset = 3.5;
    data.rightOffset = 12.34;
    // Room for 16 characters and the terminating zero.
    char id[17] = {};
    ASSERT_TRUE(data.buildDesignPointId(RoadStoDataC::kLeftSide, id));
    EXPECT_STREQ(id, "120.000+L3.500");
    ASSERT_TRUE(data.buildDesignPointId(RoadStoDataC::kRightSide, id));
    EXPECT_STREQ(id, "120.000+R12.340");
    ASSERT_TRUE(data.buildDesignPointId(RoadStoDataC::kCentreLine, id));
    EXPECT_STREQ(id, "120.000");
    // A long chainage gives up decimals of the offset, never characters of the id.
    data.chainageText = UIStringC("123456.000");
    ASSERT_TRUE(data.buildDesignPointId(RoadStoDataC::kRightSide, id));
    EXPECT_STREQ(id, "123456.000+R12.3");
    // The chainage, the plus sign and the letter take 12 of the 16 characters, which leaves four:
    // 12.34 became 12.3 and 1234.4 becomes 1234.
    data.rightOffset = 1234.4;
    ASSERT_TRUE(data.buildDesignPointId(RoadStoDataC::kRightSide, id));
    EXPECT_STREQ(id, "123456.000+R1234");
    // Five whole digits would need 17 characters. Cutting one would name another offset, so the id
    // is refused and left empty.
    data.rightOffset = 12345.0;
    EXPECT_FALSE(data.buildDesignPointId(RoadStoDataC::kRightSide, id));
    EXPECT_STREQ(id, "");
}

} // namespace
