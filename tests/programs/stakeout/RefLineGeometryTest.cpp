// The reference line and arc geometry against hand-computed values: line
// values and their inverse for lines in several directions, with shifts and a
// rotation; the four height modes and what a missing value leaves; arc values
// inside, outside and just short of the start; arc targets; the angle still to
// turn and the distance still to go, in both faces; the inclined line; the
// grid counters.
#include "programs/stakeout/RefLineGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "appsvc/AppsvcFake.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
constexpr double kPi = 3.14159265358979;
constexpr double kTolerance = 1e-9;

RLICoordPointC point(double east, double north, double height = kNoValue)
{
    RLICoordPointC p(east, north);
    p.setHeight(height);
    return p;
}

class RefLineGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetRefLineGeometry();
        fake.statuses[121] = 0;
        fake.statuses[122] = 0;
    }
    void TearDown() override { resetRefLineGeometry(); }

    appsvctest::AppsvcFake fake;
    RLICoordPointC station = point(0.0, 0.0, 0.0);
};

TEST_F(RefLineGeometry, LineValuesAndTheirInverseByDirectionShiftAndRotation)
{
    struct Case {
        const char* name;
        RLICoordPointC basePoint1, basePoint2;
        double rotation, shiftAlong, shiftAcross;
        double east, north;
        double along, offset;
    };
    const double half = std::sqrt(0.5);
    const Case cases[] = {
        {"due North, point to the right", point(1000, 2000), point(1000, 2100), 0, 0, 0, 1003, 2040, 40, 3},
        {"due North, point to the left", point(1000, 2000), point(1000, 2100), 0, 0, 0, 996, 1990, -10, -4},
        {"to the West, North is right", point(100, 0), point(0, 0), 0, 0, 0, 40, 5, 60, 5},
        // Bearing 135 degrees; the point 25 m from the line's far side.
        {"south-east", point(0, 50), point(50, 0), 0, 0, 0, 50 * half, 50 * half, 50 * half,
         -half * (50 * half + 50 * half - 50)},
        {"shifted 10 along and 2 across", point(0, 0), point(0, 100), 0, 10, 2, 5, 30, 20, 3},
        {"rotated a quarter turn", point(0, 0), point(0, 100), kPi / 2, 0, 0, 5, 30, 5, -30},
        {"shifted and rotated", point(0, 0), point(0, 100), kPi / 2, 10, 2, 7, 40, 5, -30},
        // The shifts follow the unrotated line: along it to the east, across it to the south.
        {"shifted on an eastward line", point(0, 0), point(100, 0), 0, 10, 2, 15, -6, 5, 4},
    };
    for (const Case& c : cases) {
        defineRefLine(c.basePoint1, c.basePoint2, station, c.rotation, c.shiftAlong, c.shiftAcross, 0.0);
        ASSERT_TRUE(getRefLineGeometryState().lineDefined) << c.name;
        computeRefLineOffsets(c.basePoint1, c.east, c.north);
        EXPECT_NEAR(getRefLineResult2(), c.along, kTolerance) << c.name;
        EXPECT_NEAR(getRefLineResult1(), c.offset, kTolerance) << c.name;
        resetRefLineTargetCoords();
        computeRefLineResults(c.basePoint1);
        EXPECT_NEAR(getRefLineAuxValue1(), c.east, kTolerance) << c.name << " inverse";
        EXPECT_NEAR(getRefLineAuxValue2(), c.north, kTolerance) << c.name << " inverse";
    }
}

