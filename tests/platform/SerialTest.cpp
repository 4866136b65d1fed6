/*
 * Drives the serial port layer from both ends: the tests bind a port name to a far end, open that
 * name as a device and compare what passes between the two. The far end is an in-process pipe, a
 * pseudo terminal or a loopback TCP socket. Binding comes before opening, because a name without a
 * binding does not open. A read that times out still succeeds and reports fewer bytes, so
 * time-outs show up as short text plus elapsed time. Upper time bounds are wide, so that a busy
 * machine does not fail a test.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TestRoot.h"
#include "platform/Sync.h"

using namespace platform;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Cuts down to whole milliseconds: 19.9 ms counts as 19, which is why some lower bounds below sit
// one under the nominal time.
long elapsedMs(SteadyClock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}

// Makes a single read call and cuts the buffer to the bytes that came. The read itself must
// succeed, so an empty result means that the time-outs ran out, not that the device failed.
std::string readText(SerialDevice& device, std::size_t length) {
    std::string buffer(length, '\0');
    std::size_t count = 0;
    EXPECT_TRUE(device.read(buffer.data(), length, count));
    buffer.resize(count);
    return buffer;
}

} // namespace

class SerialTest : public TestRoot {};

TEST_F(SerialTest, BoardLinkTimeoutsEndAReadBetweenBytesOrAfterTheTotal) {
    auto peer = SerialPorts::bindPipe(L"COM2:");
    auto device = SerialPorts::open(L"com2:");
    ASSERT_TRUE(device);
    // The first three values are the longest gap between bytes, the time per requested byte and
    // the fixed part of the total, all in milliseconds. The last two stay zero throughout these
    // tests.
    device->setTimeouts({5, 0, 20, 0, 0});

    peer->write("$AT:1\r\n");
    auto start = SteadyClock::now();
    EXPECT_EQ(readText(*device, 64), "$AT:1\r\n"); // ends 5 ms after the last byte
    // Only shows that the read did not go on waiting for the other 57 of the 64 bytes.
    EXPECT_LT(elapsedMs(start), 1000);

    start = SteadyClock::now();
    EXPECT_EQ(readText(*device, 64), ""); // nothing at all: the 20 ms total
    EXPECT_GE(elapsedMs(start), 19);
}

TEST_F(SerialTest, PortPresetsEndAnEmptyReadAtTheirTotalConstant) {
    struct Case {
        SerialTimeouts timeouts;
        // Equals the third time-out of the case, since the time per byte is zero in all of them.
        long totalMs;
    } cases[] = {{{5, 0, 20, 0, 0}, 20}, {{30, 0, 40, 0, 0}, 40}, {{0, 0, 5, 0, 0}, 5}};
    for (const Case& c : cases) {
        // The peer and the device are made anew for each case; the name can be opened again only
        // because the device of the round before is gone.
        auto peer = SerialPorts::bindPipe(L"COM3:");
        auto device = SerialPorts::open(L"COM3:");
        ASSERT_TRUE(device);
        device->setTimeouts(c.timeouts);
        auto start = SteadyClock::now();
        EXPECT_EQ(readText(*device, 100), "");
        EXPECT_GE(elapsedMs(start), c.totalMs); // never a millisecond early
        // A piece of an answer followed by silence returns with that piece within the total.
        peer->write("@E2");
        // The first two cases end by the gap after the last byte. The third has no gap limit, so
        // its 5 ms total ends the read.
        EXPECT_EQ(readText(*device, 100), "@E2");
    }
}

TEST_F(SerialTest, IntervalCountsOnlyAfterTheFirstByte) {
    auto peer = SerialPorts::bindPipe(L"COM3:");
    auto device = SerialPorts::open(L"COM3:");
    ASSERT_TRUE(device);
    // With no total limit, only the gap could end this read early. Counted from the start, it
    // would give an empty result at 30 ms, before the byte sent at 60 ms.
    device->setTimeouts({30, 0, 0, 0, 0});
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        peer->write("D");
    });
    auto start = SteadyClock::now();
    EXPECT_EQ(readText(*device, 8), "D"); // waited past the interval for the first byte
    // The writer starts its sleep before the start time is taken, so a little less than 60 ms may
    // be measured.
    EXPECT_GE(elapsedMs(start), 55);
    late.join();
}

TEST_F(SerialTest, TotalTimeoutGrowsWithTheRequestedLength) {
    auto peer = SerialPorts::bindPipe(L"COM4:");
    auto device = SerialPorts::open(L"COM4:");
    ASSERT_TRUE(device);
    // 10 ms for each requested byte plus 5 ms: four bytes give 4 * 10 + 5 = 45 ms.
    device->setTimeouts({0, 10, 5, 0, 0});
    auto start = SteadyClock::now();
    EXPECT_EQ(readText(*device, 4), "");
    EXPECT_GE(elapsedMs(start), 44);
}

TEST_F(SerialTest, ZeroTimeoutsWaitForTheFullLengthAndMaxIntervalReturnsAtOnce) {
    auto peer = SerialPorts::bindPipe(L"COM2:");
    auto device = SerialPorts::open(L"COM2:");
    ASSERT_TRUE(device);
    // All zeros mean no time limit, so the read has to bridge the 20 ms pause and collect four
    // bytes from two writes. The fifth byte stays for the next read.
    device->setTimeouts({0, 0, 0, 0, 0});
    std::thread writer([&] {
        peer->write("AB");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        peer->write("CDE");
    });
    EXPECT_EQ(readText(*device, 4), "ABCD");
    // The next read does not wait, so the second write must be complete before it.
    writer.join();
    // The largest gap value with zero totals takes what has already arrived and returns, even with
    // nothing there.
    device->setTimeouts({0xFFFFFFFF, 0, 0, 0, 0});
    EXPECT_EQ(readText(*device, 4), "E");
    auto start = SteadyClock::now();
    EXPECT_EQ(readText(*device, 4), "");
    EXPECT_LT(elapsedMs(start), 1000);
}

TEST_F(SerialTest, PurgeDropsUnreadInput) {
    auto peer = SerialPorts::bindPipe(L"COM2:");
    auto device = SerialPorts::open(L"COM2:");
    ASSERT_TRUE(device);
    // Reads without waiting show the purge directly: bytes left behind would be returned at once.
    device->setTimeouts({0xFFFFFFFF, 0, 0, 0, 0});
    peer->write("stale answer\r\n");
    device->purge();
    EXPECT_EQ(readText(*device, 32), "");
    peer->write("@OK\r\n");
    EXPECT_EQ(readText(*device, 32), "@OK\r\n");
}

TEST_F(SerialTest, OpenIsExclusiveAndNeedsABinding) {
    EXPECT_FALSE(SerialPorts::open(L"COM9:"));
    auto peer = SerialPorts::bindPipe(L"STM1:");
    auto first = SerialPorts::open(L"STM1:");
    ASSERT_TRUE(first);
    EXPECT_TRUE(peer->isDeviceOpen());
    // Names are matched without regard to case, so this is the port that is already open.
    EXPECT_FALSE(SerialPorts::open(L"stm1:"));
    first->close();
    EXPECT_FALSE(peer->isDeviceOpen());
    std::size_t count = 0;
    char byte = 0;
    // A closed device fails its calls, unlike a time-out, which succeeds with no bytes.
    EXPECT_FALSE(first->read(&byte, 1, count));
    EXPECT_FALSE(first->write("x", 1, count));
    // Closing frees the name while the binding stays, so it opens again until the binding is
    // removed.
    EXPECT_TRUE(SerialPorts::open(L"STM1:"));
    SerialPorts::unbind(L"STM1:");
    EXPECT_FALSE(SerialPorts::open(L"STM1:"));
}

TEST_F(SerialTest, LineSettingsAreRecordedForTheFarEnd) {
    auto peer = SerialPorts::bindPipe(L"COM3:");
    auto device = SerialPorts::open(L"COM3:");
    ASSERT_TRUE(device);
    device->setLineSettings({19200, 8, 2, 0, true});
    // Parity and stop bits are plain codes that must arrive as they were set; the pipe carries
    // bytes whatever the settings are.
    SerialLineSettings seen = peer->lineSettings();
    EXPECT_EQ(seen.baudRate, 19200u);
    EXPECT_EQ(seen.dataBits, 8);
    EXPECT_EQ(seen.parity, 2);
    EXPECT_EQ(seen.stopBits, 0);
    EXPECT_TRUE(seen.dtr);
    EXPECT_EQ(device->lineSettings().baudRate, 19200u);
}

TEST_F(SerialTest, WritesReachThePeerLineByLine) {
    auto peer = SerialPorts::bindPipe(L"COM2:");
    auto device = SerialPorts::open(L"COM2:");
    ASSERT_TRUE(device);
    std::size_t count = 0;
    // Nine bytes: one complete line of six and the first three of the next.
    ASSERT_TRUE(device->write("PM:2\r\nTS:", 9, count));
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(peer->readLine(1000), "PM:2\r\n");
    // An unfinished line is not handed out, but it is kept: the next write completes it to one
    // whole line.
    EXPECT_FALSE(peer->readLine(10));
    ASSERT_TRUE(device->write("1\r\n", 3, count));
    EXPECT_EQ(peer->readLine(1000), "TS:1\r\n");
    EXPECT_EQ(peer->read(5), "");
}

TEST_F(SerialTest, CloseFromAnotherThreadEndsABlockedRead) {
    auto peer = SerialPorts::bindPipe(L"COM2:");
    auto device = SerialPorts::open(L"COM2:");
    ASSERT_TRUE(device);
    // Starts as true, so that only a read that really failed can turn it false.
    std::atomic<bool> result{true};
    std::thread reader([&] {
        char buffer[8];
        std::size_t count = 0;
        result = device->read(buffer, sizeof buffer, count); // all-zero time-outs: no limit
    });
    device->close(); // before or during the read: either way it fails
    // If closing did not wake the read, the test would hang here, as no time-out ends it.
    reader.join();
    EXPECT_FALSE(result.load());
}

// A reader may sleep until input comes instead of polling with short read time-outs.
TEST_F(SerialTest, WaitForInputSleepsUntilBytesComeOrTheWaitIsCancelled) {
    auto peer = SerialPorts::bindPipe(L"COM4:");
    auto device = SerialPorts::open(L"COM4:");
    ASSERT_TRUE(device);
    // Lets the reads below ask for more than was sent and still return after 5 ms.
    device->setTimeouts({0, 0, 5, 0, 0});
    peer->write("x");
    // Waiting takes nothing out of the input: the byte is still there for the read that follows.
    EXPECT_TRUE(device->waitForInput()) << "bytes already there";
    EXPECT_EQ(readText(*device, 8), "x");

    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        peer->write("GET/M/WI21\r\n");
    });
    EXPECT_TRUE(device->waitForInput());
    // The wait may end at the first bytes, so the whole line has to be written before a read that
    // lasts only 5 ms.
    writer.join();
    EXPECT_EQ(readText(*device, 64), "GET/M/WI21\r\n");

    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device->cancelWaits();
    });
    EXPECT_FALSE(device->waitForInput()) << "cancelled while it slept";
    canceller.join();
    EXPECT_FALSE(device->waitForInput()) << "a cancel holds for the later waits too";
}

TEST_F(SerialTest, WaitForInputEndsWhenTheDeviceIsClosed) {
    // Nobody writes to this terminal, so closing the device is the one thing that can end the
    // wait.
    auto path = SerialPorts::bindPseudoTerminal(L"COM3:");
    ASSERT_TRUE(path);
    auto device = SerialPorts::open(L"COM3:");
    ASSERT_TRUE(device);
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device->close();
    });
    EXPECT_FALSE(device->waitForInput());
    closer.join();
}

TEST_F(SerialTest, PseudoTerminalCarriesBytesBothWays) {
    auto path = SerialPorts::bindPseudoTerminal(L"COM3:");
    ASSERT_TRUE(path);
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    int far = ::open(path->c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(far, 0);
    auto device = SerialPorts::open(L"COM3:");
    ASSERT_TRUE(device);
    device->setTimeouts({30, 0, 2000, 0, 0});
    ASSERT_EQ(::write(far, "D\r\n", 3), 3);
    // The carriage return and the line feed must come through as sent, without any translation by
    // the terminal.
    EXPECT_EQ(readText(*device, 3), "D\r\n");
    std::size_t count = 0;
    ASSERT_TRUE(device->write("ok\n", 3, count));
    EXPECT_EQ(count, 3u);
    char buffer[8] = {};
    pollfd p{far, POLLIN, 0};
    // Limits the wait, since the plain read after it would block for good if the bytes were lost.
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    EXPECT_EQ(::read(far, buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "ok\n");
    ::close(far);
}

TEST_F(SerialTest, TcpBindingServesOneLoopbackClient) {
    // Port 0 lets the system pick a free port, so the number has to be asked for afterwards.
    ASSERT_TRUE(SerialPorts::bindTcp(L"COM4:", 0));
    std::uint16_t port = SerialPorts::tcpPort(L"COM4:");
    ASSERT_NE(port, 0);
    EXPECT_EQ(SerialPorts::tcpPort(L"COM2:"), 0);
    auto device = SerialPorts::open(L"COM4:");
    ASSERT_TRUE(device);
    std::size_t count = 0;
    EXPECT_TRUE(device->write("lost", 4, count)); // nobody connected: the bytes go nowhere
    EXPECT_EQ(count, 4u);

    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(client, "GET\r\n", 5, 0), 5);
    // The connection may not have been taken up by the device yet; 2 s leave time for that, and
    // the read ends as soon as it has five bytes.
    device->setTimeouts({50, 0, 2000, 0, 0});
    EXPECT_EQ(readText(*device, 5), "GET\r\n");
    // The read has shown that the client is attached, so this write is not dropped like the first.
    ASSERT_TRUE(device->write("ANS\r\n", 5, count));
    char buffer[8] = {};
    // MSG_WAITALL collects all five bytes even if they arrive in pieces.
    EXPECT_EQ(::recv(client, buffer, 5, MSG_WAITALL), 5);
    EXPECT_EQ(std::string(buffer, 5), "ANS\r\n");
    ::close(client);
}

TEST_F(SerialTest, ConfigurationBindsNamesOrNothingWhenMalformed) {
    // In order: no equals sign, no name, no port number, a port above 65535, a letter after the
    // digits, an unknown kind, and a good entry followed by a bad one.
    const char* malformed[] = {"COM3:", "=pty", "COM3:=tcp:", "COM3:=tcp:70000", "COM3:=tcp:12a", "COM3:=serial",
                               "COM2:=pty;COM3:=usb"};
    for (const char* text : malformed) {
        EXPECT_FALSE(SerialPorts::configure(text)) << text;
        // Matters for the last text: its valid first entry must not be bound when a later one is
        // wrong.
        EXPECT_FALSE(SerialPorts::open(L"COM2:")) << text;
    }
    std::string report;
    // Blanks around an entry and empty entries are accepted.
    ASSERT_TRUE(SerialPorts::configure(" COM2:=pty ; STM1:=pty;;", &report));
    EXPECT_NE(report.find("COM2: /dev/"), std::string::npos);
    EXPECT_NE(report.find("STM1: /dev/"), std::string::npos);
    EXPECT_TRUE(SerialPorts::open(L"COM2:"));
    ASSERT_TRUE(SerialPorts::configure("COM2:=none"));
    EXPECT_FALSE(SerialPorts::open(L"COM2:"));
}
