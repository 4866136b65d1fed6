#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <string>
#include <thread>

#include "FSMgrCTestRoot.h"
#include "RemoteTestChannel.h"
#include "platform/Debug.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "platform/UsbSerial.h"
#include "services/EventMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/FComC.h"
#include "services/remote/FComUSBC.h"
#include "services/remote/RemoteLinkC.h"
#include "services/remote/UsbSerialPortC.h"

namespace {

class RemoteChannel : public FreshRootTest {
protected:
    void SetUp() override
    {
        FreshRootTest::SetUp();
        serialPeer = platform::SerialPorts::bindPipe(L"COM4:");
        usbPeer = platform::SerialPorts::bindPipe(L"STM1:");
        events = EventMgrC::getInstance();
        events->init();
    }
    void TearDown() override
    {
        FComUSBC::destroyInstance();
        FComC::destroyInstance();
        RemoteLinkC::destroyInstance();
        EventMgrC::destroyInstance();
        SystemUtilityC::destroyInstance();
        platform::Debug::setCapture(nullptr);
        platform::SerialPorts::unbindAll();
        FreshRootTest::TearDown();
    }

    void startBoth()
    {
        ASSERT_TRUE(FComC::getInstance()->init());
        ASSERT_TRUE(FComC::getInstance()->start());
        ASSERT_TRUE(FComUSBC::getInstance()->init());
        ASSERT_TRUE(FComUSBC::getInstance()->start());
    }

    // The next received serial string, waiting up to two seconds.
    std::optional<std::string> nextLine()
    {
        short keys = 24, serial = 20, queue2 = 24, pools = 24, messages = 24, angle = 24, timers = 24;
        if (events->waitOnEvent(2000, false, keys, serial, queue2, pools, messages, angle, timers) != 0) {
            return std::nullopt;
        }
        char line[4096] = {};
        if (events->receiveRS232Message(line, sizeof line) != 0) {
            return std::nullopt;
        }
        return std::string(line);
    }

    std::optional<EVENT_TYPE> nextMessage()
    {
        short keys = 24, serial = 24, queue2 = 24, pools = 24, messages = 20, angle = 24, timers = 24;
        if (events->waitOnEvent(2000, false, keys, serial, queue2, pools, messages, angle, timers) != 0) {
            return std::nullopt;
        }
        EVENT_TYPE code = 0;
        return events->getHarlMsg(code) == 0 ? std::optional<EVENT_TYPE>(code) : std::nullopt;
    }

    std::shared_ptr<platform::SerialPeer> serialPeer;
    std::shared_ptr<platform::SerialPeer> usbPeer;
    EventMgrC* events = nullptr;
};

TEST_F(RemoteChannel, LinesReachTheApplicationWithoutTheirLastTwoCharacters)
{
    startBoth();
    for (const auto& peer : {serialPeer, usbPeer}) {
        // A line in two reads is passed on once, after its line end.
        peer->write("HEL");
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        peer->write("LO\r\n");
        EXPECT_EQ(nextLine(), std::optional<std::string>("HELLO"));
        // Lines that arrive back to back in one read are passed on one by one,
        // and the start of the next line waits for the rest of it.
        peer->write("ABC\r\nDEF\r\nGH");
        EXPECT_EQ(nextLine(), std::optional<std::string>("ABC"));
        EXPECT_EQ(nextLine(), std::optional<std::string>("DEF"));
        peer->write("I\r\n");
        EXPECT_EQ(nextLine(), std::optional<std::string>("GHI"));
        peer->write("\r\n");
        EXPECT_EQ(nextLine(), std::optional<std::string>(""));
        // Only the lower-case probe letters are answered here.
        peer->write("c\r\n");
        EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("?\r\n"));
        peer->write("C\r\n");
        EXPECT_EQ(nextLine(), std::optional<std::string>("C"));
        // A request of the handler group, a probe and an ASCII command in one read are each answered.
        peer->write("%F1Q,0,7:\r\nc\r\nGET/NOTHING\r\n");
        EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("%R1P,0,7:0\r\n"));
        EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("?\r\n"));
        EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("@E114\r\n"));
    }
}

