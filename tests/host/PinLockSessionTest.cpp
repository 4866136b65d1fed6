// The PIN lock in the running instrument: switched on with a new PIN through
// the main menu's tools menu, asked for at the next start, given wrong and
// right by keys and over the remote channel bound to a pseudo-terminal, the
// PUK entry after five wrong PINs with its serial-number answer, and a
// shutdown while the lock asks; the debug log never holds the PIN.
#include <gtest/gtest.h>

#include <termios.h>

#include <regex>

#include "HostTestSupport.h"

namespace {

using namespace hosttest;

constexpr const char* kPin = "958273";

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

} // namespace
