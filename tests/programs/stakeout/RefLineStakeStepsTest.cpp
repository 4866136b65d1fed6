// Segments, grid labels and arc steps against hand-computed values.
#include "programs/stakeout/RefLineStakeSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Infinity marks a missing number, both as an argument and as a refused result. It equals itself,
// so EXPECT_EQ can test for it; EXPECT_NEAR can't, because infinity minus infinity is NaN.
constexpr double kNoValue = HUGE_VAL;

// Walks the point numbers from 1 to n and hands each chainage back in as the previous one.
// refLineSegmentChainage returns that argument for a number that is no point of the mode, so a
// first point refused by mistake shows up as kNoValue in the list.
std::vector<double> segmentPoints(std::int32_t mode, double L, double s, double n)
{
    std::vector<double> points;
    double c = kNoValue;
    for (int k = 1; k <= static_cast<int>(n); ++k) {
        c = refLineSegmentChainage(mode, k, L, s, n, c);
        points.push_back(c);
    }
    return points;
}

TEST(RefLineSegments, ChainagesForEveryRemainderChoice)
{
    struct Case {
        std::int32_t mode;
        double lineLength;
        double segmentLength;
        double count;
        std::vector<double> points;
    };
    // 10 m in 3 m segments leaves 1 m. At the end it gives 3, 6, 9, 10; at the start 1, 4, 7, 10.
    // Halved, the first point is at 0.5, and the fourth is the end of the line, 3.5 m after the
    // third.
    const Case cases[] = {
        {kSegmentRemainderAtEnd, 10.0, 3.0, 4, {3.0, 6.0, 9.0, 10.0}},
        {kSegmentRemainderAtStart, 10.0, 3.0, 4, {1.0, 4.0, 7.0, 10.0}},
        {kSegmentHalfAtEachEnd, 10.0, 3.0, 4, {0.5, 3.5, 6.5, 10.0}},
        {kSegmentEqual, 10.0, 10.0 / 3.0, 3, {10.0 / 3.0, 20.0 / 3.0, 10.0}},
        // No remainder: the points fall on whole segments in every mode.
        {kSegmentRemainderAtEnd, 9.0, 3.0, 3, {3.0, 6.0, 9.0}},
        {kSegmentRemainderAtStart, 9.0, 3.0, 3, {0.0, 3.0, 6.0}},
        // A count of 4 on a 10 m line.
        {kSegmentEqual, 10.0, 2.5, 4, {2.5, 5.0, 7.5, 10.0}},
    };
    for (const Case& c : cases) {
        const auto points = segmentPoints(c.mode, c.lineLength, c.segmentLength, c.count);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(points.size(), c.points.size()) << "mode " << c.mode;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i], c.points[i], 1e-9) << "mode " << c.mode << " point " << i + 1;
        }
    }
    // A number that is no point of the mode keeps the chainage.
    EXPECT_EQ(refLineSegmentChainage(kSegmentRemainderAtEnd, 5, 10.0, 3.0, 4, 7.5), 7.5);
    EXPECT_EQ(refLineSegmentChainage(kSegmentEqual, 1, 10.0, 3.0, 0.0, 7.5), 7.5) << "no division by zero";
}

