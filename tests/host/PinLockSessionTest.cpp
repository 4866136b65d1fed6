// The PIN lock in the running instrument: switched on with a new PIN through
// the main menu's tools menu, asked for at the next start, given wrong and
// right by keys and over the remote channel bound to a pseudo-terminal, the
// PUK entry after five wrong PINs with its serial-number answer, and a
// shutdown while the lock asks; the debug log never holds the PIN. A locked
// instrument takes no remote line of any language on either port but the
// lock's own, at the start and when locked again from the FNC menu.
#include <gtest/gtest.h>

#include <termios.h>

#include <cstdint>
#include <map>
#include <regex>

#include "HostTestSupport.h"

namespace {

using namespace hosttest;

constexpr const char* kPin = "958273";
// The answer to the request for the lock's code: the stored form of the PIN, an integer of 16 digits (2^52 to
// 2^53 - 1), where the clear PIN was a number of at most six.
const std::string kProtectedCode = "^%F1P,0,0:0,[4-9][0-9]{15}\\.000000$";

// The keys that type a text of digits.
std::string typed(const std::string& digits)
{
    std::string keys;
    for (char digit : digits) {
        keys += std::string("key ") + digit + "\n";
    }
    return keys + "key enter\n";
}

// The remote channel COM4: on a pseudo-terminal, as a controller would hold it.
class RemotePeer {
public:
    explicit RemotePeer(StationProcess& station)
    {
        const std::optional<std::string> announced = station.readOutputLine(20000);
        if (!announced || announced->rfind("COM4: pty /dev/", 0) != 0) {
            ADD_FAILURE() << "no pseudo-terminal announced: " << announced.value_or("nothing");
            return;
        }
        fd_ = open(announced->substr(std::string("COM4: pty ").size()).c_str(), O_RDWR | O_NOCTTY);
        termios settings{};
        tcgetattr(fd_, &settings);
        cfmakeraw(&settings);
        tcsetattr(fd_, TCSANOW, &settings);
    }
    ~RemotePeer() { close(fd_); }
    RemotePeer(const RemotePeer&) = delete;
    RemotePeer& operator=(const RemotePeer&) = delete;

    // Sends the line and waits for the reply line that the pattern matches whole.
    bool ask(const std::string& line, const std::string& pattern, std::string& reply)
    {
        const std::string sent = line + "\r\n";
        if (write(fd_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
            return false;
        }
        reply.clear();
        const std::regex wanted(pattern);
        const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(10000));
        while (Clock::now() < deadline) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 100) > 0) {
                char buffer[128];
                const ssize_t count = read(fd_, buffer, sizeof buffer);
                if (count <= 0) {
                    return false;
                }
                reply.append(buffer, static_cast<std::size_t>(count));
            }
            // The channel ends what it sends with CR LF.
            if (reply.size() >= 2 && reply.compare(reply.size() - 2, 2, "\r\n") == 0 &&
                std::regex_match(reply.substr(0, reply.size() - 2), wanted)) {
                return true;
            }
        }
        return false;
    }

private:
    int fd_ = -1;
};

// Waits for a file that the script writes when it has reached a point.
bool waitForFile(const fs::path& path)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(30000));
    while (!fs::exists(path) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fs::exists(path);
}

// Every file below the root by its path, with a checksum of its content (FNV-1a); the debug log, which grows
// with every session, is left out.
using RootSums = std::map<std::string, std::uint64_t>;

RootSums rootSums(const fs::path& root)
{
    RootSums sums;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().filename() == "debug.log") {
            continue;
        }
        std::uint64_t sum = 14695981039346656037ULL;
        for (const char c : readFile(it->path())) {
            sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        sums[fs::relative(it->path(), root).string()] = sum;
    }
    return sums;
}

