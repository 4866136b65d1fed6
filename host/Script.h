#pragma once
// Scripts of the headless host: one command a line, '#' starts a comment.
//   key NAME [COUNT]              wait MS
//   wait-dialog ID [TIMEOUT_MS]   screenshot FILE (.png or .pbm)
//   aim TARGET                    turn HZ_GON V_GON
//   face                          send DEVICE TEXT
//   expect DEVICE REGEX [TIMEOUT_MS]
//   usb plug DIR                  usb unplug
//   quit
// Files and folders are taken relative to the working folder. Keys wait for
// the key thread, which takes keys once the application runs: a script starts
// with wait-dialog. send adds CR LF to its text; expect matches each received
// line (without its line end) with an ECMAScript pattern.
// The whole script is parsed before the instrument starts, so a typo fails the
// run at once rather than halfway through.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class CommandKind { Key, Wait, WaitDialog, Screenshot, Aim, Turn, Face, Send, Expect, UsbPlug, UsbUnplug, Quit };

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;              // 1-based, for messages
    std::string source;        // the line as written, without comment
    std::string text;          // key name, file, target, folder, text to send or the regex
    std::wstring device;       // send, expect
    int count = 1;             // key
    std::uint32_t ms = 0;      // wait; the time-out of wait-dialog and expect
    int dialogId = 0;          // wait-dialog
    double hzGon = 0.0;        // turn
    double vGon = 0.0;
    std::shared_ptr<const std::regex> pattern; // expect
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

bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);

} // namespace host
