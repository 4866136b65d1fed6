// The auxiliary-board link against the simulated board.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string>
#include <thread>

#include "KLVMgrCTestFixture.h"
#include "services/StatusIds.h"

namespace {
constexpr const wchar_t* kVeskoKey = L"ControlPanel\\Vesko";

using BoardLink = DeviceChainTest;

TEST_F(BoardLink, StartsWithHandshakeAndVersionThenPollsAngles)
{
    ASSERT_TRUE(platform::Registry::createKey(kVeskoKey));
    instrument->turnTo(1.0, 1.5);
    startBoard();
    const auto lines = lineTexts(instrument->boardLog().lines());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "PM:2\r\n");
    EXPECT_EQ(lines[1], "TS:1\r\n");
    EXPECT_EQ(lines[2], "FV:0\r\n");
    EXPECT_GE(instrument->boardStatus().anglePolls, 1u);
    EXPECT_EQ(platform::Registry::getString(kVeskoKey, L"SMM").value_or(L""), L"SMM.1.2.0.7");
    // The polled angles reach the system pool.
    EXPECT_TRUE(eventually([] { return std::fabs(systemValue(21) - 1.0) < 1e-6; }));
    EXPECT_TRUE(takeSystemMessages().empty());
}

TEST_F(BoardLink, RetriesTheHandshakeAndReportsFiveFailures)
{
    struct Case {
        int failures;
        std::size_t pmSent;
        bool reported;
    };
    for (const Case& c : {Case{2, 3, false}, Case{5, 5, true}}) {
        SCOPED_TRACE(c.failures);
        SMMCtrlC::destroyInstance();
        takeSystemMessages();
        instrument->boardLog().clear();
        instrument->failHandshake(c.failures);
        startBoard();
        EXPECT_EQ(instrument->boardLog().count("PM:2\r\n"), c.pmSent);
        EXPECT_EQ(instrument->boardLog().count("TS:1\r\n"), 1u);
        const auto messages = takeSystemMessages();
        EXPECT_EQ(messages.size(), c.reported ? 1u : 0u);
        if (c.reported && !messages.empty()) {
            EXPECT_EQ(messages[0], 5u);
        }
        instrument->clearFaults();
    }
}

TEST_F(BoardLink, AnswerToAStoppedReadersPollIsNotTakenForTheHandshakesAnswer)
{
    startBoard();
    // Once the first angles are taken the board is back at its normal rate, which is slowed so that
    // it answers the last poll of the stopped reader while the restarted one shakes hands.
    ASSERT_TRUE(eventually([this] { return instrument->boardLog().count("MD:1\r\n") > 0; }));
    instrument->setAngleAnswerMs(300);
    ASSERT_TRUE(waitForPolls(1));
    SMMCtrlC::destroyInstance();
    instrument->boardLog().clear();
    takeSystemMessages();
    startBoard();
    instrument->setAngleAnswerMs(20);
    EXPECT_EQ(instrument->boardLog().count("PM:2\r\n"), 1u);
    EXPECT_EQ(instrument->boardLog().count("TS:1\r\n"), 1u);
    EXPECT_TRUE(takeSystemMessages().empty());
}

TEST_F(BoardLink, VersionWithFewerThanFourNumbersLeavesTheRegistry)
{
    ASSERT_TRUE(platform::Registry::setString(kVeskoKey, L"SMM", L"SMM.9.9.9.9"));
    instrument->setBoardVersion("1.2.0");
    startBoard();
    EXPECT_EQ(platform::Registry::getString(kVeskoKey, L"SMM").value_or(L""), L"SMM.9.9.9.9");
}

