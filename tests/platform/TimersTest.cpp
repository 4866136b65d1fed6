/*
 * Checks timers, sleeps and the tick count, mainly on a manual clock that moves only when a test
 * advances it. By the time an advance returns, the callbacks that fell due have run, each at its
 * own due time, so the results can be compared exactly. On the real clock callbacks run on another
 * thread, and the tests use events and atomics instead. The clock is process-wide and is set back
 * to the real one after use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Timers.h"

using namespace platform;

class ManualClock : public ::testing::Test {
protected:
    void SetUp() override { Clock::useManualClock(1000, 1709634030); } // 2024-03-05 10:20:30
    // The callbacks refer to locals of a test body that has ended, so the timers are killed before
    // the real clock could run them.
    void TearDown() override {
        for (std::uint32_t id : timers_) Timers::killEvent(id);
        Clock::useRealClock();
    }
    // Notes the id for TearDown and passes it through, so a call can wrap setEvent directly.
    std::uint32_t keep(std::uint32_t id) {
        timers_.push_back(id);
        return id;
    }
    std::vector<std::uint32_t> timers_;
};

TEST_F(ManualClock, TimeStandsStillUntilAdvanced) {
    EXPECT_TRUE(Clock::isManual());
    EXPECT_EQ(Clock::tickCountMs(), 1000u);
    LocalTime t = Clock::localTime();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 20);
    EXPECT_EQ(t.second, 30);
    EXPECT_EQ(t.dayOfWeek, 2);
    // 30.5 s after 10:20:30 is 10:21:00.5; the half second is dropped from the local time.
    Clock::advanceMs(30500);
    EXPECT_EQ(Clock::tickCountMs(), 31500u);
    EXPECT_EQ(Clock::localTime().minute, 21);
    EXPECT_EQ(Clock::localTime().second, 0);
}

TEST_F(ManualClock, TickCountWrapsAt32Bits) {
    Clock::useManualClock(0xFFFFFF00u);
    // 0xFFFFFF00 + 0x200 is 0x100000100, of which the lower 32 bits are 0x100.
    Clock::advanceMs(0x200);
    EXPECT_EQ(Clock::tickCountMs(), 0x100u);
}

TEST_F(ManualClock, PeriodicTimerFiresOncePerPeriodAtItsDueTime) {
    std::vector<std::uint32_t> ticks;
    std::uint32_t id = keep(Timers::setEvent(100, 10, [&](std::uint32_t) { ticks.push_back(Clock::tickCountMs()); },
                                             TimerKind::Periodic));
    ASSERT_NE(id, 0u);
    Clock::advanceMs(99);
    EXPECT_TRUE(ticks.empty());
    // 99 + 251 ms lead to tick 1350. Each callback sees its own due tick, not the tick the advance
    // ends at.
    Clock::advanceMs(251);
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{1100, 1200, 1300}));
    EXPECT_EQ(Clock::tickCountMs(), 1350u);
}

TEST_F(ManualClock, OneShotFiresOnceAndIsGone) {
    int fired = 0;
    std::uint32_t seenId = 0;
    // Compared as a difference, so timers that exist already do not matter.
    std::size_t before = Timers::activeCount();
    std::uint32_t id = Timers::setEvent(50, 1, [&](std::uint32_t timerId) {
        ++fired;
        seenId = timerId;
    }, TimerKind::OneShot);
    EXPECT_EQ(Timers::activeCount(), before + 1);
    Clock::advanceMs(1000);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(Timers::activeCount(), before);
    EXPECT_FALSE(Timers::killEvent(id));
}

TEST_F(ManualClock, KilledTimerNeverFiresAgain) {
    int fired = 0;
    std::uint32_t id = Timers::setEvent(10, 1, [&](std::uint32_t) { ++fired; }, TimerKind::Periodic);
    Clock::advanceMs(25);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(Timers::killEvent(id));
    EXPECT_FALSE(Timers::killEvent(id));
    Clock::advanceMs(1000);
    EXPECT_EQ(fired, 2);
}

TEST_F(ManualClock, ACallbackMayKillItsOwnTimer) {
    int fired = 0;
    std::uint32_t id = 0;
    // Killing a timer waits for its running callback, so a kill from inside the callback must not
    // wait for itself.
    id = Timers::setEvent(10, 1, [&](std::uint32_t timerId) {
        if (++fired == 2) {
            EXPECT_TRUE(Timers::killEvent(timerId));
        }
    }, TimerKind::Periodic);
    ASSERT_NE(id, 0u);
    Clock::advanceMs(100);
    EXPECT_EQ(fired, 2);
}

TEST_F(ManualClock, TimersFireInDueOrder) {
    std::vector<int> order;
    keep(Timers::setEvent(30, 1, [&](std::uint32_t) { order.push_back(30); }, TimerKind::OneShot));
    keep(Timers::setEvent(20, 1, [&](std::uint32_t) { order.push_back(20); }, TimerKind::Periodic));
    keep(Timers::setEvent(45, 1, [&](std::uint32_t) { order.push_back(45); }, TimerKind::OneShot));
    Clock::advanceMs(50);
    // The periodic timer is due at 20 and again at 40, between the one-shots at 30 and 45.
    EXPECT_EQ(order, (std::vector<int>{20, 30, 20, 45}));
}

TEST_F(ManualClock, RefusesDelaysOutsideTheRange) {
    auto none = [](std::uint32_t) {};
    // An id of 0 means refused: a zero delay, one above the maximum or an empty callback. The
    // maximum itself is accepted.
    EXPECT_EQ(Timers::setEvent(0, 1, none, TimerKind::OneShot), 0u);
    EXPECT_EQ(Timers::setEvent(Timers::maxPeriodMs() + 1, 1, none, TimerKind::Periodic), 0u);
    EXPECT_EQ(Timers::setEvent(10, 1, TimerCallback(), TimerKind::Periodic), 0u);
    EXPECT_EQ(Timers::minPeriodMs(), 1u);
    EXPECT_NE(keep(Timers::setEvent(Timers::maxPeriodMs(), 1, none, TimerKind::OneShot)), 0u);
}

TEST_F(ManualClock, SleepEndsWhenTheClockIsAdvancedPastIt) {
    std::atomic<std::uint32_t> slept{0};
    Thread sleeper;
    ASSERT_TRUE(sleeper.start([&] {
        // Read inside the thread, so that clock steps made before it started do not count as
        // sleep.
        std::uint32_t start = Clock::tickCountMs();
        Clock::sleepMs(500);
        slept = Clock::tickCountMs() - start;
    }, false));
    // Step the clock until the sleeper wakes; it must have slept the whole 500 ms of it.
    for (int step = 0; step < 10000 && !sleeper.join(1); ++step) Clock::advanceMs(10);
    EXPECT_FALSE(sleeper.running());
    EXPECT_GE(slept.load(), 500u);
    // The stepping thread may advance a few more steps before the woken sleeper
    // reads the clock; what matters is that it woke soon after its time.
    EXPECT_LT(slept.load(), 600u);
}

TEST(RealClock, PeriodicTimerFiresOnTheTimerThread) {
    Clock::useRealClock();
    Event fired(Event::Reset::Auto);
    std::atomic<int> count{0};
    std::uint32_t id = Timers::setEvent(5, 1, [&](std::uint32_t) {
        if (++count == 3) fired.set();
    }, TimerKind::Periodic);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(fired.wait(5000), 0u);
    EXPECT_TRUE(Timers::killEvent(id));
    // No callback may run once the kill has returned; 30 ms would be room for about six more.
    int after = count.load();
    Clock::sleepMs(30);
    EXPECT_EQ(count.load(), after);
}

TEST(RealClock, KillWaitsForARunningCallbackToFinish) {
    Clock::useRealClock();
    Event entered(Event::Reset::Manual), release(Event::Reset::Manual);
    std::atomic<bool> finished{false};
    std::uint32_t id = Timers::setEvent(1, 1, [&](std::uint32_t) {
        entered.set();
        release.wait(5000);
        finished = true;
    }, TimerKind::OneShot);
    // Makes sure the callback has begun before the kill is tried.
    ASSERT_EQ(entered.wait(5000), 0u);
    std::atomic<bool> finishedWhenKillReturned{false};
    std::thread killer([&] {
        Timers::killEvent(id);
        finishedWhenKillReturned = finished.load();
    });
    // Has to come from this thread, as the killer may be blocked until the callback ends.
    release.set();
    killer.join();
    EXPECT_TRUE(finishedWhenKillReturned.load());
}

TEST(RealClock, PendingTimersMoveToTheManualClock) {
    Clock::useRealClock();
    std::atomic<int> fired{0};
    // The 100 s run on after the change of clock: 99 s are too few, 101 s are enough.
    std::uint32_t id = Timers::setEvent(100000, 1, [&](std::uint32_t) { ++fired; }, TimerKind::OneShot);
    Clock::useManualClock();
    Clock::advanceMs(99000);
    EXPECT_EQ(fired.load(), 0);
    Clock::advanceMs(2000);
    EXPECT_EQ(fired.load(), 1);
    Timers::killEvent(id);
    Clock::useRealClock();
}