// The root's files once they have held still for longer than the pools' save period (10 s), so that a change
// that the pools hold in memory is on the flash by then.
RootSums settledRoot(const fs::path& root)
{
    const auto quiet = std::chrono::milliseconds(11000);
    const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(60000));
    RootSums last = rootSums(root);
    auto since = Clock::now();
    while (Clock::now() - since < quiet && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        RootSums now = rootSums(root);
        if (now != last) {
            last = std::move(now);
            since = Clock::now();
        }
    }
    EXPECT_GE(Clock::now() - since, quiet) << "the root never held still";
    return last;
}

// The files that are new, gone or changed between the two.
std::vector<std::string> changedFiles(const RootSums& before, const RootSums& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, sum] : before) {
        const auto found = after.find(path);
        if (found == after.end() || found->second != sum) {
            changed.push_back(path);
        }
    }
    for (const auto& [path, sum] : after) {
        if (before.count(path) == 0) {
            changed.push_back(path);
        }
    }
    return changed;
}

StationProcess startWithRemote(const TempFolder& folder, const std::string& script)
{
    writeFile(folder.path() / "remote.script", script);
    return StationProcess({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--headless",
                           "--script", (folder.path() / "remote.script").string()});
}

TEST(PinLockSession, TheLockSwitchedOnInTheToolsMenuAsksAtTheNextStart)
{
    TempFolder folder;
    const auto shot = [&](const char* name) { return "screenshot " + (folder.path() / name).string() + ".pbm\n"; };

    // The main menu's tools key (third level of the bar), left from the first
    // button to the PIN button, the lock switched on with a new PIN.
    RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + kToolsMenuKeys +
                                             "key left\n"
                                         "key enter\n"
                                         "wait-dialog 1690 5000\n"
                                         "key right\n"
                                         "key down\n" +
                                             typed(kPin) + awaitScreen(folder, "pin_page") +
                                             "key f1\n"
                                             "wait-dialog 1170 5000\n"
                                             "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"pin_page"});

    // The next start asks for the PIN; a wrong one tells the attempts left, the right one opens the lock.
    result = runScript(folder, "wait-dialog 1750 20000\n" + awaitScreen(folder, "pin_entry") + typed("111111") +
                                   "key f1\n"
                                   "wait-dialog 1775 5000\n" +
                                   awaitScreen(folder, "pin_wrong") +
                                   "key f1\n"
                                   "wait-dialog 1750 5000\n" +
                                   typed(kPin) +
                                   "key f1\n"
                                   "wait-dialog 1690 5000\n"
                                   "key esc\n"
                                   "wait-dialog 2300 10000\nkey f2\nwait-dialog 2700 5000\n"
                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"pin_entry", "pin_wrong"});

    // A shutdown while the lock asks ends the instrument.
    {
        // The script holds the instrument up until the signal ends it.
        StationProcess station = startWithRemote(folder, "wait-dialog 1750 20000\n" + shot("asking") + "wait 60000\n");
        RemotePeer peer(station);
        ASSERT_TRUE(waitForFile(folder.path() / "asking.pbm"));
        station.signal(SIGTERM);
        EXPECT_EQ(station.wait(30000), 0) << station.errors();
    }

    // Over the remote channel: the serial number is refused while the PIN is
    // asked, a wrong PIN is refused, the right one answered and the start goes on.
    {
        StationProcess station = startWithRemote(folder, "wait-dialog 1750 20000\n" + shot("remote") +
                                                             "wait-dialog 1690 30000\n"
                                                             "key esc\n"
                                                             "wait-dialog 2300 10000\nkey f2\nwait-dialog 2700 5000\n"
                                                             "quit\n");
        RemotePeer peer(station);
        ASSERT_TRUE(waitForFile(folder.path() / "remote.pbm"));
        std::string reply;
        EXPECT_TRUE(peer.ask("NKI//ZP50", "@W127", reply)) << reply;
        EXPECT_TRUE(peer.ask("VMGGXA/123456", "@W127", reply)) << reply;
        EXPECT_TRUE(peer.ask(std::string("VMGGXA/") + kPin, "\\?", reply)) << reply;
        EXPECT_EQ(station.wait(30000), 0) << station.errors();
    }

    // Five wrong PINs block the lock: the PUK entry shows the serial number and answers for it.
    {
        // Held up again until the signal.
        StationProcess station = startWithRemote(folder, "wait-dialog 1750 20000\n" + shot("blocking") +
                                                             "wait-dialog 1760 30000\n" +
                                                             awaitScreen(folder, "puk_entry") + shot("puk_entry") +
                                                             "wait 60000\n");
        RemotePeer peer(station);
        ASSERT_TRUE(waitForFile(folder.path() / "blocking.pbm"));
        std::string reply;
        for (int attempt = 0; attempt < 5; ++attempt) {
            EXPECT_TRUE(peer.ask("VMGGXA/000000", "@W127", reply)) << attempt << ": " << reply;
        }
        ASSERT_TRUE(waitForFile(folder.path() / "puk_entry.pbm"));
        EXPECT_TRUE(peer.ask("NKI//ZP50", "12\\.\\.\\.\\.\\+\\d{8} ", reply)) << reply;
        station.signal(SIGTERM);
        EXPECT_EQ(station.wait(30000), 0) << station.errors();
    }
    expectPicture(folder.path() / "puk_entry.pbm", "puk_entry");

    const std::string log = readFile(folder.path() / "root" / "debug.log");
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find(kPin), std::string::npos) << "the debug log holds the PIN";
}