TEST_F(RefLineGeometry, AMissingInputLeavesTheLineUndefined)
{
    // As loaded nothing is defined, although the direction values are 0.
    computeRefLineOffsets(point(0, 0), 5, 5);
    EXPECT_EQ(getRefLineResult1(), kNoValue);
    EXPECT_EQ(getRefLineResult2(), kNoValue);

    const RLICoordPointC a = point(0, 0, 10);
    const RLICoordPointC b = point(0, 100, 12);
    defineRefLine(a, b, station, kNoValue, 0, 0, 0);
    EXPECT_FALSE(getRefLineGeometryState().lineDefined) << "missing rotation";
    EXPECT_EQ(getRefLineGrade(), kNoValue);
    defineRefLine(a, b, station, 0, kNoValue, 0, 0);
    EXPECT_FALSE(getRefLineGeometryState().lineDefined) << "missing shift along";
    defineRefLine(a, point(kNoValue, 100), station, 0, 0, 0, 0);
    EXPECT_FALSE(getRefLineGeometryState().lineDefined) << "missing base point East";
    computeRefLineResults(a);
    EXPECT_EQ(getRefLineAuxValue1(), kNoValue);

    // A missing height shift leaves the line defined but gives no height at all.
    defineRefLine(a, b, station, 0, 0, 0, kNoValue);
    EXPECT_TRUE(getRefLineGeometryState().lineDefined);
    computeRefLineOffsets(a, 0, 50);
    computeRefLinePointOffsets(a, b, 11);
    EXPECT_EQ(getRefLineResult3(), kNoValue);
    setRefLineResult3(1.0);
    computeRefLineHeight(a, b);
    EXPECT_EQ(getRefLineHeightValue(), kNoValue);

    // Base points one above the other: no grade.
    defineRefLine(a, point(0, 0, 12), station, 0, 0, 0, 0);
    EXPECT_EQ(getRefLineGrade(), kNoValue);
}

TEST_F(RefLineGeometry, HeightModesAndTheirInverse)
{
    // Grade 0.02, height shift 0.5; the point 25 m along the line at height 103.
    const RLICoordPointC a = point(0, 0, 100);
    const RLICoordPointC b = point(0, 50, 101);
    struct Case {
        const char* name;
        RLICoordPointC second;
        std::int32_t mode;
        double heightDifference;
    };
    const Case cases[] = {
        {"against base point 1", b, kHeightToBasePoint1, 2.5},
        {"against base point 2", b, kHeightToBasePoint2, 1.5},
        {"against the inclined line", b, kHeightToInclinedLine, 2.0},
        {"no height", b, kNoHeight, kNoValue},
        {"a mode out of range", b, 7, kNoValue},
        {"base point 2 without height, against base point 1", point(0, 50), kHeightToBasePoint1, 2.5},
        {"base point 2 without height, against it", point(0, 50), kHeightToBasePoint2, kNoValue},
        {"base point 2 without height, no grade", point(0, 50), kHeightToInclinedLine, kNoValue},
    };
    for (const Case& c : cases) {
        defineRefLine(a, c.second, station, 0, 0, 0, 0.5);
        setRefLineHeightMode(c.mode);
        computeRefLineOffsets(a, 0, 25);
        computeRefLinePointOffsets(a, c.second, 103);
        if (c.heightDifference == kNoValue) {
            EXPECT_EQ(getRefLineResult3(), kNoValue) << c.name;
        } else {
            EXPECT_NEAR(getRefLineResult3(), c.heightDifference, kTolerance) << c.name;
        }
        computeRefLineHeight(a, c.second);
        if (c.heightDifference == kNoValue) {
            EXPECT_EQ(getRefLineHeightValue(), kNoValue) << c.name << " inverse";
        } else {
            EXPECT_NEAR(getRefLineHeightValue(), 103, kTolerance) << c.name << " inverse";
        }
    }
    // Against the inclined line a point without an along value has no height difference.
    defineRefLine(a, b, station, 0, 0, 0, 0.5);
    setRefLineHeightMode(kHeightToInclinedLine);
    computeRefLineOffsets(a, kNoValue, 25);
    computeRefLinePointOffsets(a, b, 103);
    EXPECT_EQ(getRefLineResult3(), kNoValue);
}

TEST_F(RefLineGeometry, ArcValuesInsideOutsideAndJustShortOfTheStart)
{
    const RLICoordPointC centre = point(100, 200, 50);
    const RLICoordPointC start = point(100, 210);
    struct Case {
        const char* name;
        double east, north, height;
        double offset, along, heightDifference;
    };
    const double before = -0.001;
    const Case cases[] = {
        {"on the start point", 100, 210, 50, 0, 0, 0},
        {"0.5 m inside, a quarter turn clockwise", 109.5, 200, 51.2, 0.5, 10 * kPi / 2, 1.2},
        {"2 m outside, half a turn on", 100, 188, 49, -2, 10 * kPi, -1},
        {"just short of the start", 100 + 10 * std::sin(before), 200 + 10 * std::cos(before), kNoValue, 0,
         10 * (6.28318530717958 + before), kNoValue},
    };
    for (const Case& c : cases) {
        computeRefArcOffsets(centre, start, 10, c.east, c.north, c.height);
        EXPECT_NEAR(getRefLineResult1(), c.offset, 1e-9) << c.name;
        EXPECT_NEAR(getRefLineResult2(), c.along, 1e-9) << c.name;
        if (c.heightDifference == kNoValue) {
            EXPECT_EQ(getRefLineResult3(), kNoValue) << c.name;
        } else {
            EXPECT_NEAR(getRefLineResult3(), c.heightDifference, 1e-9) << c.name;
        }
    }
    computeRefArcOffsets(centre, start, 10, kNoValue, 200, 50);
    EXPECT_EQ(getRefLineResult1(), kNoValue);
    EXPECT_EQ(getRefLineResult2(), kNoValue);
}

