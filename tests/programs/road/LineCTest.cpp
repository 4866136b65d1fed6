// The straight element and the shared parts of every element: the foot and
// the place of a point beside, before or after a line, points at an
// along-distance and offset in both planes, directions and bearings, the
// bare element, and the classification of a point by the normals at its ends.
#include <gtest/gtest.h>

#include <cmath>

#include "programs/road/LineC.h"
#include "programs/road/RoadValues.h"

namespace {

using road::kNoValue;

void define(LineC& line, double x1, double y1, double x2, double y2)
{
    ASSERT_TRUE(line.setFromPoints(RoadPointC(x1, y1), RoadPointC(x2, y2)));
}

TEST(LineC, ProjectsAPointOntoItsFootWithThePlaceAlongTheLine)
{
    // Ten metres East from the origin: the right-hand side is South.
    LineC line;
    define(line, 0.0, 0.0, 10.0, 0.0);
    struct Case {
        double x, y;
        int place;
        double along, offset;
    };
    const Case cases[] = {
        {5.0, -2.0, SegmentC::kBeside, 5.0, 2.0},
        {5.0, 3.0, SegmentC::kBeside, 5.0, -3.0},
        // The end has no tolerance: its own along-distance lies after it.
        {10.0, 1.0, SegmentC::kAfterEnd, 10.0, -1.0},
        {-0.00005, 0.0, SegmentC::kBeside, -0.00005, 0.0},
        {-0.001, 1.0, SegmentC::kBeforeStart, -0.001, -1.0},
        {14.0, 0.0, SegmentC::kAfterEnd, 14.0, 0.0},
    };
    for (const Case& c : cases) {
        RoadPointC foot;
        double along = 0.0;
        double offset = 0.0;
        double direction = 0.0;
        EXPECT_EQ(line.projectPoint(RoadPointC(c.x, c.y), SegmentC::kHorizontal, &foot, &along, &offset, &direction),
                  c.place)
            << c.x << " " << c.y;
        EXPECT_NEAR(along, c.along, 1e-12);
        EXPECT_NEAR(offset, c.offset, 1e-12);
        EXPECT_EQ(direction, 0.0);
        EXPECT_NEAR(foot.getX(), c.along, 1e-12);
        EXPECT_NEAR(foot.getY(), 0.0, 1e-12);
    }
    // The vertical plane has no foot: zeros. Unset points and other modes fail with every output unset.
    double along = 1.0;
    double offset = 1.0;
    EXPECT_EQ(line.projectPoint(RoadPointC(3.0, 4.0), SegmentC::kVertical, nullptr, &along, &offset, nullptr), 0);
    EXPECT_EQ(along, 0.0);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(line.projectPoint(RoadPointC(kNoValue, 4.0), SegmentC::kHorizontal, nullptr, &along, &offset, nullptr),
              SegmentC::kFailed);
    EXPECT_EQ(along, kNoValue);
    EXPECT_EQ(offset, kNoValue);
    EXPECT_EQ(line.projectPoint(RoadPointC(3.0, 4.0), 2, nullptr, &along, nullptr, nullptr), SegmentC::kFailed);
}

TEST(LineC, PointsAtAnAlongDistanceAndOffsetInBothPlanes)
{
    RoadPointC out;
    LineC north;
    define(north, 100.0, 200.0, 100.0, 300.0);
    ASSERT_EQ(north.computePoint(30.0, 2.0, out, SegmentC::kHorizontal), 0);
    EXPECT_NEAR(out.getX(), 102.0, 1e-12) << "positive offsets lie to the right";
    EXPECT_NEAR(out.getY(), 230.0, 1e-12);
    // In the chainage-height plane the offset is added to the height on the grade.
    LineC grade;
    define(grade, 0.0, 100.0, 50.0, 101.0);
    ASSERT_EQ(grade.computePoint(10.0, 0.5, out, SegmentC::kVertical), 0);
    EXPECT_NEAR(out.getX(), 10.0, 1e-12);
    EXPECT_NEAR(out.getY(), 100.7, 1e-12);
    EXPECT_EQ(north.computePoint(10.0, 0.0, out, SegmentC::kVertical), SegmentC::kFailed)
        << "no grade along a chainage";
    EXPECT_EQ(grade.computePoint(10.0, 0.0, out, 2), SegmentC::kFailed);
    EXPECT_EQ(grade.computePoint(kNoValue, 0.0, out, SegmentC::kHorizontal), SegmentC::kFailed);
    EXPECT_EQ(out.getX(), kNoValue);
    EXPECT_NEAR(grade.getLength(SegmentC::kVertical), 50.0, 1e-12);
    EXPECT_NEAR(grade.getLength(SegmentC::kHorizontal), std::hypot(50.0, 1.0), 1e-12);
}

TEST(LineC, DirectionsCountFromEastAndBearingsFromNorth)
{
    struct Case {
        double x, y, direction, azimuth;
    };
    const Case cases[] = {
        {1.0, 1.0, M_PI / 4, M_PI / 4},
        {1.0, 0.0, 0.0, M_PI / 2},
        {0.0, -1.0, 3 * M_PI / 2, M_PI},
        {-1.0, 0.0, M_PI, 3 * M_PI / 2},
    };
    for (const Case& c : cases) {
        LineC line;
        define(line, 0.0, 0.0, c.x, c.y);
        EXPECT_NEAR(line.getDirection(), c.direction, 1e-12) << c.x << " " << c.y;
        EXPECT_NEAR(line.getStartDirection(), c.direction, 1e-12);
        EXPECT_NEAR(line.getEndDirection(), c.direction, 1e-12);
        EXPECT_NEAR(line.getAzimuth(), c.azimuth, 1e-12);
    }
    LineC line;
    define(line, 0.0, 0.0, 1.0, 0.0);
    EXPECT_FALSE(line.setFromPoints(RoadPointC(5.0, 5.0), RoadPointC(5.00009, 4.99991))) << "equal within 0.0001";
    EXPECT_FALSE(line.setFromPoints(RoadPointC(5.0, 5.0), RoadPointC(kNoValue, 4.0)));
    EXPECT_EQ(line.getEndPoint().getX(), 1.0) << "a refused definition keeps the line";
    EXPECT_TRUE(line.setFromPoints(RoadPointC(5.0, 5.0), RoadPointC(5.0002, 5.0)));
    EXPECT_EQ(LineC().getDirection(), kNoValue);
}

TEST(SegmentC, TheBareElementKnowsOnlyItsChainageSpan)
{
    SegmentC bare;
    EXPECT_EQ(bare.getKind(), SegmentC::kBare);
    EXPECT_EQ(bare.getLength(SegmentC::kHorizontal), kNoValue);
    EXPECT_EQ(bare.getLength(SegmentC::kVertical), kNoValue) << "points unset";
    EXPECT_EQ(bare.getStartDirection(), kNoValue);
    RoadPointC out(1.0, 2.0);
    EXPECT_EQ(bare.computePoint(1.0, 0.0, out, 2), 0);
    EXPECT_EQ(out.getX(), 1.0);
    EXPECT_EQ(bare.projectPoint(out, 2, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(SegmentC, ClassifiesByTheNormalsThroughItsEnds)
{
    LineC line;
    define(line, 0.0, 0.0, 10.0, 0.0);
    struct Case {
        double x, y, startDirection, endDirection;
        int place;
    };
    const Case cases[] = {
        {-1.0, 5.0, 0.0, 0.0, SegmentC::kBeforeStart},
        {5.0, 5.0, 0.0, 0.0, 1},
        {1e-6, -5.0, 0.0, 0.0, 1},
        {-1e-6, -5.0, 0.0, 0.0, SegmentC::kBeforeStart},
        {10.0, 5.0, 0.0, 0.0, SegmentC::kAfterEnd},
        {11.0, -5.0, 0.0, 0.0, SegmentC::kAfterEnd},
        // A hairpin that leaves East and comes back West: behind both ends at once.
        {-5.0, -5.0, 0.0, M_PI, SegmentC::kBeforeAndAfter},
        // A direction without a value decides nothing.
        {-1.0, 5.0, kNoValue, kNoValue, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.classifyPoint(RoadPointC(c.x, c.y), c.startDirection, c.endDirection), c.place)
            << c.x << " " << c.y;
    }
}

} // namespace
