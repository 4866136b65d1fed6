/*
 * Checks the progress bar in its two modes: a share with a percentage when an end is given, and a
 * block running to and fro when position and end are both zero. The widget belongs to the fixture
 * and keeps its state over several draws, while draw() supplies a fresh adapter for each one.
 */
#include "ui/widgets/ProgressBarWdgC.h"

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/Clock.h"
#include "shell/display/FontFactoryC.h"
#include "ui/adapters/ProgressBarAdgC.h"

using namespace widgettest;

namespace {

class ProgressBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetScreen();
        FontFactoryC& fonts = FontFactoryC::getInstance();
        Orv12DcC::getInstance()->addFont(fonts.getBuiltInFont(FontFactoryC::kBuiltInKey));
    }
    void TearDown() override
    {
        // The manual clock is a global setting, so the real one is restored after every test,
        // including those that never changed it.
        platform::Clock::useRealClock();
        Orv12DcC::getInstance()->releaseFonts();
        resetScreen();
    }
    std::string draw(std::uint32_t position, std::uint32_t end)
    {
        resetScreen();
        ProgressBarAdgC adapter(2, position, end);
        widget_.setAdapter(&adapter);
        CommandC* command = nullptr;
        widget_.draw(Orv12DcC::getInstance(), &command);
        widget_.setAdapter(nullptr);
        return screenText();
    }
    WidgetServices services_;
    ProgressBarWdgC widget_;
};

} // namespace

TEST_F(ProgressBar, DeterminateBarFillsItsShareAndShowsThePercentage)
{
    widget_.setPosition(10, 40);
    widget_.setSize(PointC(128, 12));
    expectPicture("progress_quarter.txt", draw(1, 4));
    EXPECT_NE(Orv12DcC::getInstance()->isRedrawAll(), 0u);
}

TEST_F(ProgressBar, PositionBeyondTheEndFillsNothingAndShowsZero)
{
    widget_.setPosition(10, 40);
    widget_.setSize(PointC(128, 12));
    expectPicture("progress_zero.txt", draw(3, 2));
    // A position past the end, 3 of 2, is not cut to 100 percent but treated like 0 of 2.
    EXPECT_EQ(draw(0, 2), draw(3, 2));
}

TEST_F(ProgressBar, RunningBlockGoesToAndFro)
{
    struct Case {
        std::uint32_t seconds;
        int offset;
    };
    // The block starts at 1 and gains 5 a second, so 14 s gives 1 + 70 = 71. At 15 s it is at 141
    // and then loses 10 a second: 17 s gives 121 and 29 s gives 1. The cycle repeats after 30 s,
    // so 47 s equals 17 s.
    const Case cases[] = {{0, 1}, {1, 6}, {14, 71}, {15, 141}, {17, 121}, {29, 1}, {30, 1}, {47, 121}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressBarWdgC::runningOffset(c.seconds), c.offset) << c.seconds;
    }
    platform::Clock::useManualClock();
    widget_.setPosition(10, 40);
    widget_.setSize(PointC(128, 12));
    draw(0, 0);
    platform::Clock::advanceMs(17500);
    expectPicture("progress_running_17s.txt", draw(0, 0));
}
