// The measurement manager on its own: requests, results and angle lines
// handed to it directly, as the two driver threads would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "KLVMgrCTestFixture.h"

namespace {
using MeasurementManager = DeviceChainTest;

constexpr const char* kGoodLine = "$AT:1.000000000,1.500000000,0.000010000,0.000020000,0.010000000,0,0,0\r\n";

// The meter's answer to the request the manager queued last, as the driver posts it.
KLVResultT answerToQueued(double distanceMm, std::uint16_t code)
{
    KLVResultT result{};
    EXPECT_TRUE(KLVMgrC::getInstance()->popRequest(result.request));
    result.distanceMm = distanceMm;
    result.resultCode = code;
    return result;
}

TEST_F(MeasurementManager, MalformedAngleLineRefusesDistancesUntilAGoodLine)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    for (const char* line : {"$AT\r\n", "$AT:1.0,1.5", "$AT:\r\n", "XXXXX1.0\r\n", "", "$A:1.0\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(manager->processAngleLine(line), 1290);
        EXPECT_EQ(manager->measDist(14, false), 1290);
        EXPECT_EQ(manager->waitOnDist(0), 1290);
        EXPECT_FALSE(manager->hasQueuedRequest());
        EXPECT_EQ(manager->processAngleLine(kGoodLine), 0);
        EXPECT_EQ(manager->getAngleState(0), 0);
        EXPECT_EQ(manager->measDist(14, false), 0);
        KLVRequestT request{};
        EXPECT_TRUE(manager->popRequest(request));
    }
}

TEST_F(MeasurementManager, CompensatorOutOfRangeIsReportedAtMostOncePerMinute)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    const char* outOfRange = "$AT:1.0,1.5,0.0,0.0,0.01,0,0,1\r\n";
    takeSystemMessages();
    for (int line = 0; line < 3; ++line) {
        manager->processAngleLine(outOfRange);
    }
    EXPECT_EQ(takeSystemMessages(), std::vector<EVENT_TYPE>{4});
    EXPECT_EQ(status(174), 2);
    EXPECT_EQ(manager->getAngleState(0), 1283);
    for (int line = 0; line < 3; ++line) {
        manager->processAngleLine(outOfRange);
    }
    EXPECT_TRUE(takeSystemMessages().empty());
    platform::Clock::advanceMs(60001);
    for (int line = 0; line < 3; ++line) {
        manager->processAngleLine(outOfRange);
    }
    EXPECT_EQ(takeSystemMessages(), std::vector<EVENT_TYPE>{4});
    // Back in range, the state clears.
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(status(174), 1);
    EXPECT_EQ(manager->getAngleState(0), 0);
}

TEST_F(MeasurementManager, ReflectorlessDistanceBeyondRangeIsAnError)
{
    struct Case {
        std::int16_t mode;
        std::int16_t result;
    };
    KLVMgrC* manager = KLVMgrC::getInstance();
    for (const Case& c : {Case{6, 1292}, Case{0, 0}, Case{8, 0}}) {
        SCOPED_TRACE(c.mode);
        CPLMgr::getInstance()->setDeviceError(2, 0);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, c.mode), 0);
        ASSERT_EQ(manager->measDist(14, false), 0);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(160, 1), 0);
        manager->postResult(answerToQueued(2500000.0, 0));
        manager->processAngleLine(kGoodLine);
        EXPECT_EQ(manager->waitOnDist(0), c.result);
        if (c.result != 0) {
            EXPECT_EQ(deviceError(), 50);
        } else {
            EXPECT_NEAR(systemValue(31, kRelationLastDistance), 2500.0, 0.01);
            EXPECT_NEAR(manager->sensorInput().slopeDistance, 2500.0, 1e-9);
        }
    }
}

TEST_F(MeasurementManager, TextCommandCompletesAtOnceADistanceOnTheNextAngleLine)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    ASSERT_EQ(manager->sendEdmCommand("GSW\r\n", 0), 1);
    manager->postResult(answerToQueued(0.0, 0));
    EXPECT_EQ(manager->waitOnDist(0), 0);

    ASSERT_EQ(manager->measDist(14, false), 0);
    manager->postResult(answerToQueued(123456.0, 0));
    std::atomic<bool> done{false};
    std::int16_t result = -1;
    std::thread waiter([&] {
        result = manager->waitOnDist(0);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    manager->processAngleLine(kGoodLine);
    waiter.join();
    EXPECT_EQ(result, 0);
    EXPECT_NEAR(manager->sensorInput().slopeDistance, 123.456, 1e-9);
}

TEST_F(MeasurementManager, CancelledWaitsAnswerTheAbortStateUntilTheNextInit)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    ASSERT_EQ(manager->measDist(14, false), 0);
    // The meter answered, but no angle line completes the distance.
    manager->postResult(answerToQueued(123456.0, 0));
    std::int16_t result = -1;
    std::thread waiter([&] { result = manager->waitOnDist(0); });
    manager->cancelWaits();
    waiter.join();
    EXPECT_EQ(result, KLVMgrC::kStateAborted);
    EXPECT_EQ(manager->waitOnDist(0), KLVMgrC::kStateAborted) << "a later wait does not wait either";
    // Nor is the request of a caller that would wait queued for the meter.
    EXPECT_EQ(manager->measDist(0, true), KLVMgrC::kStateAborted);
    EXPECT_FALSE(manager->hasQueuedRequest());

    ASSERT_EQ(manager->init(), 1);
    ASSERT_EQ(manager->measDist(14, false), 0);
    manager->postResult(answerToQueued(123456.0, 0));
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(manager->waitOnDist(0), 0);
}

