#pragma once
// Scripts of the headless host: one command a line, '#' starts a comment.
//   key NAME [COUNT]              wait MS
//   wait-dialog ID [TIMEOUT_MS]   screenshot FILE (.png or .pbm)
//   aim TARGET                    turn HZ_GON V_GON
//   face                          send DEVICE TEXT
//   expect DEVICE REGEX [TIMEOUT_MS]
//   usb plug DIR                  usb unplug
//   wait-screen PICTURE [TIMEOUT_MS]
//   wait-file FILE [TIMEOUT_MS]   wait-idle [TIMEOUT_MS]
//   sim COMMAND
//   quit
// Files and folders are taken relative to the working folder. Keys wait for
// the key thread, which takes keys once the application runs: a script starts
// with wait-dialog. send adds CR LF to its text; expect matches each received
// line (without its line end) with an ECMAScript pattern. wait-screen waits
// until the display shows a text picture (see host/FrameImage.h; '?' pixels are
// left out), wait-file until the file exists, wait-idle until no distance
// measurement runs: the meter's result is shown a moment before the measurement
// ends, and a key pressed meanwhile ends the measurement instead, so a script
// waits for the result's screen and then for the end; sim steers the simulated
// instrument with one of its console commands (sim/CommandInterpreter.h).
// The whole script is parsed, and its pictures read, before the instrument
// starts, so a typo fails the run at once rather than halfway through.
// Every time-out (not the plain wait) is stretched by STATION_TIMEOUT_SCALE
// (host/TimeoutScale.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class CommandKind {
    Key,
    Wait,
    WaitDialog,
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
    Sim,
    Quit
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;              // 1-based, for messages
    std::string source;        // the line as written, without comment
    std::string text;          // key name, file, picture, target, folder, text to send, sim command or the regex
    std::wstring device;       // send, expect
    int count = 1;             // key
    std::uint32_t ms = 0;      // wait; the time-out of the other waits and of expect
    int dialogId = 0;          // wait-dialog
    double hzGon = 0.0;        // turn
    double vGon = 0.0;
    std::shared_ptr<const std::regex> pattern; // expect
    std::shared_ptr<const std::string> picture; // wait-screen, once read: 96 x 160 cells
};

struct ScriptError {
    int line = 0; // 0: the whole script
    std::string message;
};

constexpr std::size_t kMaxScriptBytes = 1 << 20;
constexpr std::size_t kMaxScriptLineLength = 4096;
constexpr std::size_t kMaxPatternLength = 256;
constexpr int kMaxKeyCount = 1000;
constexpr std::uint32_t kMaxWaitMs = 3600000;
constexpr std::uint32_t kDefaultWaitDialogMs = 10000;
constexpr std::uint32_t kDefaultExpectMs = 5000;
constexpr std::uint32_t kDefaultWaitScreenMs = 10000;
constexpr std::uint32_t kDefaultWaitFileMs = 10000;
constexpr std::uint32_t kDefaultWaitIdleMs = 10000;

bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);
// Reads the pictures of the wait-screen commands; false at the first that cannot be read.
bool readScriptPictures(std::vector<ScriptCommand>& commands, ScriptError& error);

} // namespace host