// A cable gets nothing past the lock: with the PIN asked for at the start, a
// line of every language on both ports (settings, measurements, service and
// factory requests, the meter's and the board's pass-through, the board's
// loader, transfer commands, the probe letters) is refused before it does
// anything, and the root's files are as they were; only the lock's own lines
// reach the lock. Once the PIN is typed the instrument answers again, with
// every value as it was, and the request for the PIN's code answers its
// protected form; locked again from the FNC menu, it refuses again, the request
// for the PIN's code too, until the PIN is typed or sent on the lock's own line.
// The pool files and the debug log never hold the PIN.
TEST(PinLockSession, ALockedInstrumentTakesNoRemoteLine)
{
    TempFolder folder;
    const std::string pin = "4711";
    RunResult result = runScript(folder, std::string(kBootToQuickScreen) +
                                             "send COM4: SET/PPM/3.5\n"
                                             "expect COM4: ^\\?$\n"
                                             "send COM4: %F1Q,12029:1.5\n"
                                             "expect COM4: ^%F1P,0,0:0$\n" +
                                             kToolsMenuKeys +
                                             "key left\nkey enter\nwait-dialog 1690 5000\nkey right\nkey down\n" +
                                             typed(pin) + "key f1\nwait-dialog 1170 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;

    const std::string refusedLines[] = {
        "SET/PPM/12", "get/ppm", "SET/STATION_COOR/1,2,3", "MEAS/DISTANCE_S", "a", "c", "JOB/SET/A/1", "JOB/CONF/ERASE",
        "ERASE/CODE", "ROAD/ERASE/AX1", "LANG/SET/1", "SETOUT", "PUT/2100000.0000", "x", "NKI//ZP50",
    };
    const std::string refusedRequests[] = {
        "%F1Q,12029:33", "%F1Q,11007:2030,1,2,3,4,5", "%F1Q,30006:", "%F1Q,12026:", "%F1Q,12027:1", "%F1Q,0,7:",
        "%F1Q,113:", "%F1Q,2045:", "%F1Q,1008:\"GSW\"", "%F1Q,10100:FV:0", "%F1Q,10098:1234567", "%F1Q,11005:1234567",
        "%F1Q,12030:",
    };
    std::string lines;
    for (const char* port : {"COM4:", "STM1:"}) {
        for (const std::string& line : refusedLines) {
            lines += std::string("send ") + port + " " + line + "\nexpect " + port + " ^@W127$\n";
        }
        for (const std::string& line : refusedRequests) {
            lines += std::string("send ") + port + " " + line + "\nexpect " + port + " ^%F1P,0,0:1002$\n";
        }
    }
    const fs::path root = folder.path() / "root";
    const auto marker = [&](const char* name) { return (folder.path() / name).string(); };
    writeFile(folder.path() / "locked.script",
              "wait-dialog 1750 20000\nscreenshot " + marker("asking.pbm") + "\nwait-file " + marker("go") + " 120000\n" +
                  lines + "screenshot " + marker("sent.pbm") + "\nwait-file " + marker("compared") + " 120000\n" +
                  typed(pin) +
                  "key f1\nwait-dialog 1690 5000\nkey esc\nwait-dialog 2300 10000\nkey f2\nwait-dialog 2700 5000\n"
                  // Every value as it was before the lock.
                  "send COM4: GET/PPM\nexpect COM4: ^3\\.500000$\n"
                  "send STM1: %F1Q,12028:\nexpect STM1: ^%F1P,0,0:0,1\\.500000$\n"
                  "send COM4: %F1Q,11006:\nexpect COM4: ^%F1P,0,0:0,(20[0-24-9][0-9]|203[1-9]),\n"
                  // Unlocked, the code of the lock answers as a service tool asks for it: the PIN's protected
                  // form, a number of 16 digits from 2^52 on, which gives the digits back to no one.
                  "send COM4: %F1Q,12026:\nexpect COM4: " + kProtectedCode + "\n"
                  // Locked again from the FNC menu: the cable is shut out again, the PIN's code first.
                  "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 6\nwait-dialog 1750 5000\n"
                  "send COM4: %F1Q,12026:\nexpect COM4: ^%F1P,0,0:1002$\n"
                  "send STM1: %F1Q,12026:\nexpect STM1: ^%F1P,0,0:1002$\n"
                  "send COM4: %F1Q,0,7:\nexpect COM4: ^%F1P,0,0:1002$\n"
                  "send STM1: SET/PPM/12\nexpect STM1: ^@W127$\n" +
                  typed(pin) +
                  "key f1\nwait-dialog 2700 5000\n"
                  "send STM1: GET/PPM\nexpect STM1: ^3\\.500000$\n"
                  // Locked once more, and opened by the lock's remote line.
                  "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 6\nwait-dialog 1750 5000\n"
                  "send COM4: VMGGXA/" + pin + "\nexpect COM4: ^\\?$\nwait-dialog 2700 5000\n"
                  "send STM1: %F1Q,12026:\nexpect STM1: " + kProtectedCode + "\n"
                  "quit\n");
    StationProcess station(headlessArguments(folder, folder.path() / "locked.script"));
    // A script that stops short of a marker tells why once it has ended.
    const auto reached = [&](const char* name) {
        if (waitForFile(folder.path() / name)) {
            return true;
        }
        station.wait(kRunTimeoutMs);
        ADD_FAILURE() << "the script never reached " << name << ": " << station.errors();
        return false;
    };
    ASSERT_TRUE(reached("asking.pbm"));
    const RootSums before = settledRoot(root);
    writeFile(folder.path() / "go", "");
    ASSERT_TRUE(reached("sent.pbm"));
    EXPECT_EQ(changedFiles(before, settledRoot(root)), std::vector<std::string>{});
    writeFile(folder.path() / "compared", "");
    EXPECT_EQ(station.wait(kRunTimeoutMs), 0) << station.errors();

    // The pool files on the flash hold the PIN neither as its digits nor as the double of its number, and
    // neither the unlock line nor its PIN reached the debug log.
    double number = 4711.0;
    const std::string asDouble(reinterpret_cast<const char*>(&number), sizeof number);
    for (const char* file : {"SPLUSER1.conf", "SPLUSER2.conf"}) {
        const std::string bytes = readFile(root / "Internal Memory" / "System" / file);
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes.find(pin), std::string::npos) << file;
        EXPECT_EQ(bytes.find(asDouble), std::string::npos) << file;
    }
    const std::string log = readFile(root / "debug.log");
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find("VMGGXA"), std::string::npos);
    EXPECT_FALSE(std::regex_search(log, std::regex("(^|[^0-9])4711([^0-9]|$)"))) << "the debug log holds the PIN";
}

} // namespace
