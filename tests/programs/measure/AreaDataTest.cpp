// The area computations against hand-computed polygons: horizontal area and
// perimeter in both directions, the list's limits, the plane through three
// points with its refusals, the polygon lifted onto tilted planes (convex,
// L- and U-shaped), heights and volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "programs/measure/AreaDataC.h"

namespace {

using CornersT = std::vector<std::pair<double, double>>; // East, North

// Feeds corner lists and planes to a fresh AreaDataC and compares areas, perimeters and volumes
// with figures worked out by hand. add() enters the corners at one height, 5.0, and setPlane()
// fills the plane from an equation, so the expected area on the plane follows from the corners'
// positions and the slopes. The area tables are reset before each test, and again in the loops
// that build a new AreaDataC per case, so that one case does not feed the next. HUGE_VAL stands
// for a result or height that has no value.
class AreaData : public ::testing::Test {
protected:
    void SetUp() override { resetAreaTables(); }
    void add(AreaDataC& data, const CornersT& corners)
    {
        // ASSERT_TRUE leaves just this helper when a corner is refused; the calling test goes on
        // with a shorter list.
        for (const auto& [east, north] : corners) {
            ASSERT_TRUE(data.addPoint(east, north, 5.0));
        }
    }
    // The plane H = 2 + slopeEast * E + slopeNorth * N, from three points not on a line.
    void setPlane(AreaDataC& data, double slopeEast, double slopeNorth)
    {
        AreaPlaneC& plane = data.getPlane();
        // The plane refuses a fourth point, so earlier ones must go before three new ones are
        // added.
        plane.reset();
        for (const auto& [east, north] : CornersT{{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}) {
            // With slopeEast 1 and slopeNorth 0 the three heights are 2, 12 and 2.
            plane.addPoint(east, north, 2.0 + slopeEast * east + slopeNorth * north);
        }
        // The points went in through the plane's own reference, past data, so data has to be told
        // of the change.
        data.markChanged();
        ASSERT_TRUE(plane.isValid());
    }
};

const CornersT kSquare{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
// The 10 m square less a 5 m square in its corner: 100 - 25 = 75, with the perimeter still 40.
const CornersT kLShape{{0, 0}, {0, 10}, {5, 10}, {5, 5}, {10, 5}, {10, 0}};
// A notch 4 m wide and 7 m deep, open to the North: 100 - 28 = 72, and its two long sides make the
// perimeter 40 + 14 = 54.
const CornersT kUShape{{0, 0}, {0, 10}, {3, 10}, {3, 3}, {7, 3}, {7, 10}, {10, 10}, {10, 0}};

TEST_F(AreaData, HorizontalAreaIsSignedByTheDirectionOfTheCorners)
{
    const struct {
        const char* what;
        CornersT corners;
        double area, perimeter;
    } cases[] = {{"square clockwise", kSquare, 100.0, 40.0},
                 {"square anticlockwise", {{10, 0}, {10, 10}, {0, 10}, {0, 0}}, -100.0, 40.0},
                 {"L-shape", kLShape, 75.0, 40.0},
                 {"U-shape", kUShape, 72.0, 54.0},
                 {"triangle", {{0, 0}, {3, 4}, {3, 0}}, 6.0, 12.0}};
    for (const auto& c : cases) {
        resetAreaTables();
        AreaDataC data;
        add(data, c.corners);
        EXPECT_NEAR(data.getArea(), c.area, 1e-9) << c.what;
        EXPECT_NEAR(data.getPerimeter(), c.perimeter, 1e-9) << c.what;
        EXPECT_EQ(data.getAreaOnPlane(), HUGE_VAL) << c.what;
    }
}

TEST_F(AreaData, TheListHoldsFiftyCornersAndNeedsThree)
{
    AreaDataC data;
    ASSERT_TRUE(data.addPoint(0.0, 0.0, HUGE_VAL)) << "a corner without height counts";
    ASSERT_TRUE(data.addPoint(0.0, 10.0, 1.0));
    data.setHeightDifference(2.0);
    // Two corners give no area even with a height difference entered, and the volume follows the
    // area.
    EXPECT_EQ(data.getArea(), HUGE_VAL);
    EXPECT_EQ(data.getPerimeter(), HUGE_VAL);
    EXPECT_EQ(data.getVolume(), HUGE_VAL);
    EXPECT_FALSE(data.addPoint(HUGE_VAL, 5.0, 1.0));
    EXPECT_EQ(data.getPointCount(), 2);
    // Starts at 2 because two corners are in already; the refused one did not count.
    for (int i = 2; i < AreaDataC::kMaxPoints; ++i) {
        ASSERT_TRUE(data.addPoint(i, i * i, 0.0));
    }
    EXPECT_TRUE(data.isFull());
    EXPECT_FALSE(data.addPoint(1.0, 1.0, 1.0)) << "the 51st";
    EXPECT_TRUE(data.removeLastPoint());
    EXPECT_TRUE(data.addPoint(1.0, 1.0, 1.0));

    AreaDataC empty;
    empty.setHeightDifference(3.0);
    setPlane(empty, 0.0, 0.0);
    EXPECT_FALSE(empty.clear());
    EXPECT_EQ(empty.getHeightDifference(), 3.0) << "clearing an empty list keeps what was entered";
    EXPECT_TRUE(empty.getPlane().isValid());
    EXPECT_FALSE(empty.removeLastPoint());
}

TEST_F(AreaData, APlaneNeedsThreePointsOffOneLine)
{
    // The offsets 0.08 and 0.04 are measured along North: the line climbs 2 m North per metre of
    // East, so at East 10.04 it is at North 20.08, and at 10.02 at 20.04, against the point's 20.
    // The limit lies between the two.
    const struct {
        const char* what;
        CornersT points;
        bool valid;
    } cases[] = {{"first East close, third beside", {{0, 0}, {0, 10}, {0.3, 20}}, false},
                 {"third 0.08 off the line", {{0, 0}, {5, 10}, {10.04, 20}}, true},
                 {"third 0.04 off the line", {{0, 0}, {5, 10}, {10.02, 20}}, false},
                 {"equal North", {{0, 5}, {10, 5}, {20, 5.2}}, false},
                 {"a right angle", {{0, 0}, {10, 0}, {0, 10}}, true}};
    for (const auto& c : cases) {
        AreaPlaneC plane;
        for (const auto& [east, north] : c.points) {
            // Points in a bad position are still accepted one by one; isValid() gives the verdict
            // on the three together.
            EXPECT_TRUE(plane.addPoint(east, north, 1.0)) << c.what;
        }
        EXPECT_EQ(plane.isValid(), c.valid) << c.what;
        EXPECT_EQ(plane.getReferenceIndex(), 0) << c.what << ": the smallest East, the earlier on a tie";
        EXPECT_FALSE(plane.addPoint(1.0, 2.0, 3.0)) << "a fourth point";
    }
    AreaPlaneC plane;
    // Unlike a corner of the list, a plane point must have a height.
    EXPECT_FALSE(plane.addPoint(1.0, 2.0, HUGE_VAL));
    EXPECT_EQ(plane.getPointCount(), 0);
    // Without a plane the height is 0.0, not HUGE_VAL, so a caller has to ask isValid() to tell
    // the two apart.
    EXPECT_EQ(plane.heightAt(1.0, 2.0), 0.0);
}

TEST_F(AreaData, ThePolygonLiftedOntoAPlane)
{
    // The area grows by sqrt(1 + slopeEast² + slopeNorth²), each edge by the slope along its own
    // direction. For the square at slope 1 the two East edges become 10 * sqrt(2) while the two
    // North edges stay 10. The last case runs anticlockwise and still expects a positive area: on
    // the plane the direction gives no sign.
    const struct {
        const char* what;
        CornersT corners;
        double slopeEast, slopeNorth;
        double area, perimeter;
    } cases[] = {
        {"square, level", kSquare, 0.0, 0.0, 100.0, 40.0},
        {"square, rising 1 m per metre of East", kSquare, 1.0, 0.0, 100.0 * std::sqrt(2.0), 20.0 + 20.0 * std::sqrt(2.0)},
        {"L-shape, rising 3 m per metre of East", kLShape, 3.0, 0.0, 75.0 * std::sqrt(10.0),
         20.0 + 20.0 * std::sqrt(10.0)},
        // Edges along North rise 2 m per metre, along East 0.5 m.
        {"U-shape, tilted both ways", kUShape, 0.5, -2.0, 72.0 * std::sqrt(1.0 + 0.25 + 4.0),
         (10.0 + 7.0 + 7.0 + 10.0) * std::sqrt(5.0) + (3.0 + 4.0 + 3.0 + 10.0) * std::sqrt(1.25)},
        {"L-shape anticlockwise, falling North", {{10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}, {0, 0}}, 0.0, -1.0,
         75.0 * std::sqrt(2.0), 20.0 + 20.0 * std::sqrt(2.0)},
    };
    for (const auto& c : cases) {
        resetAreaTables();
        AreaDataC data;
        setPlane(data, c.slopeEast, c.slopeNorth);
        add(data, c.corners);
        EXPECT_NEAR(data.getAreaOnPlane(), c.area, 1e-9) << c.what;
        EXPECT_NEAR(data.getPerimeterOnPlane(), c.perimeter, 1e-9) << c.what;
        // A negative difference still gives a positive volume: 200 for the level square.
        data.setHeightDifference(-2.0);
        EXPECT_NEAR(data.getVolumeOnPlane(), 2.0 * c.area, 1e-9) << c.what;
    }
}

TEST_F(AreaData, HeightsGiveTheVolumes)
{
    AreaDataC data;
    add(data, {{10, 0}, {10, 10}, {0, 10}, {0, 0}});
    data.setSecondHeight(10.0);
    EXPECT_EQ(data.getHeightDifference(), HUGE_VAL) << "no first height yet";
    data.setFirstHeight(12.5);
    data.setSecondHeight(10.0);
    EXPECT_EQ(data.getHeightDifference(), 2.5);
    // A typed difference replaces the 2.5 derived from the two heights.
    data.setHeightDifference(-2.0);
    EXPECT_NEAR(data.getArea(), -100.0, 1e-9);
    EXPECT_NEAR(data.getVolume(), 200.0, 1e-9);
    EXPECT_EQ(data.getVolumeOnPlane(), HUGE_VAL) << "no plane";
    // With corners in the list, clear() returns true and also drops the heights, which it keeps
    // when the list is empty.
    EXPECT_TRUE(data.clear());
    EXPECT_EQ(data.getHeightDifference(), HUGE_VAL);
    EXPECT_EQ(data.getFirstHeight(), HUGE_VAL);
}

} // namespace
