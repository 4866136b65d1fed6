#include "host/TerminalFrontEnd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/FrameImage.h"
#include "host/FrameMonitor.h"
#include "host/HostOptions.h"
#include "host/KeyMap.h"
#include "host/NavigationTracker.h"
#include "host/SerialChannels.h"
#include "platform/Angles.h"
#include "platform/Devices.h"
#include "sim/Board.h"
#include "sim/CommandInterpreter.h"
#include "sim/Instrument.h"

namespace host {

namespace {

// The display's cells; a terminal needs this much room.
constexpr int kColumns = 80;
constexpr int kRows = 24;
// The console line's prompt.
constexpr const char* kConsolePrompt = "sim> ";
// A lone ESC is taken as the key after this long without a following byte.
constexpr int kEscapeWaitMs = 40;

termios savedSettings;
std::atomic<bool> terminalTaken{false};

void writeAll(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

void restoreAtExit() { TerminalFrontEnd::restore(); }

void fatalSignal(int signal)
{
    TerminalFrontEnd::restore();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

TerminalKey instrumentKey(const char* name) { return {TerminalAction::InstrumentKey, name}; }

// An angle as the display shows it in gon: the encoder's reading cut to a tenth of a milligon, one
// of which is a whole number of the encoder's steps.
std::string formatGon(double rad)
{
    constexpr std::int64_t kStepsPerTenthMilligon = sim::kEncoderStepsPerTurn / 4000000;
    const std::int64_t tenths = sim::encoderSteps(rad) / kStepsPerTenthMilligon;
    char text[24];
    std::snprintf(text, sizeof text, "%3lld.%04lld", static_cast<long long>(tenths / 10000),
                  static_cast<long long>(tenths % 10000));
    return text;
}

} // namespace

TerminalKey decodeTerminalKey(const std::string& bytes, bool complete, std::size_t& consumed)
{
    consumed = 0;
    if (bytes.empty()) {
        return {};
    }
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (first == 0x1B) {
        if (bytes.size() == 1) {
            if (!complete) {
                return {};
            }
            consumed = 1;
            return instrumentKey("esc");
        }
        const char introducer = bytes[1];
        if (introducer != '[' && introducer != 'O') {
            consumed = 1; // ESC followed by an ordinary key: the ESC key alone
            return instrumentKey("esc");
        }
        // A control sequence ends with a byte from '@' to '~' after its parameters.
        std::size_t end = 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
            ++end;
        }
        if (end >= bytes.size()) {
            if (!complete && bytes.size() < 16) {
                return {};
            }
            consumed = bytes.size(); // a sequence that never ends: dropped
            return {};
        }
        consumed = end + 1;
        const std::string body = bytes.substr(2, end - 1);
        if (body == "A") {
            return instrumentKey("up");
        }
        if (body == "B") {
            return instrumentKey("down");
        }
        if (body == "C") {
            return instrumentKey("right");
        }
        if (body == "D") {
            return instrumentKey("left");
        }
        if (body == "P" || body == "11~") {
            return instrumentKey("f1");
        }
        if (body == "Q" || body == "12~") {
            return instrumentKey("f2");
        }
        if (body == "R" || body == "13~") {
            return instrumentKey("f3");
        }
        if (body == "S" || body == "14~") {
            return instrumentKey("f4");
        }
        if (body == "H" || body == "1~" || body == "7~") {
            return instrumentKey("home");
        }
        if (body == "5~" || body == "6~") {
            return instrumentKey("page");
        }
        return {};
    }
    consumed = 1;
    switch (first) {
    case '0': return instrumentKey("0");
    case '1': return instrumentKey("1");
    case '2': return instrumentKey("2");
    case '3': return instrumentKey("3");
    case '4': return instrumentKey("4");
    case '5': return instrumentKey("5");
    case '6': return instrumentKey("6");
    case '7': return instrumentKey("7");
    case '8': return instrumentKey("8");
    case '9': return instrumentKey("9");
    case '-': return instrumentKey("minus");
    case '.': return instrumentKey("point");
    case '\r':
    case '\n': return instrumentKey("enter");
    case 'z': return instrumentKey("f1");
    case 'x': return instrumentKey("f2");
    case 'c': return instrumentKey("f3");
    case 'v': return instrumentKey("f4");
    case 'f': return instrumentKey("fnc");
    case 'm': return instrumentKey("menu");
    case 'e': return instrumentKey("target");
    case 'p': return instrumentKey("page");
    case 'g': return instrumentKey("home");
    case '\t': return instrumentKey("shift");
    case 'h': return {TerminalAction::TurnLeft};
    case 'l': return {TerminalAction::TurnRight};
    case 'k': return {TerminalAction::TurnUp};
    case 'j': return {TerminalAction::TurnDown};
    case 'H': return {TerminalAction::TurnLeftFar};
    case 'L': return {TerminalAction::TurnRightFar};
    case 'K': return {TerminalAction::TurnUpFar};
    case 'J': return {TerminalAction::TurnDownFar};
    case 't': return {TerminalAction::ChangeFace};
    case 'n': return {TerminalAction::NextTarget};
    case '?': return {TerminalAction::Help};
    case ':': return {TerminalAction::Console};
    case 'Q': return {TerminalAction::Quit};
    default: return {};
    }
}

ConsoleKey decodeConsoleKey(const std::string& bytes, bool complete, std::size_t& consumed)
{
    consumed = 0;
    if (bytes.empty()) {
        return {};
    }
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (first == 0x1B) {
        // A lone ESC leaves the line; a whole sequence (an arrow, a function key) is dropped.
        const TerminalKey key = decodeTerminalKey(bytes, complete, consumed);
        const bool loneEscape =
            consumed == 1 && key.instrumentKey != nullptr && std::strcmp(key.instrumentKey, "esc") == 0;
        return loneEscape ? ConsoleKey{ConsoleEdit::Leave} : ConsoleKey{};
    }
    consumed = 1;
    if (first == '\r' || first == '\n') {
        return {ConsoleEdit::Run};
    }
    if (first == 0x7F || first == 0x08) {
        return {ConsoleEdit::Erase};
    }
    if (first >= 0x20 && first < 0x7F) {
        return {ConsoleEdit::Character, static_cast<char>(first)};
    }
    return {};
}

const char* terminalKeyMapText()
{
    return "Keys of the instrument\n"
           "  0-9 - .          number keys          Enter            ENTER\n"
           "  Esc              ESC                  arrows           arrow keys\n"
           "  F1-F4 or z x c v soft keys 1 to 4     Tab              shift\n"
           "  m                MENU                 f                FNC\n"
           "  e                EDM target switch    p, PgUp or PgDn  page toggle\n"
           "  g or Home        home                 (the keypad sends no code for USER)\n"
           "The telescope\n"
           "  h / l            turn left / right by 1 gon (H / L: 10 gon)\n"
           "  k / j            tilt up / down by 1 gon (K / J: 10 gon)\n"
           "  t                change face          n                aim at the next target\n"
           "The host\n"
           "  ?                this key map         Q or Ctrl-C      quit\n"
           "  :                a command to the simulated instrument; Enter runs it, Esc\n"
           "                   leaves: where, turn HZ V (degrees), station E N H, battery\n"
           "                   PERCENT, fault ..., clear-faults (sim/CommandInterpreter.h)\n";
}

TerminalFrontEnd::TerminalFrontEnd(HostContext& context) : context_(context) {}

TerminalFrontEnd::~TerminalFrontEnd() { stop(); }

bool TerminalFrontEnd::available() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

void TerminalFrontEnd::restore()
{
    if (!terminalTaken.exchange(false)) {
        return;
    }
    static const char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
    [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, kLeave, sizeof kLeave - 1);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedSettings);
}

void TerminalFrontEnd::start()
{
    if (::tcgetattr(STDIN_FILENO, &savedSettings) == 0) {
        termios raw = savedSettings;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
        // Ctrl-C still interrupts (the host quits); Ctrl-Z would stop us with the terminal raw.
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        terminalTaken = true;
        std::atexit(restoreAtExit);
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT}) {
            struct sigaction action {};
            action.sa_handler = fatalSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = static_cast<int>(SA_RESETHAND);
            ::sigaction(signal, &action, nullptr);
        }
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    }
    writeAll("\x1b[?1049h\x1b[?25l\x1b[2J");
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        wakePipe_[0] = wakePipe_[1] = -1;
    }
    reader_ = std::thread([this] { readKeys(); });
    drawer_ = std::thread([this] { drawLoop(); });
}

