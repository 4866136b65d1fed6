/*
 * Turns the argument list into HostOptions and builds the help text. parseHostOptions walks the
 * arguments once, hands each --bind value to parseBinding and uses findBinding to refuse a device
 * named twice. The first error ends the parse, with its reason in error. usageText draws the
 * script commands and key names from their own tables and fits the longer notes to the terminal
 * through wrapText.
 */
#include "host/HostOptions.h"

#include <charconv>

#include "host/KeyMap.h"
#include "host/Script.h"
#include "host/TimeoutScale.h"
#include "platform/Strings.h"

namespace host {

namespace {

// The whole text must be digits: "80x" stops before the end, and a sign or blank is refused. 70000
// fits the unsigned value but fails the range test, and a number too large even for that sets ec.
// port is written only on success.
bool parsePort(const std::string& text, std::uint16_t& port)
{
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value == 0 || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

// Splits at the first '='. In "com2:=tcp:4001" the device matches COM2: whatever its case, and the
// port is read from "4001". Endpoint words must be in lower case.
bool parseBinding(const std::string& text, DeviceBinding& binding, std::string& error)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        error = "--bind needs DEVICE=ENDPOINT, got \"" + text + "\"";
        return false;
    }
    const std::wstring device = platform::utf8ToWide(text.substr(0, equals));
    const std::string endpoint = text.substr(equals + 1);
    bool known = false;
    for (const std::wstring& name : bindableDevices()) {
        if (platform::equalsNoCase(name, device)) {
            // The table's spelling is stored, not the user's, because findBinding compares names
            // exactly. Without this, "com2:" and "COM2:" would pass as two devices.
            binding.device = name;
            known = true;
        }
    }
    if (!known) {
        error = "unknown device \"" + text.substr(0, equals) + "\" (COM2:, COM3:, COM4: or STM1:)";
        return false;
    }
    if (endpoint == "sim") {
        if (binding.device != L"COM2:" && binding.device != L"COM3:") {
            error = "only COM2: and COM3: can be bound to the simulated instrument";
            return false;
        }
        binding.kind = EndpointKind::Simulated;
    } else if (endpoint == "pty") {
        binding.kind = EndpointKind::PseudoTerminal;
    } else if (endpoint.rfind("tcp:", 0) == 0) {
        binding.kind = EndpointKind::Tcp;
        if (!parsePort(endpoint.substr(4), binding.port)) {
            error = "bad TCP port in \"" + text + "\" (1 to 65535)";
            return false;
        }
    } else {
        error = "unknown endpoint \"" + endpoint + "\" (sim, pty or tcp:PORT)";
        return false;
    }
    return true;
}

} // namespace

const std::vector<std::wstring>& bindableDevices()
{
    static const std::vector<std::wstring> devices{L"COM2:", L"COM3:", L"COM4:", L"STM1:"};
    return devices;
}

bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    // Starting from defaults keeps values of an earlier parse out. After a failure options may be
    // partly filled.
    options = HostOptions{};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. It is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Parsing goes on after --help, so a bad argument beside it still fails.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--root") {
            if (!value(text)) {
                return false;
            }
            options.root = text;
        } else if (argument == "--scene") {
            if (!value(text)) {
                return false;
            }
            options.scenePath = text;
        } else if (argument == "--script") {
            if (!value(text)) {
                return false;
            }
            options.scriptPath = text;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--bind") {
            if (!value(text)) {
                return false;
            }
            DeviceBinding binding;
            if (!parseBinding(text, binding, error)) {
                return false;
            }
            // Keeps the rule of at most one binding per device, on which findBinding relies when
            // it returns the first match.
            if (findBinding(options, binding.device) != nullptr) {
                error = "device " + platform::wideToUtf8(binding.device) + " is bound twice";
                return false;
            }
            options.bindings.push_back(binding);
        } else {
            error = "unknown argument \"" + argument + "\"";
            return false;
        }
    }
    // True when just one of the two was given: --script alone has headless false and a path
    // present, so it is refused. --help lifts the rule, as nothing is going to run.
    if (options.headless != options.scriptPath.has_value() && !options.help) {
        error = "--headless and --script FILE go together";
        return false;
    }
    return true;
}

