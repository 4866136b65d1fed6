// The distance-meter driver against the simulated meter, with the board link
// running so that distances complete on the next angle line.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "KLVMgrCTestFixture.h"
#include "RemoteTestChannel.h"

namespace {
constexpr const wchar_t* kVeskoKey = L"ControlPanel\\Vesko";

using DistanceMeter = DeviceChainTest;

// The arrival ticks of the lines, in order, after index from; -1 ticks when missing.
std::vector<std::uint32_t> ticksOf(const std::vector<sim::ReceivedCommand>& lines,
                                   const std::vector<std::string>& wanted, int from)
{
    std::vector<std::uint32_t> ticks;
    int at = from;
    for (const auto& line : wanted) {
        at = DeviceChainTest::indexOf(lines, line, at);
        if (at < 0) {
            ticks.push_back(0xFFFFFFFF);
            at = 0;
            continue;
        }
        ticks.push_back(lines[static_cast<std::size_t>(at)].tickMs);
        ++at;
    }
    return ticks;
}

TEST_F(DistanceMeter, StartsTheMeterInOrderWithItsPauses)
{
    struct Case {
        int addressOffset;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, {"GE\r\n", "ON\r\n", "G-ADD\r\n", "GSW\r\n"}},
        {-5, {"GE\r\n", "ON\r\n", "G-ADD\r\n", "S-ADD:339\r\n", "GSW\r\n"}},
    };
    ASSERT_TRUE(platform::Registry::setString(kVeskoKey, L"EDM", L"EDM.1.00.R7"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addressOffset);
        EDMCtrlC::destroyInstance();
        instrument->meterLog().clear();
        instrument->setMeterAddressOffset(c.addressOffset);
        startMeter();
        const auto lines = instrument->meterLog().lines();
        ASSERT_GE(lines.size(), c.order.size());
        for (std::size_t index = 0; index < c.order.size(); ++index) {
            EXPECT_EQ(lines[index].line, c.order[index]);
        }
        EXPECT_GE(lines[1].tickMs - lines[0].tickMs + kStampSlackMs, 1000u);
        EXPECT_GE(lines[2].tickMs - lines[1].tickMs + kStampSlackMs, 1000u);
        EXPECT_NEAR(systemValue(595), 2.15, 1e-9);
        EXPECT_TRUE(eventually(
            [] { return platform::Registry::getString(kVeskoKey, L"EDM").value_or(L"") == L"EDM.2.15.R7"; }));
    }
    EXPECT_EQ(instrument->meterStatus().addressOffset, 339);
}

TEST_F(DistanceMeter, MeasuresWithTheCommandOfTheEdmMode)
{
    struct Case {
        std::int16_t mode;
        const char* command;
    };
    const Case cases[] = {{0, "P\r\n"}, {1, "QP\r\n"}, {6, "NP\r\n"}, {7, "NP\r\n"}, {10, "NP\r\n"},
                          {5, "TP\r\n"}, {9, "TNP\r\n"}};
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, c.mode), 0);
        instrument->meterLog().clear();
        EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), 0);
        EXPECT_EQ(instrument->meterLog().count(c.command), 1u);
        EXPECT_NEAR(systemValue(31), 100.0, 0.01);
        EXPECT_EQ(status(160), 1);
        // Ending the measurement stops tracking too.
        EXPECT_EQ(KLVMgrC::getInstance()->measDist(3, true), 0);
        EXPECT_TRUE(eventually([] { return status(167) == 0; }));
    }
}

TEST_F(DistanceMeter, OnlyTheMetersScaleCorrectionScalesTheDistance)
{
    // P1 stands 100 m due north, level with the telescope. A fresh pool holds the wet temperature
    // of 12 degrees and no scale correction; the remote requests set the scale correction.
    struct Case {
        std::uint16_t id;
        double value;
        double slopeM;
    };
    const Case cases[] = {{0, 0.0, 100.0}, {533, 30.0, 100.0}, {530, 10.0, 100.001}, {530, -25.0, 99.9975}};
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    EXPECT_DOUBLE_EQ(systemValue(533), 12.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.id != 0) {
            ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(c.id, c.value, false, kRelationCurrent, kSplCallInternal), 0);
        }
        EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), 0);
        EXPECT_NEAR(systemValue(31), c.slopeM, 0.00005);
    }
}

