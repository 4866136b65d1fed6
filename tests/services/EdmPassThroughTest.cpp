// Raw meter commands passed through by remote peers, against the simulated
// meter: each request for an answer gets its own command's answer or its
// error, in the time it asks, and the channel goes on answering.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "KLVMgrCTestFixture.h"
#include "RemoteTestChannel.h"
#include "services/remote/EdmPassThrough.h"

namespace {

class PassThrough : public DeviceChainTest {
protected:
    // A serial peer and a USB peer, each with its own measurement channel.
    RemoteTestChannel serial{KLVMgrC::kPassThroughChannel};
    RemoteTestChannel usb{KLVMgrC::kUsbPassThroughChannel};
};

TEST_F(PassThrough, CommandEndedByANewerRequestAnswersItsErrorAtOnce)
{
    startChain();
    // The meter does not answer the raw command; the application's next request then ends it.
    instrument->silenceMeter(1);
    EXPECT_EQ(serial.request("%F1Q,1008:\"GSW\"\r\n"), "%R1P,0,0:0\r\n");
    ASSERT_TRUE(instrument->meterLog().waitFor("GSW\r\n", 1, 5000));
    ASSERT_EQ(KLVMgrC::getInstance()->measDist(3, false), 0);
    const std::uint32_t askedMs = platform::Clock::tickCountMs();
    EXPECT_EQ(serial.request("%F1Q,1009:\r\n"), "%R1P,0,0:8,\"\"\r\n");
    EXPECT_LT(platform::Clock::tickCountMs() - askedMs, remote::kEdmAnswerWaitMs);
    // The requests after it are answered, and the meter's next answer reaches the peer.
    EXPECT_TRUE(std::regex_match(serial.request("GET/PPM\r\n"), std::regex(R"(-?\d+\.\d{6}\r\n)")));
    EXPECT_EQ(serial.request("%F1Q,1008:\"GSW\"\r\n"), "%R1P,0,0:0\r\n");
    EXPECT_EQ(serial.request("%F1Q,1009:\r\n"), "%R1P,0,0:0,\"GSW:V2.15\"\r\n");

    // A command that was answered keeps its answer when a newer request ends it before the peer asked.
    EXPECT_EQ(serial.request("%F1Q,1008:\"G-ADD\"\r\n"), "%R1P,0,0:0\r\n");
    ASSERT_EQ(KLVMgrC::getInstance()->waitForAnswer(remote::kEdmAnswerWaitMs, KLVMgrC::kPassThroughChannel), 0);
    const std::size_t stops = instrument->meterLog().count("C\r\n");
    ASSERT_EQ(KLVMgrC::getInstance()->measDist(3, false), 0);
    ASSERT_TRUE(instrument->meterLog().waitFor("C\r\n", stops + 1, 5000));
    KLVResultT result{};
    EXPECT_TRUE(KLVMgrC::getInstance()->getMeasResult(KLVMgrC::kPassThroughChannel, &result));
    EXPECT_STREQ(result.answer, "ADD+000000000\r\n");
    EXPECT_EQ(result.resultCode, 0);
}

// Nothing was passed through on a fresh instrument: the wait ends after the
// 15 s the request asks, on the instrument's clock, in both reply forms.
TEST_F(PassThrough, LoneAnswerRequestTimesOutAfterTheTimeItAsks)
{
    struct Case {
        const char* request;
        const char* reply;
    };
    const Case cases[] = {
        {"%F1Q,1009:\r\n", "%R1P,0,0:6,\"\"\r\n"},
        // With a parameter the request reaches the service table, whose number of a missing answer is 0.
        {"%F1Q,1007,5:x\r\n", "%F1P,0,5:6,\"0\"\r\n"},
    };
    startPump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::uint32_t askedMs = platform::Clock::tickCountMs();
        EXPECT_EQ(serial.request(c.request), c.reply);
        const std::uint32_t waitedMs = platform::Clock::tickCountMs() - askedMs;
        EXPECT_GE(waitedMs, remote::kEdmAnswerWaitMs);
        // The pump runs ten instrument milliseconds a real one; the slack is the waiter's wake-up.
        EXPECT_LT(waitedMs, remote::kEdmAnswerWaitMs + 5000);
    }
}

