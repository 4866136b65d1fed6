#pragma once
// The terminal front-end: the 160 x 96 display in 80 x 24 braille cells (one
// cell two pixels wide and four high, dark pixels as raised dots), a status
// line below it when the terminal has a 25th row (else in the window title),
// and the keyboard mapped to the instrument's keys and the telescope. The
// terminal is put back as it was on every way out: a normal end, exit, a
// fatal signal.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "host/HostContext.h"

namespace host {

// One key of the terminal, decoded from its bytes.
enum class TerminalAction {
    None, InstrumentKey, TurnLeft, TurnRight, TurnUp, TurnDown, TurnLeftFar, TurnRightFar, TurnUpFar,
    TurnDownFar, ChangeFace, NextTarget, Help, Quit,
};

struct TerminalKey {
    TerminalAction action = TerminalAction::None;
    const char* instrumentKey = nullptr; // the script's name of the key, for InstrumentKey
};

// Decodes the next key at the start of bytes; consumed tells how many bytes it
// took (0 when the bytes so far begin an escape sequence that is not complete).
// A lone ESC is the ESC key only when complete is true (no more bytes came).
TerminalKey decodeTerminalKey(const std::string& bytes, bool complete, std::size_t& consumed);

// The key map as the '?' key shows it.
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
    void setMessage(const std::string& message);
    std::string statusText();

    HostContext& context_;
    std::thread reader_;
    std::thread drawer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool dirty_ = true;
    bool showingHelp_ = false;
    std::string message_;
    std::size_t nextTarget_ = 0;
    int wakePipe_[2] = {-1, -1};
};

} // namespace host