TEST_F(RemoteChannel, FullBufferWithoutLineEndIsDiscardedAndReported)
{
    startBoth();
    std::vector<std::string> debug;
    std::mutex debugLock;
    std::condition_variable debugArrived;
    platform::Debug::setCapture([&](const std::string& category, const std::string& text) {
        if (category == "FCom") {
            std::lock_guard<std::mutex> guard(debugLock);
            debug.push_back(text);
            debugArrived.notify_all();
        }
    });
    serialPeer->write(std::string(FComChannelC::kReceiveCapacity, 'x'));
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(9));
    usbPeer->write(std::string(FComChannelC::kReceiveCapacity, 'y'));
    EXPECT_EQ(nextMessage(), std::optional<EVENT_TYPE>(9));
    // The line goes on to its end and is refused whole; what comes after it is read afresh.
    serialPeer->write("xx\r\nAFTER\r\n");
    EXPECT_EQ(serialPeer->readLine(2000), std::optional<std::string>("@E174\r\n"));
    EXPECT_EQ(nextLine(), std::optional<std::string>("AFTER"));
    // Each reader writes its line after it posted the message, so the two may come late and in either order.
    std::unique_lock<std::mutex> guard(debugLock);
    debugArrived.wait_for(guard, std::chrono::seconds(2), [&] { return debug.size() >= 2; });
    std::sort(debug.begin(), debug.end());
    EXPECT_EQ(debug, (std::vector<std::string>{"FCom buffer overloaded\r\n", "FComUSB buffer overloaded\r\n"}));
    guard.unlock();
    platform::Debug::setCapture(nullptr);
}

// A line longer than the buffer is refused whole on either port, however its tail and its line end arrive:
// its tail is no request of its own, and the line after it is read as it was sent.
TEST_F(RemoteChannel, AnOverlongLineIsRefusedWholeAndReadingStartsAfterItsEnd)
{
    startBoth();
    const std::uint32_t capacity = FComChannelC::kReceiveCapacity;
    const struct {
        const char* what;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a tail that is a request", {std::string(capacity, 'A') + "GET/NOTHING\r\n"}},
        {"twice the buffer", {std::string(2 * capacity, 'A') + "GET/NOTHING\r\n"}},
        {"a line end split after the full buffer", {std::string(capacity - 1, 'A') + "\r", "\n"}},
        {"a line end whose halves zero bytes part", {std::string(capacity - 1, 'A') + "\r", std::string(1, '\0'), "\n"}},
        {"a service request", {"%F1Q,0,7:" + std::string(capacity, '1') + "\r\n"}},
    };
    for (const auto& peer : {serialPeer, usbPeer}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // However the bytes come in, a read takes no more than the buffer holds: the full buffer ends
            // where the case says.
            for (const std::string& piece : c.pieces) {
                peer->write(piece);
            }
            const std::string refusal = c.pieces.front().rfind("%F1Q,", 0) == 0 ? "%F1P,0,0:1001\r\n" : "@E174\r\n";
            EXPECT_EQ(peer->readLine(2000), std::optional<std::string>(refusal));
            peer->write("GET/NOTHING\r\n");
            EXPECT_EQ(peer->readLine(2000), std::optional<std::string>("@E114\r\n")) << "the next line";
            EXPECT_EQ(peer->read(50), "") << "one answer a line";
        }
    }
}

// Every line gets an answer: zero bytes neither hide a line end nor reach the application, and an ASCII
// command that cannot be run is refused.
TEST_F(RemoteChannel, EveryLineIsAnsweredWhateverItHolds)
{
    using namespace std::string_literals;
    startBoth();
    const std::pair<std::string, const char*> cases[] = {
        {"GET/NOTHING\r\0\n"s, "@E114\r\n"},
        {"GET/NOTHING\r\0\0\0\n"s, "@E114\r\n"},
        {"GET/NOT\0HING\r\n"s, "@E114\r\n"},
        {"\0GET/NOTHING\r\n"s, "@E174\r\n"},
        {"HEL\0LO\r\n"s, "@E174\r\n"},
        {"GET/NOTHING/1,\r\n", "@E103\r\n"},
        {"%F1Q,0,7:\0\r\n"s, "%F1P,0,0:1001\r\n"},
    };
    for (const auto& peer : {serialPeer, usbPeer}) {
        for (const auto& [line, reply] : cases) {
            peer->write(line);
            EXPECT_EQ(peer->readLine(2000), std::optional<std::string>(reply)) << line;
        }
        EXPECT_EQ(peer->read(50), "");
    }
    short keys = 24, serial = 20, queue2 = 24, pools = 24, messages = 24, angle = 24, timers = 24;
    EXPECT_NE(events->waitOnEvent(0, false, keys, serial, queue2, pools, messages, angle, timers), 0)
        << "a line reached the application";
}

