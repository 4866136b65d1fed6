/*
 * Tests events, waits on several objects, message queue wake-ups and threads. A wait first tries
 * to take each object's signal, then enters itself in the waiter lists, tries again and sleeps
 * until one of its objects notifies it. CountingWaitable counts these tries, so a count of two
 * tells a test that the waiter is listed and no signal can be missed from there on. Waits that
 * depend on another thread mostly carry a 5 s limit, so that a lost wake-up fails the test instead
 * of hanging it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Devices.h"
#include "platform/Sync.h"

using namespace platform;

TEST(Event, AutoResetReleasesOneWaitThenResets) {
    Event event(Event::Reset::Auto, true);
    EXPECT_TRUE(event.isSignalled());
    // A successful wait returns index 0 and, with automatic reset, clears the event.
    EXPECT_EQ(event.wait(0), 0u);
    EXPECT_FALSE(event.isSignalled());
    EXPECT_EQ(event.wait(0), kWaitTimeout);
    event.set();
    event.set(); // setting a set event does not count twice
    EXPECT_EQ(event.wait(0), 0u);
    EXPECT_EQ(event.wait(5), kWaitTimeout);
}

TEST(Event, ManualResetStaysSetUntilReset) {
    Event event(Event::Reset::Manual);
    event.set();
    EXPECT_EQ(event.wait(0), 0u);
    EXPECT_EQ(event.wait(0), 0u);
    event.reset();
    EXPECT_EQ(event.wait(0), kWaitTimeout);
}

TEST(Event, NamedEventsAreSharedWithoutRegardToCase) {
    auto first = Event::openNamed(L"TEMP_EVENT", Event::Reset::Auto);
    // The name exists already, so both the manual reset and the initial set state asked for here
    // are ignored.
    auto second = Event::openNamed(L"temp_event", Event::Reset::Manual, true);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->isSignalled()); // the existing event keeps its settings
    first->set();
    EXPECT_EQ(second->wait(0), 0u);
    EXPECT_NE(Event::openNamed(L"OTHER_EVENT", Event::Reset::Auto), first);
    // Both pointers have to go, as either one alone keeps the named event alive.
    first.reset();
    second.reset();
    // Once nobody holds it, the name opens a new event.
    EXPECT_TRUE(Event::openNamed(L"TEMP_EVENT", Event::Reset::Manual, true)->isSignalled());
}

TEST(WaitForAny, ReturnsTheLowestSignalledIndexAndConsumesIt) {
    Event stop(Event::Reset::Manual), queue(Event::Reset::Auto, true), battery(Event::Reset::Auto, true);
    std::vector<Waitable*> objects{&stop, &queue, &battery};
    // Only the object returned is consumed. The battery event, also set, stays set and is found by
    // the second call.
    EXPECT_EQ(waitForAny(objects, 0), 1u);
    EXPECT_EQ(waitForAny(objects, 0), 2u);
    EXPECT_EQ(waitForAny(objects, 0), kWaitTimeout);
    EXPECT_EQ(waitForAny(objects, 10), kWaitTimeout);
    stop.set();
    queue.set();
    EXPECT_EQ(waitForAny(objects, kInfinite), 0u);
    EXPECT_EQ(waitForAny(objects, 0), 0u); // manual reset: still set
}

TEST(WaitForAny, RefusesAnEmptyListOrANullObject) {
    EXPECT_EQ(waitForAny({}, 0), kWaitFailed);
    Event event(Event::Reset::Auto, true);
    EXPECT_EQ(waitForAny({&event, nullptr}, 0), kWaitFailed);
    // The list is refused before anything is acquired, although the set event stands ahead of the
    // null.
    EXPECT_TRUE(event.isSignalled());
}

TEST(WaitForAny, WakesWhenAnotherThreadSignals) {
    Event first(Event::Reset::Auto), second(Event::Reset::Auto);
    std::thread setter([&] { second.set(); });
    // The signal may come before or after the wait begins; both orders must give index 1.
    EXPECT_EQ(waitForAny({&first, &second}, 5000), 1u);
    setter.join();
    EXPECT_FALSE(second.isSignalled());
}

namespace {

// An object that counts how often a wait looks at it.
class CountingWaitable : public Waitable {
public:
    bool tryAcquire() override {
        ++looks;
        // Reads and clears in one step, so two waiters cannot both take the same signal.
        return signalled.exchange(false);
    }
    bool isSignalled() const override { return signalled.load(); }
    void signal() {
        // The flag has to be set before the notification, or a woken waiter could find nothing and
        // go back to sleep.
        signalled = true;
        notifyWaiters();
    }
    std::atomic<int> looks{0};

protected:
    WaiterList& waiters() override { return list_; }

private:
    std::atomic<bool> signalled{false};
    WaiterList list_;
};

// Gives up after five seconds and returns false, so the caller can fail with a message instead of
// spinning on.
bool waitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TEST(WaitForAny, ASignalWakesOnlyTheWaitersOfItsObject) {
    CountingWaitable quiet;
    Event busy(Event::Reset::Manual);
    std::thread waiter([&] { EXPECT_EQ(waitForAny({&quiet}, 5000), 0u); });
    // The first look, then the look after the waiter was listed.
    ASSERT_TRUE(waitUntil([&] { return quiet.looks.load() == 2; }));
    std::thread busyWaiter([&] { EXPECT_EQ(busy.wait(5000), 0u); });
    // 600 calls on the other event. If they woke waiters of other objects, the count of looks
    // would climb past three.
    for (int round = 0; round < 200; ++round) {
        busy.set();
        busy.reset();
        busy.pulse();
    }
    // The second thread may have started too late for the whole loop; an event left set releases
    // it in any case.
    busy.set();
    busyWaiter.join();
    quiet.signal();
    waiter.join();
    EXPECT_EQ(quiet.looks.load(), 3); // woken once, by its own signal
}

TEST(WaitForAny, ThreadsPassingATokenAroundLoseNoSignal) {
    // One token makes 6 * 300 = 1800 passes around a ring of automatic events, and a single lost
    // signal would stop it.
    constexpr int kThreads = 6;
    constexpr int kRounds = 300;
    Event stop(Event::Reset::Manual);
    std::vector<std::unique_ptr<Event>> turns;
    for (int i = 0; i < kThreads; ++i) turns.push_back(std::make_unique<Event>(Event::Reset::Auto));
    std::atomic<int> passes{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // Each also waits on its neighbour's turn, which it must leave to the neighbour.
            Event& neighbour = *turns[(i + kThreads - 1) % kThreads];
            for (;;) {
                // The stop event comes first in the list, so index 1 means that this thread has
                // the token.
                std::uint32_t woken = waitForAny({&stop, turns[i].get()}, 5000);
                if (woken != 1u) {
                    EXPECT_EQ(woken, 0u);
                    return;
                }
                // There is only one token and this thread holds it, so the event of the thread
                // before it must be clear.
                EXPECT_EQ(waitForAny({&neighbour}, 0), kWaitTimeout);
                // fetch_add returns the old value, hence the + 1: the old value 1798 passes the
                // token on, 1799 makes 1800 and stops all threads.
                if (passes.fetch_add(1) + 1 < kThreads * kRounds) turns[(i + 1) % kThreads]->set();
                else stop.set();
            }
        });
    }
    // A thread that is not waiting yet loses nothing, as the event stays set until it is taken.
    turns[0]->set();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(passes.load(), kThreads * kRounds);
}

TEST(WaitForAny, AManualEventReleasesEveryWaiterAndATimeOutHoldsWhileOthersAreSignalled) {
    Event gate(Event::Reset::Manual), other(Event::Reset::Auto);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            if (waitForAny({&other, &gate}, 5000) == 1u) ++released;
        });
    // Waiters that arrive after this still pass, because a manual event stays set.
    gate.set();
    for (std::thread& waiter : waiters) waiter.join();
    EXPECT_EQ(released.load(), 4);

    std::atomic<bool> done{false};
    // Keeps signalling an unrelated event, which must not cut the 30 ms wait short.
    std::thread setter([&] {
        while (!done) other.set();
    });
    Event quiet(Event::Reset::Auto);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForAny({&quiet}, 30), kWaitTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    done = true;
    setter.join();
}

TEST(WaitForAny, AMessageWrittenThroughOneHandleWakesAWaiterOnAnother) {
    auto reader = MessageQueue::open(L"WAKE_QUEUE", 8);
    auto writer = MessageQueue::open(L"wake_queue", 8);
    ASSERT_TRUE(reader && writer);
    CountingWaitable listed; // looked at a second time once the waiter is listed everywhere
    // Index 1 shows that the message woke the waiter, since the counting object is never
    // signalled.
    std::thread waiter([&] { EXPECT_EQ(waitForAny({&listed, reader.get()}, 5000), 1u); });
    ASSERT_TRUE(waitUntil([&] { return listed.looks.load() == 2; }));
    EXPECT_TRUE(writer->write("wake", 4));
    waiter.join();
    EXPECT_EQ(listed.looks.load(), 3);
}

TEST(Event, PulseReleasesTheWaitersWithoutStayingSet) {
    Event event(Event::Reset::Manual);
    event.pulse(); // nobody waits: nothing happens
    EXPECT_FALSE(event.isSignalled());
    std::atomic<int> released{0};
    // Tells only that the thread runs, not that it waits already, so a single pulse could come too
    // early.
    Event started(Event::Reset::Manual);
    std::thread waiter([&] {
        started.set();
        if (event.wait(5000) == 0) ++released;
    });
    ASSERT_EQ(started.wait(5000), 0u);
    // Pulse until the waiter is known to wait, then it must be released once.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (released.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        event.pulse();
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_EQ(released.load(), 1);
    EXPECT_FALSE(event.isSignalled());
}

TEST(Thread, CreatedSuspendedRunsOnlyAfterResume) {
    std::atomic<bool> ran{false};
    std::atomic<std::uint32_t> idInside{0};
    Thread thread;
    ASSERT_TRUE(thread.start([&] {
        ran = true;
        idInside = Thread::currentId();
    }, true));
    EXPECT_FALSE(thread.start([] {}, false)); // one body per thread
    // A suspended thread counts as running although its body has not begun, so joining it times
    // out.
    EXPECT_FALSE(thread.join(20));
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(thread.running());
    thread.setPriority(2);
    EXPECT_EQ(thread.priority(), 2);
    thread.resume();
    EXPECT_TRUE(thread.join(kInfinite));
    EXPECT_TRUE(ran.load());
    EXPECT_FALSE(thread.running());
    EXPECT_NE(thread.id(), 0u);
    EXPECT_EQ(idInside.load(), thread.id());
    EXPECT_NE(Thread::currentId(), thread.id());
}

TEST(Thread, JoinTimesOutWhileTheBodyRuns) {
    Event release(Event::Reset::Manual);
    Thread thread;
    ASSERT_TRUE(thread.start([&] { release.wait(kInfinite); }, false));
    EXPECT_FALSE(thread.join(10));
    release.set();
    EXPECT_TRUE(thread.join(5000));
    // A finished thread can be joined again and answers at once.
    EXPECT_TRUE(thread.join(0));
}

TEST(Thread, ANeverResumedThreadIsDiscardedWithoutRunning) {
    std::atomic<bool> ran{false};
    {
        // Leaving the scope destroys the thread while it is suspended; the body must be dropped,
        // not run.
        Thread thread;
        ASSERT_TRUE(thread.start([&] { ran = true; }, true));
    }
    EXPECT_FALSE(ran.load());
}
