#pragma once
// Scripts of the headless host: one command a line, '#' starts a comment; the
// commands are listed in kScriptSyntax below. A screenshot FILE ends in .png or
// .pbm. usb plug copies the folder DIR in as the stick's content and leaves DIR
// as it is; what the instrument writes on the stick stays in the copy below the
// root until the next plug.
// Files and folders are taken relative to the working folder. Keys wait for
// the key thread, which takes keys once the application runs: a script starts
// with wait-dialog. aim, turn and face move the telescope and return once the
// services have taken an angle line of the new direction and the application
// has come to rest after it, so that a key after them is handled with the new
// angles. send adds CR LF to its text; expect
// matches each received line (without its line end) with a pattern of the
// ECMAScript kind (host/LinePattern.h). wait-screen waits until the display shows a text picture (see
// host/FrameImage.h; '?' pixels are left out), wait-file until the file
// exists, wait-idle until no distance measurement runs. wait-closed waits
// until the dialog has opened after the last key and closed again: a notice
// that closes by itself may be up too briefly for wait-dialog to see it. wait-distance waits
// until the meter has answered a measurement asked for after the last key and
// that measurement has ended: the meter's result is shown a moment before the
// measurement ends, and a key pressed meanwhile ends the measurement instead.
// sim steers the simulated instrument with one of its console commands
// (sim/CommandInterpreter.h).
// The whole script is parsed, and its pictures read, before the instrument
// starts, so a typo fails the run at once rather than halfway through.
// Every time-out (not the plain wait) is stretched by STATION_TIMEOUT_SCALE
// (host/TimeoutScale.h). A plain wait is for a time that must really pass (a
// notice that closes itself, a time-out under test), never for the
// instrument to catch up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/LinePattern.h"

namespace host {

enum class CommandKind {
    Key,
    Wait,
    WaitDialog,
    WaitClosed,
    Screenshot,
    Aim,
    Turn,
    Face,
    Send,
    Expect,
    UsbPlug,
    UsbUnplug,
    WaitScreen,
    WaitFile,
    WaitIdle,
    WaitDistance,
    Sim,
    Quit
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;              // 1-based, for messages
    std::string source;        // the line as written, without comment
    std::string text;          // key name, file, picture, target, folder, text to send, sim command or the pattern
    std::wstring device;       // send, expect
    int count = 1;             // key
    std::uint32_t ms = 0;      // wait; the time-out of the other waits and of expect
    int dialogId = 0;          // wait-dialog, wait-closed
    double hzGon = 0.0;        // turn
    double vGon = 0.0;
    std::shared_ptr<const LinePattern> pattern; // expect
    std::shared_ptr<const std::string> picture; // wait-screen, once read: 96 x 160 cells
};

struct ScriptError {
    int line = 0; // 0: the whole script
    std::string message;
};

// Every command with its arguments, as the host's help lists them.
inline constexpr const char* kScriptSyntax[] = {
    "key NAME [COUNT]",
    "wait MS",
    "wait-dialog ID [TIMEOUT_MS]",
    "wait-closed ID [TIMEOUT_MS]",
    "wait-screen PICTURE [TIMEOUT_MS]",
    "wait-file FILE [TIMEOUT_MS]",
    "wait-idle [TIMEOUT_MS]",
    "wait-distance [TIMEOUT_MS]",
    "screenshot FILE",
    "aim TARGET",
    "turn HZ_GON V_GON",
    "face",
    "send DEVICE TEXT",
    "expect DEVICE REGEX [TIMEOUT_MS]",
    "usb plug DIR",
    "usb unplug",
    "sim COMMAND",
    "quit",
};

constexpr std::size_t kMaxScriptBytes = 1 << 20;
constexpr std::size_t kMaxScriptLineLength = 4096;
constexpr std::size_t kMaxPatternLength = 256;
constexpr int kMaxKeyCount = 1000;
constexpr std::uint32_t kMaxWaitMs = 3600000;
constexpr std::uint32_t kDefaultWaitDialogMs = 10000;
constexpr std::uint32_t kDefaultWaitClosedMs = 10000;
constexpr std::uint32_t kDefaultExpectMs = 5000;
constexpr std::uint32_t kDefaultWaitScreenMs = 10000;
constexpr std::uint32_t kDefaultWaitFileMs = 10000;
constexpr std::uint32_t kDefaultWaitIdleMs = 10000;
constexpr std::uint32_t kDefaultWaitDistanceMs = 10000;
// How long aim, turn and face wait for the services to take the new direction.
constexpr std::uint32_t kAngleLineMs = 5000;

bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);
// Reads the pictures of the wait-screen commands; false at the first that cannot be read.
bool readScriptPictures(std::vector<ScriptCommand>& commands, ScriptError& error);

} // namespace host