TEST_F(MeasurementManager, DeviceErrorOfTheMeterIsTheDistanceResult)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    ASSERT_EQ(manager->measDist(14, false), 0);
    manager->postResult(answerToQueued(0.0, 1292));
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(manager->waitOnDist(0), 1292);
}

TEST_F(MeasurementManager, ShortDistanceClearsTheDistanceValues)
{
    ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(31, 5.0, false, kRelationCurrent, kSplCallInternal), 0);
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(160, 1), 0);
    KLVMgrC::getInstance()->processAngleLine(kGoodLine);
    EXPECT_EQ(systemValue(31), 0.0);
    EXPECT_NEAR(systemValue(21), 1.0, 1e-4);
}

TEST_F(MeasurementManager, InclinationAtTheEndOfTheRangeIsStoredAsTheTrueValue)
{
    if (!SPLMgrC::getInstance()->hasItem(62)) {
        GTEST_SKIP() << "the system pool has no inclination item";
    }
    KLVMgrC::getInstance()->processAngleLine("$AT:1.0,1.5,0.0017450,0.0,0.01,0,0,0\r\n");
    EXPECT_EQ(systemValue(62), 0.001745329);
}

TEST_F(MeasurementManager, EdmTextLongerThanTheRequestFieldIsRefused)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    const std::string tooLong(KLVRequestT::kCommandChars, 'x');
    EXPECT_EQ(manager->sendEdmCommand(tooLong.c_str(), 1), 2);
    EXPECT_FALSE(manager->hasQueuedRequest());
    const std::string fits(KLVRequestT::kCommandChars - 1, 'x');
    EXPECT_EQ(manager->sendEdmCommand(fits.c_str(), 1), 1);
    KLVRequestT request{};
    ASSERT_TRUE(manager->popRequest(request));
    EXPECT_EQ(std::strlen(request.command), fits.size());
    EXPECT_EQ(request.kind, 17u);
    EXPECT_EQ(request.channel, 1u);
}

TEST_F(MeasurementManager, AbortRequestTakesTheCurrentSequenceAndClearsTheProgram)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    ASSERT_EQ(manager->measDist(14, false), 0);
    EXPECT_EQ(manager->lastRequestedProgram(), 14u);
    manager->abortRequest();
    EXPECT_EQ(manager->lastRequestedProgram(), 0u);
    KLVRequestT measure{};
    KLVRequestT abort{};
    ASSERT_TRUE(manager->popRequest(measure));
    ASSERT_TRUE(manager->popRequest(abort));
    EXPECT_EQ(abort.channel, 2u);
    EXPECT_EQ(abort.sequence, measure.sequence + 1);
    ASSERT_EQ(manager->measDist(14, false), 0);
    ASSERT_TRUE(manager->popRequest(measure));
    EXPECT_EQ(measure.sequence, abort.sequence);
}
} // namespace

namespace {
TEST_F(MeasurementManager, SensorStateAndPointSetFollowTheLastAngleLine)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    manager->processAngleLine("$AT:1.25,1.5,0.0,0.0,0.01,0,0,1\r\n");
    std::uint32_t words[16] = {};
    manager->getSensorState(words);
    double values[2] = {};
    std::memcpy(values, words, sizeof values);
    EXPECT_DOUBLE_EQ(values[0], 1.25);
    EXPECT_DOUBLE_EQ(values[1], 1.5);
    std::uint16_t sensorState = 0;
    std::memcpy(&sensorState, reinterpret_cast<const char*>(words) + 56, sizeof sensorState);
    EXPECT_EQ(sensorState, 1);
    kelvra::FaceRecordT point{};
    manager->measurePointSet(point);
    EXPECT_DOUBLE_EQ(point.hz, manager->getCurrentHz());
    EXPECT_NEAR(point.v, 1.5, 1e-3);
}
} // namespace

