// Runs the built program "station" headless, as a user's script would, with a
// root of its own: boot, keys, a screenshot against the expected picture, the
// failure reports of a script, and a distance meter played over a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

TEST(StationProgram, BootsToTheMainScreenTakesKeysAndMatchesItsPicture)
{
    TempFolder folder;
    const fs::path shot = folder.path() / "main.pbm";
    const RunResult result = runScript(folder, "wait-dialog 2700 20000\n"
                                               "key 1\n"
                                               "key esc 2\n"
                                               "wait-dialog 2700 5000\n"
                                               "wait 300\n"
                                               "screenshot " + shot.string() + "\n"
                                               "screenshot " + (folder.path() / "main.png").string() + "\n"
                                               "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string expected = readFile(fs::path(TEST_DATA_DIR) / "main_screen.txt");
    const std::string actual = pbmAsText(readFile(shot));
    EXPECT_EQ(actual, expected) << "the screen as drawn:\n" << actual;
    EXPECT_EQ(readFile(folder.path() / "main.png").substr(1, 3), "PNG");
    // The first run filled the root with the defaults, and the shutdown saved the pools.
    EXPECT_TRUE(fs::exists(folder.path() / "root" / "Internal Memory" / "System" / "english.lay"));
    EXPECT_TRUE(fs::exists(folder.path() / "root" / "Internal Memory" / "System" / "CPLUSER1.conf"));
}

TEST(StationProgram, AFailingCommandEndsTheRunWithStatusOneAndSaysWhatItSaw)
{
    const struct {
        const char* command;
        const char* report;
    } cases[] = {
        {"wait-dialog 4242 300", "on top: 2700"},
        {"expect COM4: ^never$ 200", "received: nothing"},
        {"aim NOWHERE", "no target NOWHERE"},
        {"send COM3: GE", "played by the simulated instrument"},
        {"usb unplug", "no stick is plugged"},
    };
    for (const auto& testCase : cases) {
        TempFolder folder;
        const RunResult result =
            runScript(folder, std::string("wait-dialog 2700 20000\n") + testCase.command + "\nquit\n");
        EXPECT_EQ(result.status, 1) << testCase.command << "\n" << result.errors;
        EXPECT_NE(result.errors.find(testCase.report), std::string::npos) << testCase.command << "\n" << result.errors;
    }
}

TEST(StationProgram, PlugsAndUnplugsAStickWithTheContentOfAFolder)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "stick" / "Jobs");
    writeFile(folder.path() / "stick" / "Jobs" / "site.txt", "P1,1000,2000,100\r\n");
    const RunResult result = runScript(folder, "wait-dialog 2700 20000\n"
                                               "usb plug " + (folder.path() / "stick").string() + "\n"
                                               "wait 200\n"
                                               "usb unplug\n"
                                               "quit\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(readFile(folder.path() / "root" / "Hard Disk" / "Jobs" / "site.txt"), "P1,1000,2000,100\r\n");
}