// The pointer leads into options.bindings, so it holds only while that vector lives and does not
// grow. The name must be spelled as in bindableDevices.
const DeviceBinding* findBinding(const HostOptions& options, const std::wstring& device)
{
    for (const DeviceBinding& binding : options.bindings) {
        if (binding.device == device) {
            return &binding;
        }
    }
    return nullptr;
}

std::string usageText()
{
    std::string text =
        "usage: station [--root DIR] [--scene FILE] [--bind DEVICE=ENDPOINT]... [--headless --script FILE]\n"
        "In a terminal (without --headless, 80 x 24 or more) ? lists the keys and : takes a\n"
        "command of the simulated instrument.\n"
        "  --root DIR     the instrument's files; else $STATION_ROOT, else $XDG_DATA_HOME/station,\n"
        "                 else ~/.local/share/station\n"
        "  --scene FILE   the simulated instrument's scene (its statements: README.md); else\n"
        "                 the default scene, host/default.scene, built into the program\n"
        "  --bind DEVICE=ENDPOINT\n"
        "    DEVICE       COM2: COM3: COM4: STM1:\n"
        "    ENDPOINT     sim (COM2: and COM3:, their default), pty (its path is printed),\n"
        "                 tcp:PORT (on 127.0.0.1); COM4: and STM1: left unbound stay inside\n"
        "                 the process, for a script's send and expect\n"
        "  --headless --script FILE\n"
        "                 runs the script without a terminal: one command a line, '#' starts a comment\n";
    // The syntax lines come from the script's own table, so a command added there shows up in the
    // help.
    for (const char* syntax : kScriptSyntax) {
        text += "    " + std::string(syntax) + "\n";
    }
    const std::string notes = "NAME: " + instrumentKeyNames() +
                              "; target is the distance meter's target switch, page the page toggle; the keypad "
                              "sends no code for the user keys. turn takes gon; sim takes a command of the "
                              "simulated instrument (sim/CommandInterpreter.h), its angles in degrees as in the "
                              "scene, and prints its report: sim where gives the angles and what the beam meets.";
    // 63 characters after an indent of 17 fill the 80 columns of the terminal.
    for (const std::string& line : wrapText(notes, 63)) {
        text += "                 " + line + "\n";
    }
    text += "                 screenshot writes .png or .pbm; usb plug copies DIR in as the stick's\n"
            "                 content and leaves DIR as it is (see host/Script.h)\n"
            "environment:\n"
            "  STATION_ROOT           the root, when --root is not given\n"
            "  XDG_DATA_HOME, HOME    the root, when neither --root nor STATION_ROOT is given\n"
            "  " + std::string(kTimeoutScaleVariable) + "  stretches every time-out of a script and of the host:\n"
            "                         a number from 0.1 to 100, 1 by default\n";
    return text;
}

// Cuts "ab cdefgh" at width 4 into "ab", "cdef" and "gh". width must be at least 1, or a pass
// could remove nothing and the loop would not end. An empty text gives one empty line.
std::vector<std::string> wrapText(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string rest = text;
    while (rest.size() > width) {
        // The search includes position width itself, so a word ending exactly at the limit stays
        // on the line.
        std::size_t cut = rest.rfind(' ', width);
        // With no blank in reach, or only a leading one that would give an empty line, the word is
        // cut at the limit.
        if (cut == std::string::npos || cut == 0) {
            cut = width;
        }
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
        // Drops the blanks at the cut, so that the next line does not begin with them.
        while (!rest.empty() && rest.front() == ' ') {
            rest.erase(0, 1);
        }
    }
    lines.push_back(rest);
    return lines;
}

} // namespace host
