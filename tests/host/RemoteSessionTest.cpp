// A controller on the remote-control ports of a headless station: the serial
// port COM4: and the USB serial channel STM1: on pseudo-terminals, driven by a
// script as a terminal program would drive them, one request of every family;
// and the test itself as the peer of both, measuring while ESC is pressed at
// the keys, each answer timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "host/PcProgram.h"

namespace {

using namespace hosttest;

// The pseudo-terminals of COM4: and STM1: as the station announces them, in that order; fewer when it did not.
std::vector<std::string> announcedPorts(StationProcess& station)
{
    std::vector<std::string> paths;
    for (const char* device : {"COM4: pty ", "STM1: pty "}) {
        const std::optional<std::string> announced = station.readOutputLine(20000);
        if (!announced || announced->rfind(device, 0) != 0) {
            ADD_FAILURE() << "announced: " << announced.value_or("nothing");
            break;
        }
        paths.push_back(announced->substr(std::strlen(device)));
    }
    return paths;
}

} // namespace

TEST(RemoteSession, EveryRequestFamilyIsAnsweredOnBothPorts)
{
    TempFolder folder;
    const std::string script =
        "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
        "aim P3\n"
        // Probe and ASCII commands on the serial port.
        "send COM4: a\n"
        "expect COM4: ^\\?$ 5000\n"
        "send COM4: set/ppm/12.5\n"
        "expect COM4: ^\\?$ 5000\n"
        "send COM4: GET/PPM\n"
        "expect COM4: ^12\\.500000$ 5000\n"
        "send COM4: SET/EDM_MODE/6\n"
        "expect COM4: ^@E103$ 5000\n"
        "send COM4: GET/NOTHING\n"
        "expect COM4: ^@E114$ 5000\n"
        // A controller that does not wait for the answers gets one for each line.
        "send COM4: GET/PPM\n"
        "send COM4: GET/NOTHING\n"
        "expect COM4: ^12\\.500000$ 5000\n"
        "expect COM4: ^@E114$ 5000\n"
        "send COM4: MEAS/ANGLE_GON\n"
        "expect COM4: ^100\\.0000,102\\.[0-9]{4}$ 5000\n"
        "send COM4: MEAS/DISTANCE_S\n"
        "expect COM4: ^50\\.0[0-9]{5}$ 20000\n"
        // Service requests, the RPC form and a relay to the simulated board.
        "send COM4: %F1Q,0,7:\n"
        "expect COM4: ^%R1P,0,7:0$ 5000\n"
        // A fresh instrument's identification block is erased flash: it holds no name.
        "send COM4: %F1Q,5004:\n"
        "expect COM4: ^%F1P,0,0:26,$ 5000\n"
        "send COM4: %F1Q,12025:\n"
        "expect COM4: ^%F1P,0,0:1001$ 5000\n"
        "send COM4: %F1Q,2045:\n"
        "expect COM4: ^%R1P,0,0:0(,[-0-9.]+){20}$ 5000\n"
        "send COM4: %F1Q,10000:\n"
        "expect COM4: ^%F1P,0,0:0,SMM,.+$ 10000\n"
        "send COM4: %F1Q,10020:2\n"
        "expect COM4: ^%F1P,0,0:0$ 10000\n"
        // A raw command passed through to the simulated distance meter, and its answer.
        "send COM4: %F1Q,1008:\"GSW\"\n"
        "expect COM4: ^%R1P,0,0:0$ 5000\n"
        "send COM4: %F1Q,1009:\n"
        "expect COM4: ^%R1P,0,0:0,\"GSW:V.+\"$ 20000\n"
        // Calibration values written and read back, and the angles with the time of reading.
        "send COM4: %F1Q,12019:12,34\n"
        "expect COM4: ^%F1P,0,0:0$ 5000\n"
        "send COM4: %F1Q,12018:\n"
        "expect COM4: ^%F1P,0,0:0,0012,0034$ 5000\n"
        "send COM4: %F1Q,12024:\n"
        "expect COM4: ^%F1P,0,0:0(,-?[0-9]+\\.[0-9]{6}){4},-?[0-9]+,[0-9]{6}$ 5000\n"
        // The USB channel answers on its own port.
        "send STM1: GET/EDM_MODE\n"
        "expect STM1: ^[0-9]+$ 5000\n"
        "send STM1: %F1Q,113:\n"
        "expect STM1: ^%R1P,0,0:0,1$ 5000\n"
        "send STM1: %F1Q,11004:\n"
        "expect STM1: ^%F1P,0,0:0,-?[0-9]+,-?[0-9]+$ 5000\n"
        // The factory requests answer first; the devices record what they were asked.
        "send STM1: %F1Q,11015:\n"
        "expect STM1: ^%F1P,0,0:0$ 5000\n"
        "send STM1: %F1Q,30004,9:\n"
        "expect STM1: ^%F1P,0,9:0$ 5000\n"
        // The restart that the last request asks for, after its answer: the level box of the next start.
        "wait-dialog 2300 20000\n"
        "quit\n";
    writeFile(folder.path() / "remote.script", script);
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--bind",
                            "STM1:=pty", "--headless", "--script", (folder.path() / "remote.script").string()});
    for (const char* device : {"COM4: pty /dev/", "STM1: pty /dev/"}) {
        const std::optional<std::string> announced = station.readOutputLine(20000);
        ASSERT_TRUE(announced);
        EXPECT_EQ(announced->rfind(device, 0), 0u) << *announced;
    }
    ASSERT_EQ(station.wait(kRunTimeoutMs), 0) << station.errors();

    const std::string debug = readFile(folder.path() / "root" / "debug.log");
    EXPECT_NE(debug.find("power down requested"), std::string::npos);
    EXPECT_NE(debug.find("reboot requested"), std::string::npos);
    // The host made the USB driver known under its class.
    EXPECT_NE(readFile(folder.path() / "root" / "registry.txt").find("UClass"), std::string::npos);
}