// The count is the whole segments plus one for a remainder above the tolerance: 10 / 3 gives 3 + 1
// = 4. With equal segments nothing is added, so the count is 3, yet the remainder of 1 is still
// reported. The same holds for 9.0004 m: 0.0004 is reported whether or not it counts as a segment.
TEST(RefLineSegments, CountAndRemainderFromALength)
{
    struct Case {
        double lineLength;
        double segmentLength;
        bool equal;
        double tolerance;
        double count;
        double remainder;
    };
    const Case cases[] = {
        {10.0, 3.0, false, 0.001, 4.0, 1.0},
        {10.0, 3.0, true, 0.001, 3.0, 1.0},
        {9.0, 3.0, false, 0.001, 3.0, 0.0},
        // A remainder below the tolerance is no segment of its own.
        {9.0004, 3.0, false, 0.001, 3.0, 0.0004},
        {9.0004, 3.0, false, 0.0001, 4.0, 0.0004},
        // A segment as long as the line.
        {10.0, 10.0, false, 0.001, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        const RefLineSegmentsT segments =
            refLineSegmentsFromLength(c.lineLength, c.segmentLength, c.equal, c.tolerance);
        EXPECT_NEAR(segments.count, c.count, 1e-12) << c.lineLength << " / " << c.segmentLength;
        EXPECT_NEAR(segments.remainder, c.remainder, 1e-9) << c.lineLength << " / " << c.segmentLength;
    }
    // A missing line length or a zero segment length gives no value instead of a division result.
    EXPECT_EQ(refLineSegmentsFromLength(kNoValue, 3.0, false, 0.001).count, kNoValue);
    EXPECT_EQ(refLineSegmentsFromLength(10.0, 0.0, false, 0.001).remainder, kNoValue);
    // 3 and 4 give half a unit of that decimal place; 0 gives 0.001, not the 0.5 that rule would
    // yield. The comparison is exact, so a result one rounding step off fails.
    EXPECT_EQ(refLineSegmentTolerance(3), 0.0005);
    EXPECT_EQ(refLineSegmentTolerance(4), 0.00005);
    EXPECT_EQ(refLineSegmentTolerance(0), 0.001);
}

TEST(RefLineLabels, SegmentAndGridLabelsAndTheirLimits)
{
    // The longest label here, 99999,999999.999, has 16 characters, so the buffer needs at least 17
    // with the terminator.
    char label[kRefLineLabelSize];
    ASSERT_TRUE(formatRefLineSegmentLabel(3, 12.5, label));
    EXPECT_STREQ(label, "00003,000012.500");
    // The largest number and chainage that fit their fixed widths of 5 and 10 characters; one more
    // on either side is refused below.
    ASSERT_TRUE(formatRefLineSegmentLabel(99999, 999999.999, label));
    EXPECT_STREQ(label, "99999,999999.999");
    EXPECT_FALSE(formatRefLineSegmentLabel(100000, 1.0, label));
    EXPECT_FALSE(formatRefLineSegmentLabel(1, 1e6, label));
    // A refusal empties the buffer, so the text of the label before it can't be taken for the new
    // one.
    EXPECT_STREQ(label, "");

    // Both parts are whole centimetres with a sign and at least six digits: 10 m becomes +001000
    // and -2.5 m becomes -000250. Zero takes a plus.
    ASSERT_TRUE(formatRefGridLabel(10.0, -2.5, label));
    EXPECT_STREQ(label, "+001000-000250");
    ASSERT_TRUE(formatRefGridLabel(0.0, 0.0, label));
    EXPECT_STREQ(label, "+000000+000000");
    // Chainages past 100 km wrap.
    ASSERT_TRUE(formatRefGridLabel(123456.78, 5.0, label));
    // 123456.78 m is 12345678 cm; the leading 1 drops out and seven digits stay. Chainages exactly
    // 100 km apart therefore share a label, so it does not identify a point on its own.
    EXPECT_STREQ(label, "+2345678+000500");
    EXPECT_FALSE(formatRefGridLabel(1e6, 0.0, label));
    EXPECT_FALSE(formatRefGridLabel(0.0, kNoValue, label));
}

// After the method come centre, start, end and a point on the arc, each East then North. Method 3
// needs only centre and start, 5 also the end, 6 all four. Angles run clockwise.
TEST(RefArcSteps, AngleOfTheArcByMethod)
{
    // Centre at the origin, start due North.
    EXPECT_EQ(refArcAngle(3, 0, 0, 0, 10, kNoValue, kNoValue, kNoValue, kNoValue), 6.28318530717958);
    EXPECT_NEAR(refArcAngle(5, 0, 0, 0, 10, 10, 0, kNoValue, kNoValue), M_PI / 2, 1e-12);
    // From East back to North clockwise is three quarters of a turn.
    EXPECT_NEAR(refArcAngle(5, 0, 0, 10, 0, 0, 10, kNoValue, kNoValue), 1.5 * M_PI, 1e-12);
    EXPECT_NEAR(refArcAngle(6, 0, 0, 0, 10, 10, 0, 7.071, 7.071), M_PI / 2, 1e-12);
    EXPECT_NEAR(refArcAngle(6, 0, 0, 0, 10, 0, -10, 10, 0), M_PI, 1e-12);
    // The third point lies south-west, which the clockwise quarter from North to East never
    // passes, so the result is no value rather than a negative or a larger angle.
    EXPECT_EQ(refArcAngle(6, 0, 0, 0, 10, 10, 0, -7.071, -7.071), kNoValue) << "turning the other way";
    EXPECT_EQ(refArcAngle(6, 0, 0, 0, 10, 10, 0, kNoValue, kNoValue), kNoValue);
}

TEST(RefArcSteps, DivisionRefusesStepsThatDoNotFit)
{
    const double circle = 6.28318530717958;
    struct Case {
        std::int32_t kind;
        double increment;
        double radius;
        bool accepted;
    };
    // The limits on a 10 m circle: a length of 62.9 exceeds the circumference of 62.832, and a
    // chord can't exceed the diameter of 20. 0.0063 m makes about 9973 steps and passes; 0.005 m
    // makes about 12566 and fails.
    const Case cases[] = {
        {kArcByAngle, 0.0, 10.0, false},
        {kArcByAngle, -0.1, 10.0, false},
        {kArcByLength, 62.9, 10.0, false},
        {kArcByLength, 62.83, 10.0, true},
        {kArcByChord, 0.0, 10.0, false},
        {kArcByChord, 20.0001, 10.0, false},
        {kArcByChord, 20.0, 10.0, true},
        {kArcByChord, 1.0, 0.0, false},
        // Below a millimetre, and more than 10000 steps.
        {kArcByLength, 0.0009, 10.0, false},
        {kArcByLength, 0.0063, 10.0, true},
        {kArcByLength, 0.005, 10.0, false},
        {kArcByAngle, kNoValue, 10.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(divideRefArc(c.kind, c.increment, c.radius, circle).accepted, c.accepted)
            << "kind " << c.kind << " increment " << c.increment;
    }
    EXPECT_FALSE(divideRefArc(kArcByAngle, 0.5, 10.0, kNoValue).accepted);
}

// A quarter turn on a full circle of 10 m: the truncated 2 pi leaves three steps and a hair less than a fourth,
// which counts as a fourth.
TEST(RefArcSteps, QuarterTurnsOnAFullCircle)
{
    const RefArcDivisionT division = divideRefArc(kArcByAngle, M_PI / 2, 10.0, 6.28318530717958);
    ASSERT_TRUE(division.accepted);
    EXPECT_EQ(division.stepCount, 4);
    // Exactly zero: counting the fourth step must also clear the remainder, or a tiny extra step
    // would follow.
    EXPECT_EQ(division.remainder, 0.0);
    // Filled by position: kind, radius, step angle, step length, share of the remainder per step,
    // step count, arc length. Most are doubles, so a swapped pair would still compile.
    const RefArcStepsT steps{kArcByAngle, 10.0, division.stepAngle, division.stepLength, 0.0, 4,
                             division.arcLength};
    double along = refArcFirstPoint(steps, kArcRemainderAtEnd);
    double last = 0.0;
    std::vector<double> points{along};
    // The first point is already one step along, so three calls reach the end and the fourth must
    // change neither the position nor last.
    for (int i = 0; i < 4; ++i) {
        along = refArcNextPoint(steps, kArcRemainderAtEnd, along, last);
        points.push_back(along);
    }
    const std::vector<double> expected{15.708, 31.416, 47.124, 62.832, 62.832};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i], expected[i], 0.0005) << i;
    }
    EXPECT_NEAR(last, 47.124, 0.0005);
    // The way back from the end uses last, because the final step may be shorter than a full one.
    EXPECT_NEAR(refArcPreviousPoint(steps, kArcRemainderAtEnd, along, last), 47.124, 0.0005);
}

