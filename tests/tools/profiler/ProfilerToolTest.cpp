// The profiler tool against a fake platform: how its command line is cut and
// read, what it asks the platform for, what it prints and how it exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/profiler/ProfilerTool.h"

namespace {

// Logs each instrument, process and sleep call as one line of text in a single list, so a test can
// compare arguments and order across all of them at once. Printed text and errors are kept apart
// and do not appear in that list. The flags choose which calls fail.
class FakePlatform : public profiler::ProfilerPlatform {
public:
    bool startProfiler(std::uint32_t intervalUs, std::uint32_t options) override
    {
        calls.push_back("start " + std::to_string(intervalUs) + " " + std::to_string(options));
        return instrumentRuns;
    }
    bool stopProfiler() override
    {
        calls.push_back("stop");
        return instrumentRuns;
    }
    bool createProcess(const std::wstring& imagePath, const std::wstring& commandLine, std::uint32_t creationFlags,
                       std::uint32_t& processId) override
    {
        calls.push_back("create " + narrow(imagePath) + " | " + narrow(commandLine) + " | " +
                        std::to_string(creationFlags));
        // Set even when creation is scripted to fail. The fixed 42 lets the tests see that the
        // flusher opened and terminated later is the one created here.
        processId = 42;
        return canCreate;
    }
    bool openProcess(std::uint32_t access, std::uint32_t processId) override
    {
        calls.push_back("open " + std::to_string(access) + " " + std::to_string(processId));
        return canOpen;
    }
    bool terminateProcess(std::uint32_t processId, std::uint32_t exitCode) override
    {
        calls.push_back("terminate " + std::to_string(processId) + " " + std::to_string(exitCode));
        return canTerminate;
    }
    void sleepMs(std::uint32_t ms) override { calls.push_back("sleep " + std::to_string(ms)); }
    void write(const char* text) override { output += text; }
    void writeError(const std::string& text) override { errors += text; }
    std::string rootFolder() override { return "/tmp/r"; }

