// The instrument in a terminal, as a newcomer meets it: the program run on a
// pseudo-terminal of 80 x 24, the screen it writes read back cell by cell (the
// display's braille cells turned into pixels again by the dot numbering of
// Unicode braille), keys typed as a surveyor types them.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

// The measuring screen's own keys by their script names, on the quick screen at
// Hz 1 gon, V 100 gon: the page toggle shows the coordinates page, home the
// code page, the target switch its notice.
TEST(TerminalSession, TheMeasuringScreensOwnKeysHaveScriptNames)
{
    TempFolder folder;
    const std::string script = std::string(kBootToQuickScreen) + "turn 1 100\nkey page\n" +
                               awaitScreen(folder, "keys_page") + "key home\n" + awaitScreen(folder, "keys_home") +
                               "key target\nwait-dialog 5930 5000\n" + awaitScreen(folder, "keys_target") +
                               "wait-dialog 2700 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"keys_page", "keys_home", "keys_target"});
}

// A terminal's screen, from the bytes the program writes: cursor positioning,
// erasing, and the text; attributes and the window title are left out.
class TerminalScreen {
public:
    TerminalScreen(int rows, int columns) { resize(rows, columns); }

    void resize(int rows, int columns)
    {
        rows_ = rows;
        columns_ = columns;
        cells_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns), " "));
    }

    void feed(const std::string& bytes)
    {
        pending_ += bytes;
        std::size_t at = 0;
        while (at < pending_.size()) {
            const unsigned char first = static_cast<unsigned char>(pending_[at]);
            if (first == 0x1B) {
                if (at + 1 >= pending_.size()) {
                    break;
                }
                if (pending_[at + 1] == '[') {
                    std::size_t end = at + 2;
                    while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7E)) {
                        ++end;
                    }
                    if (end >= pending_.size()) {
                        break;
                    }
                    control(pending_.substr(at + 2, end - at - 2), pending_[end]);
                    at = end + 1;
                } else if (pending_[at + 1] == ']') {
                    const std::size_t end = pending_.find('\x07', at);
                    if (end == std::string::npos) {
                        break;
                    }
                    at = end + 1;
                } else {
                    at += 2;
                }
                continue;
            }
            if (first == '\r' || first == '\n') {
                if (first == '\r') {
                    column_ = 0;
                } else if (row_ + 1 < rows_) {
                    ++row_;
                }
                written_ += static_cast<char>(first);
                ++at;
                continue;
            }
            const std::size_t length = first < 0x80 ? 1 : first >> 5 == 6 ? 2 : first >> 4 == 14 ? 3 : 4;
            if (at + length > pending_.size()) {
                break;
            }
            const std::string character = pending_.substr(at, length);
            if (length == 1) {
                written_ += character;
            }
            if (row_ < rows_ && column_ < columns_) {
                cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = character;
            }
            ++column_;
            at += length;
        }
        pending_.erase(0, at);
    }

    // Row 1 to rows, as text.
    std::string row(int number) const
    {
        std::string text;
        if (number >= 1 && number <= rows_) {
            for (const std::string& cell : cells_[static_cast<std::size_t>(number - 1)]) {
                text += cell;
            }
        }
        return text;
    }

    // The pixels of the first cellRows rows of braille cells, as the lines of a text picture.
    std::vector<std::string> pictureLines(int cellRows) const
    {
        // Unicode braille: dots 1 2 3 7 down the left column, 4 5 6 8 down the right.
        static constexpr unsigned kDots[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
        std::vector<std::string> lines;
        for (int cellRow = 0; cellRow < cellRows && cellRow < rows_; ++cellRow) {
            std::vector<std::string> pixels(4);
            for (int cellColumn = 0; cellColumn < 80 && cellColumn < columns_; ++cellColumn) {
                const std::string& cell =
                    cells_[static_cast<std::size_t>(cellRow)][static_cast<std::size_t>(cellColumn)];
                const auto byte = [&](std::size_t at) { return unsigned{static_cast<unsigned char>(cell[at])}; };
                // U+2800 to U+28FF: E2 A0..A3 80..BF, the dots in the low eight bits.
                const bool braille = cell.size() == 3 && byte(0) == 0xE2 && (byte(1) & 0xFC) == 0xA0;
                const unsigned bits = braille ? ((byte(1) & 0x03) << 6) | (byte(2) & 0x3F) : 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const char pixel = !braille ? '?' : (bits & kDots[dy][dx]) != 0 ? '#' : '.';
                        pixels[static_cast<std::size_t>(dy)] += pixel;
                    }
                }
            }
            lines.insert(lines.end(), pixels.begin(), pixels.end());
        }
        return lines;
    }

    // Everything written as plain text, escape sequences left out.
    const std::string& written() const { return written_; }

