// Runs the built program "station" headless, as a user's script would, with a
// root of its own: boot, keys, a screenshot against the expected picture, the
// failure reports of a script, and a distance meter played over a pseudo-terminal.
#include <gtest/gtest.h>

#include <termios.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// The script waits for each dialog by number before it sends a key, so no key reaches a dialog
// that is not up yet. Key 1 leaves the screen 2700 and two ESC presses must lead back to it, which
// the last wait-dialog proves. Only then is the picture awaited and the screenshot taken, so the
// shot holds a fully drawn screen.
TEST(StationProgram, BootsToTheMainScreenTakesKeysAndMatchesItsPicture)
{
    TempFolder folder;
    const fs::path shot = folder.path() / "main.pbm";
    const RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                               "key 1\n"
                                               "key esc 2\n"
                                               "wait-dialog 2700 5000\n"
                                               + awaitScreen(folder, "main_screen") +
                                               "screenshot " + shot.string() + "\n"
                                               "screenshot " + (folder.path() / "main.png").string() + "\n"
                                               "quit\n");
    // An assertion rather than an expectation: the checks below read files that only a finished
    // run leaves behind.
    ASSERT_EQ(result.status, 0) << result.errors;
    expectPicture(shot, "main_screen");
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the comparison skips
    // one byte and takes three. The extension of the file name in the script chooses between this
    // format and the PBM above.
    EXPECT_EQ(readFile(folder.path() / "main.png").substr(1, 3), "PNG");
    // The first run filled the root with the defaults, and the shutdown saved the pools.
    EXPECT_TRUE(fs::exists(folder.path() / "root" / "Internal Memory" / "System" / "english.lay"));
    EXPECT_TRUE(fs::exists(folder.path() / "root" / "Internal Memory" / "System" / "CPLUSER1.conf"));
}

// Every case runs the program afresh, with a root of its own, up to the main screen and then gives
// it one command that must fail. The quit behind that command would end the run with status 0, so
// status 1 shows that the run stopped at the command.
TEST(StationProgram, AFailingCommandEndsTheRunWithStatusOneAndSaysWhatItSaw)
{
    // The reports name the time-outs as the factor stretched them.
    const std::string stretched200 = std::to_string(scaledMs(200)) + " ms";
    // The commands carry the plain time-outs while the reports are built with scaledMs, so the
    // table holds under any factor: a command with 300 is expected to report scaledMs(300).
    // Strings are needed since these texts are put together at run time.
    const struct {
        std::string command;
        std::string report;
    } cases[] = {
        {"wait-dialog 4242 300", "not on top within " + std::to_string(scaledMs(300)) + " ms; on top: 2700"},
        {"expect COM4: ^never$ 200", "no matching line within " + stretched200 + "; received: nothing"},
        {"aim NOWHERE", "no target NOWHERE"},
        {"send COM3: GE", "played by the simulated instrument"},
        {"usb unplug", "no stick is plugged"},
        {"wait-file /nonexistent/file 200", "/nonexistent/file did not appear within " + stretched200},
        {"sim fault nothing", "the simulated instrument answered error: "},
        // A screen that is never shown: the report holds the screen as drawn.
        {"wait-screen DARK 300", "did not show DARK within " + std::to_string(scaledMs(300)) +
                                     " ms; on top: 2700; the screen as drawn:\n...."},
    };
    for (const auto& testCase : cases) {
        TempFolder folder;
        std::string picture;
        // A picture has 96 rows of 160 characters, one for each pixel. Here every pixel is set,
        // while the report shows a screen that begins with dots, so the two cannot match.
        for (int row = 0; row < 96; ++row) {
            picture += std::string(160, '#') + "\n";
        }
        const std::string dark = (folder.path() / "dark.txt").string();
        writeFile(dark, picture);
        std::string command = testCase.command;
        std::string report = testCase.report;
        // DARK stands for the path of the picture, which is known only once the folder of this
        // case exists. It is replaced in copies, as the table is constant, and in both texts,
        // because the report repeats the path. The other cases lack the word and pass through
        // unchanged.
        for (std::string* text : {&command, &report}) {
            if (const std::size_t at = text->find("DARK"); at != std::string::npos) {
                text->replace(at, 4, dark);
            }
        }
        // The command runs with the main screen up, which is why the reports can count on 2700 as
        // the dialog on top.
        const RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + command + "\nquit\n");
        EXPECT_EQ(result.status, 1) << command << "\n" << result.errors;
        // The report is searched for as a part of the error output, so a table entry may stop
        // early, as the one for the simulator does after "error: ".
        EXPECT_NE(result.errors.find(report), std::string::npos) << command << "\n" << result.errors;
    }
}

