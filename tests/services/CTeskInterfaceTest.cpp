/*
 * Drives the CTeskInterface singleton as a host program would, through Init, Start, Stop, Cleanup
 * and DestroyInstance, and checks the calls it passes on to the value pools and the file system.
 * The fixture can add a simulated instrument, pipe peers for two ports and a pump thread that
 * moves the manual clock; a test brings up just what it needs. Tests that call Start launch the
 * pump first, since the drivers pause on that clock. The singletons belong to the process, not to
 * a test, so teardown has to destroy the facade before the next test begins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PoolTestRoot.h"
#include "platform/Clock.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Serial.h"
#include "platform/Timers.h"
#include "services/CPLMgr.h"
#include "services/CTeskInterface.h"
#include "services/EventMgrC.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemMgr/SystemMgrC.h"
#include "sim/Instrument.h"

namespace {

// The facade as the host drives it, on a fresh root with the default pools.
class FacadeTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        // The keypad is static state of the process, so a press left by an earlier test could
        // answer this test's GetKey.
        platform::Keypad::clear();
    }

    void TearDown() override
    {
        // The facade goes first, while the pump still moves the clock and the simulator still
        // answers, so that threads it has to end can finish their pauses. Pump, simulator and port
        // bindings are taken away after that.
        CTeskInterface::DestroyInstance();
        stopPump();
        instrument.reset();
        platform::SerialPorts::unbindAll();
        platform::Keypad::clear();
        PoolRootTest::TearDown();
    }

    // The remote-control channels need their devices for Start.
    void bindRemoteChannels()
    {
        // The order counts: index 0 is the serial channel's peer and index 1 the USB channel's,
        // and the life cycle test tells them apart by position.
        remotePeers.push_back(platform::SerialPorts::bindPipe(L"COM4:"));
        remotePeers.push_back(platform::SerialPorts::bindPipe(L"STM1:"));
    }

    void startInstrument()
    {
        instrument = std::make_unique<sim::Instrument>();
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on.
        ASSERT_TRUE(instrument->start());
    }

    // The drivers pause on the instrument clock: a pump lets those pauses pass quickly.
    void startPump()
    {
        // The manual clock is in force before the thread exists, so its first advance already
        // counts. Each turn adds 20 ms of instrument time for at least 1 ms of real time: a pause
        // of 1000 ms takes 50 turns.
        platform::Clock::useManualClock();
        // Set before the thread starts, because the loop would end at once on a false flag.
        pumping = true;
        pump = std::thread([this] {
            while (pumping) {
                platform::Clock::advanceMs(20);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

    void stopPump()
    {
        // May be called without a pump or a second time, as TearDown does after a test that
        // stopped it: joinable() is then false and nothing is joined. The join precedes the clock
        // switch so that no late advance follows it.
        pumping = false;
        if (pump.joinable()) {
            pump.join();
        }
        platform::Clock::useRealClock();
    }

    std::unique_ptr<sim::Instrument> instrument;
    std::vector<std::shared_ptr<platform::SerialPeer>> remotePeers;
    // Atomic because the test thread clears it while the pump thread reads it.
    std::atomic<bool> pumping{false};
    // Has to be joined before the fixture is destroyed: a std::thread destroyed while joinable
    // terminates the process.
    std::thread pump;
};

// The second round shows that DestroyInstance leaves nothing that blocks a new instance. Each
// round ends by unbinding the ports and clearing the peers, so indexes 0 and 1 mean the fresh
// pipes again.
TEST_F(FacadeTest, LifeCycleRunsTwiceInOneProcess)
{
    startPump();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        startInstrument();
        bindRemoteChannels();
        CTeskInterface* tesk = CTeskInterface::GetInstance();
        ASSERT_NE(tesk, nullptr);
        EXPECT_EQ(CTeskInterface::GetInstance(), tesk);
        EXPECT_EQ(CTeskInterface::s_poTesk, tesk);

        ASSERT_TRUE(tesk->Init());
        for (const wchar_t* folder : {L"\\Internal Memory\\Formats", L"\\Internal Memory\\DB",
                                      L"\\Internal Memory\\System", L"\\Internal Memory\\Jobs"}) {
            EXPECT_TRUE(platform::FileSystem::isDirectory(folder));
        }
        ASSERT_TRUE(tesk->Start());
        EXPECT_TRUE(tesk->Run());
        EXPECT_TRUE(SystemMgrC::getInstance()->threadRunning());
        EXPECT_TRUE(SystemMgrC::getInstance()->timerRunning());
        // The board link shook hands and polls; the meter was started.
        EXPECT_TRUE(instrument->boardLog().waitFor("PM:2\r\n", 1, 10000));
        EXPECT_TRUE(instrument->meterLog().waitFor("ON\r\n", 1, 10000));

        // The key thread runs once the application says so.
        EXPECT_EQ(CTeskInterface::SetApplicationStatus(true), 0);
        platform::Keypad::press(13);
        // Starts at 0, so the 13 can only have come from GetKey.
        unsigned short key = 0;
        ASSERT_EQ(tesk->GetKey(5000, key), 0);
        EXPECT_EQ(key, 13);

        ASSERT_TRUE(tesk->Stop());
        EXPECT_FALSE(SystemMgrC::getInstance()->threadRunning());
        EXPECT_FALSE(SystemMgrC::getInstance()->timerRunning());
        // The serial channel closed its port and the board is no longer polled; the
        // USB channel's device file stays open until the channel is deleted.
        EXPECT_FALSE(remotePeers[0]->isDeviceOpen());
        EXPECT_TRUE(remotePeers[1]->isDeviceOpen());
        // Stop joined the link's thread, so every poll it wrote is on its way; once the simulator has
        // answered all of them, no later one may come.
        ASSERT_TRUE(instrument->waitUntilBoardDrained(10000));
        const std::uint64_t polls = instrument->boardStatus().anglePolls;
        ASSERT_TRUE(instrument->waitUntilBoardDrained(10000));
        EXPECT_EQ(instrument->boardStatus().anglePolls, polls);
        ASSERT_TRUE(tesk->Cleanup());
        // After the cleanup nothing more is queued.
        EXPECT_EQ(tesk->SendEvent(*std::make_unique<TSKeyEventC>(5)), 20);

        CTeskInterface::DestroyInstance();
        EXPECT_EQ(CTeskInterface::s_poTesk, nullptr);
        EXPECT_FALSE(KeyMonitorC::exists());
        EXPECT_FALSE(SMMCtrlC::exists());
        CTeskInterface::DestroyInstance(); // finds nothing to free
        instrument.reset();
        platform::SerialPorts::unbindAll();
        remotePeers.clear();
    }
}

// DestroyInstance meets a running system here, since neither Stop nor Cleanup was called, and has
// to end the threads and timers itself. The wait for the board's command makes sure that the link
// is really at work by then.
TEST_F(FacadeTest, TeardownWithoutStopEndsEveryThread)
{
    startPump();
    startInstrument();
    bindRemoteChannels();
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    ASSERT_TRUE(tesk->Init());
    ASSERT_TRUE(tesk->Start());
    CTeskInterface::SetApplicationStatus(true);
    EXPECT_TRUE(instrument->boardLog().waitFor("PM:2\r\n", 1, 10000));
    CTeskInterface::DestroyInstance();
    EXPECT_FALSE(SystemMgrC::exists());
    EXPECT_FALSE(KeyMonitorC::exists());
    EXPECT_EQ(platform::Timers::activeCount(), 0u);
}

// With no simulator and no bound ports three components fail, yet Init returns true. Comparing the
// whole list also fixes the order in which they are tried.
TEST_F(FacadeTest, InitGoesOnWithoutDriversOrRemoteChannels)
{
    captureCategory("SystemMgr");
    ASSERT_TRUE(CTeskInterface::GetInstance()->Init());
    EXPECT_EQ(capturedLines(), (std::vector<std::string>{
                                   "EDMCtrlC init failed,but system continue.\n",
                                   "SMMCtrlC init failed,but system continue.\n",
                                   "FComC init failed,but system continue.\n",
                               }));
}

TEST_F(FacadeTest, StartRunsWithoutRemoteDevicesAndStopEndsWhatStarted)
{
    startPump();
    startInstrument();
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    ASSERT_TRUE(tesk->Init());
    // The channels' readers run on ports that did not open.
    EXPECT_TRUE(tesk->Start());
    EXPECT_TRUE(instrument->boardLog().waitFor("PM:2\r\n", 1, 10000));
    EXPECT_TRUE(SystemMgrC::getInstance()->threadRunning());
    EXPECT_TRUE(tesk->Stop());
    EXPECT_TRUE(tesk->Cleanup());
}

TEST_F(FacadeTest, InitStopsAtTheFirstManagerThatFails)
{
    // Taking the file away before Init makes CPLMgr fail. One captured line means that Init
    // returned there, and the absent item 21 that the system pool was not filled.
    std::filesystem::remove(root / "Windows" / "CPLDEFAULT.conf");
    captureCategory("SystemMgr");
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    EXPECT_FALSE(tesk->Init());
    EXPECT_EQ(capturedLines(), std::vector<std::string>{"CPLMgr init failed!\n"});
    // The folders come first.
    EXPECT_TRUE(platform::FileSystem::isDirectory(L"\\Internal Memory\\Jobs"));
    EXPECT_FALSE(SPLMgrC::getInstance()->hasItem(21));
}

TEST_F(FacadeTest, InitFailsWhenAFolderCannotBeMade)
{
    // A file where the folder should be.
    writeHostFile(L"\\Internal Memory\\DB", "not a folder");
    captureCategory("SystemMgr");
    EXPECT_FALSE(CTeskInterface::GetInstance()->Init());
    // A single line shows that Init gave up at the folders, before any manager could log a
    // failure.
    EXPECT_EQ(capturedLines(), std::vector<std::string>{"SystemMgrC::Init failed with makeDir!\n"});
}

TEST_F(FacadeTest, DisplayResolutionIsTheFrameSize)
{
    long width = 0;
    long height = 0;
    // The return value is the pixel count, 160 * 96 = 15360, and not a result code where 0 means
    // success.
    EXPECT_EQ(CTeskInterface::GetInstance()->GetDisplayResolution(width, height), 15360);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 96);
}

TEST_F(FacadeTest, FreeStickStorageInInternalOnlyModeIsTheCap)
{
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    // Mode 1 answers the fixed cap without a stick being present. In mode 0 the folder \Hard Disk
    // decides: without it the answer is 0 bytes, still with result 0; with it the amount depends
    // on the host's disk, so only the upper bound can be checked.
    EXPECT_EQ(tesk->SetExpInternal(1), 0);
    unsigned long bytes = 0;
    EXPECT_EQ(tesk->GetFreeUsbStickStorage(bytes), 0);
    EXPECT_EQ(bytes, 4000000000ul);
    tesk->SetExpInternal(0);
    // A marker that has to be overwritten; a call that left the output alone would keep the 7.
    bytes = 7;
    EXPECT_EQ(tesk->GetFreeUsbStickStorage(bytes), 0);
    EXPECT_EQ(bytes, 0ul); // no stick
    platform::FileSystem::createDirectory(L"\\Hard Disk");
    EXPECT_EQ(tesk->GetFreeUsbStickStorage(bytes), 0);
    EXPECT_LE(bytes, 4000000000ul);
}

TEST_F(FacadeTest, StickQueriesAnswerTheirConstants)
{
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    bool attached = false;
    EXPECT_EQ(tesk->IsVeskoStickAttached(attached), 0);
    EXPECT_TRUE(attached);
    // The variable still holds true from the call before, so false proves that this call wrote it.
    EXPECT_EQ(tesk->IsNoneVeskoStickAttached(attached), 0);
    EXPECT_FALSE(attached);
}

TEST_F(FacadeTest, HorizontalAngleFromDisplaySetsTheOrientationNotValue21)
{
    restartPools(true);
    // Status 40 selects the angle unit. The test needs one in which 90.0 differs from the system
    // value, or a set that skipped the conversion would pass; the ASSERT_NE below makes sure of
    // that.
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(40, 1), 0);
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    double display = 0.0;
    double before = 0.0;
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(21, kRelationCurrent, display, before, kSplCallInternal), 0);

    // The set sleeps twice on the instrument clock.
    startPump();
    // With true the number counts as a display value and is converted; with false, as in the next
    // test, it is stored as given.
    const short result = tesk->setSysValue(21, 90.0, true);
    stopPump();
    EXPECT_EQ(result, 0);

    double expected = 0.0;
    ASSERT_EQ(KLVConvertC::convertMmiToSystem(21, 90.0, SPL_UNIT_HZ_ANGLE, expected), 0);
    ASSERT_NE(expected, 90.0);
    // Without angle lines the computed angle stays 0, so each of the two passes
    // takes the converted angle off the offset once more.
    const double twoPi = 6.28318530717958;
    // Brings the angle into the range from 0 to 2 pi. For a converted angle of 1.5 the product is
    // -3.0; fmod keeps the sign, adding 2 pi gives 3.283185, and the second fmod leaves that as it
    // is. A remainder of 0 becomes 2 pi and then 0 again.
    const double expectedOffset = std::fmod(std::fmod(-2.0 * expected, twoPi) + twoPi, twoPi);
    double offset = 0.0;
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(5000, kRelationCurrent, display, offset, kSplCallInternal), 0);
    EXPECT_NEAR(offset, expectedOffset, 1e-9);
    double after = 0.0;
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(21, kRelationCurrent, display, after, kSplCallInternal), 0);
    EXPECT_EQ(after, before);
}

// Item 934 refuses the facade with 5, although the calibration tests write it with
// kSplCallInternal: the right to write depends on the caller. The value 1.25 is exact in binary,
// so it can be compared without a tolerance.
TEST_F(FacadeTest, OtherSystemValuesGoToThePool)
{
    restartPools(true);
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    EXPECT_EQ(tesk->setSysValue(87, 1.25, false), 0);
    double display = 0.0;
    double value = 0.0;
    EXPECT_EQ(tesk->getSysValue(87, kRelationCurrent, display, value), 0);
    EXPECT_EQ(value, 1.25);
    // Read-only for the application.
    EXPECT_EQ(tesk->setSysValue(934, 0.1, false), 5);
}

TEST_F(FacadeTest, ThePukIsCheckedWholeAndNeitherReadNorLogged)
{
    restartPools(true);
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    std::vector<std::string> lines;
    platform::Debug::setCapture([&](const std::string&, const std::string& text) { lines.push_back(text); });
    // The default parameter file carries the simulated instrument's test PUK.
    char puk[] = "31415926";
    EXPECT_EQ(tesk->isValidPUK(puk), 1);
    // The wrong texts are one digit short, one too long, different in the last digit, empty,
    // followed by a newline, and far too long. A comparison of only a prefix would accept some of
    // them.
    for (const char* wrong : {"3141592", "314159260", "31415927", "", "31415926\n", "123456789012345678"}) {
        std::string text = wrong;
        EXPECT_EQ(tesk->isValidPUK(text.data()), 0) << wrong;
    }
    EXPECT_EQ(tesk->isValidPUK(nullptr), 0);
    char read[32] = {};
    EXPECT_EQ(tesk->getSysAscii(918, read), 5) << "the application cannot read it";
    EXPECT_EQ(tesk->setSysAscii(918, "1"), 5);
    // The capture holds a reference to the local vector, so it is removed before the vector goes
    // out of scope.
    platform::Debug::setCapture(nullptr);
    EXPECT_STREQ(read, "");
    // Wrong entries such as 314159260 contain the right digits too, so logging a rejected entry
    // would also be noticed.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("31415926"), std::string::npos) << line;
    }
}

} // namespace
