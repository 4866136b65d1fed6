// The profiler tool against a headless station of the same root: the report
// of a timed run in the station's debug log, the event log written out by the
// flusher in the "l" mode, and a start with no station to ask.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs the built profiler on the root, as a developer's shell would; its
// standard error goes to a file beside the root.
ProgramRun runProfiler(const fs::path& root, const std::string& arguments)
{
    const fs::path errorFile = root.parent_path() / "profiler.err";
    const std::string command = "STATION_ROOT='" + root.string() + "' '" +
                                (fs::path(TEST_BUILD_DIR) / "profiler").string() + "' " + arguments + " 2>'" +
                                errorFile.string() + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    std::size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, count);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readFile(errorFile);
    return run;
}

// Waits (real time, stretched by the factor) until the file holds the text.
bool waitForText(const fs::path& file, const std::string& text, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
    while (Clock::now() < deadline) {
        if (readFile(file).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The lines of the profiler report of that index (0 the first) in the debug log.
std::string reportAt(const std::string& debug, int index)
{
    std::size_t start = debug.find("Profiler: report:");
    for (int i = 0; i < index && start != std::string::npos; ++i) {
        start = debug.find("Profiler: report:", start + 1);
    }
    const std::size_t end = start == std::string::npos ? start : debug.find("Profiler: report end", start);
    return start == std::string::npos || end == std::string::npos ? std::string() : debug.substr(start, end - start);
}

// Waits (real time, stretched by the factor) until the debug log holds the report of that index.
bool waitForReport(const fs::path& debugLog, int index, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
    while (reportAt(readFile(debugLog), index).empty()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace

TEST(ProfilerSession, TimedRunsOfAHeadlessStationReportAndLog)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    fs::create_directories(root);

    // With no station on the root there is nobody to ask: the standard error and a debug line say so, and
    // the exit code tells a script that nothing was started.
    const ProgramRun alone = runProfiler(root, "-start");
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.output, "");
    EXPECT_EQ(alone.errors, "profiler: no instrument runs on the root " + root.string() + ": nothing to start\n");
    EXPECT_NE(readFile(root / "debug.log").find("no instrument serves"), std::string::npos);

    // The main menu opened and closed again and again keeps the application busy.
    std::string script = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n";
    for (int i = 0; i < 2000; ++i) {
        script += "key menu\nwait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n";
    }
    writeFile(folder.path() / "busy.script", script);
    StationProcess station({"--root", root.string(), "--headless", "--script", (folder.path() / "busy.script").string()});
    ASSERT_TRUE(waitForText(root / "debug.log", "-> Dialog: 800", 30000)) << station.errors();

    // A function of the application library by its name, not only its module and an offset. On a loaded
    // machine the application may get too few of a run's samples to be among the busiest modules, so a run
    // that shows none is followed by another, a few at most.
    const std::regex quarnFunction("libquarn\\.so  [A-Za-z_(]");
    constexpr int kTimedRuns = 5;
    std::string report;
    for (int run = 0; run < kTimedRuns && !std::regex_search(report, quarnFunction); ++run) {
        const ProgramRun timed = runProfiler(root, "-auto 2000 -i 97");
        EXPECT_EQ(timed.status, 0);
        EXPECT_EQ(timed.output, "");
        EXPECT_EQ(timed.errors, "");
        ASSERT_TRUE(waitForReport(root / "debug.log", run, 10000));
        report = reportAt(readFile(root / "debug.log"), run);
        EXPECT_NE(report.find("(asked 97 us), options 4"), std::string::npos) << report;
    }
    EXPECT_TRUE(std::regex_search(report, quarnFunction)) << report;

    const ProgramRun logged = runProfiler(root, "-auto 1000 -mode l");
    EXPECT_EQ(logged.status, 0);
    EXPECT_EQ(logged.output, "perfalyzer mode: log file stored in SD Card\\CeLog.clg\r\n");
    const std::string log = readFile(root / "SD Card" / "CeLog.clg");
    EXPECT_EQ(log.rfind("# event log", 0), 0u) << log.substr(0, 200);
    EXPECT_GT(std::count(log.begin(), log.end(), '\n'), 10) << log.substr(0, 200);

    station.signal(SIGTERM);
    EXPECT_EQ(station.wait(30000), 0) << station.errors();
}