namespace {
// The pool part of the input record is read again only when a pool changed:
// every kind of change must still reach the next line's computation.
constexpr std::uint16_t kIndividualPpm = 525;
constexpr std::uint16_t kCompensatorOn = 173;

TEST_F(MeasurementManager, PoolInputsFollowEveryChangeOfTheirValues)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    SPLMgrC* pool = SPLMgrC::getInstance();
    ASSERT_EQ(pool->setSysValue(kIndividualPpm, 0.0, false, kRelationCurrent, kSplCallInternal), 0);
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(kCompensatorOn, 0), 0);
    manager->processAngleLine(kGoodLine);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(manager->sensorInput().individualPpm, 0.0);
    EXPECT_EQ(manager->sensorInput().compensatorOn, 0);

    ASSERT_EQ(pool->setSysValue(kIndividualPpm, 12.5, false, kRelationCurrent, kSplCallInternal), 0);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(manager->sensorInput().individualPpm, 12.5) << "a system value";

    ASSERT_EQ(CPLMgr::getInstance()->setStatus(kCompensatorOn, 1), 0);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(manager->sensorInput().compensatorOn, 1) << "a status";

    // A pool built anew reads its stored values again; its count must not repeat an earlier one.
    restartPools(true);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(manager->sensorInput().individualPpm, systemValue(kIndividualPpm));
    EXPECT_NE(systemValue(kIndividualPpm), 12.5) << "the change was not stored";
    EXPECT_EQ(manager->sensorInput().compensatorOn, status(kCompensatorOn));
}
} // namespace

namespace {
// The meter thread sleeps on the queue: a request wakes it, and so does a stop.
TEST_F(MeasurementManager, WaitForRequestWakesForARequestOrAStop)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    KLVRequestT request{};
    EXPECT_FALSE(manager->waitForRequest(request, 1)) << "nothing queued";

    std::thread sender([manager] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        manager->sendEdmCommand("GSW\r\n", 0);
    });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(manager->waitForRequest(request, 60000));
    sender.join();
    EXPECT_EQ(request.kind, 17u);
    EXPECT_STREQ(request.command, "GSW\r\n");

    std::thread stopper([manager] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        manager->wakeRequestWaiter();
    });
    EXPECT_FALSE(manager->waitForRequest(request, 60000));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "neither wait ran out";
}
} // namespace

namespace {
// Keys pressed while a distance is measured each ask for an abort: those that
// meet one still waiting in the queue add nothing, a later one is queued again.
TEST_F(MeasurementManager, AbortsWaitingInTheQueueAreNotRepeated)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    ASSERT_EQ(manager->measDist(14, false), 0);
    for (int key = 0; key < 50; ++key) {
        manager->abortRequest();
    }
    KLVRequestT request{};
    ASSERT_TRUE(manager->popRequest(request));
    EXPECT_EQ(request.kind, 14u);
    ASSERT_TRUE(manager->popRequest(request));
    EXPECT_EQ(request.channel, 2u);
    EXPECT_FALSE(manager->popRequest(request)) << "one abort stands for all fifty";

    manager->abortRequest();
    ASSERT_EQ(manager->measDist(14, false), 0);
    manager->abortRequest();
    int aborts = 0;
    while (manager->popRequest(request)) {
        aborts += request.channel == 2 ? 1 : 0;
    }
    EXPECT_EQ(aborts, 2) << "an abort behind another request is queued";
}
} // namespace

namespace {
constexpr std::uint32_t kSerialPeer = KLVMgrC::kRemoteDistanceChannel;
constexpr std::uint32_t kUsbPeer = KLVMgrC::kUsbRemoteDistanceChannel;

// A wait in a thread of its own, as a remote channel's reader or the keys wait.
class Waiter {
public:
    explicit Waiter(std::function<std::int16_t()> wait)
        : thread_([this, wait] {
              result = wait();
              done = true;
          })
    {
    }
    ~Waiter() { join(); }
    // Whether the wait is still running a little later.
    bool stillWaiting()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !done.load();
    }
    std::int16_t join()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
        return result;
    }

    std::atomic<bool> done{false};
    std::int16_t result = -1;

private:
    std::thread thread_;
};