TEST_F(PassThrough, PeersOnTheTwoChannelsNeverReceiveEachOthersAnswers)
{
    startChain();
    // The serial peer's command goes unanswered; the USB peer's command, queued behind it, ends it.
    instrument->silenceMeter(1);
    EXPECT_EQ(serial.request("%F1Q,1008:\"GSW\"\r\n"), "%R1P,0,0:0\r\n");
    ASSERT_TRUE(instrument->meterLog().waitFor("GSW\r\n", 1, 5000));
    EXPECT_EQ(usb.request("%F1Q,1008,2:\"G-ADD\"\r\n"), "%R1P,0,2:0\r\n");
    EXPECT_EQ(usb.request("%F1Q,1009,2:\r\n"), "%R1P,0,2:0,\"ADD+000000000\"\r\n");
    EXPECT_EQ(serial.request("%F1Q,1009:\r\n"), "%R1P,0,0:8,\"\"\r\n");
    // Each peer then gets its own answer in the service form too.
    EXPECT_EQ(serial.request("%F1Q,1008:\"GSW\"\r\n"), "%R1P,0,0:0\r\n");
    EXPECT_EQ(serial.request("%F1Q,1009:x\r\n"), "%F1P,0,0:0,\"GSW:V2.15\"\r\n");
    EXPECT_EQ(usb.request("%F1Q,1008:\"G-ADD\"\r\n"), "%R1P,0,0:0\r\n");
    EXPECT_EQ(usb.request("%F1Q,1009:x\r\n"), "%F1P,0,0:0,\"ADD+000000000\"\r\n");
}

// A pass-through request whose command cannot be made out is refused (1002) in its reply form on both
// channels, and nothing of it reaches the meter; a well-formed one behind it still does.
TEST_F(PassThrough, MalformedCommandsAreRefusedAndNeverReachTheMeter)
{
    startChain();
    const std::size_t linesBefore = instrument->meterLog().lines().size();
    const std::size_t versionsBefore = instrument->meterLog().count("GSW\r\n");
    const struct {
        const char* request;
        const char* reply;
    } cases[] = {
        {"%F1Q,1006:\"zz\r\n", "%R1P,0,0:1002\r\n"},
        {"%F1Q,1006:\"zz\"\r\n", "%R1P,0,0:1002\r\n"},
        {"%F1Q,1006:4142\r\n", "%R1P,0,0:1002\r\n"},
        {"%F1Q,1006,4:\"414\"\r\n", "%R1P,0,4:1002\r\n"},
        // The command ends at its first zero byte: this one would be empty.
        {"%F1Q,1006:\"0041\"\r\n", "%R1P,0,0:1002\r\n"},
        {"%F1Q,1008:GSW\r\n", "%R1P,0,0:1002\r\n"},
        {"%F1Q,1008,5:\"GSW\r\n", "%R1P,0,5:1002\r\n"},
    };
    for (RemoteTestChannel* peer : {&serial, &usb}) {
        for (const auto& c : cases) {
            EXPECT_EQ(peer->request(c.request), c.reply) << c.request;
        }
        // The service table's forms, which take such a request when it reaches them.
        EXPECT_TRUE(peer->dispatcher().table().dispatch(1006, "3", {"\"zz"}));
        EXPECT_EQ(peer->port->take(), "%F1P,0,3:1002\r\n");
        EXPECT_TRUE(peer->dispatcher().table().dispatch(1008, "3", {"GSW\r\n"}));
        EXPECT_EQ(peer->port->take(), "%F1P,0,3:1002\r\n");
    }
    EXPECT_EQ(serial.request("%F1Q,1008:\"GSW\"\r\n"), "%R1P,0,0:0\r\n");
    ASSERT_TRUE(instrument->meterLog().waitFor("GSW\r\n", versionsBefore + 1, 5000));
    const std::vector<sim::ReceivedCommand> lines = instrument->meterLog().lines();
    std::string received;
    for (const sim::ReceivedCommand& line : lines) {
        received += line.line;
    }
    ASSERT_EQ(lines.size(), linesBefore + 1) << "the meter got more than the one well-formed command: " << received;
    EXPECT_EQ(lines.back().line, "GSW\r\n");
}

} // namespace
