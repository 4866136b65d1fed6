#pragma once
// The built program "station" run headless with a root of its own, as a
// user's script runs it: a temporary folder, the process with its outputs read
// through pipes, a script run to its end, and the screenshots as text pictures
// (one character per pixel, '#' dark) against the pictures in the test data.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/TimeoutScale.h"
#include "services/CPLMgr.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace hosttest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr int kRunTimeoutMs = 60000;

// Without STATION_TIMEOUT_SCALE the host tests stretch every time-out by this
// much, theirs and the host's, so that a machine loaded by a parallel run of
// the suite beside a build still meets them; a wait still ends as soon as its
// condition holds.
inline constexpr double kDefaultTestTimeoutScale = 4.0;

// The factor of the environment, or the tests' default, which the programs
// started by the tests then inherit. A bad factor is left for the program to
// refuse.
inline double timeoutScale()
{
    static const double scale = [] {
        double factor = kDefaultTestTimeoutScale;
        const char* text = std::getenv(host::kTimeoutScaleVariable);
        if (text == nullptr) {
            setenv(host::kTimeoutScaleVariable, std::to_string(factor).c_str(), 0);
        } else {
            host::parseTimeoutScale(text, factor);
        }
        return factor;
    }();
    return scale;
}

// A time-out of a test stretched by the factor.
inline int scaledMs(int ms) { return static_cast<int>(host::scaledMs(static_cast<std::uint32_t>(ms), timeoutScale())); }

// The keys from the quick screen to the tools menu: the main menu, the tools key on the third level of its bar.
inline const std::string kToolsMenuKeys = "key menu\nwait-dialog 800 5000\nkey f4 2\nkey f2\nwait-dialog 1170 5000\n";

inline const fs::path kStation = fs::path(TEST_BUILD_DIR) / "host" / "station";