    // Keeps one byte per character, which is enough for the ASCII paths and command lines logged
    // here.
    static std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    std::vector<std::string> calls;
    std::string output;
    std::string errors;
    bool instrumentRuns = true;
    bool canCreate = true;
    bool canOpen = true;
    bool canTerminate = true;
};

std::string helpText()
{
    // Read as binary so that line ends stay as stored, since the output is compared byte for byte.
    // A file that cannot be opened yields an empty string, which the caller has to check.
    std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / "help.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts matches that do not overlap: "aa" is found once in "aaa". The part must not be empty, or
// the search would never move on.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(ProfilerCommandLine, TokensAreCutAtBlanksAndQuotedOnesJoined)
{
    // The edge rows: a lone quote gives an empty argument and leaves -y a token of its own; a
    // quote never closed takes everything to the end and keeps a trailing blank; of seventeen
    // tokens only the first fifteen are kept; a character such as U+00E9 becomes a single byte.
    struct Case {
        const wchar_t* line;
        Strings arguments;
    } cases[] = {
        {L"", {}},
        {L"  -start   -i 97 ", {"-start", "-i", "97"}},
        {L"-x \"two words\" -y", {"-x", "two words", "-y"}},
        {L"-x \"one\"", {"-x", "one"}},
        {L"-x \" -y", {"-x", "", "-y"}},
        {L"-x \"a b c\"", {"-x", "a b c"}},
        {L"-x \"never closed", {"-x", "never closed "}},
        {L"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                                       "13", "14", "15"}},
        {L"-mode \u00e9t\u00e9", {"-mode", "\xe9t\xe9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profiler::splitCommandLine(c.line), c.arguments) << FakePlatform::narrow(c.line);
    }
    // The arguments share one area of 512 bytes with their terminating zeros:
    // a token that does not fit what is left is skipped, a shorter one still fits.
    const std::wstring long1(300, L'a');
    const std::wstring long2(250, L'b');
    EXPECT_EQ(profiler::splitCommandLine(long1 + L" " + long2 + L" -h"),
              (Strings{std::string(300, 'a'), "-h"}));
}

TEST(ProfilerCommandLine, OptionsTakeTheirValues)
{
    // A minus before a digit is a value, so -5 belongs to -i. When an option comes again, the
    // value right after it is dropped and later ones join the first entry: 5, then 7, then 9
    // leaves 5 and 9. Values before the first option, empty arguments and a bare minus are
    // ignored.
    struct Case {
        Strings arguments;
        profiler::OptionTable table;
    } cases[] = {
        {{"-auto", "5000", "7"}, {{"-auto", {"5000", "7"}}}},
        {{"-i", "-5", "-start"}, {{"-i", {"-5"}}, {"-start", {}}}},
        {{"-i", "5", "-i", "7", "9"}, {{"-i", {"5", "9"}}}},
        {{"stray", "-h", "", "x"}, {{"-h", {"x"}}}},
        {{"-", "-mode", "l"}, {{"-mode", {"l"}}}},
    };
    for (const Case& c : cases) {
        // front() needs at least one argument, so a row with an empty list cannot be added here.
        EXPECT_EQ(profiler::buildOptionTable(c.arguments), c.table) << c.arguments.front();
    }
}

TEST(ProfilerRun, ActionsValuesAndExitCodes)
{
    const std::string help = helpText();
    // Without this check a missing help file would turn the help rows into comparisons with an
    // empty text.
    ASSERT_FALSE(help.empty());
    const std::string parameterError = "\r\nError in parameter list\r\n" + help;
    struct Case {
        const wchar_t* line;
        // 255 means that no action was asked for, 252 an interval that is zero or not a number,
        // 254 an unknown mode and 253 a mode with no value or more than one. A run that did its
        // work returns 0.
        int exitCode;
        // The start line shows interval and options: 211 and 4 by default, with mode s giving 5, k
        // giving 6 and l giving 64. Start wins when stop is also given. "-AUTO 5000" by itself
        // sleeps 10000, while the time is taken when -i or -mode l stands beside it. Mode l
        // creates the flusher before anything else; -auto ends it after the stop, but -stop ends
        // it before.
        Strings calls;
        // An empty line prints the help once and -h prints it twice. A parameter error puts its
        // own line in front of the help, except for exit code 253, which prints the help alone.
        std::string output;
    } cases[] = {
        {L"", 255, {}, help},
        {L"-h", 255, {}, help + help},
        {L"-start -i 0", 252, {}, parameterError},
        {L"-start -i abc", 252, {}, parameterError},
        {L"-start -mode x", 254, {}, parameterError},
        {L"-start -mode", 253, {}, help},
        {L"-start -mode s m", 253, {}, help},
        {L"-start", 0, {"start 211 4"}, ""},
        {L"-Start -stop -mode s", 0, {"start 211 5"}, ""},
        {L"-STOP -i 7", 0, {"stop"}, ""},
        {L"-auto 5000 -i 97", 0, {"start 97 4", "sleep 5000", "stop"}, ""},
        {L"-AUTO 5000", 0, {"start 211 4", "sleep 10000", "stop"}, ""},
        {L"-auto 5000 7", 0, {"start 211 4", "sleep 10000", "stop"}, ""},
        {L"-auto -mode k -i 13 17", 0, {"start 211 6", "sleep 10000", "stop"}, ""},
        {L"-stop -mode l",
         0,
         {"create \\Windows\\celogflush.exe | -z 0 | 16", "open 2035711 42", "terminate 42 0", "stop"},
         "perfalyzer mode: log file stored in SD Card\\CeLog.clg\r\n"},
        {L"-auto 300 -mode l",
         0,
         {"create \\Windows\\celogflush.exe | -z 0 | 16", "start 211 64", "sleep 300", "stop", "open 2035711 42",
          "terminate 42 0"},
         "perfalyzer mode: log file stored in SD Card\\CeLog.clg\r\n"},
        {L"-start -mode l",
         0,
         {"create \\Windows\\celogflush.exe | -z 0 | 16", "start 211 64"},
         "perfalyzer mode: log file stored in SD Card\\CeLog.clg\r\n"},
    };
    for (const Case& c : cases) {
        // A new platform for each row, because calls and output only ever grow.
        FakePlatform platform;
        EXPECT_EQ(profiler::run(c.line, platform), c.exitCode) << FakePlatform::narrow(c.line);
        EXPECT_EQ(platform.calls, c.calls) << FakePlatform::narrow(c.line);
        EXPECT_TRUE(platform.output == c.output) << FakePlatform::narrow(c.line) << " printed:\n" << platform.output;
    }
}

TEST(ProfilerRun, FlusherFailuresAreReported)
{
    FakePlatform cannotStart;
    cannotStart.canCreate = false;
    EXPECT_EQ(profiler::run(L"-auto 10 -mode l", cannotStart), 254);
    // The failed creation is the only call: the profiler is not started, so there is nothing to
    // sleep for or to stop.
    EXPECT_EQ(cannotStart.calls.size(), 1u);
    EXPECT_EQ(cannotStart.output, "Error: could not start logging service. \r\ncould not start the perfalyzer\r\n");

    FakePlatform cannotOpen;
    cannotOpen.canOpen = false;
    // A flusher that cannot be opened is reported but does not change the exit code, and the
    // profiler is still stopped afterwards.
    EXPECT_EQ(profiler::run(L"-stop -mode l", cannotOpen), 0);
    EXPECT_EQ(cannotOpen.calls.back(), "stop");
    EXPECT_EQ(countOf(cannotOpen.output, "Error: opening Log process for killing. \r\n"
                                         " Error: Could not stop the logging process\r\n"),
              1u);

    FakePlatform cannotEnd;
    // Opening works here and only ending the process fails, so the second message appears without
    // the first.
    cannotEnd.canTerminate = false;
    EXPECT_EQ(profiler::run(L"-auto 10 -mode l", cannotEnd), 0);
    EXPECT_EQ(countOf(cannotEnd.output, " Error: Could not stop the logging process\r\n"), 1u);
    EXPECT_EQ(countOf(cannotEnd.output, "opening Log process"), 0u);
}

TEST(ProfilerRun, NoInstrumentToAskSaysWhyAndFails)
{
    // A flusher of this run is ended either way: nothing would be logged, and no later run could end it.
    struct Case {
        const wchar_t* line;
        Strings calls;
        // The last word of the error line. For -auto it is "start", as the run gives up there and
        // neither sleeps nor stops.
        const char* unanswered;
    } cases[] = {
        {L"-start", {"start 211 4"}, "start"},
        {L"-stop", {"stop"}, "stop"},
        {L"-auto 5000 -i 97", {"start 97 4"}, "start"},
        {L"-start -mode l",
         {"create \\Windows\\celogflush.exe | -z 0 | 16", "start 211 64", "open 2035711 42", "terminate 42 0"},
         "start"},
        {L"-auto 300 -mode l",
         {"create \\Windows\\celogflush.exe | -z 0 | 16", "start 211 64", "open 2035711 42", "terminate 42 0"},
         "start"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.instrumentRuns = false;
        // Unlike a flusher that cannot be ended, an instrument that does not answer decides the
        // exit code.
        EXPECT_EQ(profiler::run(c.line, platform), profiler::kExitNoInstrument) << FakePlatform::narrow(c.line);
        EXPECT_EQ(platform.calls, c.calls) << FakePlatform::narrow(c.line);
        EXPECT_EQ(platform.errors, std::string("profiler: no instrument runs on the root /tmp/r: nothing to ") +
                                       c.unanswered + "\n")
            << FakePlatform::narrow(c.line);
    }

    // Help and parameter errors are told apart from a missing instrument: the platform is never asked.
    FakePlatform help;
    // Would make any start or stop fail with an error text, so the empty errors below show that
    // none was tried.
    help.instrumentRuns = false;
    EXPECT_EQ(profiler::run(L"-h", help), profiler::kExitNoAction);
    EXPECT_EQ(help.errors, "");
}