TEST_F(RefLineGeometry, ArcTargetsOnTheCircleAndAtTheCentre)
{
    const RLICoordPointC centre = point(100, 200);
    const RLICoordPointC start = point(100, 210);
    resetRefLineHeightValue();
    computeRefArcStakeTarget(centre, start, station, 10, 10 * kPi / 2, 0);
    EXPECT_NEAR(getRefLineTargetEast(), 110, 1e-6);
    EXPECT_NEAR(getRefLineTargetNorth(), 200, 1e-6);
    EXPECT_EQ(getRefLineTargetHeight(), kNoValue);
    EXPECT_NEAR(getRefLineGeometryState().targetBearing, std::atan2(110.0, 200.0), 1e-9);
    computeRefArcStakeTarget(centre, start, station, 10, 3, 10);
    EXPECT_NEAR(getRefLineTargetEast(), 100, 1e-9);
    EXPECT_NEAR(getRefLineTargetNorth(), 200, 1e-9);
    // Without a radius the target stays; the computed coordinates go.
    computeRefArcStakeTarget(centre, start, station, kNoValue, 3, 0);
    EXPECT_EQ(getRefLineAuxValue1(), kNoValue);
    EXPECT_NEAR(getRefLineTargetEast(), 100, 1e-9);
}

TEST_F(RefLineGeometry, AngleDifferenceAndBearing)
{
    struct Case {
        double a, b, difference;
    };
    const Case cases[] = {
        {1.0, 1.0, 0.0},
        // Exactly half a turn comes out positive.
        {0.0, kPi, kPi},
        {0.1, 6.2, 6.1 - 6.28318530717958},
        {6.2, 0.1, 6.28318530717958 - 6.1},
        {1.0, kNoValue, kNoValue},
    };
    for (const Case& c : cases) {
        if (c.difference == kNoValue) {
            EXPECT_EQ(refLineAngleDifference(c.a, c.b), kNoValue);
        } else {
            EXPECT_NEAR(refLineAngleDifference(c.a, c.b), c.difference, 1e-12) << c.a << " to " << c.b;
        }
    }
    // North comes first: swapped, the bearing would be the mathematical angle.
    EXPECT_NEAR(refLineBearing(0, 0, 10, 0), 0.0, 1e-12);
    EXPECT_NEAR(refLineBearing(0, 0, 0, 10), kPi / 2, 1e-12);
    EXPECT_NEAR(refLineBearing(0, 0, -10, -10), 5 * kPi / 4, 1e-12);
    EXPECT_EQ(refLineBearing(0, 0, kNoValue, 10), kNoValue);
}

TEST_F(RefLineGeometry, StakeDifferencesTurnTheReadingInTheOtherFace)
{
    // The target 10 m along and 10 m right of a northward line from the station: bearing 45 degrees.
    const RLICoordPointC a = point(0, 0, 0);
    const RLICoordPointC b = point(0, 100, 0);
    defineRefLine(a, b, station, 0, 0, 0, 0);
    setRefLineResult1(10);
    setRefLineResult2(10);
    setRefLineResult3(kNoValue);
    fake.statuses[121] = 0;
    computeRefLineStakeTarget(a, b);
    EXPECT_NEAR(getRefLineTargetEast(), 10, kTolerance);
    EXPECT_NEAR(getRefLineTargetNorth(), 10, kTolerance);
    double angle = 0;
    double distance = 0;
    fake.statuses[122] = 0;
    computeRefLineStakeDifferences(angle, distance, 12, 0.5, true);
    EXPECT_NEAR(angle, kPi / 4 - 0.5, 1e-9);
    EXPECT_NEAR(distance, std::sqrt(200.0) - 12, 1e-9);
    fake.statuses[122] = 1;
    computeRefLineStakeDifferences(angle, distance, 12, 0.5, false);
    EXPECT_NEAR(angle, kPi / 4 - 0.5 - kPi, 1e-9);
    EXPECT_EQ(distance, kNoValue);
    // Oriented in face II: face II readings stand as they are.
    fake.statuses[121] = 1;
    computeRefLineStakeTarget(a, b);
    computeRefLineStakeDifferences(angle, distance, 12, 0.5, true);
    EXPECT_NEAR(angle, kPi / 4 - 0.5, 1e-9);

    double horizontal = 0;
    computeRefLineTargetDistance(horizontal);
    EXPECT_NEAR(horizontal, std::sqrt(200.0), 1e-9);
}