TEST_F(BoardLink, CommandsOfOtherThreadsAreAnsweredOneAtATime)
{
    startBoard();
    auto send = [](const char* text) {
        BoardCommandT record;
        record.command = text;
        return SMMCtrlC::getInstance()->sendBoardCommand(record, 2000);
    };
    std::uint32_t first = 1;
    std::uint32_t second = 1;
    std::thread a([&] { first = send("LP:3\r\n"); });
    std::thread b([&] { second = send("TT:020,030\r\n"); });
    a.join();
    b.join();
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(instrument->boardStatus().plummetLevel, 3);
    EXPECT_EQ(instrument->boardLog().count("LP:3\r\n"), 1u);
    EXPECT_EQ(instrument->boardLog().count("TT:020,030\r\n"), 1u);
    EXPECT_EQ(instrument->boardStatus().hostTemperatures[0], 20);
    // The poll goes on between and after them.
    EXPECT_TRUE(waitForPolls(2));
}

TEST_F(BoardLink, SilentOrUnstartedLinkTimesOutInsteadOfWaiting)
{
    BoardCommandT record;
    record.command = "LP:1\r\n";
    // Nobody reads the link yet: the wait for it to be free is bounded too.
    EXPECT_EQ(SMMCtrlC::getInstance()->sendBoardCommand(record, 50), platform::kWaitTimeout);
    startBoard();
    instrument->silenceBoard(-1);
    EXPECT_EQ(SMMCtrlC::getInstance()->sendBoardCommand(record, 100), platform::kWaitTimeout);
    instrument->clearFaults();
    // The reader still spends its reads on the unanswered command before the link is free again.
    EXPECT_EQ(SMMCtrlC::getInstance()->sendBoardCommand(record, 8000), 0u);
}

// A shutdown ends the wait of every caller at once, whether the link never started or the board stays
// silent; until the reader starts again a command is refused without reaching the board.
TEST_F(BoardLink, CancelledWaitsEndAtOnceUntilTheReaderStartsAgain)
{
    SMMCtrlC* link = SMMCtrlC::getInstance();
    auto send = [link](const char* text, std::uint32_t timeoutMs) {
        return std::async(std::launch::async, [link, text, timeoutMs] {
            BoardCommandT record;
            record.command = text;
            return link->sendBoardCommand(record, timeoutMs);
        });
    };
    // Ended by the cancel, well before the minute each caller would wait: a loaded machine takes a moment,
    // never the caller's own time.
    constexpr std::uint32_t kCallerWaitMs = 60000;
    auto endsPromptly = [](std::future<std::uint32_t>& result) {
        return result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };
    auto unstarted = send("LP:1\r\n", kCallerWaitMs);
    link->cancelWaits();
    ASSERT_TRUE(endsPromptly(unstarted));
    EXPECT_EQ(unstarted.get(), platform::kWaitTimeout);

    startBoard();
    instrument->silenceBoard(-1);
    auto unanswered = send("LP:2\r\n", kCallerWaitMs);
    ASSERT_TRUE(instrument->boardLog().waitFor("LP:2\r\n", 1, 5000));
    link->cancelWaits();
    ASSERT_TRUE(endsPromptly(unanswered));
    EXPECT_EQ(unanswered.get(), platform::kWaitTimeout);

    auto refused = send("LP:3\r\n", kCallerWaitMs);
    ASSERT_TRUE(endsPromptly(refused));
    EXPECT_EQ(refused.get(), platform::kWaitTimeout);
    link->stop();
    instrument->clearFaults();
    startBoard();
    BoardCommandT record;
    record.command = "LP:4\r\n";
    EXPECT_EQ(link->sendBoardCommand(record, 5000), 0u);
    EXPECT_EQ(instrument->boardLog().count("LP:3\r\n"), 0u);
}

TEST_F(BoardLink, CommandOfTheReaderItselfIsQueuedBehindTheCurrentOne)
{
    startBoard();
    // A turning telescope makes the angle handler, on the reader thread, ask for the fast rate.
    instrument->turnBy(0.01, 0.0);
    EXPECT_TRUE(instrument->boardLog().waitFor("MD:2\r\n", 1, 5000));
    EXPECT_TRUE(eventually([this] { return instrument->boardStatus().angleMode == 2; }));
    // Standing still again, it returns to the normal rate.
    EXPECT_TRUE(instrument->boardLog().waitFor("MD:1\r\n", 1, 5000));
}

