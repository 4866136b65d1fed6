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

#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRunTimeoutMs = 60000;

const fs::path kStation = fs::path(TEST_BUILD_DIR) / "host" / "station";

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "station-host-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A running station with its standard output and error read through pipes.
class StationProcess {
public:
    explicit StationProcess(const std::vector<std::string>& arguments)
    {
        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[0]);
            close(err[0]);
            std::vector<char*> argv;
            std::string program = kStation.string();
            argv.push_back(program.data());
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~StationProcess()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }

    // The next line of standard output within the time.
    std::optional<std::string> readOutputLine(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const std::size_t end = output_.find('\n');
            if (end != std::string::npos) {
                std::string line = output_.substr(0, end);
                output_.erase(0, end + 1);
                return line;
            }
            const int left =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            pollfd waiting{out_, POLLIN, 0};
            if (left <= 0 || poll(&waiting, 1, left) <= 0) {
                return std::nullopt;
            }
            char buffer[256];
            const ssize_t count = read(out_, buffer, sizeof buffer);
            if (count <= 0) {
                return std::nullopt;
            }
            output_.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Waits for the exit, reading both outputs meanwhile; the exit status, or -1 after a kill on time-out.
    int wait(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        for (;;) {
            drain(out_, output_);
            drain(err_, errors_);
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                drain(out_, output_);
                drain(err_, errors_);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                exited_ = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void signal(int number) { kill(pid_, number); }
    const std::string& errors() const { return errors_; }

private:
    static void drain(int fd, std::string& into)
    {
        pollfd waiting{fd, POLLIN, 0};
        while (poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0) {
            char buffer[4096];
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count <= 0) {
                return;
            }
            into.append(buffer, static_cast<std::size_t>(count));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool exited_ = false;
    std::string output_;
    std::string errors_;
};

struct RunResult {
    int status;
    std::string errors;
};

RunResult runScript(const TempFolder& folder, const std::string& script)
{
    writeFile(folder.path() / "run.script", script);
    StationProcess station({"--root", (folder.path() / "root").string(), "--headless", "--script",
                            (folder.path() / "run.script").string()});
    const int status = station.wait(kRunTimeoutMs);
    return {status, station.errors()};
}

// A binary PBM of the display as a text picture: one character per pixel, '#' dark.
std::string pbmAsText(const std::string& pbm)
{
    const std::string header = "P4\n160 96\n";
    if (pbm.size() != header.size() + 1920 || pbm.compare(0, header.size(), header) != 0) {
        return "not a 160 x 96 PBM";
    }
    std::string text;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            const auto byte = static_cast<unsigned char>(pbm[header.size() + y * 20 + x / 8]);
            text += (byte & (0x80 >> (x % 8))) != 0 ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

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

// One screenshot of a session against its expected picture in the test data.
void expectPicture(const fs::path& shot, const std::string& name)
{
    const std::string actual = pbmAsText(readFile(shot));
    EXPECT_EQ(actual, readFile(fs::path(TEST_DATA_DIR) / (name + ".txt"))) << name << ", the screen as drawn:\n"
                                                                            << actual;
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