TEST_F(DistanceMeter, ModeWithoutMeasurementCommandSendsNothing)
{
    startChain();
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, 8), 0);
    instrument->meterLog().clear();
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, false), 0);
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(3, true), 0);
    EXPECT_EQ(lineTexts(instrument->meterLog().lines()), std::vector<std::string>{"C\r\n"});
}

TEST_F(DistanceMeter, ReArmsTheLaserPointerAfterADistanceWithItsPauses)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    // Switching the pointer on sends its own commands through the queue first.
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(36, 1), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("AT-0\r\n", 1, 5000));
    instrument->meterLog().clear();
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("AT-0\r\n", 1, 5000));
    const auto lines = instrument->meterLog().lines();
    const int start = indexOf(lines, "P\r\n");
    ASSERT_GE(start, 0);
    const std::vector<std::string> order{"GE\r\n", "M-P:\r\n", "PL:1\r\n", "AT-0\r\n"};
    ASSERT_GE(lines.size(), static_cast<std::size_t>(start) + 5);
    for (std::size_t index = 0; index < order.size(); ++index) {
        EXPECT_EQ(lines[static_cast<std::size_t>(start) + 1 + index].line, order[index]);
    }
    const auto ticks = ticksOf(lines, order, start);
    EXPECT_GE(ticks[1] - ticks[0] + kStampSlackMs, 500u);
    EXPECT_GE(ticks[2] - ticks[1] + kStampSlackMs, 200u);
    EXPECT_GE(ticks[3] - ticks[2] + kStampSlackMs, 500u);
    EXPECT_EQ(instrument->meterStatus().laserPointer, 1);
}

TEST_F(DistanceMeter, MapsErrorRepliesToResultsAndDeviceErrors)
{
    struct Case {
        int reply;
        std::int16_t result;
        std::uint16_t deviceError;
    };
    const Case cases[] = {{256, 1292, 56}, {250, 1292, 50}, {282, 1292, 82}, {257, 1294, 57}, {238, 14, 38},
                          {273, 14, 73},   {289, 7, 89},    {254, 6, 54},    {200, 1291, 0}};
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        CPLMgr::getInstance()->setDeviceError(2, 11);
        instrument->injectMeterError(c.reply);
        EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), c.result);
        EXPECT_EQ(deviceError(), c.deviceError);
        EXPECT_EQ(status(160), 0);
    }
}

TEST_F(DistanceMeter, SilentMeterTimesOut)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    instrument->silenceMeter(1);
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), 6);
    EXPECT_EQ(deviceError(), 54);
    // The meter answers again afterwards.
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), 0);
}

TEST_F(DistanceMeter, AbortRequestEndsTheWaitWithAborted)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    instrument->setAnswerDelayMs(1000000);
    instrument->meterLog().clear();
    std::int16_t result = -1;
    std::thread waiter([&] { result = KLVMgrC::getInstance()->measDist(14, true); });
    ASSERT_TRUE(instrument->meterLog().waitFor("P\r\n", 1, 5000));
    KLVMgrC::getInstance()->abortRequest();
    waiter.join();
    EXPECT_EQ(result, 8);
    EXPECT_TRUE(eventually([] { return deviceError() == 37; }));
    EXPECT_TRUE(instrument->meterLog().waitFor("C\r\n", 1, 5000));
    // The meter is idle again, so that a later key queues no further abort.
    EXPECT_TRUE(eventually([] { return status(167) == 0; }));
}

TEST_F(DistanceMeter, NewerRequestAbortsTheWaitAndIsWorkedOff)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    CPLMgr::getInstance()->setDeviceError(2, 11);
    instrument->setAnswerDelayMs(1000000);
    instrument->meterLog().clear();
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, false), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("P\r\n", 1, 5000));
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, false), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("P\r\n", 2, 5000));
    // The meter answers the second measurement only.
    instrument->setAnswerDelayMs(0);
    EXPECT_EQ(KLVMgrC::getInstance()->waitOnDist(0), 0);
    EXPECT_EQ(instrument->meterLog().count("P\r\n"), 2u);
    const auto lines = instrument->meterLog().lines();
    const int second = indexOf(lines, "P\r\n", indexOf(lines, "P\r\n") + 1);
    EXPECT_GE(indexOf(lines, "C\r\n"), 0);
    EXPECT_LT(indexOf(lines, "C\r\n"), second);
    // The abort itself is no device error.
    EXPECT_EQ(deviceError(), 11);
    EXPECT_NEAR(systemValue(31), 100.0, 0.01);
}

