/*
 * Checks the widget that draws a closed outline from a list of points: scaling into its box, the
 * rule for painting again, and the handling of points without a value. The fixture's draw() binds
 * a new adapter for one draw only, so whatever the widget remembers between two draws is its own
 * state.
 */
#include "ui/widgets/PolygonalWdgC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestSupport.h"
#include "ui/adapters/ProgressBarAdgC.h"

using namespace widgettest;

namespace {

class Polygon : public ::testing::Test {
protected:
    void SetUp() override { resetScreen(); }
    void TearDown() override { resetScreen(); }
    std::string draw(PolygonalWdgC& widget, const PolygonalWdgC::PointT* points, std::uint32_t count)
    {
        PolygonalAdgC adapter(2, points, count);
        widget.setAdapter(&adapter);
        CommandC* command = nullptr;
        widget.draw(Orv12DcC::getInstance(), &command);
        // The adapter is local to this call, so the widget has to let go of it before returning.
        widget.setAdapter(nullptr);
        return screenText();
    }
    WidgetServices services_;
};

} // namespace

TEST_F(Polygon, OutlineIsScaledIntoTheBoxNorthUp)
{
    // A parcel 40 m north-south and 20 m east-west with a notch in the east side.
    const PolygonalWdgC::PointT parcel[] = {{100, 200}, {140, 200}, {140, 220}, {125, 210}, {100, 220}};
    PolygonalWdgC widget;
    widget.setPosition(20, 0);
    expectPicture("polygon_parcel.txt", draw(widget, parcel, 5));
}

TEST_F(Polygon, RedrawsOnlyWhenTheCountChangesAndStopsAtAPointWithoutValue)
{
    // The fourth point has no value, so the outline ends after three points, and the valid fifth
    // point must not be joined to it.
    const PolygonalWdgC::PointT points[] = {{0, 0}, {10, 0}, {10, 10}, {HUGE_VAL, 5}, {0, 10}};
    PolygonalWdgC widget;
    const std::string triangle = draw(widget, points, 5);
    expectPicture("polygon_open_end.txt", triangle);
    resetScreen();
    const std::string clear = screenText();
    EXPECT_EQ(draw(widget, points, 5), clear) << "same count: nothing drawn";
    widget.invalidate();
    EXPECT_EQ(draw(widget, points, 5), triangle);
    resetScreen();
    // One point instead of five is a changed count, so the widget paints without invalidate(), but
    // a single point gives no line.
    const std::string single = draw(widget, points, 1);
    expectPicture("polygon_empty_box.txt", single);
}

TEST_F(Polygon, NewOutlineClearsTheBoxFirst)
{
    const PolygonalWdgC::PointT points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PolygonalWdgC widget;
    // A line from a point to itself sets one pixel inside the box, which the first drawing of the
    // outline has to wipe.
    Orv12DcC::getInstance()->drawLine(PointC(60, 50), PointC(60, 50));
    draw(widget, points, 4);
    EXPECT_FALSE(Orv12DcC::getInstance()->getPixel(60, 50));
}
