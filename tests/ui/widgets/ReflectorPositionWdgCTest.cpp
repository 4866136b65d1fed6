/*
 * Checks the plot of the reflector's surroundings: the adapter's store of trail and labelled
 * points, the scale and origin the widget derives from them, and when the whole area is cleared
 * and drawn anew. Data goes into the adapter, bind() connects it with the widget, and draw() then
 * returns the screen as text.
 */
#include "ui/widgets/ReflectorPositionWdgC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestSupport.h"
#include "ui/widgets/ReflectorPositionAdgC.h"

using namespace widgettest;

namespace {

CoordPairT pair(double first, double second)
{
    CoordPairT p;
    p.first = first;
    p.second = second;
    return p;
}

class ReflectorPosition : public ::testing::Test {
protected:
    void SetUp() override { resetScreen(); }
    void TearDown() override
    {
        widget_.setAdapter(nullptr);
        resetScreen();
    }
    // Links both ways: the widget reads its data from the adapter, and the adapter knows which
    // widget shows it.
    void bind(ReflectorPositionAdgC& adapter)
    {
        widget_.setAdapter(&adapter);
        adapter.setWidget(static_cast<EventHandlerC*>(&widget_));
    }
    std::string draw()
    {
        CommandC* command = nullptr;
        widget_.draw(Orv12DcC::getInstance(), &command);
        return screenText();
    }
    WidgetServices services_;
    ReflectorPositionWdgC widget_;
};

} // namespace

TEST_F(ReflectorPosition, TrailKeepsFiftyPointsAndIgnoresMissingValues)
{
    ReflectorPositionAdgC adapter(2, nullptr, nullptr, nullptr, nullptr);
    // A point is refused if either half is infinite or not a number, and a refused point must not
    // set the changed flag.
    EXPECT_FALSE(adapter.addTrackPoint(pair(HUGE_VAL, 1.0)));
    EXPECT_FALSE(adapter.addTrackPoint(pair(1.0, std::nan(""))));
    EXPECT_FALSE(adapter.isChanged());
    for (int i = 0; i < 51; ++i) {
        ASSERT_TRUE(adapter.addTrackPoint(pair(i, i)));
    }
    EXPECT_TRUE(adapter.isChanged());
    // The trail is a ring of 50 places: the point for i = 50 lands in place 0, place 1 still holds
    // i = 1, and the index moves on to 1.
    EXPECT_EQ(adapter.getTrail()[0].first, 50.0) << "the 51st point overwrites the first";
    EXPECT_EQ(adapter.getTrail()[1].first, 1.0);
    EXPECT_EQ(adapter.getTrailIndex(), 1);

    // Left as constructed, this point carries no value, so it is refused and the index stays at
    // kNoIndex.
    LabelledPointT missing;
    EXPECT_FALSE(adapter.addLabelledPoint(missing));
    EXPECT_EQ(adapter.getLabelledIndex(), ReflectorPositionAdgC::kNoIndex);
    EXPECT_FALSE(adapter.setFixedPoint(5, pair(1, 1)));

    ReflectorPositionAdgC next(2, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(next.getTrail()[0].isValid()) << "a new field resets the plotted data";
}

TEST_F(ReflectorPosition, OneSinglePointIsCentredAtScaleOne)
{
    ReflectorPositionAdgC adapter(2, nullptr, nullptr, nullptr, nullptr);
    adapter.setSinglePoint(pair(0.0, 0.0));
    bind(adapter);
    draw();
    // A lone point spans no distance from which a scale could follow, so the expected scale is
    // exactly 1.
    EXPECT_EQ(widget_.getScale(), 1.0);
    EXPECT_EQ(widget_.getScreenOrigin(), PointC(57, 62));
}

TEST_F(ReflectorPosition, PointsTrailAndLinesToOneScale)
{
    double aFirst = 0.0, aSecond = 0.0, bFirst = 30.0, bSecond = 40.0;
    // The adapter takes the addresses of the four coordinates, so these variables have to live as
    // long as it is drawn.
    ReflectorPositionAdgC adapter(2, &aFirst, &aSecond, &bFirst, &bSecond);
    for (int i = 0; i < 5; ++i) {
        // Gives the trail (10, 30), (14, 28), (18, 26), (22, 24) and (26, 22).
        adapter.addTrackPoint(pair(10.0 + 4 * i, 30.0 - 2 * i));
    }
    LabelledPointT labelled;
    labelled.symbolFlag = 1;
    labelled.symbolKind = 2;
    labelled.pair = pair(-10, 10);
    adapter.addLabelledPoint(labelled);
    // The same structure serves for all three labelled points, so symbolFlag stays 1 while only
    // the first point has kind 2.
    labelled.symbolKind = 0;
    labelled.pair = pair(-10, 50);
    adapter.addLabelledPoint(labelled);
    labelled.pair = pair(20, 50);
    adapter.addLabelledPoint(labelled);
    PlotCircleT circle;
    circle.radius = 5.0;
    circle.centre = pair(30.0, 10.0);
    adapter.setCircle(circle);
    widget_.setPosition(20, 0);
    bind(adapter);
    expectPicture("reflector_position.txt", draw());
    EXPECT_FALSE(adapter.isChanged()) << "a full drawing clears the changed flag";
}

TEST_F(ReflectorPosition, UnchangedPictureIsNotClearedAgain)
{
    double aFirst = 1.0, aSecond = 2.0;
    ReflectorPositionAdgC adapter(2, &aFirst, &aSecond, nullptr, nullptr);
    bind(adapter);
    draw();
    // This single pixel is a marker: it survives a draw that leaves the area alone and disappears
    // in a full drawing.
    Orv12DcC::getInstance()->drawLine(PointC(100, 5), PointC(100, 5));
    draw();
    EXPECT_TRUE(Orv12DcC::getInstance()->getPixel(100, 5)) << "no full drawing without a change";
    // No setter is called; the adapter holds the address of aSecond, so the next draw has to
    // notice the new value by itself.
    aSecond = 3.0;
    draw();
    EXPECT_FALSE(Orv12DcC::getInstance()->getPixel(100, 5)) << "a moved point redraws the whole area";
    Orv12DcC::getInstance()->drawLine(PointC(100, 5), PointC(100, 5));
    widget_.invalidate();
    draw();
    EXPECT_FALSE(Orv12DcC::getInstance()->getPixel(100, 5));
}