// A quarter circle of 10 m (15.708 m of arc) in steps of 4 m: three steps and 3.708 m left over.
TEST(RefArcSteps, EveryChoiceWithItsFirstPointStepsAndEnd)
{
    const double arcAngle = M_PI / 2;
    const RefArcDivisionT division = divideRefArc(kArcByLength, 4.0, 10.0, arcAngle);
    ASSERT_TRUE(division.accepted);
    EXPECT_EQ(division.stepCount, 3);
    // The remainder is an angle, 0.3708 rad here; times the radius it is the 3.708 m left over.
    EXPECT_NEAR(division.remainder * 10.0, 15.70796 - 12.0, 1e-4);
    const double q = division.remainder / 3;
    const RefArcStepsT steps{kArcByLength, 10.0, division.stepAngle, 4.0, q, 3, division.arcLength};
    const double rest = 3.70796;
    struct Case {
        int choice;
        double first;
        double second;
    };
    // The full runs are 4, 8, 12, 15.708 at the end; 7.708, 11.708, 15.708 at the start; 5.236,
    // 10.472, 15.708 spread; 5.854, 9.854, 13.854, 15.708 halved.
    const Case cases[] = {
        {kArcRemainderAtEnd, 4.0, 8.0},
        {kArcRemainderAtStart, rest + 4.0, rest + 8.0},
        {kArcRemainderSpread, rest / 3 + 4.0, 2 * (rest / 3 + 4.0)},
        {kArcRemainderHalfAtEachEnd, rest / 2 + 4.0, rest / 2 + 8.0},
    };
    for (const Case& c : cases) {
        const double first = refArcFirstPoint(steps, c.choice);
        EXPECT_NEAR(first, c.first, 1e-4) << c.choice;
        double last = 0.0;
        const double second = refArcNextPoint(steps, c.choice, first, last);
        EXPECT_NEAR(second, c.second, 1e-4) << c.choice;
        EXPECT_NEAR(refArcPreviousPoint(steps, c.choice, second, last), first, 1e-9) << c.choice;
        EXPECT_EQ(refArcPreviousPoint(steps, c.choice, first, last), first) << "the first point stays";
        // On to the end: the last step ends on the end of the arc.
        double along = first;
        // No choice needs more than three steps from its first point, so the further calls check
        // that the end holds.
        for (int i = 0; i < 6; ++i) {
            along = refArcNextPoint(steps, c.choice, along, last);
        }
        // Compared exactly: the end has to be the arc length itself, not a sum of steps close to
        // it.
        EXPECT_EQ(along, division.arcLength) << c.choice;
        EXPECT_LT(last, division.arcLength) << c.choice;
        EXPECT_EQ(refArcPreviousPoint(steps, c.choice, along, last), last) << c.choice;
    }
    // Spread: the steps are equal and the third ends on the end of the arc.
    double last = 0.0;
    double along = refArcFirstPoint(steps, kArcRemainderSpread);
    along = refArcNextPoint(steps, kArcRemainderSpread, along, last);
    EXPECT_NEAR(refArcNextPoint(steps, kArcRemainderSpread, along, last), division.arcLength, 1e-9);
    EXPECT_NEAR(last, 2 * (rest / 3 + 4.0), 1e-4);
}