// The folder of the instruments' roots: memory where the machine has room for the parallel tests' roots.
// A recorded measurement's commit then waits for no disk, whose syncs take up to 2 s while parallel builds
// share it; the screens after ALL show the distance only when the record is done before the meter ends its
// measurement, 600 ms after its answer (after that the program clears the distance), so a slow disk would
// decide what they show.
inline fs::path temporaryBase()
{
    constexpr std::uintmax_t kRoomNeeded = std::uintmax_t{1} << 30;
    std::error_code error;
    const fs::path memory = "/dev/shm";
    if (std::getenv("TMPDIR") == nullptr && fs::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0) {
        const fs::space_info space = fs::space(memory, error);
        if (!error && space.available >= kRoomNeeded) {
            return memory;
        }
    }
    return fs::temp_directory_path();
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (temporaryBase() / "station-host-XXXXXX").string();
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

inline void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The instrument's name as the factory writes it: the information block of the data flash, the rest
// of the flash erased.
inline void writeInstrumentName(const fs::path& root, const std::string& name)
{
    std::string block(512, '\0');
    block.replace(128, name.size(), name);
    writeFile(root / "dataflash.img", std::string(0x82000, '\xFF') + block);
}

inline std::string readFile(const fs::path& path)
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
        // The program inherits the factor.
        timeoutScale();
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

    // The next line of standard output within the time (stretched by the factor).
    std::optional<std::string> readOutputLine(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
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

    // Waits until the file exists, reading both outputs meanwhile; false when the
    // time (stretched by the factor) ran out or the program ended first.
    bool waitForFile(const fs::path& file, int timeoutMs)
    {
        return waitUntil(
            [&file] {
                std::error_code ignored;
                return fs::exists(file, ignored);
            },
            timeoutMs);
    }

    // Waits until the condition holds, reading both outputs meanwhile; false when the time (stretched by
    // the factor) ran out or the program ended first.
    template <typename Condition>
    bool waitUntil(Condition condition, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
        while (!condition()) {
            if (hasExited() || Clock::now() > deadline) {
                return condition();
            }
            drainOutputs();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Waits for the exit, reading both outputs meanwhile; the exit status, or -1 after a kill on
    // time-out (stretched by the factor).
    int wait(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
        for (;;) {
            if (hasExited()) {
                drainOutputs();
                return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
            }
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                exited_ = true;
                return -1;
            }
            drainOutputs();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void signal(int number) { kill(pid_, number); }
    const std::string& errors() const { return errors_; }

private:
    bool hasExited()
    {
        if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) {
            exited_ = true;
        }
        return exited_;
    }

    void drainOutputs()
    {
        drain(out_, output_);
        drain(err_, errors_);
    }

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
    int status_ = 0;
    bool exited_ = false;
    std::string output_;
    std::string errors_;
};

// A fresh instrument starts with the compensator on, so the level and laser
// plummet box comes first at every start; its OK key leads to the quick screen.
inline constexpr const char* kBootToQuickScreen = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n";

struct RunResult {
    int status;
    std::string errors;
};

// The arguments that run the script file headless on the folder's root.
inline std::vector<std::string> headlessArguments(const TempFolder& folder, const fs::path& script)
{
    return {"--root", (folder.path() / "root").string(), "--headless", "--script", script.string()};
}

inline RunResult runScript(const TempFolder& folder, const std::string& script, int runTimeoutMs = kRunTimeoutMs)
{
    writeFile(folder.path() / "run.script", script);
    StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
    const int status = station.wait(runTimeoutMs);
    return {status, station.errors()};
}

// Runs the script and kills the station (SIGKILL, as a loss of power) the moment its last line has run; nothing
// after it runs. The station's standard error; false when the script did not come to its end.
inline bool runAndKillAtEnd(const TempFolder& folder, const std::string& script, std::string& errors)
{
    const fs::path reached = folder.path() / "killed-here.pbm";
    std::error_code ignored;
    fs::remove(reached, ignored);
    writeFile(folder.path() / "killed.script", script + "screenshot " + reached.string() + "\nwait 600000\n");
    StationProcess station(headlessArguments(folder, folder.path() / "killed.script"));
    const bool reachedEnd = station.waitForFile(reached, kRunTimeoutMs);
    station.signal(SIGKILL);
    station.wait(kRunTimeoutMs);
    errors = station.errors();
    return reachedEnd;
}

// The script run on a scene of its own instead of the default one.
inline RunResult runOnScene(const TempFolder& folder, const std::string& scene, const std::string& script)
{
    writeFile(folder.path() / "test.scene", scene);
    writeFile(folder.path() / "run.script", script);
    std::vector<std::string> arguments = headlessArguments(folder, folder.path() / "run.script");
    arguments.insert(arguments.end(), {"--scene", (folder.path() / "test.scene").string()});
    StationProcess station(arguments);
    const int status = station.wait(2 * kRunTimeoutMs);
    return {status, station.errors()};
}

// A binary PBM of the display as a text picture: one character per pixel, '#' dark.
inline std::string pbmAsText(const std::string& pbm)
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

// The picture of the test data by its name.
inline fs::path picturePath(const std::string& name) { return fs::path(TEST_DATA_DIR) / (name + ".txt"); }

// With STATION_UPDATE_PICTURES=1 the tests write the pictures of the test data from what is drawn.
// The keys that type a value into the focused field, each digit, the point and the minus as its key,
// then ENTER.
inline std::string enteredValue(const std::string& text)
{
    std::string keys;
    for (const char c : text) {
        keys += c == '.' ? "key point\n" : c == '-' ? "key minus\n" : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

// From the quick screen, the EDM settings of the settings menu: MORE, SCALE (the projection scale), OK, OK;
// back on the quick screen.
inline std::string gridScaleKeys(const std::string& scale)
{
    return "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f3\n"
           "wait-dialog 1800 5000\nkey f4\nkey f2\nwait-dialog 1880 5000\n" +
           enteredValue(scale) +
           "key f3\nwait-dialog 1800 5000\nkey f4\nkey f3\nwait-dialog 22006 5000\n"
           "key esc\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n";
}

// A coordinate as the keypad takes it: at most four decimals, no trailing zeros.
inline std::string keyedCoordinate(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string keyed = text;
    while (keyed.back() == '0') {
        keyed.pop_back();
    }
    if (keyed.back() == '.') {
        keyed.pop_back();
    }
    return keyed;
}

// A scene point in the grid of the scale about the origin: the instrument reduces each sight to
// the ground (the scene's plane) and scales it, so every offset from the origin shrinks by the scale.
struct ScenePointT {
    double east;
    double north;
    double height;
};
inline ScenePointT gridOf(double scale, const ScenePointT& origin, const ScenePointT& point)
{
    return {origin.east + scale * (point.east - origin.east), origin.north + scale * (point.north - origin.north),
            point.height};
}

inline bool updatingPictures() { return std::getenv("STATION_UPDATE_PICTURES") != nullptr; }

// One screenshot of a session against its expected picture in the test data;
// when updating, the picture is written instead.
inline void expectPicture(const fs::path& shot, const std::string& name)
{
    const std::string actual = pbmAsText(readFile(shot));
    if (updatingPictures()) {
        writeFile(picturePath(name), actual);
        return;
    }
    EXPECT_EQ(actual, readFile(picturePath(name))) << name << ", the screen as drawn:\n" << actual;
}

// The frame that the busy animation draws around itself in the middle of the
// screen; every other pixel is left out.
inline std::string busyAnimationPicture()
{
    std::string picture;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            const bool inside = x >= 55 && x <= 104 && y >= 23 && y <= 72;
            const bool border = x == 55 || x == 104 || y == 23 || y == 72;
            picture += inside && border ? '#' : '?';
        }
        picture += '\n';
    }
    return picture;
}

// The script lines that wait until the screen shows the picture of the test
// data; the report of a screen that never shows it holds the screen as drawn.
// When updating, they give the screen a moment and take a screenshot instead,
// which updatePictures then writes.
inline std::string awaitScreen(const TempFolder& folder, const std::string& name, int timeoutMs = 0)
{
    if (updatingPictures()) {
        return "wait 1500\nscreenshot " + (folder.path() / (name + ".pbm")).string() + "\n";
    }
    return "wait-screen " + picturePath(name).string() + (timeoutMs > 0 ? " " + std::to_string(timeoutMs) : "") + "\n";
}

// When updating, writes the screenshots of awaitScreen as the pictures of the test data.
inline void updatePictures(const TempFolder& folder, const std::vector<std::string>& names)
{
    if (!updatingPictures()) {
        return;
    }
    for (const std::string& name : names) {
        expectPicture(folder.path() / (name + ".pbm"), name);
    }
}

// The copy of a pool file that the next start loads: of the two that the saves alternate between, the one
// whose trailer (its checksum, then a growing sequence number) holds the higher number, a short copy
// counting as none. Not their times: two saves a moment apart, as when a notice's save follows the
// periodic one, can leave both copies with the same time.
inline std::string newerCopy(const fs::path& folder, const std::string& stem, std::size_t imageBytes, std::size_t tailBytes)
{
    const std::string copies[2] = {readFile(folder / (stem + "1.conf")), readFile(folder / (stem + "2.conf"))};
    const auto sequenceOf = [&](const std::string& copy) {
        std::uint32_t sequence = 0;
        if (copy.size() >= imageBytes && imageBytes >= tailBytes && tailBytes >= 8) {
            std::memcpy(&sequence, copy.data() + imageBytes - tailBytes + 4, sizeof sequence);
        }
        return sequence;
    };
    return sequenceOf(copies[1]) > sequenceOf(copies[0]) ? copies[1] : copies[0];
}

inline fs::path systemFolder(const TempFolder& folder) { return folder.path() / "root" / "Internal Memory" / "System"; }

// A status as the shutdown saved it: eight bytes an id, the value at the fifth.
inline int savedStatus(const TempFolder& folder, int id)
{
    const std::string image = newerCopy(systemFolder(folder), "CPLUSER", CPLMgr::kImageBytes, CPLMgr::kTailBytes);
    const std::size_t at = static_cast<std::size_t>(id) * 8 + 4;
    if (image.size() < at + 2) {
        return -1;
    }
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(image[at]) | (static_cast<std::uint8_t>(image[at + 1]) << 8));
}

// A system value or text as the shutdown saved it: 32-byte records, the id at the fifth byte, the value
// printed as text at the thirteenth; nothing when the pool holds no record of the id.
inline std::optional<std::string> savedSystemText(const TempFolder& folder, int id)
{
    const std::string image =
        newerCopy(systemFolder(folder), "SPLUSER", SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes);
    for (std::size_t at = 0; at + 32 <= image.size(); at += 32) {
        const int recordId = static_cast<std::uint8_t>(image[at + 4]) | (static_cast<std::uint8_t>(image[at + 5]) << 8);
        if (recordId == id) {
            return std::string(image.data() + at + 12, strnlen(image.data() + at + 12, 20));
        }
    }
    return std::nullopt;
}

inline double savedSystemValue(const TempFolder& folder, int id)
{
    const std::optional<std::string> text = savedSystemText(folder, id);
    return text ? std::strtod(text->c_str(), nullptr) : HUGE_VAL;
}

// The instrument clock's offset to the host clock, in seconds, as the station left it (0 while it was never set).
inline long long clockOffset(const TempFolder& folder)
{
    return std::atoll(readFile(folder.path() / "root" / "clock.offset").c_str());
}

// The offset that the date and time would have against the host's wall clock now.
inline long long offsetTo(int year, int month, int day, int hour, int minute, int second)
{
    std::tm wanted{};
    wanted.tm_year = year - 1900;
    wanted.tm_mon = month - 1;
    wanted.tm_mday = day;
    wanted.tm_hour = hour;
    wanted.tm_min = minute;
    wanted.tm_sec = second;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<long long>(timegm(&wanted) - timegm(&local));
}

} // namespace hosttest
