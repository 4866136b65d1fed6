// The measuring order of a traverse set under each sequence, stepping back,
// switching the foresight off, the face spread across North and the
// reduction of the sets to the station's means, from readings given as numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "programs/traverse/TraStationInfoC.h"
#include "programs/traverse/TraTargetSetC.h"

namespace {

constexpr double kDegree = M_PI / 180.0;

// The indexes a set visits from its creation until it is complete.
std::vector<int> walk(TraTargetSetC& set)
{
    std::vector<int> visited;
    for (int guard = 0; guard < 8 && !set.isComplete(); ++guard) {
        visited.push_back(set.getCurrentIndex());
        set.advance();
    }
    return visited;
}

TraReadingT reading(double hzDegrees, double distance = HUGE_VAL, double heightDifference = HUGE_VAL)
{
    TraReadingT r;
    r.exists = true;
    r.hz = hzDegrees * kDegree;
    r.hasDistance = distance != HUGE_VAL;
    r.horizontalDistance = distance;
    r.heightDifference = heightDifference;
    return r;
}

} // namespace

TEST(TraTargetSet, MeasuringOrderOfEachSequence)
{
    struct Case {
        int sequence;
        bool backsight;
        bool foresight;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, true, true, {0, 2, 3, 1}}, {1, true, true, {0, 1, 3, 2}}, {2, true, true, {0, 2}},
        {0, false, true, {2, 3}},      {1, false, true, {2, 3}},      {2, false, true, {2}},
        {0, true, false, {0, 1}},      {1, true, false, {0, 1}},      {2, true, false, {0}},
    };
    for (const Case& c : cases) {
        TraTargetSetC set(c.sequence, c.backsight);
        set.setForesight(c.foresight);
        EXPECT_EQ(walk(set), c.order) << "sequence " << c.sequence << " backsight " << c.backsight << " foresight "
                                      << c.foresight;
        EXPECT_TRUE(set.isComplete());
        EXPECT_EQ(set.getCurrentIndex(), c.order.back()) << "a complete set stands at its last measurement";
    }
}

TEST(TraTargetSet, StepsBackFromTheCompleteSetToItsFirstIndexAndNoFurther)
{
    struct Case {
        int sequence;
        bool backsight;
        std::vector<int> backwards;
    };
    const Case cases[] = {{0, true, {3, 2, 0, 0}}, {1, true, {3, 1, 0, 0}}, {2, false, {2}}, {0, false, {2, 2}}};
    for (const Case& c : cases) {
        TraTargetSetC set(c.sequence, c.backsight);
        walk(set);
        std::vector<int> visited;
        for (std::size_t i = 0; i < c.backwards.size(); ++i) {
            set.stepBack();
            EXPECT_FALSE(set.isComplete());
            visited.push_back(set.getCurrentIndex());
        }
        EXPECT_EQ(visited, c.backwards) << "sequence " << c.sequence;
        EXPECT_TRUE(set.isAtFirstIndex());
    }
}

TEST(TraTargetSet, ForesightSwitchedOffMidSetGoesOnWithTheBacksight)
{
    // Sequence 0 after backsight face I and foresight face I: backsight face II is what is left.
    TraTargetSetC zero(0, true);
    zero.advance();
    zero.advance();
    ASSERT_EQ(zero.getCurrentIndex(), 3);
    zero.setForesight(false);
    zero.advance();
    EXPECT_EQ(zero.getCurrentIndex(), 1);
    EXPECT_FALSE(zero.isComplete());
    // Sequence 1 after both backsight faces: nothing is left.
    TraTargetSetC one(1, true);
    one.advance();
    one.advance();
    ASSERT_EQ(one.getCurrentIndex(), 3);
    one.setForesight(false);
    one.advance();
    EXPECT_TRUE(one.isComplete());
}

TEST(TraTargetSet, FaceSpreadIsTakenAcrossNorth)
{
    TraSetReadingsT set;
    // Foresight face I just left of North, face II 180 degrees on: 0.0001 degrees apart, not a turn.
    set[2] = reading(359.9999);
    set[3] = reading(180.0000);
    EXPECT_NEAR(faceDiscrepancyOf(set, 0), 0.0001 * kDegree, 1e-12);
    // The larger of the two targets counts.
    set[0] = reading(10.0);
    set[1] = reading(190.0020);
    EXPECT_NEAR(faceDiscrepancyOf(set, 1), 0.0020 * kDegree, 1e-12);
    EXPECT_EQ(faceDiscrepancyOf(set, 2), HUGE_VAL) << "face I only has no spread";
    EXPECT_EQ(faceDiscrepancyOf(TraSetReadingsT(), 0), HUGE_VAL) << "no pair complete";
}

TEST(TraTargetSet, ReductionAveragesAnglesAcrossNorthAndDistancesOfMeasurementsWithOne)
{
    // Two sets; the backsight reads near 350 degrees, the foresight near North, so
    // that the leg angles and the foresight directions all cross zero.
    std::vector<TraSetReadingsT> sets(2);
    sets[0][0] = reading(350.0000, 100.010, 0.510);
    sets[0][1] = reading(170.0010, 100.020, 0.530);
    sets[0][2] = reading(359.9990, 150.000, -1.200);
    // Face II of the foresight measured without a distance adds nothing to the foresight sums.
    sets[0][3] = reading(179.9996);
    sets[1][0] = reading(350.0004, 100.030, 0.520);
    sets[1][1] = reading(170.0000, 100.020, 0.520);
    sets[1][2] = reading(0.0006, 150.010, -1.190);
    sets[1][3] = reading(180.0004, 150.020, -1.210);
    TraStationInfoC info;
    reduceReadingsToMeans(sets, info);
    // Leg angles 9.9990, 9.9986, 10.0002, 10.0004 degrees.
    EXPECT_NEAR(info.getLegAngle(), 9.99955 * kDegree, 1e-10);
    // Foresight directions -0.0010, -0.0004, 0.0006, 0.0004 degrees.
    EXPECT_NEAR(info.getDirection(false), (360.0 - 0.0001) * kDegree, 1e-10);
    EXPECT_NEAR(info.getDistance(true), 100.02, 1e-9);
    EXPECT_NEAR(info.getHeightDifference(true), 0.52, 1e-9);
    EXPECT_NEAR(info.getDistance(false), 150.01, 1e-9);
    EXPECT_NEAR(info.getHeightDifference(false), -1.2, 1e-9);
    EXPECT_EQ(info.getDirection(true), HUGE_VAL) << "the backsight direction is never computed";

    // Without a foresight the angle and direction stay as they were; the foresight distances are unset.
    std::vector<TraSetReadingsT> backsightOnly(1);
    backsightOnly[0][0] = reading(10.0, 50.0, 1.0);
    backsightOnly[0][0].gridScale = 0.9996;
    TraStationInfoC partial;
    partial.setLegAngle(1.0);
    reduceReadingsToMeans(backsightOnly, partial);
    EXPECT_EQ(partial.getLegAngle(), 1.0);
    EXPECT_EQ(partial.getDistance(false), HUGE_VAL);
    EXPECT_EQ(partial.getHeightDifference(false), HUGE_VAL);
    EXPECT_DOUBLE_EQ(partial.getDistance(true), 50.0) << "on the ground";
    EXPECT_DOUBLE_EQ(partial.getGridScale(), 0.9996) << "the scale its distance was measured under";
}
