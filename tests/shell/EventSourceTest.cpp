#include "shell/EventSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakeTeskServices.h"
#include "shell/EventC.h"
#include "shell/RemoteSettings.h"

using namespace shelltest;

namespace {

class EventSource : public ::testing::Test {
protected:
    std::unique_ptr<EventC> next() { return std::unique_ptr<EventC>(getNextEvent()); }

    // The next event as a key event; fails the test when it is something else.
    std::pair<std::uint32_t, std::uint16_t> nextKey()
    {
        auto event = next();
        auto* key = KeyEvtC::fromEvent(event.get());
        if (key == nullptr) {
            ADD_FAILURE() << "no key event";
            return {0, 0};
        }
        return {key->getKeyCode(), key->getChar()};
    }

    FakeTeskServices services;
};

} // namespace

TEST_F(EventSource, QueuedKeysComeOldestFirstBeforeTheServicesKeys)
{
    services.keys = {33};
    EXPECT_TRUE(EventQueueC::getInstance().post(new KeyEvtC(5, u'4')));
    EXPECT_TRUE(EventQueueC::getInstance().post(new KeyEvtC(6, u'5')));
    EXPECT_TRUE(EventQueueC::getInstance().isConsistent());
    EXPECT_EQ(nextKey().first, 5u);
    EXPECT_EQ(nextKey().first, 6u);
    EXPECT_EQ(nextKey().first, 2u);
    EXPECT_TRUE(EventQueueC::getInstance().isConsistent());
}

TEST_F(EventSource, QueuedTimerEventIsDroppedAndAFullQueueRefusesPosts)
{
    EventQueueC& queue = EventQueueC::getInstance();
    queue.post(new TimerEvtC(3));
    EXPECT_EQ(next(), nullptr);
    EXPECT_TRUE(queue.isEmpty());

    for (int i = 0; i < EventQueueC::kCapacity; ++i) {
        EXPECT_TRUE(queue.post(new KeyEvtC(1 + i, 0)));
    }
    EXPECT_FALSE(queue.post(new KeyEvtC(9, 0)));
    EXPECT_FALSE(queue.post(nullptr));
    EXPECT_TRUE(queue.isFull());
    EXPECT_TRUE(queue.isConsistent());
}

TEST_F(EventSource, ShiftRemapsKeysUntilPressedAgain)
{
    services.keys = {35, 4, 1, 35, 4};
    EXPECT_EQ(next(), nullptr) << "the shift key itself makes no event";
    EXPECT_EQ(next(), nullptr) << "shifted 4 is no key";
    EXPECT_EQ(nextKey(), std::make_pair(std::uint32_t{46}, std::uint16_t{0xFFFF})) << "shifted 1 reads as raw 11";
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(nextKey(), std::make_pair(std::uint32_t{1}, std::uint16_t{u'0'}));
    EXPECT_EQ(services.normalBeeps, 4);
}

TEST_F(EventSource, EscDuringAMeasurementStopsItInsteadOfMakingAnEvent)
{
    struct Case {
        short state;
        bool stops;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}, Case{0, false}}) {
        services.measDistCalls.clear();
        services.statuses[167] = c.state;
        services.keys = {23};
        auto event = next();
        EXPECT_EQ(event == nullptr, c.stops) << "state " << c.state;
        EXPECT_EQ(services.measDistCalls.size(), c.stops ? 1u : 0u) << "state " << c.state;
    }
}

TEST_F(EventSource, RecordingEndsOnTheSeventeenthKeyAndTheSequenceReplaysInOrder)
{
    services.statuses[226] = 0x31;
    startKeySequenceRecording();
    for (int i = 0; i < kMaxSequenceKeys; ++i) {
        services.keys.push_back(i % 2 == 0 ? 33 : 22);
    }
    services.keys.push_back(27);
    for (int i = 0; i < kMaxSequenceKeys; ++i) {
        EXPECT_EQ(nextKey().first, i % 2 == 0 ? 2u : 3u);
    }
    EXPECT_EQ(nextKey(), std::make_pair(std::uint32_t{36}, std::uint16_t{0xFFFF}));
    EXPECT_FALSE(isKeySequenceRecording());
    EXPECT_EQ(services.sysTexts[404].size(), 16u);

    EXPECT_TRUE(loadKeySequence());
    EXPECT_EQ(services.statuses[226], 0x01) << "loading keeps only the low four bits";
    EXPECT_EQ(keySequenceCount(), kMaxSequenceKeys);
    for (int i = 0; i < kMaxSequenceKeys; ++i) {
        EXPECT_EQ(nextKey().first, i % 2 == 0 ? 2u : 3u) << "replayed key " << i;
    }
    EXPECT_EQ(next(), nullptr);
    EXPECT_FALSE(isKeySequencePlaying()) << "playback ends with the sequence";
}

