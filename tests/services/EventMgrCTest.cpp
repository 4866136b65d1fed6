/*
 * Posts events to EventMgrC through addEvent or timers, asks waitOnEvent which sources hold
 * something, and takes the values out again with the get and receive calls. The fixture gives its
 * tests a newly initialised manager and destroys it afterwards, so no event, timer or flag carries
 * over. Timers follow a manual clock and expire when a test advances it, while the two threaded
 * tests block without a time limit. An accepted event answers 1; taking and waiting answer 0 on
 * success, and an empty source gives 20, or 6 for keys.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "services/EventMgrC.h"

namespace {

// An event of any type code, to reach the refusal paths.
class AnyTypeEventC : public TSEventC {
public:
    // Leaves the type to the base class default, which addEvent refuses with -1; a given type that
    // has no queue is refused with 2 instead.
    AnyTypeEventC() = default;
    explicit AnyTypeEventC(TypeT type) : TSEventC(type) {}
    TSEventC* Clone() const override { return new AnyTypeEventC(*this); }
};

// Owns the life of the singleton: a test may call cleanup itself, but the instance is destroyed in
// TearDown in either case.
class EventMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock is in place before the manager exists, so no timer is ever started on
        // real time.
        platform::Clock::useManualClock();
        manager = EventMgrC::getInstance();
        ASSERT_TRUE(manager->init());
    }
    void TearDown() override
    {
        // The manager goes first, while the manual clock still stands; the real clock is restored
        // for tests outside this fixture.
        EventMgrC::destroyInstance();
        platform::Clock::useRealClock();
    }

    // The seven source words of waitOnEvent, all set to one value.
    struct Words {
        // In order: keys, serial lines, second queue, pool messages, system messages, angle flag,
        // timers. On entry 20 asks for a source and 24 ignores it; on return 0 marks a source that
        // has something pending.
        short w[7];
        explicit Words(short value) { for (short& word : w) word = value; }
    };
    // Passes the words by reference, so the caller reads the outcome of each source from the same
    // object it filled in.
    short wait(long timeoutMs, bool reportAll, Words& words)
    {
        return manager->waitOnEvent(timeoutMs, reportAll, words.w[0], words.w[1], words.w[2], words.w[3],
                                    words.w[4], words.w[5], words.w[6]);
    }

    EventMgrC* manager = nullptr;
};

} // namespace

TEST_F(EventMgrTest, RefusesTypesWithoutQueue)
{
    EXPECT_EQ(manager->addEvent(AnyTypeEventC()), -1);
    for (auto type : {TSEventC::UnusedEvent2, TSEventC::ShutdownRequest, static_cast<TSEventC::TypeT>(9)}) {
        EXPECT_EQ(manager->addEvent(AnyTypeEventC(type)), 2) << type;
    }
    // With all sources watched and a zero time limit, 20 shows that the refused events left
    // nothing behind in any queue.
    Words words(20);
    EXPECT_EQ(wait(0, true, words), 20);
}

// One key queue holds 15 and 16 in posting order, and the equal value 16 among the system messages
// stays apart from it. Each queue is drained to its empty answer.
TEST_F(EventMgrTest, TakeOperationsHandOutValuesOldestFirst)
{
    EXPECT_EQ(manager->addEvent(TSKeyEventC(15)), 1);
    EXPECT_EQ(manager->addEvent(TSKeyEventC(16)), 1);
    EXPECT_EQ(manager->addEvent(TSHarlMsgEventC(16)), 1);
    EXPECT_EQ(manager->addEvent(FPPoolChangedEventC(SPL_SYSTEM_POOL, 212)), 1);
    EXPECT_EQ(manager->addEvent(TSTimerEventC(3)), 1);
    EXPECT_EQ(manager->addEvent(TSCOMStrEventC("GET/M/WI11")), 1);

    unsigned short key = 0;
    EXPECT_EQ(manager->getKey(0, key), 0);
    EXPECT_EQ(key, 15);
    EXPECT_EQ(manager->getKey(0, key), 0);
    EXPECT_EQ(key, 16);
    // An empty key queue answers 6, not the 20 of the other queues, and sets the key to 0 rather
    // than leaving the previous 16.
    EXPECT_EQ(manager->getKey(0, key), 6);
    EXPECT_EQ(key, 0);

    EVENT_TYPE code = 0;
    EXPECT_EQ(manager->getHarlMsg(code), 0);
    EXPECT_EQ(code, 16u);
    EXPECT_EQ(manager->getHarlMsg(code), 20);

    SPL_POOL_SELECT pool = SPL_STATUS_POOL;
    unsigned short entry = 0;
    EXPECT_EQ(manager->getPoolMessage(pool, entry), 0);
    EXPECT_EQ(pool, SPL_SYSTEM_POOL);
    EXPECT_EQ(entry, 212);
    EXPECT_EQ(manager->getPoolMessage(pool, entry), 20);

    char timerId = 0;
    EXPECT_EQ(manager->getEventTimer(timerId), 0);
    EXPECT_EQ(timerId, 3);
    EXPECT_EQ(manager->getEventTimer(timerId), 20);

    char line[32];
    EXPECT_EQ(manager->receiveRS232Message(line, sizeof line), 0);
    EXPECT_STREQ(line, "GET/M/WI11");
    EXPECT_EQ(manager->receiveRS232Message(line, sizeof line), 20);
}

// "ABCDE" needs six characters with its terminator, so five are too few. The failed call still
// removes the line, which is why the next call returns "XY"; a caller cannot retry with a larger
// buffer.
TEST_F(EventMgrTest, SerialLineInTooSmallBufferIsLost)
{
    manager->addEvent(TSCOMStrEventC("ABCDE"));
    manager->addEvent(TSCOMStrEventC("XY"));
    char line[5];
    EXPECT_EQ(manager->receiveRS232Message(line, 5), 2);
    EXPECT_EQ(manager->receiveRS232Message(line, 5), 0);
    EXPECT_STREQ(line, "XY");
}

TEST(TSCOMStrEvent, CopyNeedsRoomForTerminator)
{
    TSCOMStrEventC event("abc");
    unsigned needed = 0;
    // A null buffer only asks for the size: three characters and the terminator make 4.
    EXPECT_TRUE(event.CopyCOMString(nullptr, 0, needed));
    EXPECT_EQ(needed, 4u);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // One character short, the copy fails as a whole and leaves the buffer untouched instead of
    // truncating.
    EXPECT_FALSE(event.CopyCOMString(buffer, 3, needed));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_TRUE(event.CopyCOMString(buffer, 4, needed));
    EXPECT_STREQ(buffer, "abc");
    // Asking an event for a value that belongs to another kind gives a fixed default: message code
    // 1 and pool 2, neither taken from the 4 passed in.
    EXPECT_EQ(TSTimerEventC(4).GetMessageCode(), 1u);
    EXPECT_EQ(TSKeyEventC(4).GetPoolID(), static_cast<SPL_POOL_SELECT>(2));
}

TEST_F(EventMgrTest, WaitWithoutAnySourceReturnsAtOnce)
{
    Words words(24);
    // A word of 0 does not ask for the source either; only 20 does. With nothing watched even an
    // unlimited wait must return, or this test would hang, and the pending key goes unreported.
    words.w[0] = 0;
    manager->addEvent(TSKeyEventC(1));
    EXPECT_EQ(wait(-1, false, words), 20);
    EXPECT_EQ(words.w[0], 0);
}

TEST_F(EventMgrTest, WaitReportsPendingSourcesAndLeavesIgnoredWords)
{
    manager->addEvent(TSHarlMsgEventC(5));
    manager->addEvent(TSTimerEventC(2));
    Words words(20);
    // Ignoring the keys with reportAll off leaves their word at 24, while watched but empty
    // sources stay at 20.
    words.w[0] = 24;
    EXPECT_EQ(wait(0, false, words), 0);
    EXPECT_EQ(words.w[0], 24);
    EXPECT_EQ(words.w[1], 20);
    EXPECT_EQ(words.w[3], 20);
    EXPECT_EQ(words.w[4], 0);
    EXPECT_EQ(words.w[5], 20);
    EXPECT_EQ(words.w[6], 0);

    // Waiting takes nothing from the queues, so the same message and timer are reported again.
    // With reportAll on, the ignored key word is overwritten with its real state, 20 for empty.
    Words all(20);
    all.w[0] = 24;
    EXPECT_EQ(wait(0, true, all), 0);
    EXPECT_EQ(all.w[0], 20);
}

// The angle event is a flag, not a queue entry: a wait that watches it clears it, and one that
// ignores it leaves it set for later.
TEST_F(EventMgrTest, AngleFlagIsReportedOnceAndKeptWhenIgnored)
{
    EXPECT_EQ(manager->addEvent(TSAngleMeasEventC()), 1);
    EXPECT_EQ(manager->addEvent(TSAngleMeasEventC()), 1);
    manager->addEvent(TSKeyEventC(3));

    Words ignoring(24);
    ignoring.w[0] = 20;
    EXPECT_EQ(wait(0, false, ignoring), 0);
    EXPECT_EQ(ignoring.w[0], 0);
    EXPECT_EQ(ignoring.w[5], 24);

    Words angle(24);
    angle.w[5] = 20;
    EXPECT_EQ(wait(0, false, angle), 0);
    EXPECT_EQ(angle.w[5], 0);
    // Both posts came before the wait: they are one report.
    EXPECT_EQ(wait(0, false, angle), 20);
}

TEST_F(EventMgrTest, AddEventPostsKeyLowByteAndShutdown)
{
    struct Case { double value; unsigned short key; };
    // The value is cut to a whole number and its low byte kept: 300 is 256 + 44 and gives 44,
    // 255.9 gives 255, and -1 has the low byte 255. A value far outside the integer range gives 0.
    const Case cases[] = {{300.0, 44}, {15.0, 15}, {255.9, 255}, {-1.0, 255}, {1e300, 0}};
    unsigned short key = 0;
    for (const Case& c : cases) {
        manager->addEvent(TSEventC::KeyEvent, c.value, 0.0, 0.0);
        ASSERT_EQ(manager->getKey(0, key), 0) << c.value;
        EXPECT_EQ(key, c.key) << c.value;
    }
    // A shutdown request arrives as system message 6. The HarlMsgEvent type posts nothing through
    // this overload, so one message is all there is to take.
    manager->addEvent(TSEventC::ShutdownRequest, 0.0, 0.0, 0.0);
    manager->addEvent(TSEventC::HarlMsgEvent, 7.0, 0.0, 0.0);
    EVENT_TYPE code = 0;
    EXPECT_EQ(manager->getHarlMsg(code), 0);
    EXPECT_EQ(code, 6u);
    EXPECT_EQ(manager->getHarlMsg(code), 20);
}

// Waiting keys run through 0 to 199, so 201, 202 and 203 can be told apart from them. The dropped
// 201 and 202 must not show up when the queue is drained.
TEST_F(EventMgrTest, KeysBeyondTheWaitingLimitAreDroppedUntilOneIsTaken)
{
    for (std::uint32_t i = 0; i < EventMgrC::kWaitingKeyLimit; ++i) {
        ASSERT_EQ(manager->addEvent(TSKeyEventC(static_cast<std::uint16_t>(i % 200))), 1) << i;
    }
    EXPECT_EQ(manager->addEvent(TSKeyEventC(201)), 0);
    manager->addEvent(TSEventC::KeyEvent, 202.0, 0.0, 0.0);
    // Other queues keep no such limit.
    EXPECT_EQ(manager->addEvent(TSHarlMsgEventC(16)), 1);

    unsigned short key = 0;
    ASSERT_EQ(manager->getKey(0, key), 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(manager->addEvent(TSKeyEventC(203)), 1);
    // Starts at 1 because key 0 was already taken; 203, posted into the freed place, comes last.
    for (std::uint32_t i = 1; i < EventMgrC::kWaitingKeyLimit; ++i) {
        ASSERT_EQ(manager->getKey(0, key), 0);
        EXPECT_EQ(key, i % 200);
    }
    ASSERT_EQ(manager->getKey(0, key), 0);
    EXPECT_EQ(key, 203);
    EXPECT_EQ(manager->getKey(0, key), 6);
}

// Three periods pass but leave one expiry, and posting the same timer's event by hand is answered
// 0 while that one waits. Once it is taken, the next period can post again.
TEST_F(EventMgrTest, PeriodicTimerKeepsOneExpiryPending)
{
    char id = 0;
    ASSERT_EQ(manager->setEventTimer(100, true, id), 0);
    EXPECT_EQ(id, 1);
    platform::Clock::advanceMs(100);
    platform::Clock::advanceMs(100);
    platform::Clock::advanceMs(100);
    EXPECT_EQ(manager->addEvent(TSTimerEventC(1)), 0);
    char fired = 0;
    EXPECT_EQ(manager->getEventTimer(fired), 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(manager->getEventTimer(fired), 20);
    platform::Clock::advanceMs(100);
    EXPECT_EQ(manager->getEventTimer(fired), 0);
    EXPECT_EQ(manager->resetEventTimer(id), 0);
    platform::Clock::advanceMs(500);
    EXPECT_EQ(manager->getEventTimer(fired), 20);
}

// Ids are handed out from 1 to 10, and a refused request sets the id to 0. After a reset the freed
// id is given out again, here 4.
TEST_F(EventMgrTest, EleventhTimerIsRefused)
{
    for (int expected = 1; expected <= 10; ++expected) {
        char id = 0;
        ASSERT_EQ(manager->setEventTimer(1000, false, id), 0);
        EXPECT_EQ(id, expected);
    }
    char id = 42;
    EXPECT_EQ(manager->setEventTimer(1000, false, id), 20);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(manager->activeTimerCount(), 10u);

    EXPECT_EQ(manager->resetEventTimer(4), 0);
    EXPECT_EQ(manager->setEventTimer(1000, false, id), 0);
    EXPECT_EQ(id, 4);
}

TEST_F(EventMgrTest, TimerArgumentsAndUnknownIdsAreRefused)
{
    char id = 9;
    EXPECT_EQ(manager->setEventTimer(0, false, id), 2);
    EXPECT_EQ(manager->setEventTimer(-5, true, id), 2);
    // 0, 11 and -1 lie outside the ids 1 to 10; 3 lies inside but has not been started.
    for (char unknown : {char(0), char(3), char(11), char(-1)}) {
        EXPECT_EQ(manager->resetEventTimer(unknown), 5) << int(unknown);
    }
}

// Firing does not free the slot: the timer still counts as active and the next one gets id 2. The
// id has to be released with resetEventTimer, which succeeds once and then answers 5.
TEST_F(EventMgrTest, FiredOneShotTimerKeepsItsIdUntilReset)
{
    char id = 0;
    ASSERT_EQ(manager->setEventTimer(50, false, id), 0);
    platform::Clock::advanceMs(50);
    platform::Clock::advanceMs(500);
    char fired = 0;
    EXPECT_EQ(manager->getEventTimer(fired), 0);
    EXPECT_EQ(manager->getEventTimer(fired), 20);
    EXPECT_EQ(manager->activeTimerCount(), 1u);
    char next = 0;
    ASSERT_EQ(manager->setEventTimer(50, false, next), 0);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(manager->resetEventTimer(id), 0);
    EXPECT_EQ(manager->resetEventTimer(id), 5);
}

TEST_F(EventMgrTest, CleanupDropsEventsKillsTimersAndRefusesPosts)
{
    char id = 0;
    ASSERT_EQ(manager->setEventTimer(10, true, id), 0);
    manager->addEvent(TSKeyEventC(1));
    manager->addEvent(TSAngleMeasEventC());
    EXPECT_TRUE(manager->cleanup());
    EXPECT_EQ(manager->activeTimerCount(), 0u);

    EXPECT_EQ(manager->addEvent(TSKeyEventC(2)), 20);
    EXPECT_EQ(manager->addEvent(TSAngleMeasEventC()), 20);
    EXPECT_EQ(manager->setEventTimer(10, true, id), 20);
    // The killed periodic timer would have expired within these 100 ms; the wait after it finds
    // nothing.
    platform::Clock::advanceMs(100);
    Words words(20);
    EXPECT_EQ(wait(0, true, words), 20);
    unsigned short key = 0;
    EXPECT_EQ(manager->getKey(0, key), 6);
}

TEST_F(EventMgrTest, GetKeyWithoutTimeLimitWaitsForProducer)
{
    // The key may be posted before or after getKey starts waiting; both orders must deliver it.
    std::thread producer([this] { manager->addEvent(TSKeyEventC(21)); });
    unsigned short key = 0;
    EXPECT_EQ(manager->getKey(-1, key), 0);
    EXPECT_EQ(key, 21);
    producer.join();
}

TEST_F(EventMgrTest, ConcurrentProducersLoseNothing)
{
    constexpr int kProducers = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([this, p] {
            for (int i = 0; i < kEach; ++i) {
                // System messages: the key queue drops keys beyond its limit.
                manager->addEvent(TSHarlMsgEventC(static_cast<EVENT_TYPE>(p)));
                manager->addEvent(TSAngleMeasEventC());
            }
        });
    }
    int counts[kProducers] = {};
    for (int taken = 0; taken < kProducers * kEach; ++taken) {
        Words words(24);
        words.w[4] = 20;
        words.w[5] = 20;
        // A wait can end for the angle flag alone, since repeated posts merge into one report.
        // Words are rebuilt each round because the call overwrites them.
        ASSERT_EQ(wait(-1, false, words), 0);
        EVENT_TYPE code = 0;
        if (words.w[4] == 0) {
            ASSERT_EQ(manager->getHarlMsg(code), 0);
            ++counts[code];
        } else {
            // Offsets the loop's increment, so only real messages count towards the 800 expected
            // from four producers with 200 each.
            --taken;
        }
    }
    for (std::thread& producer : producers) producer.join();
    for (int count : counts) EXPECT_EQ(count, kEach);
}
