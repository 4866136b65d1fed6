/*
 * Runs the command-line parser over one full argument list and a table of refused ones, then holds
 * the help text against the script parser. The first two tests look at the options or the error
 * text that the parser fills in. The third takes each syntax line from the table the host itself
 * provides, looks for it in the help and parses a filled-in copy, so help and parser can't drift
 * apart unnoticed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/HostOptions.h"
#include "host/Script.h"
#include "host/TimeoutScale.h"

namespace {

TEST(HostOptions, ReadsEveryOption)
{
    host::HostOptions options;
    std::string error;
    // Device names are matched without regard to case: com3 given here is found as COM3: below.
    ASSERT_TRUE(host::parseHostOptions({"--root", "/tmp/r", "--scene", "s.txt", "--bind", "com3:=pty", "--bind",
                                        "STM1:=tcp:4003", "--bind", "COM2:=sim", "--headless", "--script", "a.script"},
                                       options, error))
        << error;
    EXPECT_EQ(options.root, "/tmp/r");
    EXPECT_EQ(options.scenePath, "s.txt");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scriptPath, "a.script");
    ASSERT_EQ(options.bindings.size(), 3u);
    const host::DeviceBinding* meter = host::findBinding(options, L"COM3:");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->kind, host::EndpointKind::PseudoTerminal);
    const host::DeviceBinding* usb = host::findBinding(options, L"STM1:");
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->kind, host::EndpointKind::Tcp);
    EXPECT_EQ(usb->port, 4003);
    // A device that no --bind names has no binding; the lookup gives null and not some default
    // endpoint.
    EXPECT_EQ(host::findBinding(options, L"COM4:"), nullptr);
}

TEST(HostOptions, RefusesBadCommandLines)
{
    // Ports 0 and 65536 lie just outside the accepted range, and 12ab starts as a number but
    // doesn't end as one. COM4 bound twice is refused even though the two spellings differ in
    // case. Each of --headless and --script is refused without the other.
    const std::vector<std::vector<std::string>> cases = {
        {"--root"},
        {"--bind", "COM4:"},
        {"--bind", "COM5:=pty"},
        {"--bind", "COM4:=sim"},
        {"--bind", "STM1:=serial"},
        {"--bind", "COM4:=tcp:0"},
        {"--bind", "COM4:=tcp:65536"},
        {"--bind", "COM4:=tcp:12ab"},
        {"--bind", "COM4:=pty", "--bind", "com4:=tcp:5000"},
        {"--headless"},
        {"--script", "a.script"},
        {"--fast"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        host::HostOptions options;
        std::string error;
        EXPECT_FALSE(host::parseHostOptions(arguments, options, error)) << arguments.back();
        EXPECT_FALSE(error.empty());
    }
}

// The help names every script command in a form the parser takes: each syntax
// line, its placeholders filled in, parses, and together they reach every kind.
TEST(HostOptions, TheHelpListsEveryScriptCommand)
{
    // Each placeholder once, the longer ones first where one holds another.
    const std::pair<const char*, const char*> samples[] = {
        {"[TIMEOUT_MS]", "50"}, {"[COUNT]", "2"},     {"NAME", "f2"},      {"MS", "10"},
        {"ID", "800"},          {"PICTURE", "p.txt"}, {"FILE", "x.pbm"},   {"TARGET", "P1"},
        {"HZ_GON", "100"},      {"V_GON", "90"},      {"DEVICE", "COM4:"}, {"TEXT", "GET/PPM"},
        {"REGEX", "^a$"},       {"DIR", "/tmp"},      {"COMMAND", "status"},
    };
    const std::string usage = host::usageText();
    std::set<host::CommandKind> kinds;
    for (const char* syntax : host::kScriptSyntax) {
        // The four spaces and the line end make the syntax stand as a whole indented line, so a
        // command that is merely the beginning of a longer one isn't taken as listed.
        EXPECT_NE(usage.find(std::string("    ") + syntax + "\n"), std::string::npos) << syntax;
        std::string line = syntax;
        for (const auto& [placeholder, value] : samples) {
            // Values go into a line that is already partly filled, so a value must not contain a
            // placeholder that comes later in the table. Only the first occurrence of each is
            // replaced.
            const std::size_t at = line.find(placeholder);
            if (at != std::string::npos) {
                line.replace(at, std::strlen(placeholder), value);
            }
        }
        std::vector<host::ScriptCommand> commands;
        host::ScriptError error;
        ASSERT_TRUE(host::parseScript(line, commands, error)) << line << ": " << error.message;
        ASSERT_EQ(commands.size(), 1u) << line;
        kinds.insert(commands[0].kind);
    }
    // Counts the kinds from zero up to Quit, which has to stay the last enumerator. A new kind
    // without a syntax line, or without a sample for its placeholder, fails here or at the parse
    // above.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(host::CommandKind::Quit) + 1);
    for (const char* variable : {"STATION_ROOT", "XDG_DATA_HOME", "HOME", host::kTimeoutScaleVariable}) {
        EXPECT_NE(usage.find(variable), std::string::npos) << variable;
    }
    // The key names a newcomer looks for, and the unit of each command's angles.
    for (const char* note : {"NAME: 0-9, minus, point, esc,", "f1-f4", "fnc, target, page, home", "turn takes gon",
                             "angles in degrees", "host/default.scene"}) {
        EXPECT_NE(usage.find(note), std::string::npos) << note;
    }
}

} // namespace
