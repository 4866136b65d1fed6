// The chain of elements and the placing of a point against it: a line between
// lead lines, points before and after it, the gap outside a bend, the nearer
// of two elements and the one at the cursor, a spiral between lead lines as
// the stake-out builds it, design heights from the vertical path, and the
// path's own bookkeeping (lead lines, chainage lookup, a full path).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "programs/road/AlignmentC.h"
#include "programs/road/LineC.h"
#include "programs/road/RoadValues.h"
#include "programs/road/SpiralC.h"

namespace {

using road::kLeadLineLength;
using road::kNoValue;

// A bad pair of points is reported with EXPECT, since ASSERT returns without a value and so cannot
// stand in a function that has one. The element comes back even then, and the test goes on with
// it.
std::unique_ptr<LineC> line(double x1, double y1, double x2, double y2)
{
    auto element = std::make_unique<LineC>();
    EXPECT_TRUE(element->setFromPoints(RoadPointC(x1, y1), RoadPointC(x2, y2)));
    return element;
}

// Lead lines before the first and after the last element, along their end directions.
void addWithLeadLines(PathC& path, std::vector<std::unique_ptr<SegmentC>> elements)
{
    // The list must hold at least one element, because front() and back() of an empty vector are
    // undefined. Both references are read only before the elements are moved into the path.
    const SegmentC& first = *elements.front();
    const SegmentC& last = *elements.back();
    RoadPointC before;
    // Turning the start direction by half a turn points backwards, so the lead-in from this point
    // to the start runs in the first element's own direction. For a line from (0, 0) to the East
    // it begins at (-kLeadLineLength, 0).
    transformPoint(before, &first.getStartPoint(), first.getStartDirection() - M_PI, kLeadLineLength, 0.0);
    RoadPointC after;
    transformPoint(after, &last.getEndPoint(), last.getEndDirection(), kLeadLineLength, 0.0);
    auto leadIn = std::make_unique<LineC>();
    ASSERT_TRUE(leadIn->setFromPoints(before, first.getStartPoint()));
    auto leadOut = std::make_unique<LineC>();
    ASSERT_TRUE(leadOut->setFromPoints(last.getEndPoint(), after));
    // The order of the calls is the order of the chain: lead-in, elements, lead-out. A failed
    // ASSERT leaves only this helper, not the test that called it, which would then go on with a
    // half-built path.
    ASSERT_TRUE(path.append(std::move(leadIn)));
    for (auto& element : elements) {
        ASSERT_TRUE(path.append(std::move(element)));
    }
    ASSERT_TRUE(path.append(std::move(leadOut)));
}

struct Placed {
    int place;
    double chainage, offset, heightDifference;
};

// Without a height the point goes in with kNoValue, so no height difference can come out. The null
// pointer at the end says that the stake point is not wanted.
Placed place(AlignmentC& alignment, double x, double y, double height = kNoValue)
{
    Placed placed{};
    placed.place = alignment.computeChainageOffsetOfPoint(RoadPoint3DC(x, y, height), placed.chainage, placed.offset,
                                                          placed.heightDifference, nullptr);
    return placed;
}

TEST(AlignmentC, PlacesPointsAlongALineBetweenLeadLines)
{
    AlignmentC alignment;
    alignment.setSideMode(AlignmentC::kCentreLine);
    std::vector<std::unique_ptr<SegmentC>> elements;
    elements.push_back(line(0.0, 0.0, 100.0, 0.0));
    addWithLeadLines(alignment.getHorizontalPath(), std::move(elements));
    EXPECT_TRUE(alignment.getHorizontalPath().hasLeadLines());
    // The lead lines do not count towards the length, and chainage 0 lies at the start of the
    // first real element.
    EXPECT_NEAR(alignment.getHorizontalPath().getLength(), 100.0, 1e-6);
    struct Case {
        double x, y;
        int place;
        double chainage, offset;
    };
    // The offset is what is still to go to the centre line: 2 m right (South) of it is -2.
    const Case cases[] = {
        {30.0, -2.0, AlignmentC::kWithin, 30.0, -2.0},    {30.0, 1.5, AlignmentC::kWithin, 30.0, 1.5},
        {-5.0, 0.0, AlignmentC::kBeforeStart, -5.0, 0.0}, {105.0, 0.0, AlignmentC::kAfterEnd, 105.0, 0.0},
        {100.0, -1.0, AlignmentC::kWithin, 100.0, -1.0},  {50.0, 0.0, AlignmentC::kWithin, 50.0, 0.0},
    };
    // A point square to the end, (100, -1), still counts as within. Beyond the ends the chainage
    // runs on along the lead lines, to -5 before the start and 105 after the end.
    for (const Case& c : cases) {
        const Placed placed = place(alignment, c.x, c.y);
        EXPECT_EQ(placed.place, c.place) << c.x << " " << c.y;
        EXPECT_NEAR(placed.chainage, c.chainage, 1e-6) << c.x << " " << c.y;
        EXPECT_NEAR(placed.offset, c.offset, 1e-6) << c.x << " " << c.y;
        EXPECT_EQ(placed.heightDifference, kNoValue) << "no height, no design height";
    }
    // At the side of the right edge the stake point lies on the edge.
    alignment.setWidths(3.0, 4.0);
    // The right edge lies 4 m right of the centre line, at y = -4. From y = -2 there are 2 m still
    // to go to the right, hence +2 where the centre line gave -2.
    alignment.setSideMode(AlignmentC::kRightEdge);
    RoadPointC foot;
    double chainage = 0.0;
    double offset = 0.0;
    double height = 0.0;
    alignment.computeChainageOffsetOfPoint(RoadPoint3DC(30.0, -2.0, kNoValue), chainage, offset, height, &foot);
    EXPECT_NEAR(offset, 2.0, 1e-9);
    EXPECT_NEAR(foot.getX(), 30.0, 1e-6);
    EXPECT_NEAR(foot.getY(), -4.0, 1e-6);
    const double left = -3.0;
    // The side mode is still the right edge, which gave 2. The side offset of -3 puts the target 3
    // m left instead, at y = 3, and from y = -2 that is 5 m to the left, so -5.
    alignment.computeChainageOffset(RoadPoint3DC(30.0, -2.0, kNoValue), chainage, offset, height, &left, &foot);
    EXPECT_NEAR(offset, -5.0, 1e-9) << "the given side offset wins";
}

TEST(AlignmentC, APointOutsideABendLiesAtTheJoint)
{
    // East for 100 m, then a right turn to the South-East.
    AlignmentC alignment;
    alignment.setSideMode(AlignmentC::kCentreLine);
    std::vector<std::unique_ptr<SegmentC>> elements;
    elements.push_back(line(0.0, 0.0, 100.0, 0.0));
    elements.push_back(line(100.0, 0.0, 150.0, -50.0));
    addWithLeadLines(alignment.getHorizontalPath(), std::move(elements));
    // Outside the bend (left, North-East of the joint): past the first line's end and before the second's start.
    for (const bool restart : {true, false}) {
        // With and without a restart the answer must be the same, as neither line has the point
        // beside it and only the joint is left.
        alignment.setRestartSearch(restart);
        // The joint is (100, 0), so the point is 3 East and 4 North of it and the distance is 5.
        // Along the second line it lies at (3 - 4) / sqrt(2), about -0.7, which is before its
        // start.
        const Placed placed = place(alignment, 103.0, 4.0);
        EXPECT_EQ(placed.place, AlignmentC::kWithin);
        EXPECT_NEAR(placed.chainage, 100.0, 1e-6);
        EXPECT_NEAR(placed.offset, 5.0, 1e-6) << "left of the joint: still to go to the right";
    }
    // From the joint the point is 10 East and 20 South. Along the second line that is 30 / sqrt(2)
    // = 15 sqrt(2), and across it 10 / sqrt(2) = 5 sqrt(2) to the right, hence the minus.
    const Placed onSecond = place(alignment, 110.0, -20.0);
    EXPECT_NEAR(onSecond.chainage, 100.0 + 15.0 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(onSecond.offset, -5.0 * std::sqrt(2.0), 1e-6);
}

TEST(AlignmentC, TheFullSearchTakesTheNearestElementAndTheQuickSearchTheOneAtTheCursor)
{
    // East, then South: a point inside the corner lies beside both.
    AlignmentC alignment;
    alignment.setSideMode(AlignmentC::kCentreLine);
    std::vector<std::unique_ptr<SegmentC>> elements;
    elements.push_back(line(0.0, 0.0, 10.0, 0.0));
    elements.push_back(line(10.0, 0.0, 10.0, -10.0));
    addWithLeadLines(alignment.getHorizontalPath(), std::move(elements));
    alignment.setRestartSearch(true);
    EXPECT_NEAR(place(alignment, 8.0, -1.5).chainage, 8.0, 1e-6) << "1.5 from the first, 2 from the second";
    // After a point on the second line the quick search keeps the second without comparing.
    EXPECT_NEAR(place(alignment, 12.0, -6.0).chainage, 16.0, 1e-6);
    // The same point as at first now gets 10 + 1.5 = 11.5 from the second line, though the first
    // is nearer. No call has switched the restart off, so a request for it does not last beyond
    // the searches it was made for.
    EXPECT_NEAR(place(alignment, 8.0, -1.5).chainage, 11.5, 1e-6);
    alignment.setRestartSearch(true);
    EXPECT_NEAR(place(alignment, 8.0, -1.5).chainage, 8.0, 1e-6);
}

TEST(AlignmentC, ASpiralBetweenLeadLinesGivesItsChainageAndOffset)
{
    AlignmentC alignment;
    alignment.setSideMode(AlignmentC::kCentreLine);
    auto spiral = std::make_unique<SpiralC>();
    ASSERT_TRUE(spiral->setFromRadii(RoadPointC(0.0, 0.0), RoadPointC(49.9, -4.1), kNoValue, 100.0, 50.0));
    RoadPointC beside;
    // The spiral itself makes the point from chainage 20 and offset 2, and placing it must give
    // both back. The offset returns as -2 because placing tells what is still to go.
    ASSERT_EQ(spiral->computePoint(20.0, 2.0, beside, SegmentC::kHorizontal), 0);
    std::vector<std::unique_ptr<SegmentC>> elements;
    elements.push_back(std::move(spiral));
    addWithLeadLines(alignment.getHorizontalPath(), std::move(elements));
    const Placed placed = place(alignment, beside.getX(), beside.getY());
    EXPECT_EQ(placed.place, AlignmentC::kWithin);
    EXPECT_NEAR(placed.chainage, 20.0, 1e-6);
    EXPECT_NEAR(placed.offset, -2.0, 1e-6);
    const Placed before = place(alignment, -7.0, 0.5);
    EXPECT_EQ(before.place, AlignmentC::kBeforeStart);
}

TEST(AlignmentC, DesignHeightsComeFromTheVerticalPath)
{
    AlignmentC alignment;
    alignment.setSideMode(AlignmentC::kCentreLine);
    std::vector<std::unique_ptr<SegmentC>> elements;
    elements.push_back(line(0.0, 0.0, 100.0, 0.0));
    addWithLeadLines(alignment.getHorizontalPath(), std::move(elements));
    // In the vertical path x is the chainage and y the height, and it works here without lead
    // lines. At 50 the line is at 105, and the height offset of 0.5 makes 105.5.
    ASSERT_TRUE(alignment.getVerticalPath().append(line(0.0, 100.0, 100.0, 110.0)));
    alignment.setHeightOffset(0.5);
    EXPECT_NEAR(alignment.getDesignHeight(50.0), 105.5, 1e-9);
    EXPECT_EQ(alignment.getDesignHeight(100.0), kNoValue) << "the end belongs to the next element";
    EXPECT_EQ(alignment.getDesignHeight(-1.0), kNoValue);
    // The difference is design less point, 105.5 - 104 = 1.5, so a positive value means that the
    // point lies too low.
    EXPECT_NEAR(place(alignment, 50.0, 1.0, 104.0).heightDifference, 1.5, 1e-6);
    // Without the vertical path the fixed height holds, and the height offset is still added: 90 +
    // 0.5.
    alignment.setUseVerticalPath(false);
    alignment.setDesignHeight(90.0);
    EXPECT_NEAR(alignment.getDesignHeight(50.0), 90.5, 1e-12);
}

TEST(AlignmentC, FewerThanThreeElementsPlaceNothing)
{
    AlignmentC alignment;
    // A single line is neither lead-in nor lead-out, so there is nothing between two lead lines to
    // place against. Every output is then set to kNoValue, the height difference too, although a
    // height was given.
    ASSERT_TRUE(alignment.getHorizontalPath().append(line(0.0, 0.0, 100.0, 0.0)));
    const Placed placed = place(alignment, 30.0, 1.0, 5.0);
    EXPECT_EQ(placed.place, AlignmentC::kFailed);
    EXPECT_EQ(placed.chainage, kNoValue);
    EXPECT_EQ(placed.offset, kNoValue);
    EXPECT_EQ(placed.heightDifference, kNoValue);
}

TEST(PathC, KeepsItsElementsLengthsAndCursor)
{
    PathC path;
    path.setMode(SegmentC::kHorizontal);
    EXPECT_EQ(path.findAtChainage(0.0), nullptr);
    ASSERT_TRUE(path.append(line(0.0, 0.0, 30.0, 0.0)));
    ASSERT_TRUE(path.append(line(30.0, 0.0, 30.0, 40.0)));
    EXPECT_FALSE(path.append(nullptr));
    EXPECT_FALSE(path.hasLeadLines());
    EXPECT_NEAR(path.getLength(), 70.0, 1e-12);
    // Appending leaves the cursor on the element just added, and the refused null has not moved
    // it.
    EXPECT_EQ(path.getCurrentIndex(), 1);
    EXPECT_EQ(path.findAtChainage(30.0), path.getAt(1)) << "an element's end belongs to the next one";
    // The search by chainage also moves the cursor, so the start chainage read here is that of the
    // element found.
    EXPECT_NEAR(path.getCurrentStartChainage(), 30.0, 1e-12);
    EXPECT_EQ(path.findAtChainage(70.0), nullptr);
    EXPECT_EQ(path.findAtChainage(-0.5), nullptr);
    // The result is the path's new length: 30 for the first line and 10 for the new one in place
    // of 40.
    EXPECT_NEAR(path.replaceAt(line(30.0, 0.0, 30.0, 10.0), 1), 40.0, 1e-12);
    // Index 2 equals the count and is refused, yet next() may step to that place once. There the
    // cursor has no element, and a further step fails.
    EXPECT_FALSE(path.setCurrentIndex(2));
    EXPECT_TRUE(path.next());
    EXPECT_TRUE(path.isPastEnd());
    EXPECT_EQ(path.getCurrent(), nullptr);
    EXPECT_FALSE(path.next());
    path.goToFirst();
    EXPECT_FALSE(path.previous());

    // A lead line is recognised within 0.001 of its length.
    PathC lead;
    lead.setMode(SegmentC::kHorizontal);
    ASSERT_TRUE(lead.append(line(-kLeadLineLength + 0.0009, 0.0, 0.0, 0.0)));
    // One line of that length is enough for the path to count as having lead lines.
    EXPECT_TRUE(lead.hasLeadLines());
    lead.clear();
    ASSERT_TRUE(lead.append(line(-kLeadLineLength + 0.002, 0.0, 0.0, 0.0)));
    EXPECT_FALSE(lead.hasLeadLines());

    // The 203rd element is refused.
    PathC full;
    full.setMode(SegmentC::kHorizontal);
    for (int i = 0; i < PathC::kCapacity; ++i) {
        ASSERT_TRUE(full.append(line(i, 0.0, i + 1.0, 0.0)));
    }
    EXPECT_FALSE(full.append(line(202.0, 0.0, 203.0, 0.0)));
    EXPECT_EQ(full.getCount(), PathC::kCapacity);
    // Each element is 1 m long, so the length shows that the refused one was not added.
    EXPECT_NEAR(full.getLength(), 202.0, 1e-9);
}

} // namespace