// The folder "stick" plays the content of the stick, and what the instrument sees of it appears
// below "Hard Disk" in its root. The script waits for the System folder before it unplugs, because
// otherwise the stick could be gone before the instrument has dealt with it. Dialog 6710 must then
// come up in answer to the unplugging.
TEST(StationProgram, PlugsAndUnplugsAStickWithTheContentOfAFolder)
{
    TempFolder folder;
    fs::create_directories(folder.path() / "stick" / "Jobs");
    writeFile(folder.path() / "stick" / "Jobs" / "site.txt", "P1,1000,2000,100\r\n");
    const RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                               "usb plug " + (folder.path() / "stick").string() + "\n"
                                               // The instrument lays out its folders on a stick it sees.
                                               "wait-file " + (folder.path() / "root" / "Hard Disk" / "System").string() + "\n"
                                               "usb unplug\n"
                                               "wait-dialog 6710\n"
                                               "quit\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    // Read after the unplugging and the end of the run, so the files must outlast both. The
    // comparison includes the carriage return, so a changed line end fails too.
    EXPECT_EQ(readFile(folder.path() / "root" / "Hard Disk" / "Jobs" / "site.txt"), "P1,1000,2000,100\r\n");
}

TEST(StationProgram, RefusesABadScriptBeforeStarting)
{
    const struct {
        const char* script;
        const char* report;
    } cases[] = {
        {"wait-dialog 2700\nkey banana\n", "line 2: key: unknown key"},
        {"wait-dialog 2700\nwait-screen /nonexistent/screen.txt\n",
         "line 2: wait-screen: /nonexistent/screen.txt: cannot read it"},
    };
    for (const auto& testCase : cases) {
        TempFolder folder;
        const RunResult result = runScript(folder, testCase.script);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(testCase.report), std::string::npos) << result.errors;
        // A run that boots fills the root folder, so its absence shows that the script was checked
        // as a whole before the start.
        EXPECT_FALSE(fs::exists(folder.path() / "root"));
    }
}

TEST(StationProgram, RefusesABadTimeOutFactorBeforeStarting)
{
    // The factor in force is kept as text, since the variable is about to be overwritten for the
    // whole test process.
    const std::string factor = std::to_string(timeoutScale());
    // Zero lies just outside the accepted range of 0.1 to 100.
    setenv(host::kTimeoutScaleVariable, "0", 1);
    TempFolder folder;
    const RunResult result = runScript(folder, "wait-dialog 2300 20000\nquit\n");
    // Put back before the first check, so that the tests that follow in this process get the
    // former factor whatever the checks say.
    setenv(host::kTimeoutScaleVariable, factor.c_str(), 1);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("STATION_TIMEOUT_SCALE must be a number from 0.1 to 100, not \"0\""),
              std::string::npos)
        << result.errors;
    EXPECT_FALSE(fs::exists(folder.path() / "root"));
}