TEST_F(DistanceMeter, ContinuousCommandIsWrittenOnceUntilAborted)
{
    startChain();
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(11, false), 0);
    EXPECT_TRUE(eventually([] { return status(167) == 4; }));
    // Several answers arrive while the command was sent once.
    ASSERT_TRUE(eventually([] { return systemValue(529) > 0.0; }));
    SPLMgrC::getInstance()->setSysValue(529, 0.0, false, kRelationCurrent, kSplCallInternal);
    ASSERT_TRUE(eventually([] { return systemValue(529) > 0.0; }));
    EXPECT_EQ(instrument->meterLog().count("N49N\r\n"), 1u);
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(3, true), 0);
    EXPECT_TRUE(eventually([] { return status(167) == 0; }));
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(11, false), 0);
    EXPECT_TRUE(instrument->meterLog().waitFor("N49N\r\n", 2, 5000));
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(3, true), 0);
}

TEST_F(DistanceMeter, PassThroughTextCommandAnswersTheRemoteWaiter)
{
    startChain();
    EDMCtrlC::getInstance()->setMode(1);
    ASSERT_EQ(KLVMgrC::getInstance()->sendEdmCommand("GSW\r\n", 1), 1);
    EXPECT_EQ(KLVMgrC::getInstance()->waitOnDist(0, 1), 0);
    KLVResultT result{};
    EXPECT_TRUE(KLVMgrC::getInstance()->getMeasResult(1, &result));
    EXPECT_STREQ(result.answer, "GSW:V2.15\r\n");
    EXPECT_EQ(result.request.kind, 17u);
}

TEST_F(DistanceMeter, TextCommandAnswerWaitsForItsWaiterWhileAngleLinesArrive)
{
    startChain();
    EDMCtrlC::getInstance()->setMode(1);
    ASSERT_EQ(KLVMgrC::getInstance()->sendEdmCommand("GSW\r\n", 1), 1);
    EXPECT_EQ(KLVMgrC::getInstance()->waitOnDist(0, 1), 0);
    // Several angle lines are worked through before the waiter asks for its answer.
    platform::Clock::sleepMs(600);
    KLVResultT result{};
    EXPECT_TRUE(KLVMgrC::getInstance()->getMeasResult(1, &result));
    EXPECT_STREQ(result.answer, "GSW:V2.15\r\n");
}

TEST_F(DistanceMeter, GetVersionAsksInTheCallersThread)
{
    ASSERT_TRUE(EDMCtrlC::getInstance()->open());
    startPump();
    EXPECT_TRUE(EDMCtrlC::getInstance()->getVersion());
    EXPECT_EQ(lineTexts(instrument->meterLog().lines()), std::vector<std::string>{"GSW\r\n"});
    EXPECT_TRUE(EDMCtrlC::getInstance()->versionKnown());
}

// The telescope turned away and back while the meter measured: the meter saw the prism again at the
// end, but the distance belongs to no one direction, so nothing is latched and the wait ends aborted.
TEST_F(DistanceMeter, DistanceMeasuredWhileTheTelescopeTurnedIsDropped)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    ASSERT_EQ(KLVMgrC::getInstance()->measDist(14, true), 0);
    const double latched = systemValue(31, kRelationLastDistance);
    instrument->setAnswerDelayMs(5000);
    instrument->meterLog().clear();
    std::int16_t result = -1;
    std::thread waiter([&] { result = KLVMgrC::getInstance()->measDist(14, true); });
    ASSERT_TRUE(instrument->meterLog().waitFor("P\r\n", 1, 5000));
    instrument->turnBy(0.01, 0.0);
    ASSERT_TRUE(waitForPolls(3));
    instrument->turnBy(-0.01, 0.0);
    waiter.join();
    EXPECT_EQ(result, KLVMgrC::kStateAborted);
    EXPECT_EQ(status(160), 0);
    EXPECT_EQ(systemValue(31, kRelationLastDistance), latched);
    // Still again, the telescope gets its distance.
    instrument->setAnswerDelayMs(0);
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, true), 0);
    EXPECT_EQ(status(160), 1);
}