// A peer's distance and ESC at the keys 100 to 330 ms later, the meter answering after 300 ms: the keys
// answer at once (the main menu opens and closes), and the peer gets at once either the prism's distance
// or the error of a measurement it did not get, never a value nobody measured. Then both peers measuring
// at once, with ESC in every other round, and a last distance alone: every answer comes within what the
// meter needs, its measurement and the pauses after the one before it, and in the rounds without ESC
// each peer gets its distance.
TEST(RemoteSession, APeersDistanceAndTheKeysEachGetTheirOwnAnswerAtOnce)
{
    constexpr int kAnswerLimitMs = 4000;
    constexpr int kKeysLimitMs = 10000;
    constexpr int kRounds = 6;
    const int escAfterMs[] = {100, 160, 220, 280, 330};
    TempFolder folder;
    const fs::path marks = folder.path();
    const auto mark = [&](const std::string& name) { return (marks / name).string(); };
    std::string script = std::string(kBootToQuickScreen) + "aim P3\nsim delay 300\nscreenshot " + mark("ready.pbm") + "\n";
    for (std::size_t cycle = 0; cycle < std::size(escAfterMs); ++cycle) {
        const std::string n = std::to_string(cycle);
        script += "wait-file " + mark("sent" + n) + "\nwait " + std::to_string(escAfterMs[cycle]) +
                  "\nkey esc\nkey menu\nwait-dialog 800 10000\nkey esc\nwait-dialog 2700 10000\nscreenshot " +
                  mark("keys" + n + ".pbm") + "\n";
    }
    for (int round = 1; round < kRounds; round += 2) {
        script += "wait-file " + mark("esc" + std::to_string(round)) + "\nkey esc\n";
    }
    script += "wait-file " + mark("done") + "\nquit\n";
    writeFile(folder.path() / "keys.script", script);
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--bind",
                            "STM1:=pty", "--headless", "--script", (folder.path() / "keys.script").string()});
    const std::vector<std::string> paths = announcedPorts(station);
    ASSERT_EQ(paths.size(), 2u) << station.errors();
    PcProgram serial(paths[0]);
    PcProgram usb(paths[1]);
    ASSERT_TRUE(serial.isOpen() && usb.isOpen());
    ASSERT_TRUE(station.waitForFile(marks / "ready.pbm", kRunTimeoutMs)) << station.errors();

    // P3 lies 50.0380 m away.
    const std::regex measuredOrNot(R"(@E139|50\.0[0-9]{5})");
    const std::regex measured(R"(50\.0[0-9]{5})");
    long longestMs = 0;
    const auto answer = [&](PcProgram& peer, const char* name, Clock::time_point sent) {
        const std::optional<std::string> line = peer.readLine(kAnswerLimitMs);
        longestMs = std::max<long>(
            longestMs, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
        EXPECT_TRUE(line) << name << ": no answer within " << scaledMs(kAnswerLimitMs) << " ms";
        return line.value_or("");
    };
    for (std::size_t cycle = 0; cycle < std::size(escAfterMs); ++cycle) {
        SCOPED_TRACE("ESC " + std::to_string(escAfterMs[cycle]) + " ms after the request");
        const auto sent = Clock::now();
        ASSERT_TRUE(serial.send("MEAS/DISTANCE_S"));
        writeFile(marks / ("sent" + std::to_string(cycle)), "");
        const std::string line = answer(serial, "COM4:", sent);
        EXPECT_TRUE(std::regex_match(line, measuredOrNot)) << line;
        EXPECT_TRUE(station.waitForFile(marks / ("keys" + std::to_string(cycle) + ".pbm"), kKeysLimitMs))
            << "the keys did not answer: " << station.errors();
    }
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("both peers, round " + std::to_string(round));
        const auto sent = Clock::now();
        ASSERT_TRUE(serial.send("MEAS/DISTANCE_S"));
        ASSERT_TRUE(usb.send("MEAS/DISTANCE_S"));
        if (round % 2 == 1) {
            writeFile(marks / ("esc" + std::to_string(round)), "");
        }
        const std::string first = answer(serial, "COM4:", sent);
        const std::string second = answer(usb, "STM1:", sent);
        // Without ESC neither peer's request cancels the other's: both get the prism's distance.
        const std::regex& expected = round % 2 == 1 ? measuredOrNot : measured;
        EXPECT_TRUE(std::regex_match(first, expected)) << first;
        EXPECT_TRUE(std::regex_match(second, expected)) << second;
    }
    const long longestWithOthersMs = longestMs;
    const auto sent = Clock::now();
    ASSERT_TRUE(serial.send("MEAS/DISTANCE_S"));
    const std::string alone = answer(serial, "COM4:", sent);
    const long aloneMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
    EXPECT_TRUE(std::regex_match(alone, measured)) << alone;
    writeFile(marks / "done", "");
    EXPECT_EQ(station.wait(kRunTimeoutMs), 0) << station.errors();
    // The peers' longest answer against a distance of the same run with nothing else going on.
    std::printf("longest answer of a peer with ESC or the other peer: %ld ms, a distance alone: %ld ms\n",
                longestWithOthersMs, aloneMs);
}

