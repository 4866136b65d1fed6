/*
 * Presses keys on the simulated platform::Keypad and checks where KeyMonitorC sends them: to the
 * queue read with getKey, to the buffer read with takeKey, or nowhere, and whether a key also puts
 * an abort request into KLVMgrC. The fixture gives a test fresh pools and destroys the singletons
 * afterwards; startMonitor writes the property file and sets the monitor's thread running. Because
 * the keys are handled on that thread, a test waits with a time limit for what should arrive, and
 * stops or destroys the monitor before it concludes that nothing did.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "PoolTestRoot.h"
#include "platform/Devices.h"
#include "services/CPLMgr.h"
#include "services/CTeskInterface.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {

// Sensor properties with property 1 (FN remapping) set as asked.
std::string properties(bool remap)
{
    // Twenty fields of three digits; with remap the text begins "000001000", so characters 3 to 5
    // carry property 1.
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += (i == 1 && remap) ? "001" : "000";
    }
    return text;
}

class KeyMonitorTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        // The keypad's state is static and outlives a test, so presses left by an earlier one are
        // dropped before a monitor can read them.
        platform::Keypad::clear();
        restartPools(false);
        ASSERT_TRUE(EventMgrC::getInstance()->init());
        monitor = KeyMonitorC::getInstance();
    }

    void TearDown() override
    {
        // The monitor goes first: its end waits for the thread, which posts keys to EventMgrC and
        // requests to KLVMgrC and so needs both until it has finished.
        KeyMonitorC::destroyInstance();
        KLVMgrC::destroyInstance();
        EventMgrC::destroyInstance();
        platform::Keypad::clear();
        PoolRootTest::TearDown();
    }

    void startMonitor(bool remap)
    {
        // The remap choice reaches the monitor only through this file, so it is written before the
        // init calls. start leaves the thread suspended; without resume no press would be taken.
        writeHostFile(L"\\Windows\\SENSORPROPERTY.conf", properties(remap));
        ASSERT_TRUE(SystemUtilityC::getInstance()->init());
        ASSERT_TRUE(monitor->init());
        ASSERT_TRUE(monitor->start());
        monitor->resume();
    }

    // The key the thread posts for one press, or -1 when none arrives.
    static int keyFor(std::uint8_t raw)
    {
        // getKey waits up to 5000 ms and returns 0 when it delivers a key. A key is an unsigned
        // short, so -1 cannot be mistaken for one.
        platform::Keypad::press(raw);
        unsigned short key = 0;
        return EventMgrC::getInstance()->getKey(5000, key) == 0 ? key : -1;
    }

    static bool eventually(const std::function<bool()>& condition)
    {
        // The condition may consume what it finds: it is asked once per round.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tried before the clock is looked at, so one that already holds succeeds
        // without a sleep.
        do {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // Points to the current singleton. A test that destroys the instance in a loop must fetch it
    // again before the next use.
    KeyMonitorC* monitor = nullptr;
};

TEST_F(KeyMonitorTest, FnPressedTwiceGivesThreeThenFortyNine)
{
    startMonitor(true);
    EXPECT_EQ(keyFor(7), 3);
    EXPECT_EQ(keyFor(7), 49);
    // The second press ended the shift: the 9 key is mapped as unshifted again.
    EXPECT_EQ(keyFor(10), 18);
    EXPECT_EQ(keyFor(7), 3);
}

TEST_F(KeyMonitorTest, ShiftedKeysFollowTheTable)
{
    // startMonitor is not called: remap runs directly on the test's thread, so the table is
    // checked without the property file, the keypad or the queue.
    struct Case { std::uint16_t raw; std::uint16_t shifted; };
    // Raw 1 gives 11 while shifted; 2, 51, 52 and 300 have no shifted key and give 0. 300 would
    // not fit the byte that a press carries, but remap takes 16 bits.
    const Case cases[] = {{1, 11}, {3, 10}, {5, 9}, {9, 5}, {11, 7}, {12, 6}, {17, 32}, {18, 25}, {19, 18},
                          {20, 23}, {22, 18}, {25, 8}, {26, 2}, {27, 34}, {28, 20}, {34, 49},
                          {2, 0}, {51, 0}, {52, 0}, {300, 0}};
    for (const Case& c : cases) {
        // Each case switches the shift on and off again, so it starts unshifted whatever came
        // before.
        ASSERT_EQ(monitor->remap(7), 3);
        // Shift stays on for every key until FN is pressed again.
        EXPECT_EQ(monitor->remap(c.raw), c.shifted) << c.raw;
        EXPECT_EQ(monitor->remap(c.raw), c.shifted) << c.raw;
        ASSERT_EQ(monitor->remap(7), 49);
    }
    EXPECT_EQ(monitor->remap(10), 18);
    EXPECT_EQ(monitor->remap(5), 5);
}

TEST_F(KeyMonitorTest, KeysPassUnchangedWithoutTheRemapProperty)
{
    startMonitor(false);
    EXPECT_EQ(keyFor(7), 7);
    EXPECT_EQ(keyFor(10), 10);
}

TEST_F(KeyMonitorTest, KeyClearsTheIdleFlag)
{
    startMonitor(false);
    // The call itself leaves the flag set, so the 0 read below can only come from the key between
    // the two calls.
    SystemUtilityC::getInstance()->takeIdleFlag(); // now set
    ASSERT_EQ(keyFor(13), 13);
    EXPECT_EQ(SystemUtilityC::getInstance()->takeIdleFlag(), 0);
}

TEST_F(KeyMonitorTest, BufferModeKeepsKeysForTheRemoteCommands)
{
    startMonitor(false);
    EXPECT_EQ(monitor->setMode(KeyMonitorC::kModeBuffer), 1);
    platform::Keypad::press(5);
    platform::Keypad::press(6);
    std::vector<std::uint16_t> taken;
    ASSERT_TRUE(eventually([&] {
        std::uint16_t key = 0;
        // takeKey gives 0 when the buffer is empty, so 0 means "not yet". One round takes at most
        // one key, and the order 5, 6 shows first in, first out.
        monitor->takeKey(key);
        if (key != 0) {
            taken.push_back(key);
        }
        return taken.size() == 2;
    }));
    EXPECT_EQ(taken, (std::vector<std::uint16_t>{5, 6}));
    // The 99 proves that takeKey overwrites its argument even when empty: it still returns 1 and
    // gives 0.
    std::uint16_t key = 99;
    EXPECT_EQ(monitor->takeKey(key), 1);
    EXPECT_EQ(key, 0);
    unsigned short posted = 0;
    // With no wait, getKey answers 6 when the queue is empty: buffered keys are not posted as
    // well.
    EXPECT_EQ(EventMgrC::getInstance()->getKey(0, posted), 6);
}

TEST_F(KeyMonitorTest, OtherModesDropTheKey)
{
    startMonitor(false);
    monitor->setMode(2);
    platform::Keypad::press(8);
    ASSERT_TRUE(eventually([] { return platform::Keypad::pendingCount() == 0; }));
    // The report is taken; the stop waits for the thread, so the key is finished when it returns.
    ASSERT_TRUE(monitor->stop());
    unsigned short posted = 0;
    EXPECT_EQ(EventMgrC::getInstance()->getKey(0, posted), 6);
    std::uint16_t key = 99;
    monitor->takeKey(key);
    EXPECT_EQ(key, 0);
}

TEST_F(KeyMonitorTest, KeyAbortsAMeasurementInProgress)
{
    struct Case { std::int16_t measuring; std::uint8_t raw; bool aborts; };
    // The key that aborts depends on the state: 13 aborts in state 1 but not in 2, 23 aborts in 2
    // but not in 3, and nothing aborts in 0.
    const Case cases[] = {{0, 13, false}, {1, 13, true}, {2, 13, false}, {2, 23, true}, {3, 23, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(167, c.measuring), 0);
        monitor = KeyMonitorC::getInstance();
        startMonitor(false);
        ASSERT_EQ(keyFor(c.raw), c.raw);
        // The monitor's end waits for the thread, so the key is finished before
        // the next case changes the state.
        KeyMonitorC::destroyInstance();
        // Popping also empties the queue, so an abort from one case is not counted in the next.
        KLVRequestT request{};
        EXPECT_EQ(KLVMgrC::getInstance()->popRequest(request), c.aborts) << c.measuring << " " << int(c.raw);
        if (c.aborts) {
            EXPECT_EQ(request.channel, 2u);
            EXPECT_EQ(request.kind, 0u);
        }
    }
}

TEST_F(KeyMonitorTest, KeyThatStartsAMeasurementDoesNotAbortIt)
{
    // The application takes each key the moment it is posted and starts a distance for it, as ALL
    // does; the key was pressed while nothing was measured, so no abort may follow it.
    for (int press = 0; press < 200; ++press) {
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(167, 0), 0);
        monitor = KeyMonitorC::getInstance();
        startMonitor(false);
        platform::Keypad::press(13);
        unsigned short key = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Polling without a wait lets the state change as soon as possible after the post. State 1
        // with key 13 is a pair that aborts, so a monitor that read the state only after posting
        // could be caught here.
        while (EventMgrC::getInstance()->getKey(0, key) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no key posted";
        }
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(167, 1), 0);
        KeyMonitorC::destroyInstance();
        KLVRequestT request{};
        ASSERT_FALSE(KLVMgrC::getInstance()->popRequest(request)) << "after press " << press;
    }
}

TEST_F(KeyMonitorTest, ThreadTakesKeysOnlyOnceTheApplicationRuns)
{
    writeHostFile(L"\\Windows\\SENSORPROPERTY.conf", properties(false));
    ASSERT_TRUE(SystemUtilityC::getInstance()->init());
    ASSERT_TRUE(monitor->init());
    ASSERT_TRUE(monitor->start());
    // The thread is still suspended, so the press stays pending through the sleep and through
    // SetApplicationStatus(false); only the call with true lets it be taken.
    platform::Keypad::press(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(platform::Keypad::pendingCount(), 1u);
    EXPECT_EQ(CTeskInterface::SetApplicationStatus(false), 0);
    EXPECT_EQ(platform::Keypad::pendingCount(), 1u);
    EXPECT_EQ(CTeskInterface::SetApplicationStatus(true), 0);
    unsigned short key = 0;
    ASSERT_EQ(EventMgrC::getInstance()->getKey(5000, key), 0);
    EXPECT_EQ(key, 4);
}

TEST_F(KeyMonitorTest, StopEndsRunningAndNeverResumedThreadsAlike)
{
    startMonitor(false);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(monitor->stop());
    ASSERT_TRUE(monitor->start()); // suspended, never resumed
    EXPECT_TRUE(monitor->stop());
    // Both stops together take less than one full stop wait, so neither ended by running into its
    // time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(KeyMonitorC::kStopWaitMs));
    // After a stop a press waits for the next start.
    platform::Keypad::press(4);
    ASSERT_TRUE(monitor->init());
    ASSERT_TRUE(monitor->start());
    monitor->resume();
    unsigned short key = 0;
    ASSERT_EQ(EventMgrC::getInstance()->getKey(5000, key), 0);
    EXPECT_EQ(key, 4);
}

} // namespace