// Each waiter takes the answer to its own request only: the keys' halt of the meter while a
// peer's distance runs, that peer's distance ended by the halt, two peers measuring in turn, and
// the keys' distance while a status switches the meter's laser.
TEST_F(MeasurementManager, EveryWaitGetsTheAnswerToItsOwnRequest)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    ASSERT_EQ(manager->measDist(14, false, kSerialPeer), 0);
    KLVRequestT peerRequest{};
    ASSERT_TRUE(manager->popRequest(peerRequest));
    Waiter peer([manager] { return manager->waitForAnswer(90000, kSerialPeer); });

    // ESC while the peer's distance runs halts the meter: the keys' wait ends with the halt's answer.
    ASSERT_EQ(manager->measDist(3, false), 0);
    manager->postResult(answerToQueued(0.0, 0));
    EXPECT_EQ(manager->waitOnDist(0), 0);
    manager->processAngleLine(kGoodLine);
    EXPECT_TRUE(peer.stillWaiting()) << "the halt's answer is not the peer's";
    // The meter answers the peer's distance with the abort.
    KLVResultT ended{};
    ended.request = peerRequest;
    ended.resultCode = KLVMgrC::kStateAborted;
    manager->postResult(ended);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(peer.join(), KLVMgrC::kStateAborted);

    // Two peers: the newer request's distance, then the older one's abort.
    ASSERT_EQ(manager->measDist(14, false, kSerialPeer), 0);
    ASSERT_TRUE(manager->popRequest(peerRequest));
    ASSERT_EQ(manager->measDist(14, false, kUsbPeer), 0);
    KLVRequestT usbRequest{};
    ASSERT_TRUE(manager->popRequest(usbRequest));
    Waiter serial([manager] { return manager->waitForAnswer(90000, kSerialPeer); });
    Waiter usb([manager] { return manager->waitForAnswer(90000, kUsbPeer); });
    KLVResultT measured{};
    measured.request = usbRequest;
    measured.distanceMm = 50000.0;
    manager->postResult(measured);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(usb.join(), 0);
    EXPECT_NEAR(systemValue(31, kRelationLastDistance), 50.0, 1e-6);
    EXPECT_TRUE(serial.stillWaiting()) << "the other peer's distance is not this one's";
    ended.request = peerRequest;
    manager->postResult(ended);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(serial.join(), KLVMgrC::kStateAborted);

    // A peer switches the meter's laser while the keys wait for a distance: the switch's command and
    // its answer are the instrument's own.
    ASSERT_EQ(manager->measDist(14, false), 0);
    KLVRequestT distance{};
    ASSERT_TRUE(manager->popRequest(distance));
    Waiter keys([manager] { return manager->waitOnDist(0); });
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(37, 100), 0);
    manager->postResult(answerToQueued(0.0, 0));
    manager->processAngleLine(kGoodLine);
    EXPECT_TRUE(keys.stillWaiting()) << "the laser command's answer is not the keys' distance";
    measured.request = distance;
    manager->postResult(measured);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(keys.join(), 0);
}

// A distance asked for by the keys counts as measured from the moment it is asked for: a key pressed
// after the measuring key, waiting already or arriving during the wait, ends the wait at once and stops
// the meter; the meter's late answer completes no later wait. Only the USER key ends tracking.
TEST_F(MeasurementManager, AKeyAfterTheMeasuringKeyEndsTheLocalWaitAtOnce)
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    EventMgrC* events = EventMgrC::getInstance();
    unsigned short key = 0;
    ASSERT_EQ(manager->measDist(14, false), 0);
    EXPECT_EQ(status(167), 1);
    KLVRequestT first{};
    ASSERT_TRUE(manager->popRequest(first));
    ASSERT_EQ(events->addEvent(TSKeyEventC(14)), 1);
    EXPECT_EQ(manager->waitOnDist(0), KLVMgrC::kStateAborted) << "a key typed ahead";
    KLVRequestT abort{};
    ASSERT_TRUE(manager->popRequest(abort));
    EXPECT_EQ(abort.channel, KLVMgrC::kAbortChannel);
    ASSERT_EQ(events->getKey(0, key), 0) << "the key stays for the application";
    KLVResultT late{};
    late.request = first;
    late.distanceMm = 100000.0;
    manager->postResult(late);

    ASSERT_EQ(manager->measDist(14, false), 0);
    KLVRequestT second{};
    ASSERT_TRUE(manager->popRequest(second));
    manager->processAngleLine(kGoodLine);
    Waiter keys([manager] { return manager->waitOnDist(0); });
    EXPECT_TRUE(keys.stillWaiting()) << "the late answer is not this wait's";
    ASSERT_EQ(events->addEvent(TSKeyEventC(5)), 1);
    EXPECT_EQ(keys.join(), KLVMgrC::kStateAborted) << "a key during the wait";
    ASSERT_EQ(events->getKey(0, key), 0);

    ASSERT_EQ(manager->measDist(14, false), 0);
    KLVRequestT tracked{};
    ASSERT_TRUE(manager->popRequest(tracked));
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(167, 2), 0);
    ASSERT_EQ(events->addEvent(TSKeyEventC(5)), 1);
    Waiter tracking([manager] { return manager->waitOnDist(0); });
    EXPECT_TRUE(tracking.stillWaiting());
    KLVResultT answer{};
    answer.request = tracked;
    answer.distanceMm = 100000.0;
    manager->postResult(answer);
    manager->processAngleLine(kGoodLine);
    EXPECT_EQ(tracking.join(), 0);
}
} // namespace
