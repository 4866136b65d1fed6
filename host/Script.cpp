/*
 * Turns script text into a list of typed commands, one for each line that holds more than blanks
 * and a comment. parseScript() cuts the text into lines and hands them to parseCommand(), which
 * checks the verb, its arguments and their ranges; the first bad line ends the parse with its
 * number and a message. readScriptPictures() is a second pass over the finished list that loads
 * the pictures named by wait-screen commands.
 */
#include "host/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/FrameImage.h"
#include "host/HostOptions.h"
#include "host/KeyMap.h"
#include "platform/Strings.h"
#include "sim/CommandInterpreter.h"

namespace host {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// '\r' goes along with the blanks, so lines that end in CR LF parse like those that end in LF.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The first word and what follows it, blanks between them dropped.
std::string_view takeWord(std::string_view& text)
{
    // Both trims matter to callers: the word starts at the first character that is no blank, and
    // the remainder can be used as it stands. With no word left, both come back empty.
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    std::string_view word = text.substr(0, end);
    text = trim(text.substr(end));
    return word;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    while (!trim(text).empty()) {
        result.push_back(takeWord(text));
    }
    return result;
}

// Parsing in 64 bits lets a large value be compared with the maximum instead of being cut down:
// 4294967296 is refused, not read as 0. A sign or trailing characters fail as well, and value is
// written only on success.
bool parseUnsigned(std::string_view text, std::uint32_t maximum, std::uint32_t& value)
{
    std::uint64_t parsed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || ec != std::errc() || ptr != end || parsed > maximum) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

bool parseNumber(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars() accepts "inf" and "nan"; isfinite() turns them away.
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

bool parseDevice(std::string_view text, std::wstring& device)
{
    const std::wstring wide = platform::utf8ToWide(text);
    for (const std::wstring& name : bindableDevices()) {
        if (platform::equalsNoCase(name, wide)) {
            // Keeps the spelling of the list, whatever case the script used.
            device = name;
            return true;
        }
    }
    return false;
}

// The text before a trailing number, which is the time-out in ms; without
// one, the whole text and the fallback.
std::string_view takeTrailingTimeout(std::string_view text, std::uint32_t fallback, std::uint32_t& ms)
{
    ms = fallback;
    const std::size_t lastBlank = text.find_last_of(" \t");
    std::uint32_t given = 0;
    // A lone "500" has no blank before it and stays the text. Text that itself ends in a number
    // needs a time-out after it: "T 100 200" gives "T 100" and 200 ms, while "T 100" gives "T" and
    // 100 ms, as long as kMaxWaitMs allows these numbers. A larger number remains part of the
    // text.
    if (lastBlank != std::string_view::npos && parseUnsigned(text.substr(lastBlank + 1), kMaxWaitMs, given)) {
        ms = given;
        return trim(text.substr(0, lastBlank));
    }
    return text;
}

// Parses one command line (comment and blanks already removed); the message
// tells what is wrong.
bool parseCommand(std::string_view line, ScriptCommand& command, std::string& message)
{
    std::string_view rest = line;
    const std::string_view verb = takeWord(rest);
    // words() consumes its own copy of the view, so rest still holds the whole remainder for the
    // verbs whose text may contain blanks.
    const std::vector<std::string_view> arguments = words(rest);
    auto argumentCount = [&](std::size_t low, std::size_t high) {
        if (arguments.size() < low || arguments.size() > high) {
            message = std::string(verb) + ": wrong number of arguments";
            return false;
        }
        return true;
    };
    auto timeout = [&](std::size_t index, std::uint32_t fallback) {
        // The fallback goes in first; parseUnsigned() replaces it only when an argument is present
        // and valid.
        command.ms = fallback;
        if (index < arguments.size() && !parseUnsigned(arguments[index], kMaxWaitMs, command.ms)) {
            message = std::string(verb) + ": bad time-out \"" + std::string(arguments[index]) + "\"";
            return false;
        }
        return true;
    };

    if (verb == "key") {
        command.kind = CommandKind::Key;
        if (!argumentCount(1, 2)) {
            return false;
        }
        if (findInstrumentKey(arguments[0]) == nullptr) {
            message = "key: unknown key \"" + std::string(arguments[0]) + "\"; the keys: " + instrumentKeyNames();
            return false;
        }
        command.text = std::string(arguments[0]);
        std::uint32_t count = 1;
        // parseUnsigned() has no lower limit, so a count of 0 needs its own test.
        if (arguments.size() == 2 && (!parseUnsigned(arguments[1], kMaxKeyCount, count) || count == 0)) {
            message = "key: bad count \"" + std::string(arguments[1]) + "\" (1 to 1000)";
            return false;
        }
        command.count = static_cast<int>(count);
        return true;
    }
    if (verb == "wait") {
        command.kind = CommandKind::Wait;
        if (!argumentCount(1, 1) || !parseUnsigned(arguments[0], kMaxWaitMs, command.ms)) {
            // An empty message means that argumentCount() passed and the number is at fault; only
            // then is arguments[0] sure to exist. This relies on message being empty on entry.
            if (message.empty()) {
                message = "wait: bad time \"" + std::string(arguments[0]) + "\"";
            }
            return false;
        }
        return true;
    }
    if (verb == "wait-dialog" || verb == "wait-closed") {
        const bool onTop = verb == "wait-dialog";
        command.kind = onTop ? CommandKind::WaitDialog : CommandKind::WaitClosed;
        if (!argumentCount(1, 2)) {
            return false;
        }
        std::uint32_t id = 0;
        if (!parseUnsigned(arguments[0], 32767, id)) {
            message = std::string(verb) + ": bad dialog id \"" + std::string(arguments[0]) + "\"";
            return false;
        }
        command.dialogId = static_cast<int>(id);
        return timeout(1, onTop ? kDefaultWaitDialogMs : kDefaultWaitClosedMs);
    }
    if (verb == "screenshot") {
        command.kind = CommandKind::Screenshot;
        command.text = std::string(trim(rest));
        const auto endsWith = [&](std::string_view suffix) {
            // The strict comparison refuses a name that is nothing but the suffix, and keeps the
            // substr() offset from wrapping below 0.
            return command.text.size() > suffix.size() &&
                   platform::equalsNoCase(platform::utf8ToWide(command.text.substr(command.text.size() - suffix.size())),
                                          platform::utf8ToWide(suffix));
        };
        if (command.text.empty() || (!endsWith(".png") && !endsWith(".pbm"))) {
            message = "screenshot: the file must end in .png or .pbm";
            return false;
        }
        return true;
    }
    if (verb == "aim") {
        command.kind = CommandKind::Aim;
        if (!argumentCount(1, 1)) {
            return false;
        }
        command.text = std::string(arguments[0]);
        return true;
    }
    if (verb == "turn") {
        command.kind = CommandKind::Turn;
        if (!argumentCount(2, 2) || !parseNumber(arguments[0], command.hzGon) ||
            !parseNumber(arguments[1], command.vGon)) {
            if (message.empty()) {
                message = "turn: bad angle";
            }
            return false;
        }
        return true;
    }
    if (verb == "face" || verb == "quit") {
        command.kind = verb == "face" ? CommandKind::Face : CommandKind::Quit;
        return argumentCount(0, 0);
    }
    if (verb == "send" || verb == "expect") {
        command.kind = verb == "send" ? CommandKind::Send : CommandKind::Expect;
        // Taken from rest itself and not from arguments, so that what remains is the text to send
        // or the pattern, inner blanks intact.
        const std::string_view device = takeWord(rest);
        if (!parseDevice(device, command.device)) {
            message = std::string(verb) + ": unknown device \"" + std::string(device) + "\"";
            return false;
        }
        if (command.kind == CommandKind::Send) {
            // The rest of the line as it stands, inner blanks included.
            command.text = std::string(rest);
            if (command.text.empty()) {
                message = "send: nothing to send";
                return false;
            }
            return true;
        }
        const std::string_view pattern = takeTrailingTimeout(rest, kDefaultExpectMs, command.ms);
        if (pattern.empty() || pattern.size() > kMaxPatternLength) {
            message = "expect: the pattern must have 1 to 256 characters";
            return false;
        }
        command.text = std::string(pattern);
        std::string reason;
        // Compiling during the parse ties a bad pattern to its script line, and the command
        // carries the compiled form with it.
        command.pattern = LinePattern::compile(command.text, reason);
        if (!command.pattern) {
            message = "expect: bad pattern \"" + command.text + "\": " + reason;
            return false;
        }
        return true;
    }
    if (verb == "wait-screen" || verb == "wait-file") {
        command.kind = verb == "wait-screen" ? CommandKind::WaitScreen : CommandKind::WaitFile;
        // The file may hold blanks.
        const std::string_view file = takeTrailingTimeout(
            rest, command.kind == CommandKind::WaitScreen ? kDefaultWaitScreenMs : kDefaultWaitFileMs, command.ms);
        if (file.empty()) {
            message = std::string(verb) + ": needs a file";
            return false;
        }
        command.text = std::string(file);
        return true;
    }
    if (verb == "wait-idle" || verb == "wait-distance") {
        const bool idle = verb == "wait-idle";
        command.kind = idle ? CommandKind::WaitIdle : CommandKind::WaitDistance;
        // timeout() runs only after the argument count has passed, so the first complaint is the
        // one reported.
        return argumentCount(0, 1) && timeout(0, idle ? kDefaultWaitIdleMs : kDefaultWaitDistanceMs);
    }
    if (verb == "sim") {
        command.kind = CommandKind::Sim;
        // The command itself is not examined here beyond its length.
        command.text = std::string(rest);
        if (command.text.empty() || command.text.size() > sim::kMaxCommandLength) {
            message = "sim: the command must have 1 to 256 characters";
            return false;
        }
        return true;
    }
    if (verb == "usb") {
        // takeWord() leaves rest trimmed, so the folder after "plug" may hold inner blanks.
        // "unplug" with anything after it ends at the usage message.
        const std::string_view what = takeWord(rest);
        if (what == "plug") {
            command.kind = CommandKind::UsbPlug;
            command.text = std::string(rest);
            if (command.text.empty()) {
                message = "usb plug: needs the folder that the stick holds";
                return false;
            }
            return true;
        }
        if (what == "unplug" && trim(rest).empty()) {
            command.kind = CommandKind::UsbUnplug;
            return true;
        }
        message = "usb: \"plug DIR\" or \"unplug\"";
        return false;
    }
    message = "unknown command \"" + std::string(verb) + "\"";
    return false;
}

} // namespace

bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error)
{
    // Starts from an empty list; after a failure it holds the commands that came before the bad
    // line.
    commands.clear();
    error = ScriptError{};
    if (text.size() > kMaxScriptBytes) {
        error.message = "the script is larger than 1 MB";
        return false;
    }
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // Without a final '\n' find() gives npos: the line is then the whole remainder and text
        // becomes empty, which ends the loop.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Measured before the comment is cut off, so a long comment counts too.
        if (line.size() > kMaxScriptLineLength) {
            error = {lineNumber, "the line is longer than 4096 characters"};
            return false;
        }
        // A '#' starts a comment anywhere in the line, even within a file name or the text of
        // send. An expect pattern can write it as \x23.
        line = line.substr(0, line.find('#'));
        line = trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        command.source = std::string(line);
        // Must be fresh for each line, since parseCommand() takes an empty message to mean that
        // nothing has been reported yet.
        std::string message;
        if (!parseCommand(line, command, message)) {
            error = {lineNumber, message};
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

bool readScriptPictures(std::vector<ScriptCommand>& commands, ScriptError& error)
{
    // Stops at the first picture that fails; commands before it keep theirs. The line number comes
    // from the command, as the script text is no longer at hand.
    for (ScriptCommand& command : commands) {
        if (command.kind != CommandKind::WaitScreen) {
            continue;
        }
        // Binary mode passes the file's bytes on without translating line ends.
        std::ifstream in(command.text, std::ios::binary);
        std::ostringstream text;
        if (in) {
            text << in.rdbuf();
        }
        std::string cells;
        std::string reason;
        if (!in) {
            reason = "cannot read it";
        } else if (parseFramePicture(text.str(), cells, reason)) {
            command.picture = std::make_shared<const std::string>(std::move(cells));
            continue;
        }
        error = {command.line, "wait-screen: " + command.text + ": " + reason};
        return false;
    }
    return true;
}

} // namespace host