TEST(RefArcSteps, ByChordAndByAngleTakeTheStepAngle)
{
    // A chord of 10 m on a circle of 10 m spans a sixth of a turn.
    const RefArcDivisionT chord = divideRefArc(kArcByChord, 10.0, 10.0, M_PI);
    ASSERT_TRUE(chord.accepted);
    EXPECT_NEAR(chord.stepAngle, M_PI / 3, 1e-12);
    EXPECT_EQ(chord.stepCount, 3);
    const RefArcStepsT steps{kArcByChord, 10.0, chord.stepAngle, chord.stepLength, 0.0, 3, chord.arcLength};
    // Positions run along the arc, so the first point is at 10.472 m although the chord is 10 m.
    EXPECT_NEAR(refArcFirstPoint(steps, kArcRemainderAtEnd), 10.0 * M_PI / 3, 1e-9);
    // An angle of 0.4 rad on a half circle: 7 steps and 0.2416 rad left.
    const RefArcDivisionT angle = divideRefArc(kArcByAngle, 0.4, 10.0, M_PI);
    ASSERT_TRUE(angle.accepted);
    // pi / 0.4 is 7.85: seven whole steps take 2.8 rad and 0.3416 rad stays. At the start that
    // puts the first point at 7.416 m, halved at 5.708 m.
    EXPECT_EQ(angle.stepCount, 7);
    const double q = angle.remainder / 7;
    const RefArcStepsT angleSteps{kArcByAngle, 10.0, 0.4, 4.0, q, 7, angle.arcLength};
    EXPECT_NEAR(refArcFirstPoint(angleSteps, kArcRemainderAtStart), (M_PI - 2.8 + 0.4) * 10.0, 1e-9);
    EXPECT_NEAR(refArcFirstPoint(angleSteps, kArcRemainderHalfAtEachEnd), ((M_PI - 2.8) / 2 + 0.4) * 10.0, 1e-9);
}

TEST(RefArcSteps, TheChoiceCycle)
{
    // Forwards the order is end, spread, start, half at each end, then end again; backwards from
    // end wraps to half.
    EXPECT_EQ(refArcNextChoice(kArcRemainderAtEnd, true), kArcRemainderSpread);
    EXPECT_EQ(refArcNextChoice(kArcRemainderSpread, true), kArcRemainderAtStart);
    EXPECT_EQ(refArcNextChoice(kArcRemainderAtStart, true), kArcRemainderHalfAtEachEnd);
    EXPECT_EQ(refArcNextChoice(kArcRemainderHalfAtEachEnd, true), kArcRemainderAtEnd);
    EXPECT_EQ(refArcNextChoice(kArcRemainderAtEnd, false), kArcRemainderHalfAtEachEnd);
    EXPECT_EQ(refArcChoiceOfText(287), kArcRemainderHalfAtEachEnd);
    // A text that stands for no choice gives -1, which callers must check before using it as one.
    EXPECT_EQ(refArcChoiceOfText(201), -1);
}

} // namespace