TEST(StationProgram, AnOutsideProgramPlaysTheDistanceMeterOverAPseudoTerminal)
{
    TempFolder folder;
    // The script holds the instrument up while the test plays the meter; the end of the test ends it.
    writeFile(folder.path() / "idle.script", "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\nwait 60000\n");
    // The test has to act while the program runs, so it starts a process it can talk to instead of
    // using runScript, which returns only with the result.
    StationProcess station({"--root", (folder.path() / "root").string(), "--bind", "COM3:=pty", "--headless",
                            "--script", (folder.path() / "idle.script").string()});
    const std::optional<std::string> announced = station.readOutputLine(20000);
    ASSERT_TRUE(announced);
    // rfind with position 0 matches at the very start only. The path is what follows the ten
    // characters of "COM3: pty ": a line "COM3: pty /dev/pts/5" gives "/dev/pts/5".
    ASSERT_EQ(announced->rfind("COM3: pty /dev/", 0), 0u) << *announced;
    const std::string path = announced->substr(std::string("COM3: pty ").size());
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int meter = open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(meter, 0) << path;
    termios settings{};
    tcgetattr(meter, &settings);
    // Raw mode turns off echo and the translation of line ends. With echo on, the driver would get
    // its own commands back as if the meter had answered.
    cfmakeraw(&settings);
    tcsetattr(meter, TCSANOW, &settings);

    // The driver's start-up, answered as the meter would.
    const std::map<std::string, std::string> answers{
        {"GE", "@OK"}, {"ON", "@OK"}, {"G-ADD", "ADD+000000000"}, {"GSW", "GSW:V2.15"}};
    std::vector<std::string> received;
    std::string pending;
    const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(20000));
    // The loop ends with the fourth line or at the deadline. It reports nothing itself: a list
    // that stayed short fails in the comparison after it.
    while (received.size() < 4 && Clock::now() < deadline) {
        pollfd waiting{meter, POLLIN, 0};
        // The short wait of 200 ms brings the loop back to its deadline check even when the driver
        // stays silent.
        if (poll(&waiting, 1, 200) <= 0) {
            continue;
        }
        char buffer[128];
        const ssize_t count = read(meter, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        // A read may end in the middle of a line or span several. From "GE\r\nON" the loop below
        // takes GE and leaves ON in pending until its line end arrives.
        pending.append(buffer, static_cast<std::size_t>(count));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            while (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            received.push_back(line);
            // A line without an answer is still in the list, so an unexpected command shows up in
            // the final comparison.
            const auto answer = answers.find(line);
            if (answer != answers.end()) {
                const std::string reply = answer->second + "\r\n";
                ASSERT_EQ(write(meter, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
            }
        }
    }
    close(meter);
    // Content, number and order must all agree.
    EXPECT_EQ(received, (std::vector<std::string>{"GE", "ON", "G-ADD", "GSW"}));

    // SIGTERM is a shutdown like any other: system message 6, then a clean end.
    station.signal(SIGTERM);
    // The script is still in its wait of 60000 ms and has no quit, so status 0 here comes from the
    // signal.
    EXPECT_EQ(station.wait(30000), 0) << station.errors();
}

// A surveyor's first minutes: the quick screen, a distance to prism P3 (50 m
// east, 1.95 m below the telescope) measured with DIST and recorded with REC,
// the main menu and the programs menu and back, and the FNC menu switching the
// EDM target and the laser pointer.
TEST(StationProgram, MeasuresRecordsAndVisitsTheMenus)
{
    TempFolder folder;
    // Each screen is waited for until it shows its picture from the test data.
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("session_") + name); };
    // The dialogs 5930 and 5940 get no key: the script only waits for 2700 to come back, so they
    // must close by themselves.
    const RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                               "aim P3\n"
                                               "key f2\n" +
                                                   screen("distance") +
                                                   // A key pressed before the measurement ends would end it instead.
                                                   "wait-idle\n"
                                                   "key f3\n"
                                                   "key menu\n"
                                                   "wait-dialog 800 5000\n" +
                                                   screen("main_menu") +
                                                   "key 1\n"
                                                   "wait-dialog 2500 5000\n" +
                                                   screen("programs_menu") +
                                                   "key esc\n"
                                                   "wait-dialog 800 5000\n"
                                                   "key esc\n"
                                                   "wait-dialog 2700 5000\n"
                                                   "key fnc\n"
                                                   "wait-dialog 4000 5000\n" +
                                                   screen("fnc_menu") +
                                                   "key f1\n"
                                                   "wait-dialog 5930 5000\n" +
                                                   screen("target_switched") +
                                                   "wait-dialog 2700 5000\n"
                                                   "key fnc\n"
                                                   "wait-dialog 4000 5000\n"
                                                   "key f2\n"
                                                   "wait-dialog 5940 5000\n" +
                                                   screen("laser_on") +
                                                   "wait-dialog 2700 5000\n"
                                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"session_distance", "session_main_menu", "session_programs_menu", "session_fnc_menu",
                            "session_target_switched", "session_laser_on"});

    // The recorded measurement, read back from the current job's database.
    platform::FileSystem::setRoot(folder.path() / "root");
    {
        // The block ends the life of the cursor and the record before the storage manager is
        // destroyed below.
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        ASSERT_TRUE(cursor.firstInJob("Total Station", true));
        FSMeasurementC measurement;
        ASSERT_TRUE(measurement.load(cursor.getKey()));
        EXPECT_STREQ(measurement.getPointId(), "Qz");
        // The slope distance is the root of 50² + 1.95², about 50.038 m. The horizontal 50 m would
        // miss it by 38 mm, far beyond the tolerance of 5 mm.
        EXPECT_NEAR(measurement.getSlopeDistance(), std::hypot(50.0, 1.95), 0.005);
        // Angles are stored in radians from north, so due east is a quarter of a circle.
        EXPECT_NEAR(measurement.getHz(), M_PI / 2, 1e-3);
    }
    FSStorageManagerC::destroy();
}

} // namespace