// A PC that sends what it should not, on both ports: each line gets its answer and changes nothing. A line
// longer than the channel's buffer is refused whole, its tail runs as no request; zero bytes in a line, a
// line end split by one, trailing commas; a meter command that cannot be made out is refused and reaches no
// meter. The ppm and the station the PC read first are what it reads at the end.
TEST(RemoteSession, EveryMalformedLineGetsItsAnswerOnBothPortsAndChangesNothing)
{
    using namespace std::string_literals;
    TempFolder folder;
    const fs::path marks = folder.path();
    writeFile(folder.path() / "peer.script", std::string(kBootToQuickScreen) + "screenshot " +
                                                 (marks / "ready.pbm").string() + "\nwait-file " +
                                                 (marks / "done").string() + "\nquit\n");
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--bind",
                            "STM1:=pty", "--headless", "--script", (folder.path() / "peer.script").string()});
    const std::vector<std::string> paths = announcedPorts(station);
    ASSERT_EQ(paths.size(), 2u) << station.errors();
    PcProgram serial(paths[0]);
    PcProgram usb(paths[1]);
    ASSERT_TRUE(serial.isOpen() && usb.isOpen());
    ASSERT_TRUE(station.waitForFile(marks / "ready.pbm", kRunTimeoutMs)) << station.errors();

    const struct {
        const char* name;
        PcProgram& peer;
        std::size_t overlong;
        const char* tailPpm;
    } ports[] = {{"COM4:", serial, 3073, "12"}, {"STM1:", usb, 6146, "13"}};
    for (const auto& port : ports) {
        SCOPED_TRACE(port.name);
        const std::optional<std::string> ppm = port.peer.ask("GET/PPM");
        const std::optional<std::string> coordinates = port.peer.ask("GET/STATION_COOR");
        ASSERT_TRUE(ppm && coordinates);
        const std::pair<std::string, const char*> cases[] = {
            {std::string(port.overlong, 'A') + "SET/PPM/" + port.tailPpm + "\r\n", "@E174"},
            {"SET/PPM/14\0XYZ\r\n"s, "@E103"},
            {"\0SET/PPM/15\r\n"s, "@E174"},
            {"SET/STATION_COOR/1,2,\r\n", "@E103"},
            {"SET/PPM/12,\r\n", "@E103"},
            {"%F1Q,1006:\"zz\r\n", "%R1P,0,0:1002"},
            {"%F1Q,1006:\"zz\"\r\n", "%R1P,0,0:1002"},
        };
        for (const auto& [bytes, answer] : cases) {
            ASSERT_TRUE(port.peer.sendBytes(bytes));
            EXPECT_EQ(port.peer.readLine(5000), std::optional<std::string>(answer)) << bytes.substr(0, 40);
        }
        // A line end with a zero byte inside still ends the line.
        ASSERT_TRUE(port.peer.sendBytes("GET/PPM\r\0\n"s));
        EXPECT_EQ(port.peer.readLine(5000), ppm);
        EXPECT_EQ(port.peer.ask("GET/PPM"), ppm);
        EXPECT_EQ(port.peer.ask("GET/STATION_COOR"), coordinates);
        // Nothing is left over: the next request gets its own answer.
        EXPECT_EQ(port.peer.ask("GET/NOTHING"), std::optional<std::string>("@E114"));
    }
    writeFile(marks / "done", "");
    EXPECT_EQ(station.wait(kRunTimeoutMs), 0) << station.errors();
}