void TerminalFrontEnd::stop()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (stopping_ && !reader_.joinable()) {
            return;
        }
        stopping_ = true;
    }
    wake_.notify_all();
    if (wakePipe_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
    }
    if (reader_.joinable()) {
        reader_.join();
    }
    if (drawer_.joinable()) {
        drawer_.join();
    }
    for (int& fd : wakePipe_) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    restore();
}

void TerminalFrontEnd::redraw()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        dirty_ = true;
    }
    wake_.notify_all();
}

void TerminalFrontEnd::setMessage(const std::string& message)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        message_ = message;
        dirty_ = true;
    }
    wake_.notify_all();
}

void TerminalFrontEnd::handle(const TerminalKey& key)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (showingHelp_) {
            // Any key closes the key map and does nothing else.
            showingHelp_ = false;
            dirty_ = true;
            wake_.notify_all();
            return;
        }
    }
    sim::Instrument& instrument = context_.instrument;
    if (key.action != TerminalAction::None) {
        // A message stays until the next key.
        setMessage("");
    }
    switch (key.action) {
    case TerminalAction::None:
        return;
    case TerminalAction::InstrumentKey: {
        if (const InstrumentKey* found = findInstrumentKey(key.instrumentKey)) {
            platform::Keypad::press(found->rawCode);
        }
        return;
    }
    case TerminalAction::TurnLeft: instrument.turnBy(-angles::kRadiansPerGon, 0.0); break;
    case TerminalAction::TurnRight: instrument.turnBy(angles::kRadiansPerGon, 0.0); break;
    case TerminalAction::TurnUp: instrument.turnBy(0.0, -angles::kRadiansPerGon); break;
    case TerminalAction::TurnDown: instrument.turnBy(0.0, angles::kRadiansPerGon); break;
    case TerminalAction::TurnLeftFar: instrument.turnBy(-10.0 * angles::kRadiansPerGon, 0.0); break;
    case TerminalAction::TurnRightFar: instrument.turnBy(10.0 * angles::kRadiansPerGon, 0.0); break;
    case TerminalAction::TurnUpFar: instrument.turnBy(0.0, -10.0 * angles::kRadiansPerGon); break;
    case TerminalAction::TurnDownFar: instrument.turnBy(0.0, 10.0 * angles::kRadiansPerGon); break;
    case TerminalAction::ChangeFace: instrument.changeFace(); break;
    case TerminalAction::NextTarget: {
        const sim::Scene scene = instrument.scene();
        if (scene.targets.empty()) {
            setMessage("the scene has no targets");
            return;
        }
        const sim::Target& target = scene.targets[nextTarget_ % scene.targets.size()];
        ++nextTarget_;
        instrument.pointAt(target.name);
        setMessage("aimed at " + target.name);
        return;
    }
    case TerminalAction::Help: {
        std::lock_guard<std::mutex> guard(mutex_);
        showingHelp_ = true;
        dirty_ = true;
        wake_.notify_all();
        return;
    }
    case TerminalAction::Console: {
        std::lock_guard<std::mutex> guard(mutex_);
        consoleOpen_ = true;
        consoleLine_.clear();
        dirty_ = true;
        wake_.notify_all();
        return;
    }
    case TerminalAction::Quit:
        setMessage("shutting down");
        context_.requestShutdown();
        return;
    }
    redraw();
}