TEST_F(RemoteChannel, ApplicationOutputGoesToTheChannelThatLastPassedALine)
{
    RemoteLinkC* facade = RemoteLinkC::getInstance();
    EXPECT_EQ(facade->send("early"), 6);
    startBoth();
    usbPeer->write("FROM USB\r\n");
    ASSERT_TRUE(nextLine());
    EXPECT_EQ(facade->send("to usb"), 0);
    EXPECT_EQ(usbPeer->readLine(2000), std::optional<std::string>("to usb\r\n"));
    serialPeer->write("FROM COM4\r\n");
    ASSERT_TRUE(nextLine());
    EXPECT_EQ(facade->send("to com4\r\n"), 0);
    EXPECT_EQ(serialPeer->readLine(2000), std::optional<std::string>("to com4\r\n"));
    EXPECT_EQ(usbPeer->read(50), "");
}

TEST_F(RemoteChannel, StopEndsBothReadersPromptly)
{
    // A channel whose thread never ran stops at once.
    EXPECT_TRUE(FComUSBC::getInstance()->stop());
    startBoth();
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(FComC::getInstance()->stop());
    EXPECT_TRUE(FComUSBC::getInstance()->stop());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
    EXPECT_FALSE(FComC::getInstance()->readerRunning());
    EXPECT_FALSE(FComUSBC::getInstance()->readerRunning());
}

TEST_F(RemoteChannel, SerialPortThatDoesNotOpenStillStarts)
{
    platform::SerialPorts::unbind(L"COM4:");
    EXPECT_FALSE(FComC::getInstance()->init());
    EXPECT_TRUE(FComC::getInstance()->start());
    // The reader sleeps on the closed port; stop wakes it.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(FComC::getInstance()->stop());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
}

TEST_F(RemoteChannel, UsbPortAsksTheRegistryForTheDriverClass)
{
    UsbSerialPortC port(L"STM1:");
    EXPECT_FALSE(port.isDriverPresent());
    ASSERT_TRUE(platform::UsbSerialFile::registerDriver());
    EXPECT_TRUE(port.isDriverPresent());
    platform::Registry::setString(platform::kUsbDriverKey, platform::kUsbDriverClassValue, L"{other}");
    EXPECT_FALSE(port.isDriverPresent());
}

TEST(RemoteChannelOutput, SendLineEndsEveryTextWithOneLineEnd)
{
    const std::pair<const char*, const char*> cases[] = {
        {"OK", "OK\r\n"}, {"OK\r\n", "OK\r\n"}, {"\r\n", "\r\n\r\n"}, {"", "\r\n"}, {"\n", "\n\r\n"},
    };
    RemoteTestChannel channel;
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(channel.sendLine(text), 0);
        EXPECT_EQ(channel.port->take(), written) << text;
    }
    channel.port->failWrites = true;
    EXPECT_EQ(channel.sendLine("x"), 3);
}

TEST(RemoteChannelOutput, PendingReplyIsBuiltSentAndCleared)
{
    struct Case {
        const char* text;
        int code;
        const char* reply;
    };
    const Case cases[] = {
        {"abc", 1001, "%F1P,0,0:1001,abc\r\n"},
        {nullptr, 1002, "%F1P,0,0:1002\r\n"},
        {"x\r\n", -5, "%F1P,0,0:-5,x\r\n"},
    };
    RemoteTestChannel channel;
    for (const Case& c : cases) {
        channel.setReply(c.text, c.code);
        EXPECT_EQ(channel.getReply(), c.reply);
    }
    EXPECT_EQ(channel.sendReply(), 0);
    EXPECT_EQ(channel.port->take(), "%F1P,0,0:-5,x\r\n");
    EXPECT_EQ(channel.getReply(), "");
    channel.setReply("y", 0);
    channel.port->failWrites = true;
    EXPECT_EQ(channel.sendReply(), 3);
    EXPECT_EQ(channel.getReply(), "");
}

} // namespace