private:
    void control(const std::string& parameters, char final)
    {
        if (!parameters.empty() && parameters[0] == '?') {
            return; // modes: the alternate screen, the cursor
        }
        if (final == 'H') {
            int row = 1;
            int column = 1;
            std::sscanf(parameters.c_str(), "%d;%d", &row, &column);
            row_ = row - 1;
            column_ = column - 1;
        } else if (final == 'J' && parameters == "2") {
            for (std::vector<std::string>& line : cells_) {
                std::fill(line.begin(), line.end(), " ");
            }
        } else if (final == 'K' && row_ < rows_) {
            for (int column = column_; column < columns_; ++column) {
                cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column)] = " ";
            }
        }
    }

    int rows_ = 0;
    int columns_ = 0;
    int row_ = 0;
    int column_ = 0;
    std::vector<std::vector<std::string>> cells_;
    std::string pending_;
    std::string written_;
};

// The program on a pseudo-terminal of its own, as a terminal window runs it.
class TerminalStation {
public:
    TerminalStation(const std::vector<std::string>& arguments, int rows, int columns) : screen_(rows, columns)
    {
        timeoutScale(); // the program inherits the factor
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            std::vector<std::string> copies = arguments;
            std::string program = kStation.string();
            std::vector<char*> argv{program.data()};
            for (std::string& argument : copies) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    ~TerminalStation()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    bool started() const { return pid_ > 0 && master_ >= 0; }

    void type(const std::string& keys)
    {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    void resize(int rows, int columns)
    {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        screen_.resize(rows, columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // Reads the screen until the condition holds; false when the time (stretched by the factor) ran out.
    bool waitFor(const std::function<bool(const TerminalScreen&)>& condition, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
        while (!condition(screen_)) {
            const auto leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            const int left = static_cast<int>(leftMs.count());
            pollfd waiting{master_, POLLIN, 0};
            if (left <= 0 || poll(&waiting, 1, left) < 0) {
                return false;
            }
            if ((waiting.revents & POLLIN) == 0) {
                continue;
            }
            char buffer[8192];
            const ssize_t count = read(master_, buffer, sizeof buffer);
            if (count <= 0) {
                return condition(screen_);
            }
            screen_.feed(std::string(buffer, static_cast<std::size_t>(count)));
        }
        return true;
    }

    // Waits until a row holds the text.
    bool waitForRow(int row, const std::string& text, int timeoutMs = 10000)
    {
        return waitFor([&](const TerminalScreen& screen) { return screen.row(row).find(text) != std::string::npos; },
                       timeoutMs);
    }

    // Waits until the first cellRows rows show the picture's pixels they hold.
    bool waitForPicture(const std::string& name, int cellRows, int timeoutMs = 10000)
    {
        std::vector<std::string> expected;
        std::istringstream in(readFile(picturePath(name)));
        for (std::string line; std::getline(in, line) && expected.size() < static_cast<std::size_t>(cellRows) * 4;) {
            expected.push_back(line);
        }
        return waitFor([&](const TerminalScreen& screen) { return screen.pictureLines(cellRows) == expected; },
                       timeoutMs);
    }

    // The exit status once the program ended, -1 when it did not within the time.
    int wait(int timeoutMs)
    {
        waitFor([&](const TerminalScreen&) { return waitpid(pid_, &status_, WNOHANG) == pid_ && (exited_ = true); },
                timeoutMs);
        if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) {
            exited_ = true;
        }
        return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    const TerminalScreen& screen() const { return screen_; }

    std::string dump() const
    {
        std::string text;
        for (int row = 1; row <= 25; ++row) {
            text += screen_.row(row) + "\n";
        }
        return text;
    }

private:
    TerminalScreen screen_;
    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = 0;
    bool exited_ = false;
};

// A TCP port of the loopback that nothing listens on now.
std::uint16_t freePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// In a terminal of exactly 80 x 24: the status line in the last row, the ports
// on it and on the key map, the measuring screen's keys, a turn by 1 gon that
// shows as 1.0000 on the display and the status line alike, and the console for
// the simulated instrument; with a 25th row the status line moves below the
// whole display.
TEST(TerminalSession, AtEightyByTwentyFourTheStatusThePortsTheKeysAndTheConsoleWork)
{
    TempFolder folder;
    const std::uint16_t port = freePort();
    const std::string tcp = "tcp:" + std::to_string(port);
    TerminalStation station({"--root", (folder.path() / "root").string(), "--bind", "COM4:=pty", "--bind",
                             "STM1:=" + tcp},
                            24, 80);
    ASSERT_TRUE(station.started());
    std::string ptyPath;
    ASSERT_TRUE(station.waitFor(
        [&](const TerminalScreen& screen) {
            std::smatch match;
            static const std::regex announced("COM4: pty (/dev/[^\r\n]+)\r?\n");
            if (!std::regex_search(screen.written(), match, announced)) {
                return false;
            }
            ptyPath = match[1];
            return true;
        },
        20000));

    // The level box, with the status line in the 24th row and the pseudo-terminal on it.
    ASSERT_TRUE(station.waitForRow(24, "dialog 2300", 30000)) << station.dump();
    EXPECT_TRUE(station.waitForRow(24, "dialog 2300  Hz   0.0000  V 100.0000 gon  face 1  ? keys  COM4: " + ptyPath))
        << station.dump();

    // The key map lists every port; any key closes it.
    station.type("?");
    ASSERT_TRUE(station.waitForRow(20, "COM4: pty " + ptyPath)) << station.dump();
    EXPECT_TRUE(station.waitForRow(18, "COM2: the simulated instrument")) << station.dump();
    EXPECT_TRUE(station.waitForRow(19, "COM3: the simulated instrument")) << station.dump();
    EXPECT_TRUE(station.waitForRow(21, "STM1: tcp 127.0.0.1:" + std::to_string(port))) << station.dump();
    EXPECT_TRUE(station.waitForRow(24, "dialog 2300")) << station.dump();
    station.type(" ");
    ASSERT_TRUE(station.waitForRow(1, "\xe2\xa0")) << station.dump();

    // OK on the level box (F2), then a turn by 1 gon: the display and the status line read 1.0000.
    station.type("x");
    ASSERT_TRUE(station.waitForRow(24, "dialog 2700")) << station.dump();
    station.type("l");
    ASSERT_TRUE(station.waitForPicture("encoder_hz1_v100", 23)) << station.dump();
    EXPECT_TRUE(station.waitForRow(24, "Hz   1.0000  V 100.0000 gon")) << station.dump();

    // The console: the line as typed, Backspace, Esc leaving it, and answers too long for the
    // status line shown above it, over the display, until the next key.
    station.type(":batteryx");
    ASSERT_TRUE(station.waitForRow(24, "sim> batteryx_")) << station.dump();
    station.type("\x7f 50\r");
    ASSERT_TRUE(station.waitForRow(24, "| ok")) << station.dump();
    EXPECT_EQ(station.screen().row(24).find("sim>"), std::string::npos);
    station.type(":jump\r");
    ASSERT_TRUE(station.waitForRow(23, "error: unknown command 'jump'")) << station.dump();
    EXPECT_TRUE(station.waitForRow(24, "dialog 2700")) << station.dump();
    station.type(":turn 1 2");
    ASSERT_TRUE(station.waitForRow(24, "sim> turn 1 2_")) << station.dump();
    station.type("\x1b");
    ASSERT_TRUE(station.waitForRow(24, "dialog 2700  Hz   1.0000")) << "Esc ran the line\n" << station.dump();
    // 1 gon is 0.9 degrees; a level sight there passes 0.75 m above P1 and far from the walls.
    station.type(":sim where\r");
    ASSERT_TRUE(station.waitForRow(23, "hz 0.90000 v 90.00000 face 1; reflector nothing; reflectorless nothing"))
        << station.dump();
    EXPECT_TRUE(station.waitForRow(24, "? keys  COM4: " + ptyPath)) << station.dump();
    station.type("lh");
    ASSERT_TRUE(station.waitForPicture("encoder_hz1_v100", 23)) << "the report stays\n" << station.dump();

    // With a 25th row the whole display shows, the status line below it.
    station.resize(25, 80);
    ASSERT_TRUE(station.waitForRow(25, "dialog 2700")) << station.dump();
    EXPECT_TRUE(station.waitForPicture("encoder_hz1_v100", 24)) << station.dump();

    // The page toggle, home and the target switch.
    station.type("p");
    EXPECT_TRUE(station.waitForPicture("keys_page", 24)) << station.dump();
    station.type("g");
    EXPECT_TRUE(station.waitForPicture("keys_home", 24)) << station.dump();
    station.type("e");
    EXPECT_TRUE(station.waitForPicture("keys_target", 24)) << station.dump();
    ASSERT_TRUE(station.waitForRow(25, "dialog 2700")) << station.dump();

    station.type("Q");
    EXPECT_EQ(station.wait(30000), 0) << station.dump();
}

} // namespace