TEST_F(BoardLink, StillAnglesArePolledAtTheIdlePeriodTrackingAtTheBoardsRate)
{
    startBoard();
    auto pollsInOneSecond = [this] {
        const std::uint64_t before = instrument->boardStatus().anglePolls;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return instrument->boardStatus().anglePolls - before;
    };
    // The board would answer some 45 polls a second at its normal rate.
    const std::uint64_t still = pollsInOneSecond();
    EXPECT_LE(still, 1000u / SMMCtrlC::kIdlePollPeriodMs + 2);
    EXPECT_GE(still, 2u);
    // Tracking keeps the board at its fast rate, and the polls follow its answers.
    CPLMgr::getInstance()->setStatus(status::measurementState, 2);
    ASSERT_TRUE(eventually([this] { return instrument->boardStatus().angleMode == 2; }));
    EXPECT_GT(pollsInOneSecond(), 1000u / SMMCtrlC::kIdlePollPeriodMs + 2);
    CPLMgr::getInstance()->setStatus(status::measurementState, 0);
}

TEST_F(BoardLink, PassThroughAnswersAreCheckedBeforeTheyArePassedOn)
{
    struct Case {
        const char* line;
        std::uint32_t raw;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"$RD:5,98,hello\r\n", 0, 0, "5,98,hello\r\n"},
        {"$RD:5,97,hello\r\n", 0, 29955, ""},
        {"$RD:4,98,hello\r\n", 0, 1002, ""},
        {"$RD:5,hello\r\n", 0, 1002, ""},
        {"$RD:5,98,hel,o\r\n", 0, 1002, ""},
        {"$RD:x,98,hello\r\n", 0, 1002, ""},
        {"$GF:0,0,\r\n", 0, 0, "0,0,\r\n"},
        {"$XY:anything\r\n", 0, 0, "anything\r\n"},
        {"NOTAG\r\n", 0, 1002, ""},
        {"@OK\r\n", 0, 0, ""},
        {"@E123\r\n", 0, 123, ""},
        {"@E\r\n", 0, 1003, ""},
        {"$RD:5,97,hello\r\n", BoardCommandT::kRawAnswer, 0, "$RD:5,97,hello\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BoardCommandT record;
        record.rawFlag = c.raw;
        std::string text = "unchanged";
        EXPECT_EQ(SMMCtrlC::checkPassThroughLine(record, c.line, text), c.code);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(BoardLink, PassThroughAnswerReachesTheRequestingChannel)
{
    startBoard();
    instrument->setBoardData('0', "hello");
    FComC* channel = FComC::getInstance();
    auto request = [channel] {
        BoardCommandT record;
        record.command = "RD:0\r\n";
        record.route = 1;
        record.requester = channel;
        return SMMCtrlC::getInstance()->sendBoardCommand(record, 2000);
    };
    ASSERT_EQ(request(), 0u);
    EXPECT_EQ(channel->getReply(), "%F1P,0,0:0,5,98,hello\r\n");
    for (auto fault : {sim::ChecksumFault::WrongChecksum, sim::ChecksumFault::WrongLength}) {
        instrument->injectChecksumFault(fault);
        ASSERT_EQ(request(), 0u);
        EXPECT_EQ(channel->getReply(),
                  fault == sim::ChecksumFault::WrongChecksum ? "%F1P,0,0:29955\r\n" : "%F1P,0,0:1002\r\n");
    }
}

TEST_F(BoardLink, StopEndsTheReaderAndARestartShakesHandsAgain)
{
    startBoard();
    EXPECT_EQ(SMMCtrlC::getInstance()->stop(), 1);
    instrument->boardLog().clear();
    startBoard();
    EXPECT_EQ(lineTexts(instrument->boardLog().lines()).front(), "PM:2\r\n");
}
} // namespace