TEST_F(EventSource, RecordingEndKeyAndStoredWideCode)
{
    startKeySequenceRecording();
    services.keys = {33, 13};
    EXPECT_EQ(nextKey().first, 2u);
    EXPECT_EQ(nextKey().first, 36u) << "raw 13 ends the recording";
    EXPECT_EQ(services.sysTexts[404], "!");

    // The byte 127 stands for raw code 259, which the key map does not know: the sequence ends there.
    services.statuses[226] = 1;
    services.sysTexts[404] = std::string("!\x7f") + "!";
    EXPECT_TRUE(loadKeySequence());
    EXPECT_EQ(keySequenceCount(), 1);
    EXPECT_EQ(keySequenceKeyAt(0), 33);

    services.statuses[226] = 0x10;
    EXPECT_TRUE(loadKeySequence());
    EXPECT_EQ(keySequenceCount(), 0) << "a disabled sequence loads nothing";
}

TEST_F(EventSource, KeySequenceModeKeepsTheHighBits)
{
    services.statuses[226] = 0x50;
    EXPECT_FALSE(isKeySequenceEnabled());
    EXPECT_TRUE(enableKeySequence());
    EXPECT_EQ(services.statuses[226], 0x51);
    EXPECT_TRUE(isKeySequenceEnabled());
    EXPECT_TRUE(disableKeySequence());
    EXPECT_EQ(services.statuses[226], 0x50);
    services.statuses.erase(226);
    EXPECT_FALSE(isKeySequenceEnabled());
    EXPECT_FALSE(enableKeySequence());
}

TEST_F(EventSource, SystemMessagesBecomeHarlOrErrorEvents)
{
    setCurrentDialogId(1750);
    services.systemMessages = {5, 8, 9, 24, 29, 0};
    auto expectHarl = [this](std::uint32_t code, std::uint32_t parameter) {
        auto event = next();
        ASSERT_NE(event, nullptr);
        ASSERT_EQ(event->getType(), EventC::Harl);
        EXPECT_EQ(static_cast<HarlEvtC*>(event.get())->getCode(), code);
        EXPECT_EQ(static_cast<HarlEvtC*>(event.get())->getParameter(), parameter);
    };
    auto expectError = [this](std::uint16_t code) {
        auto event = next();
        ASSERT_NE(event, nullptr);
        ASSERT_EQ(event->getType(), EventC::Error);
        EXPECT_EQ(static_cast<ErrorEvtC*>(event.get())->getErrorCode(), code);
    };
    expectHarl(5, 0);
    expectHarl(9, 1750); // the services' 8 arrives as 9 with the dialog id
    expectHarl(8, 0);
    expectError(24);
    expectError(0);
    expectError(0);

    setCurrentDialogId(-3);
    services.systemMessages = {8};
    expectHarl(9, 1);
}

TEST_F(EventSource, MaskLeavesOtherSourcesPendingInTheServices)
{
    services.systemMessages = {2};
    services.keys = {33};
    setEventSourceMask(0x01);
    EXPECT_EQ(nextKey().first, 2u);
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(services.systemMessages.size(), 1u);
    setEventSourceMask(0xFF);
    auto event = next();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getType(), EventC::Harl);
}

TEST_F(EventSource, SerialLinesOutsideAndInsideRemoteMode)
{
    services.serialLines = {"PUT/21 123"};
    auto event = next();
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->getType(), EventC::SerialIO);
    EXPECT_STREQ(static_cast<SerialIOEvtC*>(event.get())->getLine(), "PUT/21 123");

    services.statuses[250] = 1;
    services.serialLines = {"PUT/11...0+00000001"};
    event = next();
    ASSERT_NE(event, nullptr) << "a refused data line is reported";
    ASSERT_EQ(event->getType(), EventC::Remote);
    EXPECT_EQ(static_cast<RemoteEvtC*>(event.get())->getStatus(), kRemoteInvalidLine);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0], "@W127") << "a refused remote line";

    services.serialReceiveFails = true;
    services.serialLines = {"lost"};
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(services.sent.back(), "@E174");
}

TEST_F(EventSource, PoolTimerMeasurementAndSerialCommandSources)
{
    services.poolMessages = {{SPL_SYSTEM_POOL, 913}};
    services.timerExpiries = {static_cast<char>(7)};
    services.measurementPending = true;
    services.serialCommandPending = true;

    auto event = next();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getType(), EventC::Rs232Cmd);
    services.serialCommandPending = false;

    event = next();
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->getType(), EventC::PoolData);
    EXPECT_EQ(static_cast<PoolDataEvtC*>(event.get())->getPoolId(), 1u);
    EXPECT_EQ(static_cast<PoolDataEvtC*>(event.get())->getEntryId(), 913);

    event = next();
    ASSERT_NE(TimerEvtC::fromEvent(event.get()), nullptr);
    EXPECT_EQ(TimerEvtC::fromEvent(event.get())->getTimerId(), 7);

    event = next();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getType(), EventC::Measurement);
}

TEST_F(EventSource, WaitWithNothingSignalledStillReportsAPoolMessage)
{
    setEventSourceMask(0x00);
    services.poolMessages = {{SPL_STATUS_POOL, 50}};
    auto event = next();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getType(), EventC::PoolData);
    EXPECT_EQ(next(), nullptr);
}
