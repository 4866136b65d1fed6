#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <thread>

#include "PoolTestRoot.h"
#include "platform/Clock.h"
#include "platform/Devices.h"
#include "platform/Serial.h"
#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemMgr/SystemMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/FComC.h"
#include "services/remote/FComUSBC.h"
#include "sim/Instrument.h"

namespace {

// The system thread and timer on the default pools, without the drivers; the
// timer runs on the manual clock, so each advance of 10 s is one tick.
class SystemMgrTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        platform::Clock::useManualClock();
        platform::Power::resetRequests();
        platform::Keypad::clear();
        restartPools(true);
        ASSERT_TRUE(SystemUtilityC::getInstance()->init());
        ASSERT_TRUE(EventMgrC::getInstance()->init());
        manager = SystemMgrC::getInstance();
    }

    void TearDown() override
    {
        SystemMgrC::destroyInstance();
        FComUSBC::destroyInstance();
        FComC::destroyInstance();
        EDMCtrlC::destroyInstance();
        KeyMonitorC::destroyInstance();
        SMMCtrlC::destroyInstance();
        KLVMgrC::destroyInstance();
        EventMgrC::destroyInstance();
        platform::Clock::useRealClock();
        platform::Keypad::clear();
        platform::SerialPorts::unbindAll();
        PoolRootTest::TearDown();
    }

    void startKeys()
    {
        KeyMonitorC* keys = KeyMonitorC::getInstance();
        ASSERT_TRUE(keys->init());
        ASSERT_TRUE(keys->start());
        keys->resume();
    }

    // Presses a key and waits until the key thread has posted it.
    void pressKey(std::uint8_t raw)
    {
        platform::Keypad::press(raw);
        unsigned short key = 0;
        ASSERT_EQ(EventMgrC::getInstance()->getKey(5000, key), 0);
    }

    static void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            platform::Clock::advanceMs(SystemMgrC::kTimerPeriodMs);
        }
    }

    static void setStatus(std::uint16_t id, std::int16_t value)
    {
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(id, value), 0);
    }

    static std::optional<EVENT_TYPE> nextMessage(int timeoutMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            EVENT_TYPE code = 0;
            if (EventMgrC::getInstance()->getHarlMsg(code) == 0) {
                return code;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    SystemMgrC* manager = nullptr;
};

TEST_F(SystemMgrTest, TimerPowersDownAfterFifteenIdleMinutes)
{
    ASSERT_TRUE(manager->SysMgrStart());
    ASSERT_TRUE(manager->timerRunning());
    // The first tick finds the idle flag clear (no tick took it yet) and starts the count.
    ticks(91);
    EXPECT_EQ(manager->idleSeconds(), 900u);
    EXPECT_EQ(platform::Power::powerDownRequests(), 0);
    ticks(1);
    EXPECT_EQ(platform::Power::powerDownRequests(), 1);
    EXPECT_EQ(manager->idleSeconds(), 0u);
}

TEST_F(SystemMgrTest, KeyEveryNineSecondsKeepsTheInstrumentOn)
{
    startKeys();
    ASSERT_TRUE(manager->SysMgrStart());
    for (int second = 0; second < 1800; second += 9) {
        pressKey(13);
        platform::Clock::advanceMs(9000);
    }
    EXPECT_EQ(platform::Power::powerDownRequests(), 0);
    EXPECT_LE(manager->idleSeconds(), 10u);
}

TEST_F(SystemMgrTest, AutomaticPowerOffSwitchedOffNeverPowersDown)
{
    setStatus(95, 0);
    ASSERT_TRUE(manager->SysMgrStart());
    ticks(200);
    EXPECT_EQ(platform::Power::powerDownRequests(), 0);
    // The seconds are still counted; only the decision is skipped.
    EXPECT_EQ(manager->idleSeconds(), 2000u);
}

TEST_F(SystemMgrTest, TrackingMeasurementSkipsThePowerDownAndCountsAgain)
{
    setStatus(167, 2);
    ASSERT_TRUE(manager->SysMgrStart());
    ticks(92);
    EXPECT_EQ(platform::Power::powerDownRequests(), 0);
    EXPECT_EQ(manager->idleSeconds(), 0u);
    setStatus(167, 0);
    ticks(90);
    EXPECT_EQ(platform::Power::powerDownRequests(), 0);
    ticks(1);
    EXPECT_EQ(platform::Power::powerDownRequests(), 1);
}

TEST_F(SystemMgrTest, TimerSavesThePools)
{
    ASSERT_TRUE(manager->SysMgrStart());
    setStatus(34, 1);
    ticks(1);
    restartPools(true);
    std::int16_t value = 0;
    ASSERT_EQ(CPLMgr::getInstance()->getStatus(34, value), 0);
    EXPECT_EQ(value, 1);
}

TEST_F(SystemMgrTest, StopEndsThreadAndTimerAndARestartWorks)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager->SysMgrStart());
        EXPECT_TRUE(manager->threadRunning());
        EXPECT_TRUE(manager->timerRunning());
        ASSERT_TRUE(manager->SysMgrStop());
        EXPECT_FALSE(manager->threadRunning());
        EXPECT_FALSE(manager->timerRunning());
        const std::uint32_t idle = manager->idleSeconds();
        ticks(3);
        EXPECT_EQ(manager->idleSeconds(), idle);
    }
}