// A stop while the driver pauses after a failed distance (its answer, the laser pointer's re-arming,
// the meter cleared) ends the thread at once instead of after the pauses.
TEST_F(DistanceMeter, StopDoesNotWaitOutTheMetersPauses)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(36, 1), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("AT-0\r\n", 1, 5000));
    instrument->meterLog().clear();
    instrument->injectMeterError(256);
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(14, false), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("GE\r\n", 1, 5000));
    // 500 ms after the answer, 1200 ms of re-arming and 500 ms after the clearing: measured on the
    // instrument's clock, which the pump runs.
    const std::uint32_t askedMs = platform::Clock::tickCountMs();
    EXPECT_EQ(EDMCtrlC::getInstance()->stopThread(), 1);
    EXPECT_LT(platform::Clock::tickCountMs() - askedMs, 400u);
}

// The keys' halt (ESC while a distance runs) during a peer's distance: both are answered at once,
// the peer with the error of a measurement it did not get; two peers measuring in turn each get the
// distance of the prism.
TEST_F(DistanceMeter, AHaltDuringAPeersDistanceAnswersBothAtOnce)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    RemoteTestChannel serial;
    RemoteTestChannel usb(KLVMgrC::kUsbPassThroughChannel);
    for (RemoteTestChannel* peer : {&serial, &usb, &serial}) {
        const std::string reply = peer->request("MEAS/DISTANCE_S\r\n");
        EXPECT_NEAR(std::atof(reply.c_str()), 100.0, 0.01) << reply;
    }
    instrument->setAnswerDelayMs(1000000);
    instrument->meterLog().clear();
    std::string reply;
    std::thread peer([&] { reply = usb.request("MEAS/DISTANCE_S\r\n"); });
    ASSERT_TRUE(instrument->meterLog().waitFor("P\r\n", 1, 5000));
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(KLVMgrC::getInstance()->measDist(0, true), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    peer.join();
    EXPECT_EQ(reply, "@E139\r\n");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
}

// Two peers asking for a distance at once: the later request waits for the running distance instead of
// cancelling it, so that each gets the prism's distance; the keys' abort still ends a peer's distance.
TEST_F(DistanceMeter, PeersMeasuringAtOnceEachGetTheirDistance)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    instrument->setAnswerDelayMs(300);
    RemoteTestChannel serial;
    RemoteTestChannel usb(KLVMgrC::kUsbPassThroughChannel);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        instrument->meterLog().clear();
        std::string serialReply;
        std::string usbReply;
        std::thread serialPeer([&] { serialReply = serial.request("MEAS/DISTANCE_S\r\n"); });
        std::thread usbPeer([&] { usbReply = usb.request("MEAS/DISTANCE_S\r\n"); });
        serialPeer.join();
        usbPeer.join();
        EXPECT_NEAR(std::atof(serialReply.c_str()), 100.0, 0.01) << serialReply;
        EXPECT_NEAR(std::atof(usbReply.c_str()), 100.0, 0.01) << usbReply;
        EXPECT_EQ(instrument->meterLog().count("P\r\n"), 2u);
        EXPECT_EQ(instrument->meterLog().count("C\r\n"), 0u) << "no distance was cancelled";
    }
    instrument->setAnswerDelayMs(1000000);
    std::string reply;
    std::thread peer([&] { reply = usb.request("MEAS/DISTANCE_S\r\n"); });
    ASSERT_TRUE(instrument->meterLog().waitFor("P\r\n", 1, 5000));
    KLVMgrC::getInstance()->abortRequest();
    peer.join();
    EXPECT_EQ(reply, "@E139\r\n");
}