TEST(StationProgram, RefusesABadScriptBeforeStarting)
{
    TempFolder folder;
    const RunResult result = runScript(folder, "wait-dialog 2700\nkey banana\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("line 2"), std::string::npos) << result.errors;
    EXPECT_FALSE(fs::exists(folder.path() / "root"));
}

TEST(StationProgram, AnOutsideProgramPlaysTheDistanceMeterOverAPseudoTerminal)
{
    TempFolder folder;
    writeFile(folder.path() / "idle.script", "wait-dialog 2700 20000\nwait 60000\n");
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM3:=pty", "--headless",
                            "--script", (folder.path() / "idle.script").string()});
    const std::optional<std::string> announced = station.readOutputLine(20000);
    ASSERT_TRUE(announced);
    ASSERT_EQ(announced->rfind("COM3: pty /dev/", 0), 0u) << *announced;
    const std::string path = announced->substr(std::string("COM3: pty ").size());
    const int meter = open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(meter, 0) << path;
    termios settings{};
    tcgetattr(meter, &settings);
    cfmakeraw(&settings);
    tcsetattr(meter, TCSANOW, &settings);

    // The driver's start-up, answered as the meter would.
    const std::map<std::string, std::string> answers{
        {"GE", "@OK"}, {"ON", "@OK"}, {"G-ADD", "ADD+000000000"}, {"GSW", "GSW:V2.15"}};
    std::vector<std::string> received;
    std::string pending;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (received.size() < 4 && Clock::now() < deadline) {
        pollfd waiting{meter, POLLIN, 0};
        if (poll(&waiting, 1, 200) <= 0) {
            continue;
        }
        char buffer[128];
        const ssize_t count = read(meter, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            while (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            received.push_back(line);
            const auto answer = answers.find(line);
            if (answer != answers.end()) {
                const std::string reply = answer->second + "\r\n";
                ASSERT_EQ(write(meter, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
            }
        }
    }
    close(meter);
    EXPECT_EQ(received, (std::vector<std::string>{"GE", "ON", "G-ADD", "GSW"}));

    // SIGTERM is a shutdown like any other: system message 6, then a clean end.
    station.signal(SIGTERM);
    EXPECT_EQ(station.wait(30000), 0) << station.errors();
}

// A surveyor's first minutes: the quick screen, a distance to prism P3 (50 m
// east, 1.95 m below the telescope) measured with DIST and recorded with REC,
// the main menu and the programs menu and back, and the FNC menu switching the
// EDM target and the laser pointer.
TEST(StationProgram, MeasuresRecordsAndVisitsTheMenus)
{
    TempFolder folder;
    const auto shot = [&](const char* name) { return "screenshot " + (folder.path() / name).string() + ".pbm\n"; };
    const RunResult result = runScript(folder, "wait-dialog 2700 20000\n"
                                               "aim P3\n"
                                               "wait 300\n"
                                               "key f2\n"
                                               "wait 2500\n" +
                                                   shot("distance") +
                                                   "key f3\n"
                                                   "wait 2500\n"
                                                   "key menu\n"
                                                   "wait-dialog 800 5000\n"
                                                   "wait 300\n" +
                                                   shot("main_menu") +
                                                   "key 1\n"
                                                   "wait-dialog 2500 5000\n"
                                                   "wait 300\n" +
                                                   shot("programs_menu") +
                                                   "key esc\n"
                                                   "wait-dialog 800 5000\n"
                                                   "key esc\n"
                                                   "wait-dialog 2700 5000\n"
                                                   "key fnc\n"
                                                   "wait-dialog 4000 5000\n"
                                                   "wait 300\n" +
                                                   shot("fnc_menu") +
                                                   "key f1\n"
                                                   "wait-dialog 5930 5000\n"
                                                   "wait 300\n" +
                                                   shot("target_switched") +
                                                   "wait-dialog 2700 5000\n"
                                                   "key fnc\n"
                                                   "wait-dialog 4000 5000\n"
                                                   "key f2\n"
                                                   "wait-dialog 5940 5000\n"
                                                   "wait 200\n" +
                                                   shot("laser_on") +
                                                   "wait-dialog 2700 5000\n"
                                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    for (const char* name : {"distance", "main_menu", "programs_menu", "fnc_menu", "target_switched", "laser_on"}) {
        expectPicture(folder.path() / (std::string(name) + ".pbm"), std::string("session_") + name);
    }

    // The recorded measurement, read back from the current job's database.
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        ASSERT_TRUE(cursor.firstInJob("Total Station", true));
        FSMeasurementC measurement;
        ASSERT_TRUE(measurement.load(cursor.getKey()));
        EXPECT_STREQ(measurement.getPointId(), "Qz");
        EXPECT_NEAR(measurement.getSlopeDistance(), std::hypot(50.0, 1.95), 0.005);
        EXPECT_NEAR(measurement.getHz(), M_PI / 2, 1e-3);
    }
    FSStorageManagerC::destroy();
}

} // namespace