// A peer's distance that neither meter nor board will ever complete does not hold the shutdown.
TEST_F(SystemMgrTest, StopEndsPromptlyWhileARemoteDistanceIsPending)
{
    // On the real clock, so that a wait the shutdown does not end runs out only after the peer's 90 s.
    platform::Clock::useRealClock();
    const std::shared_ptr<platform::SerialPeer> peer = platform::SerialPorts::bindPipe(L"COM4:");
    ASSERT_EQ(KLVMgrC::getInstance()->init(), 1);
    ASSERT_TRUE(FComC::getInstance()->init());
    ASSERT_TRUE(FComC::getInstance()->start());
    peer->write("MEAS/DISTANCE_S\r\n");
    // The measurement was queued for a meter that nobody works off; the reader now waits for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!KLVMgrC::getInstance()->hasQueuedRequest() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(KLVMgrC::getInstance()->hasQueuedRequest());
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(manager->Stop());
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
    EXPECT_FALSE(FComC::getInstance()->readerRunning());
}

TEST_F(SystemMgrTest, VolumeNoticesBecomeSystemMessages)
{
    ASSERT_TRUE(manager->SysMgrStart());
    // The queue first hears of the internal memory, mounted already: no message.
    platform::MessageQueue::notifyMount(L"Hard Disk", true);
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(16));
    platform::MessageQueue::notifyMount(L"Internal Memory", true);
    platform::MessageQueue::notifyMount(L"Hard Disk", false);
    // Notices are handled in order, so the internal memory's posted nothing.
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(18));
    platform::MessageQueue::notifyMount(L"Internal Memory", false);
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(18));
    EXPECT_EQ(nextMessage(50), std::nullopt);
}

TEST_F(SystemMgrTest, PostThrottledPostsACodeOncePerMinute)
{
    EXPECT_TRUE(manager->postThrottled(4));
    EXPECT_FALSE(manager->postThrottled(4));
    EXPECT_TRUE(manager->postThrottled(5)); // each code has its own time
    platform::Clock::advanceMs(60000);
    EXPECT_FALSE(manager->postThrottled(4)); // exactly a minute is not yet more
    platform::Clock::advanceMs(1);
    EXPECT_TRUE(manager->postThrottled(4));
    EXPECT_FALSE(manager->postThrottled(28)); // no such code
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(4));
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(5));
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(4));
    EXPECT_EQ(nextMessage(50), std::nullopt);
}

TEST_F(SystemMgrTest, PostThrottledRefusedAfterCleanupIsReportedFalse)
{
    ASSERT_TRUE(EventMgrC::getInstance()->cleanup());
    EXPECT_FALSE(manager->postThrottled(4));
}

