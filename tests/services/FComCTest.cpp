#include <gtest/gtest.h>

#include <string>

#include "platform/Serial.h"
#include "services/EventMgrC.h"
#include "services/remote/FComC.h"
#include "services/remote/RemoteLinkC.h"

namespace {

class FComTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer = platform::SerialPorts::bindPipe(L"COM4:");
        events = EventMgrC::getInstance();
        events->init();
        channel = FComC::getInstance();
    }
    void TearDown() override
    {
        FComC::destroyInstance();
        RemoteLinkC::destroyInstance();
        EventMgrC::destroyInstance();
        platform::SerialPorts::unbindAll();
    }

    // Waits up to two seconds for a serial line or a system message.
    bool waitForSerialOrMessage()
    {
        short keys = 24, serial = 20, queue2 = 24, pools = 24, messages = 20, angle = 24, timers = 24;
        return events->waitOnEvent(2000, false, keys, serial, queue2, pools, messages, angle, timers) == 0;
    }

    std::shared_ptr<platform::SerialPeer> peer;
    EventMgrC* events = nullptr;
    FComC* channel = nullptr;
};

} // namespace

TEST_F(FComTest, ReaderPostsEachLineAndReportsOverflow)
{
    ASSERT_TRUE(channel->init());
    ASSERT_TRUE(channel->start());
    peer->write("GET/M/WI11\r\n");
    ASSERT_TRUE(waitForSerialOrMessage());
    char line[64] = {};
    EXPECT_EQ(events->receiveRS232Message(line, sizeof line), 0);
    EXPECT_STREQ(line, "GET/M/WI11");

    peer->write(std::string(FComC::kReceiveBytes + 10, 'x') + "\r\nc\r\n");
    EVENT_TYPE code = 0;
    ASSERT_TRUE(waitForSerialOrMessage());
    EXPECT_EQ(events->getHarlMsg(code), 0);
    EXPECT_EQ(code, 9u);
    while (events->receiveRS232Message(line, sizeof line) == 20) {
        ASSERT_TRUE(waitForSerialOrMessage());
    }
    EXPECT_STREQ(line, "c");
    EXPECT_TRUE(channel->stop());
}

TEST_F(FComTest, SendGoesOutAndAnswerBuildsTheReply)
{
    EXPECT_EQ(channel->send("early"), 6);
    ASSERT_TRUE(channel->init());
    EXPECT_EQ(channel->send("%R1P,0,0:0\r\n"), 0);
    EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("%R1P,0,0:0\r\n"));

    channel->answer(nullptr, 5);
    EXPECT_EQ(channel->pendingReply(), "%F1P,0,0:5\r\n");
    channel->answer("OK\r\n", 0);
    EXPECT_EQ(channel->pendingReply(), "%F1P,0,0:0,OK\r\n");
    channel->answer("A", -3);
    EXPECT_EQ(channel->pendingReply(), "%F1P,0,0:-3,A\r\n");
}

TEST_F(FComTest, LinkWithoutChannelAnswersSix)
{
    RemoteLinkC* link = RemoteLinkC::getInstance();
    EXPECT_EQ(link->send("x"), 6);
    ASSERT_TRUE(channel->init());
    link->setChannel(channel);
    EXPECT_EQ(link->send("hello\r\n"), 0);
    EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("hello\r\n"));
}

TEST(FCom, UnboundDeviceCannotStart)
{
    platform::SerialPorts::unbindAll();
    FComUSBC* usb = FComUSBC::getInstance();
    EXPECT_FALSE(usb->init());
    EXPECT_FALSE(usb->start());
    FComUSBC::destroyInstance();
}

TEST_F(FComTest, FeedSplitsLinesAtEitherLineEnd)
{
    const char bytes[] = "a\0b\rc\n\r\nd";
    channel->feed(bytes, sizeof bytes - 1);
    char line[8];
    EXPECT_EQ(events->receiveRS232Message(line, sizeof line), 0);
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(events->receiveRS232Message(line, sizeof line), 0);
    EXPECT_STREQ(line, "c");
    EXPECT_EQ(events->receiveRS232Message(line, sizeof line), 20); // "d" waits for its line end
}