bool TerminalFrontEnd::editConsole(std::string& pending, bool complete)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (consoleOpen_ && !pending.empty()) {
        std::size_t consumed = 0;
        const ConsoleKey key = decodeConsoleKey(pending, complete, consumed);
        if (consumed == 0) {
            break;
        }
        pending.erase(0, consumed);
        dirty_ = true;
        switch (key.edit) {
        case ConsoleEdit::None: break;
        case ConsoleEdit::Character:
            if (consoleLine_.size() < sim::kMaxCommandLength) {
                consoleLine_ += key.character;
            }
            break;
        case ConsoleEdit::Erase:
            if (!consoleLine_.empty()) {
                consoleLine_.pop_back();
            }
            break;
        case ConsoleEdit::Leave: consoleOpen_ = false; break;
        case ConsoleEdit::Run: {
            consoleOpen_ = false;
            const std::string line = consoleLine_;
            lock.unlock();
            runConsoleLine(line);
            lock.lock();
            break;
        }
        }
    }
    wake_.notify_all();
    return consoleOpen_;
}

void TerminalFrontEnd::runConsoleLine(const std::string& line)
{
    // The script's form "sim COMMAND" is taken too.
    std::string_view command = line;
    while (!command.empty() && command.front() == ' ') {
        command.remove_prefix(1);
    }
    if (command.rfind("sim ", 0) == 0) {
        command.remove_prefix(4);
    }
    if (command.find_first_not_of(' ') == std::string_view::npos) {
        setMessage("");
        return;
    }
    setMessage(sim::runCommand(context_.instrument, command));
}

void TerminalFrontEnd::readKeys()
{
    std::string pending;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (stopping_) {
                return;
            }
        }
        pollfd waiting[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        const int ready = ::poll(waiting, wakePipe_[0] >= 0 ? 2 : 1, pending.empty() ? 200 : kEscapeWaitMs);
        bool complete = true;
        if (ready > 0 && (waiting[0].revents & POLLIN) != 0) {
            char buffer[64];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count > 0) {
                pending.append(buffer, static_cast<std::size_t>(count));
                complete = false;
            }
        } else if (ready > 0 && (waiting[0].revents & (POLLHUP | POLLERR)) != 0) {
            return; // the terminal went away
        }
        while (!pending.empty()) {
            if (editConsole(pending, complete)) {
                break; // the console line waits for more
            }
            std::size_t consumed = 0;
            const TerminalKey key = decodeTerminalKey(pending, complete, consumed);
            if (consumed == 0) {
                break;
            }
            pending.erase(0, consumed);
            handle(key);
        }
    }
}