// Polls a condition that another thread makes true; real time.
bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// Battery and temperature signals go to the board over the simulated instrument.
class SystemMgrBoardTest : public SystemMgrTest {
protected:
    void SetUp() override
    {
        SystemMgrTest::SetUp();
        platform::Clock::useRealClock();
        instrument = std::make_unique<sim::Instrument>();
        ASSERT_TRUE(instrument->start());
        ASSERT_TRUE(SMMCtrlC::getInstance()->open());
        ASSERT_TRUE(SMMCtrlC::getInstance()->startReader());
        ASSERT_TRUE(manager->SysMgrStart());
    }
    void TearDown() override
    {
        SystemMgrC::destroyInstance();
        SMMCtrlC::destroyInstance();
        instrument.reset();
        SystemMgrTest::TearDown();
    }
    std::unique_ptr<sim::Instrument> instrument;
};

// Whatever a COM4 peer waits for, the shutdown ends the wait before it joins the reader: the request is
// answered with its error while the channel is still open, and the lines queued behind it go unanswered.
TEST_F(SystemMgrBoardTest, StopEndsPromptlyWhateverARemotePeerWaitsFor)
{
    struct Case {
        const char* what;
        std::string requests;
        std::function<bool()> readerBusy;
        std::vector<std::string> replies;
    };
    sim::Instrument& board = *instrument;
    const Case cases[] = {
        {"relay to a silent board", "%F1Q,10100:LP:1\r\n", [&board] { return board.boardLog().count("LP:1\r\n") > 0; },
         {"%F1P,0,0:1000\r\n"}},
        // Each switch of the meter's baud rate pauses 1.5 s once its command is queued; a backlog would add up.
        {"requests queued behind a slow one", repeated("%F1Q,30007:BAUD:670-0-\r\n", 3),
         [] { return KLVMgrC::getInstance()->hasQueuedRequest(); }, {"%F1P,0,0:0\r\n"}},
    };
    const std::shared_ptr<platform::SerialPeer> peer = platform::SerialPorts::bindPipe(L"COM4:");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        instrument->clearFaults();
        ASSERT_TRUE(SMMCtrlC::getInstance()->open());
        ASSERT_TRUE(SMMCtrlC::getInstance()->startReader());
        ASSERT_TRUE(eventually([&board] { return board.boardStatus().anglePolls > 0; }));
        instrument->silenceBoard(-1);
        instrument->boardLog().clear();
        ASSERT_EQ(KLVMgrC::getInstance()->init(), 1);
        ASSERT_TRUE(FComC::getInstance()->init());
        ASSERT_TRUE(FComC::getInstance()->start());
        ASSERT_TRUE(manager->SysMgrStart());

        peer->write(c.requests);
        ASSERT_TRUE(eventually(c.readerBusy));
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_TRUE(manager->Stop());
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
        EXPECT_FALSE(FComC::getInstance()->readerRunning());
        std::vector<std::string> replies;
        while (const std::optional<std::string> reply = peer->readLine(200)) {
            replies.push_back(*reply);
        }
        EXPECT_EQ(replies, c.replies);
    }
}

TEST_F(SystemMgrBoardTest, BatteryQueryAsksTheBoard)
{
    platform::Event::openNamed(L"BAT_QUERY_EVENT", platform::Event::Reset::Auto)->set();
    EXPECT_TRUE(instrument->boardLog().waitFor("BM:0\r\n", 1, 10000));
}

TEST_F(SystemMgrBoardTest, TemperatureGoesToStatusAndBoardAsUnsignedBytes)
{
    platform::TemperatureSensor::set(21, -5);
    platform::Event::openNamed(L"TEMP_EVENT", platform::Event::Reset::Auto)->set();
    ASSERT_TRUE(instrument->boardLog().waitFor("TT:021,251\r\n", 1, 10000));
    std::int16_t value = 0;
    ASSERT_EQ(CPLMgr::getInstance()->getStatus(91, value), 0);
    EXPECT_EQ(value, 21);
}

TEST_F(SystemMgrBoardTest, FailedTemperatureReadSendsNothing)
{
    captureCategory("SystemMgr");
    platform::Devices::remove(L"TMP1:");
    platform::Event::openNamed(L"TEMP_EVENT", platform::Event::Reset::Auto)->set();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (capturedLines().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(capturedLines(), std::vector<std::string>{"SystemMgrC::SysMgrThreadProc, get temperature failed!\n"});
    for (const auto& line : instrument->boardLog().lines()) {
        EXPECT_NE(line.line.substr(0, 3), "TT:");
    }
}

} // namespace
