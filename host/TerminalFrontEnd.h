#pragma once
// The terminal front-end: the 160 x 96 display in 80 x 24 braille cells (one
// cell two pixels wide and four high, dark pixels as raised dots), a status
// line below it (on a terminal of exactly 24 rows in place of the display's
// last cell row, which holds only the lower edges of the soft keys), the
// keyboard mapped to the instrument's keys and the telescope, and a one-line
// console for the simulated instrument's commands. The terminal is put back as
// it was on every way out: a normal end, exit, a fatal signal.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/HostContext.h"

namespace host {

// One key of the terminal, decoded from its bytes.
enum class TerminalAction {
    None, InstrumentKey, TurnLeft, TurnRight, TurnUp, TurnDown, TurnLeftFar, TurnRightFar, TurnUpFar,
    TurnDownFar, ChangeFace, NextTarget, Help, Console, Quit,
};

struct TerminalKey {
    TerminalAction action = TerminalAction::None;
    const char* instrumentKey = nullptr; // the script's name of the key, for InstrumentKey
};

// Decodes the next key at the start of bytes; consumed tells how many bytes it
// took (0 when the bytes so far begin an escape sequence that is not complete).
// A lone ESC is the ESC key only when complete is true (no more bytes came).
TerminalKey decodeTerminalKey(const std::string& bytes, bool complete, std::size_t& consumed);

// One key while the console line is being written.
enum class ConsoleEdit { None, Character, Erase, Run, Leave };

struct ConsoleKey {
    ConsoleEdit edit = ConsoleEdit::None;
    char character = 0; // for Character
};

// As decodeTerminalKey, for the console line: printable characters, Backspace,
// Enter runs the line, a lone Esc leaves it; other keys and sequences are dropped.
ConsoleKey decodeConsoleKey(const std::string& bytes, bool complete, std::size_t& consumed);

// The key map as the '?' key shows it, without the ports.
const char* terminalKeyMapText();

class TerminalFrontEnd {
public:
    explicit TerminalFrontEnd(HostContext& context);
    ~TerminalFrontEnd();
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    // True when standard input and output are a terminal.
    static bool available();

    // Takes the terminal (raw input, alternate screen) and starts drawing and reading.
    void start();
    // Stops both threads and gives the terminal back.
    void stop();
    // Gives the terminal back at once; safe in a signal handler and at exit.
    static void restore();
    void redraw();

private:
    void readKeys();
    void drawLoop();
    void handle(const TerminalKey& key);
    // Takes the console line's keys from pending; false when the console is not open.
    bool editConsole(std::string& pending, bool complete);
    void runConsoleLine(const std::string& line);
    void setMessage(const std::string& message);
    // The lines at the bottom of the screen, the status line last, each at most columns wide.
    std::vector<std::string> bottomLines(std::size_t columns);
    std::string statusText(std::size_t columns, const std::string& message);
    std::string keyMapPage() const;

    HostContext& context_;
    std::thread reader_;
    std::thread drawer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool dirty_ = true;
    bool showingHelp_ = false;
    bool consoleOpen_ = false;
    std::string consoleLine_;
    std::string message_;
    std::size_t nextTarget_ = 0;
    int wakePipe_[2] = {-1, -1};
};

} // namespace host