std::string TerminalFrontEnd::statusText(std::size_t columns, const std::string& message)
{
    const sim::TelescopeAngles angles = context_.instrument.angles();
    std::string text = " dialog " + std::to_string(context_.navigation.topDialog()) + "  Hz " +
                       formatGon(angles.hzRad) + "  V " + formatGon(angles.vRad) + " gon  face " +
                       std::to_string(angles.face) + "  ? keys";
    // A message in place of the ports, which the key map lists too.
    const std::vector<std::string> extras =
        message.empty() ? context_.channels.outsideEndpoints() : std::vector<std::string>{"| " + message};
    for (const std::string& extra : extras) {
        if (text.size() + 2 + extra.size() <= columns) {
            text += "  " + extra;
        }
    }
    if (text.size() > columns) {
        text.resize(columns);
    }
    return text;
}

std::vector<std::string> TerminalFrontEnd::bottomLines(std::size_t columns)
{
    std::string message;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (consoleOpen_) {
            // The end of a long line stays in sight.
            std::string line = kConsolePrompt + consoleLine_ + "_";
            if (line.size() > columns) {
                line.erase(0, line.size() - columns);
            }
            return {line};
        }
        message = message_;
    }
    std::vector<std::string> lines;
    std::string status = statusText(columns, message);
    if (!message.empty() && status.find("| " + message) == std::string::npos) {
        // Too long for the status line: above it, over the display, until the next key.
        lines = wrapText(message, columns);
        status = statusText(columns, "");
    }
    lines.push_back(status);
    return lines;
}

std::string TerminalFrontEnd::keyMapPage() const
{
    std::string page = terminalKeyMapText();
    page += "The ports\n";
    for (const std::string& binding : context_.channels.bindingTexts()) {
        page += "  " + binding + "\n";
    }
    page += "Any key closes this page.\n";
    return page;
}

void TerminalFrontEnd::drawLoop()
{
    std::uint64_t drawnFrame = 0;
    std::vector<std::uint8_t> drawnPixels;
    std::vector<std::string> drawnBottom;
    for (;;) {
        FrameMonitor::Frame frame;
        const bool newFrame = context_.frames.waitForFrameAfter(drawnFrame, 100, &frame);
        bool dirty = false;
        bool help = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (stopping_) {
                return;
            }
            dirty = dirty_;
            dirty_ = false;
            help = showingHelp_;
        }
        if (!newFrame) {
            frame = context_.frames.latest();
        }
        winsize size{};
        int columns = kColumns;
        int rows = kRows + 1;
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
            columns = size.ws_col;
            rows = size.ws_row;
        }
        const std::vector<std::string> bottom = bottomLines(kColumns);
        drawnFrame = frame.number;
        // The application flushes unchanged frames too; the terminal is written only for a change.
        if (!dirty && bottom == drawnBottom && frame.pixels == drawnPixels) {
            continue;
        }
        drawnBottom = bottom;
        drawnPixels = frame.pixels;

        std::string screen = "\x1b[H";
        if (columns < kColumns || rows < kRows) {
            screen += "\x1b[2J\x1b[HThe display needs a terminal of 80 x 24; this one has " + std::to_string(columns) +
                      " x " + std::to_string(rows) + ".";
            writeAll(screen);
            continue;
        }
        // The status line goes below the display, or on a terminal of 24 rows into its last row.
        const int statusRow = rows > kRows ? kRows + 1 : kRows;
        const int firstBottomRow = statusRow - static_cast<int>(bottom.size()) + 1;
        if (help) {
            screen += "\x1b[0m\x1b[2J\x1b[H";
            for (char c : keyMapPage()) {
                screen += c == '\n' ? std::string("\r\n") : std::string(1, c);
            }
        } else {
            // Dark dots on a light ground, as the instrument's display shows them.
            const std::vector<std::string> cells = brailleRows(frame.pixels);
            for (int row = 0; row < kRows && row + 1 < firstBottomRow; ++row) {
                screen += "\x1b[" + std::to_string(row + 1) + ";1H\x1b[30;47m" + cells[static_cast<std::size_t>(row)] +
                          "\x1b[0m\x1b[K";
            }
        }
        for (std::size_t line = 0; line < bottom.size(); ++line) {
            const int row = firstBottomRow + static_cast<int>(line);
            if (row < 1) {
                continue;
            }
            const std::string& text = bottom[line];
            const std::size_t width = kColumns;
            const std::size_t padding = width - std::min(text.size(), width);
            screen += "\x1b[" + std::to_string(row) + ";1H\x1b[7m" + text + std::string(padding, ' ') + "\x1b[0m\x1b[K";
        }
        writeAll(screen);
    }
}

} // namespace host
