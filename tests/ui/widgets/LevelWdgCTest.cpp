/*
 * Checks the level display: how a tilt becomes a step number and a bubble offset, and what is
 * painted for a valid tilt, a failed reading and the plummet. The two calculations are called
 * directly, while the drawing tests set tilts, result codes and statuses in the fixture's services
 * and compare the screen with stored pictures.
 */
#include "ui/widgets/LevelWdgC.h"

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

using namespace widgettest;

namespace {

// Half a turn is 200 gon, which is 2000000 steps of 1/10000 gon; tilt() divides by that, so 1000
// steps are about 0.00157 rad.
constexpr double kPi = 3.14159265358979;
// A tilt given in 1/10000 gon, in radians.
double tilt(double steps) { return steps * kPi / 2000000.0; }

class Level : public ::testing::Test {
protected:
    void SetUp() override { resetScreen(); }
    void TearDown() override { resetScreen(); }
    std::string draw(LeafWdgC& widget)
    {
        CommandC* command = nullptr;
        widget.draw(Orv12DcC::getInstance(), &command);
        return screenText();
    }
    WidgetServices services_;
};

} // namespace

TEST_F(Level, TiltStepsFollowTheirLimitsAndKeepTheSign)
{
    struct Case {
        double steps;
        int step;
    };
    // The values sit right at the limits, and a limit belongs to the higher step: 19.9 is still 0,
    // 20 is 1. From 1100 on the step stays at 11, and a negative tilt mirrors the positive one.
    const Case cases[] = {{0, 0},    {19.9, 0}, {20, 1},   {29, 1},    {30, 2},    {79, 3},    {80, 4},
                          {179, 5},  {180, 6},  {439, 7},  {440, 8},   {819, 9},   {820, 10},  {1000, 10},
                          {1099, 10}, {1100, 11}, {50000, 11}, {-25, -1}, {-1000, -10}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelWdgC::tiltStep(tilt(c.steps)), c.step) << c.steps;
    }
}

TEST_F(Level, BubbleOffsetIsScaledToRadiusTen)
{
    // Two equal tilts point along the diagonal, where a radius of 10 gives 10 / 1.414 = 7.07 on
    // each axis, hence 7.
    EXPECT_EQ(LevelWdgC::bubbleOffset(tilt(1000), tilt(1000)), PointC(7, -7));
    EXPECT_EQ(LevelWdgC::bubbleOffset(tilt(-1000), tilt(-1000)), PointC(-7, 7));
    EXPECT_EQ(LevelWdgC::bubbleOffset(tilt(0), tilt(100)), PointC(4, 0)) << "x follows the second tilt";
    EXPECT_EQ(LevelWdgC::bubbleOffset(tilt(100), tilt(0)), PointC(0, -4)) << "y follows the negated first tilt";
}

TEST_F(Level, LeveledInstrumentShowsTheCentredBubbleAndMarks)
{
    services_.statuses[102] = 1;
    services_.statuses[105] = 40;
    LevelWdgC widget;
    expectPicture("level_centred.txt", draw(widget));
    EXPECT_NE(Orv12DcC::getInstance()->isRedrawAll(), 0u) << "a valid tilt keeps the level redrawn";
}

TEST_F(Level, TiltedInstrumentShowsTheBubbleOffAndTheArrows)
{
    // By the step table above, 900 is step 10, and the smaller tilt has the opposite sign, so the
    // two axes must differ in the picture.
    services_.tiltA = tilt(-300);
    services_.tiltB = tilt(900);
    LevelWdgC widget;
    expectPicture("level_tilted.txt", draw(widget));
}

TEST_F(Level, FailedTiltReadingDrawsTheVialWithoutBubbleOrArrows)
{
    for (short code : {1283, 1290, 8}) {
        resetScreen();
        services_.inclineResult = code;
        LevelWdgC widget;
        expectPicture("level_no_tilt.txt", draw(widget));
        // A failed reading requests no further redraw, in contrast to the valid tilt in the
        // centred test.
        EXPECT_EQ(Orv12DcC::getInstance()->isRedrawAll(), 0u) << code;
    }
}

TEST_F(Level, PlummetShowsItsStateAndIntensity)
{
    struct Case {
        short on, intensity;
        const char* picture;
    };
    // The intensities stand on both sides of the picture changes: 15 is still weak and 16 is not,
    // 65 has its own picture and 66 is already strong.
    const Case cases[] = {{0, 0, "plummet_off_weak.txt"}, {1, 15, "plummet_on_weak.txt"}, {1, 16, "plummet_on_30.txt"},
                          {1, 65, "plummet_on_65.txt"}, {1, 66, "plummet_on_strong.txt"}};
    for (const Case& c : cases) {
        resetScreen();
        services_.statuses[102] = c.on;
        services_.statuses[105] = c.intensity;
        PlumWdgC widget;
        widget.setPosition(2, 1);
        CommandC* command = nullptr;
        widget.draw(Orv12DcC::getInstance(), &command);
        expectPicture(c.picture, pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 20, 60));
    }
}
