/*
 * Feeds a tracker hand-written trace lines and checks which dialogs it then holds open. A "->"
 * line opens a dialog and a "<-" line closes one, so the order of the feeds is the scenario.
 * Nothing feeds the tracker from another thread, so a wait sees only what was fed before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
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
    // The same opening text under another trace name must not count: 999 never shows up in tops.
    tracker.feed("startuptimes", "\n-> Dialog: 999");
    tracker.feed("NAVIGATION", "\n-> Dialog: 800");
    tracker.feed("NAVIGATION", "\n-> Dialog: 6210");
    EXPECT_EQ(tracker.topDialog(), 6210);
    // A dialog closed below the top leaves the top as it is.
    tracker.feed("NAVIGATION", "<- Dialog: 800\n");
    EXPECT_EQ(tracker.topDialog(), 6210);
    tracker.feed("NAVIGATION", "<- Dialog: 6210\n");
    // 4242 was never opened, so its closing must leave 2700 on top.
    tracker.feed("NAVIGATION", "<- Dialog: 4242\n");
    EXPECT_EQ(tracker.topDialog(), 2700);
    tracker.feed("NAVIGATION", "<- Dialog: 2700\n");
    EXPECT_EQ(tracker.topDialog(), 0);
    // Only changes of the top are reported: closing the covered 800 adds no entry, and 0 means no
    // dialog is open.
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
    // 2700 is still open but covered by 800, which is not enough.
    EXPECT_FALSE(tracker.waitForTop(2700, 10));
}

TEST(NavigationTracker, TellsADialogThatOpenedAndClosedAfterAMark)
{
    host::NavigationTracker tracker;
    tracker.feed("NAVIGATION", "\n-> Dialog: 22340");
    tracker.feed("NAVIGATION", "\n-> Dialog: 4770");
    tracker.feed("NAVIGATION", "<- Dialog: 4770\n");
    // Only an opening fed after this point can satisfy closedSince.
    const std::uint64_t mark = tracker.openingCount();
    // Closed, but before the mark: the notice of an earlier key.
    EXPECT_FALSE(tracker.closedSince(4770, mark));
    tracker.feed("NAVIGATION", "\n-> Dialog: 4770");
    EXPECT_FALSE(tracker.closedSince(4770, mark)) << "still open";
    tracker.feed("NAVIGATION", "<- Dialog: 4770\n");
    EXPECT_TRUE(tracker.closedSince(4770, mark));
    EXPECT_FALSE(tracker.closedSince(22340, mark)) << "opened before the mark and still open";
    EXPECT_FALSE(tracker.closedSince(1, mark)) << "never opened";
}

} // namespace
