#include <gtest/gtest.h>

#include <vector>

#include "host/NavigationTracker.h"

namespace {

TEST(NavigationTracker, FollowsOpenedAndClosedDialogs)
{
    host::NavigationTracker tracker;
    std::vector<int> tops;
    tracker.setTopChanged([&](int top) { tops.push_back(top); });
    tracker.feed("NAVIGATION", "instrument start-up\n");
    tracker.feed("NAVIGATION", "\n-> Dialog: 2700");
    tracker.feed("startuptimes", "\n-> Dialog: 999");
    tracker.feed("NAVIGATION", "\n-> Dialog: 800");
    tracker.feed("NAVIGATION", "\n-> Dialog: 6210");
    EXPECT_EQ(tracker.topDialog(), 6210);
    // A dialog closed below the top leaves the top as it is.
    tracker.feed("NAVIGATION", "<- Dialog: 800\n");
    EXPECT_EQ(tracker.topDialog(), 6210);
    tracker.feed("NAVIGATION", "<- Dialog: 6210\n");
    tracker.feed("NAVIGATION", "<- Dialog: 4242\n");
    EXPECT_EQ(tracker.topDialog(), 2700);
    tracker.feed("NAVIGATION", "<- Dialog: 2700\n");
    EXPECT_EQ(tracker.topDialog(), 0);
    EXPECT_EQ(tops, (std::vector<int>{2700, 800, 6210, 2700, 0}));
    EXPECT_TRUE(tracker.openDialogs().empty());
}

TEST(NavigationTracker, WaitsForTheDialogOnTop)
{
    host::NavigationTracker tracker;
    EXPECT_FALSE(tracker.waitForTop(2700, 10));
    tracker.feed("NAVIGATION", "\n-> Dialog: 2700");
    EXPECT_TRUE(tracker.waitForTop(2700, 0));
    tracker.feed("NAVIGATION", "\n-> Dialog: 800");
    EXPECT_FALSE(tracker.waitForTop(2700, 10));
}

} // namespace
