// The instrument shuts down cleanly from every screen: each case switches the
// EDM target through the FNC menu, brings the instrument into a state, asks for
// the shutdown (the script's quit, SIGTERM or SIGINT) and checks that the run
// ends with status 0 within a few seconds, that a box open at the time showed
// the shutdown notice, and that the saved status pool holds the new target.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/StatusIds.h"

namespace {

using namespace hosttest;

// The FNC menu's target switch turns the prism mode of a fresh instrument into this reflectorless mode.
constexpr std::int16_t kReflectorlessMode = 7;
// From the request to the end of the run, services stopped and pools saved.
constexpr int kShutdownLimitMs = 5000;

// The text with every {name} replaced by its value.
std::string expand(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [name, value] : values) {
        const std::string key = "{" + name + "}";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

struct StateCase {
    const char* name;
    // Script lines from the quick screen into the state; {busy}, {stick}, {root} and {data} name the
    // busy animation's picture, a stick's folder, the instrument's root and the test data.
    const char* steps;
    int signal;  // 0: the script quits
    bool notice; // a box is open, so the shutdown notice shows over it
};

const StateCase kStates[] = {
    {"QuickScreenBySigint", "", SIGINT, false},
    // A distance into the sky finds no target.
    {"MessageBox", "turn 100 50\nkey f2\nwait-dialog 6840\n", 0, true},
    {"BoxOverABox", "turn 100 50\nkey f2\nwait-dialog 6840\nsim battery 5\nwait-dialog 6210\n", SIGTERM, true},
    // The point search by name, with a character typed.
    {"OpenEditor",
     "key f4 3\nkey f3\nwait-dialog 8391\nkey 3\nwait-dialog 8290\nkey 5\n"
     "wait-screen {data}/shutdown_find_by_name.txt\n",
     0, false},
    {"BusyIndicatorOfASlowMeter", "sim delay 20000\nkey f2\nwait-screen {busy}\n", 0, false},
    {"DistanceWaitingForASilentMeter", "sim fault meter-silent 1\nkey f2\nwait-screen {busy}\n", SIGTERM, false},
    {"DistanceWaitingForASilentBoard", "sim fault board-silent -1\nkey f2\nwait-screen {busy}\n", 0, false},
    // The board turns to lines that are no angle lines while the meter measures.
    {"DistanceWhileTheBoardAnswersWithoutAngleLines",
     "sim delay 2000\nkey f2\nwait-screen {busy}\nsim fault angle-line -1\n", 0, false},
    // The EDM settings program called from the measuring dialog's soft keys.
    {"ProgramOverTheMeasuringDialog", "key f4 3\nkey f1\nwait-dialog 1800\n", 0, false},
    // The stick pulled once the instrument laid out its folders on it.
    {"StickBoxes", "usb plug {stick}\nwait-file {root}/Hard Disk/System\nusb unplug\nwait-dialog 6710\n", 0, true},
    {"FncMenu", "key fnc\nwait-dialog 4000\n", SIGTERM, false},
    {"MainMenu", "key menu\nwait-dialog 800\n", 0, false},
};

void PrintTo(const StateCase& state, std::ostream* out) { *out << state.name; }

class Shutdown : public ::testing::TestWithParam<StateCase> {};

TEST_P(Shutdown, EndsCleanlyAndKeepsTheChangedSetting)
{
    const StateCase& state = GetParam();
    TempFolder folder;
    fs::create_directories(folder.path() / "stick" / "Jobs");
    writeFile(folder.path() / "busy.txt", busyAnimationPicture());
    const fs::path root = folder.path() / "root";
    const fs::path reached = folder.path() / "reached.pbm";
    const std::string script =
        "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
        "key fnc\n"
        "wait-dialog 4000\n"
        "key f1\n"
        "wait-dialog 5930\n"
        "wait-dialog 2700\n" +
        expand(state.steps, {{"busy", (folder.path() / "busy.txt").string()},
                             {"stick", (folder.path() / "stick").string()},
                             {"root", root.string()},
                             {"data", TEST_DATA_DIR}}) +
        // The picture marks the moment the state was reached and the shutdown asked for; a signalled run
        // is held in that state until the signal ends it.
        "screenshot " + reached.string() + "\n" + (state.signal == 0 ? "quit\n" : "wait 600000\n");
    writeFile(folder.path() / "run.script", script);
    StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
    ASSERT_TRUE(station.waitForFile(reached, kRunTimeoutMs)) << station.errors();
    const auto asked = Clock::now();
    if (state.signal != 0) {
        station.signal(state.signal);
    }
    const int status = station.wait(kRunTimeoutMs);
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    EXPECT_EQ(status, 0) << station.errors();
    EXPECT_LT(tookMs, scaledMs(kShutdownLimitMs));

    // The navigation in the debug log: over an open box the notice opened last.
    const std::string log = readFile(root / "debug.log");
    const std::size_t notice = log.rfind("-> Dialog: 6250");
    EXPECT_EQ(notice != std::string::npos, state.notice) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    if (notice != std::string::npos) {
        EXPECT_EQ(log.find("-> Dialog:", notice + 1), std::string::npos) << "nothing opens after the notice";
    }

    platform::FileSystem::setRoot(root);
    CPLMgr::destroyInstance();
    ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
    std::int16_t mode = -1;
    EXPECT_EQ(CPLMgr::getInstance()->getStatus(status::edmMode, mode), 0);
    EXPECT_EQ(mode, kReflectorlessMode) << "the switched EDM target, read back from the saved status pool";
    CPLMgr::destroyInstance();
}

INSTANTIATE_TEST_SUITE_P(EveryState, Shutdown, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Quits asked from the set-Hz and lock-Hz dialogs just after the FNC menu was opened and closed over
// the set-Hz dialog, with the angle lines of the board coming in and a distance asked for on the way
// there (the meter slow, so that the keys after it reach the instrument while it still measures); the
// quit comes with the last key that leads to the dialog, or once the dialog is on top. Every run ends at
// once.
TEST(ShutdownFromTheHzDialogs, EveryQuitEndsTheRunAfterTheFncMenuWasClosed)
{
    const std::string fncOverSetHz = "key f4\nkey f2\nwait-dialog 2790\nkey fnc\nwait-dialog 4000\nkey esc\n";
    const std::string toLockHz = "wait-dialog 2790\nkey esc\nwait-dialog 2700\nkey f3\n";
    for (const char* target : {"2790", "2800"}) {
        for (const bool distance : {false, true}) {
            for (const bool settled : {false, true}) {
                SCOPED_TRACE(std::string(target) + (distance ? ", a distance on the way" : "") +
                             (settled ? ", quit with the dialog on top" : ", quit as the dialog comes"));
                std::string script = std::string(kBootToQuickScreen) + "aim P1\n";
                if (distance) {
                    script += "sim delay 1500\nkey f2\n";
                }
                script += fncOverSetHz;
                if (std::string(target) == "2800") {
                    script += toLockHz;
                }
                if (settled) {
                    script += "wait-dialog " + std::string(target) + "\n";
                }
                TempFolder folder;
                const fs::path reached = folder.path() / "reached.pbm";
                writeFile(folder.path() / "run.script", script + "screenshot " + reached.string() + "\nquit\n");
                StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
                ASSERT_TRUE(station.waitForFile(reached, kRunTimeoutMs)) << station.errors();
                const auto asked = Clock::now();
                const int status = station.wait(kRunTimeoutMs);
                const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
                EXPECT_EQ(status, 0) << station.errors();
                EXPECT_LT(tookMs, scaledMs(kShutdownLimitMs));
            }
        }
    }
}

// The pools' files taken away behind the services' back, so that no save can write them: the units page's
// save says "Settings not saved" in place of "Settings saved", and the switch-off says so on the screen before
// the instrument goes, as the host says it on its standard error.
TEST(ShutdownWithPoolsThatCannotBeWritten, TheInstrumentSaysSoBeforeItGoes)
{
    TempFolder folder;
    const fs::path ready = folder.path() / "ready.pbm";
    const fs::path go = folder.path() / "go";
    const fs::path asked = folder.path() / "asked.pbm";
    const fs::path notice = folder.path() / "notice.pbm";
    const std::string script = std::string(kBootToQuickScreen) + "screenshot " + ready.string() +
                               "\nwait-file " + go.string() +
                               " 20000\n"
                               "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n"
                               "key f1\nwait-dialog 22420 5000\nkey right\nkey f2\nwait-dialog 1501 5000\n" +
                               awaitScreen(folder, "settings_not_saved") + "wait-dialog 22006 5000\nscreenshot " +
                               asked.string() + "\nwait-dialog 1501 20000\n" +
                               awaitScreen(folder, "settings_not_saved") + "screenshot " +
                               notice.string() + "\nwait 600000\n";
    writeFile(folder.path() / "run.script", script);
    StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
    ASSERT_TRUE(station.waitForFile(ready, kRunTimeoutMs)) << station.errors();
    for (const char* copy : {"CPLUSER1.conf", "CPLUSER2.conf", "SPLUSER1.conf", "SPLUSER2.conf"}) {
        ASSERT_TRUE(fs::remove(systemFolder(folder) / copy)) << copy;
    }
    writeFile(go, "");
    ASSERT_TRUE(station.waitForFile(asked, kRunTimeoutMs)) << station.errors();
    station.signal(SIGTERM);
    ASSERT_TRUE(station.waitForFile(notice, kRunTimeoutMs)) << station.errors();
    EXPECT_EQ(station.wait(kRunTimeoutMs), 1);
    EXPECT_NE(station.errors().find("the parameter pools could not be saved"), std::string::npos) << station.errors();
    updatePictures(folder, {"settings_not_saved"});
    const std::string log = readFile(folder.path() / "root" / "debug.log");
    const std::size_t atSwitchOff = log.rfind("-> Dialog: 1501");
    ASSERT_NE(atSwitchOff, std::string::npos);
    EXPECT_NE(log.rfind("-> Dialog: 1501", atSwitchOff - 1), std::string::npos) << "the page said it first";
}

} // namespace