TEST_F(RefLineGeometry, InclinedLineValuesAndBack)
{
    // Grade 0.75: cos 0.8 and sin 0.6 of the slope angle.
    const RLICoordPointC a = point(0, 0, 0);
    defineRefLine(a, point(0, 40, 30), station, 0, 0, 0, 0);
    setRefLineResult2(8);
    setRefLineResult3(1);
    convertRefLineToSlope();
    EXPECT_NEAR(getRefLineSlopeOffset(), 0.8, 1e-12);
    EXPECT_NEAR(getRefLineSlopeAlong(), 10.6, 1e-12);
    resetRefLineResults12();
    resetRefLineResult3();
    convertRefLineFromSlope();
    EXPECT_NEAR(getRefLineResult3(), 1, 1e-12);
    EXPECT_NEAR(getRefLineResult2(), 8, 1e-12);
    // Without a height difference there are no inclined values.
    resetRefLineResult3();
    convertRefLineToSlope();
    EXPECT_EQ(getRefLineSlopeOffset(), kNoValue);
    EXPECT_EQ(getRefLineSlopeAlong(), kNoValue);
}

// The point 10.6 along the 0.75 grade and 0.8 off it lies 8 along and 1 above the inclined line, at height 7:
// 7 above base point 1 (0), 23 below base point 2 (30). With one base height the inclined line is level.
TEST_F(RefLineGeometry, InclinedValuesAgainstEachHeightMode)
{
    struct Case {
        const char* name;
        RLICoordPointC basePoint2;
        std::int32_t mode;
        double along, heightDifference;
    };
    const Case cases[] = {
        {"base point 1", point(0, 40, 30), kHeightToBasePoint1, 8, 7},
        {"base point 2", point(0, 40, 30), kHeightToBasePoint2, 8, -23},
        {"inclined line", point(0, 40, 30), kHeightToInclinedLine, 8, 1},
        {"no height", point(0, 40, 30), kNoHeight, 8, kNoValue},
        {"base point 1, the only height", point(0, 40), kHeightToBasePoint1, 10.6, 0.8},
    };
    const RLICoordPointC a = point(0, 0, 0);
    for (const Case& c : cases) {
        defineRefLine(a, c.basePoint2, station, 0, 0, 0, 0);
        setRefLineHeightMode(c.mode);
        setRefLineSlopeAlong(10.6);
        setRefLineSlopeOffset(0.8);
        convertRefLineFromSlopeByHeightMode(a, c.basePoint2);
        EXPECT_EQ(refLineHeightModeGivesHeights(a, c.basePoint2), c.mode != kNoHeight) << c.name;
        if (c.heightDifference == kNoValue) {
            EXPECT_EQ(getRefLineResult3(), kNoValue) << c.name;
            continue;
        }
        EXPECT_NEAR(getRefLineResult2(), c.along, 1e-12) << c.name;
        EXPECT_NEAR(getRefLineResult3(), c.heightDifference, 1e-12) << c.name;
    }
}

TEST_F(RefLineGeometry, GridCountersStepAndStay)
{
    resetRefGridCounts();
    EXPECT_DOUBLE_EQ(stepRefGridAlong(100, 5, true), 105);
    EXPECT_DOUBLE_EQ(stepRefGridAlong(100, 5, true), 110);
    EXPECT_DOUBLE_EQ(stepRefGridAlong(100, 5, false), 105);
    EXPECT_DOUBLE_EQ(getRefGridAlong(100, 5), 105);
    EXPECT_DOUBLE_EQ(stepRefGridAcross(2, false), -2);
    EXPECT_EQ(stepRefGridAcross(kNoValue, true), kNoValue);
    EXPECT_DOUBLE_EQ(getRefGridAcross(2), -2) << "a missing step leaves the count";
}

} // namespace