TEST(DistanceMeterAnswers, ParsesOnlyWhatTheLineHolds)
{
    struct Case {
        std::uint32_t kind;
        const char* line;
        bool ok;
        double value;
    };
    const Case values[] = {
        {4, "A2047\r\n", true, 2047},       {4, "A20\r\n", false, 0},         {11, "N49.1234\r\n", true, 1234},
        {11, "N49\r\n", false, 0},          {18, "GSW:V2.15\r\n", true, 215}, {18, "GSW\r\n", false, 0},
        {20, "ADD-000000005\r\n", true, -5}, {20, "ADD-05\r\n", false, 0},    {21, "@OK\r\n", false, 0},
    };
    for (const Case& c : values) {
        SCOPED_TRACE(c.line);
        double value = -1.0;
        EXPECT_EQ(EDMCtrlC::parseValueAnswer(c.kind, c.line, std::strlen(c.line), value), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
    double mm = 0.0;
    std::int32_t signal = 0;
    EXPECT_TRUE(EDMCtrlC::parseDistanceAnswer("D001000000\r\n", 12, 0.0, 0.0, mm, signal));
    EXPECT_DOUBLE_EQ(mm, 100000.0);
    EXPECT_TRUE(EDMCtrlC::parseDistanceAnswer("D001000000\r\n", 12, 0.01, 10.0, mm, signal));
    EXPECT_NEAR(mm, 100000.0 * (1 + 10e-6) + 10.0, 1e-9);
    EXPECT_TRUE(EDMCtrlC::parseDistanceAnswer("T0001000002047\r\n", 16, 0.0, 0.0, mm, signal));
    EXPECT_DOUBLE_EQ(mm, 100000.0);
    EXPECT_EQ(signal, 2047);
    EXPECT_FALSE(EDMCtrlC::parseDistanceAnswer("T00010\r\n", 8, 0.0, 0.0, mm, signal));
    EXPECT_FALSE(EDMCtrlC::parseDistanceAnswer("D\r\n", 3, 0.0, 0.0, mm, signal));
    EXPECT_FALSE(EDMCtrlC::parseDistanceAnswer("X123\r\n", 6, 0.0, 0.0, mm, signal));
    std::uint16_t code = 0;
    EXPECT_FALSE(EDMCtrlC::deviceErrorOf("@E999\r\n", 7, code));
    EXPECT_FALSE(EDMCtrlC::deviceErrorOf("@E25\r\n", 6, code));
    EXPECT_TRUE(EDMCtrlC::deviceErrorOf("@E256\r\n", 7, code));
    EXPECT_EQ(code, 56);
}
} // namespace

namespace {
// The driver's reads against a bare serial line that the test writes to.
class MeterLine : public DeviceChainTest {
protected:
    void SetUp() override
    {
        DeviceChainTest::SetUp();
        peer = platform::SerialPorts::bindPipe(L"COM3:");
        ASSERT_TRUE(EDMCtrlC::getInstance()->open());
    }

    static KLVRequestT textRequest(std::uint32_t channel)
    {
        KLVRequestT request{};
        request.kind = 17;
        request.channel = channel;
        request.timeoutMs = 9000;
        std::strcpy(request.command, "X\r\n");
        return request;
    }

    std::shared_ptr<platform::SerialPeer> peer;
};

TEST_F(MeterLine, FullBufferWithoutLineEndIsDroppedAndReported)
{
    takeSystemMessages();
    EDMCtrlC* driver = EDMCtrlC::getInstance();
    const KLVRequestT request = textRequest(0);
    peer->write(std::string(EDMCtrlC::kAnswerChars, 'a'));
    std::vector<EVENT_TYPE> messages;
    for (int read = 0; read < 50 && messages.empty(); ++read) {
        EXPECT_EQ(driver->readOnce(request), EDMCtrlC::kNothingYet);
        messages = takeSystemMessages();
    }
    EXPECT_EQ(messages, std::vector<EVENT_TYPE>{9});
    // After the overflow the buffer takes a whole answer again.
    peer->write("D001000000\r\n");
    ASSERT_TRUE(eventually([&] { return driver->readOnce(request) == EDMCtrlC::kAnswered; }));
}

TEST_F(MeterLine, PassThroughDeliversWhatArrivedAsOneLine)
{
    EDMCtrlC* driver = EDMCtrlC::getInstance();
    KLVMgrC* manager = KLVMgrC::getInstance();
    driver->setMode(1);
    ASSERT_EQ(manager->sendEdmCommand("X\r\n", 1), 1);
    KLVRequestT request{};
    ASSERT_TRUE(manager->popRequest(request));
    struct Case {
        std::string sent;
        std::string answer;
    };
    const std::string full(EDMCtrlC::kAnswerChars, 'b');
    const Case cases[] = {
        {"partial", "partial\r\n"},
        {"whole\r\n", "whole\r\n"},
        // A full buffer still gets its line end; the answer field keeps the end of the line.
        {full, full.substr(0, KLVResultT::kAnswerChars - 3) + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.substr(0, 10));
        peer->write(c.sent);
        ASSERT_TRUE(eventually([&] { return driver->readOnce(request) == EDMCtrlC::kAnswered; }));
        KLVResultT result{};
        ASSERT_TRUE(manager->getMeasResult(1, &result));
        EXPECT_EQ(std::string(result.answer), c.answer);
    }
}
} // namespace
