/*
 * Checks how script text becomes a list of commands, without running one. Most tests hand text to
 * host::parseScript and look at the kind, arguments, time-out and line number of what comes back,
 * or at the line and message of the refusal. The pictures a script waits for are loaded in a
 * second step, host::readScriptPictures, which works on the parsed commands and so must follow a
 * successful parse. The last test covers the factor that stretches time-outs, which needs no
 * script.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <cstdint>

#include "host/Script.h"
#include "host/TimeoutScale.h"

namespace {

using host::CommandKind;
using host::ScriptCommand;
using host::ScriptError;

// A failed parse is recorded but does not stop the caller, which still gets whatever the list
// holds. Callers that index several commands therefore assert the size first.
std::vector<ScriptCommand> parseOk(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_TRUE(host::parseScript(text, commands, error)) << error.message;
    return commands;
}

TEST(HostScript, ParsesEveryCommandWithItsArguments)
{
    const std::vector<ScriptCommand> commands = parseOk(
        "# a comment line\n"
        "key 7\n"
        "key f2 3   # trailing comment\n"
        "wait 250\r\n"
        "wait-dialog 2700\n"
        "wait-dialog 800 1500\n"
        "wait-closed 4770\n"
        "screenshot out/main screen.PNG\n"
        "aim P3\n"
        "turn 100.5 -3\n"
        "face\n"
        "send com4: GET/M/WI11  two  blanks\n"
        "expect STM1: ^%R1P,0,0:0 .*$ 700\n"
        "expect COM4: @W127\n"
        "usb plug /tmp/stick folder\n"
        "usb unplug\n"
        "\n"
        "quit\n");
    // Eighteen lines give sixteen commands, since the comment line and the blank line yield none.
    // A wrong size ends the test here, before the indexing below could run past the end.
    ASSERT_EQ(commands.size(), 16u);
    EXPECT_EQ(commands[0].kind, CommandKind::Key);
    EXPECT_EQ(commands[0].text, "7");
    EXPECT_EQ(commands[0].count, 1);
    EXPECT_EQ(commands[1].count, 3);
    // Skipped lines still count: this is the second command but stands on the third line of the
    // text, after the comment line.
    EXPECT_EQ(commands[1].line, 3);
    // This line ends in CR LF, so the carriage return must not end up in the number.
    EXPECT_EQ(commands[2].ms, 250u);
    EXPECT_EQ(commands[3].dialogId, 2700);
    EXPECT_EQ(commands[3].ms, host::kDefaultWaitDialogMs);
    EXPECT_EQ(commands[4].ms, 1500u);
    EXPECT_EQ(commands[5].kind, CommandKind::WaitClosed);
    EXPECT_EQ(commands[5].dialogId, 4770);
    EXPECT_EQ(commands[5].ms, host::kDefaultWaitClosedMs);
    // A blank in the path does not split it, and the extension is accepted in capitals.
    EXPECT_EQ(commands[6].text, "out/main screen.PNG");
    EXPECT_EQ(commands[7].text, "P3");
    EXPECT_DOUBLE_EQ(commands[8].hzGon, 100.5);
    EXPECT_DOUBLE_EQ(commands[8].vGon, -3.0);
    EXPECT_EQ(commands[9].kind, CommandKind::Face);
    // The device was written "com4:" and comes back in capitals as a wide string.
    EXPECT_EQ(commands[10].device, L"COM4:");
    // The text to send keeps its inner double blanks, so it cannot be rebuilt from split words.
    EXPECT_EQ(commands[10].text, "GET/M/WI11  two  blanks");
    EXPECT_EQ(commands[11].device, L"STM1:");
    // The pattern contains a blank itself; only the last word, 700, is taken off as the time-out.
    EXPECT_EQ(commands[11].text, "^%R1P,0,0:0 .*$");
    EXPECT_EQ(commands[11].ms, 700u);
    ASSERT_TRUE(commands[11].pattern);
    EXPECT_TRUE(commands[11].pattern->search("%R1P,0,0:0 12"));
    EXPECT_EQ(commands[12].ms, host::kDefaultExpectMs);
    EXPECT_EQ(commands[13].kind, CommandKind::UsbPlug);
    EXPECT_EQ(commands[13].text, "/tmp/stick folder");
    EXPECT_EQ(commands[14].kind, CommandKind::UsbUnplug);
    EXPECT_EQ(commands[15].kind, CommandKind::Quit);
}

TEST(HostScript, RefusesBadLinesWithTheirNumber)
{
    const struct {
        const char* text;
        int line;
        // A fragment to be found in the error message, not the whole of it. The two unknown-key
        // rows each check a different stretch of the same key list.
        const char* message;
    } cases[] = {
        {"key 1\nkey banana\n", 2, "unknown key \"banana\"; the keys: 0-9, minus, point, esc, enter, up, down,"},
        {"key user\n", 1, "f1-f4, shift, menu, fnc, target, page, home"},
        {"key 1 0\n", 1, "bad count"},
        {"key 1 1001\n", 1, "bad count"},
        {"key\n", 1, "wrong number"},
        {"wait\n", 1, "wrong number"},
        {"wait -5\n", 1, "bad time"},
        {"wait 3600001\n", 1, "bad time"},
        {"wait-dialog x\n", 1, "bad dialog id"},
        {"wait-dialog 2700 soon\n", 1, "bad time-out"},
        {"wait-closed\n", 1, "wrong number"},
        {"wait-closed 40000\n", 1, "wait-closed: bad dialog id"},
        {"screenshot shot.jpg\n", 1, ".png or .pbm"},
        {"screenshot\n", 1, ".png or .pbm"},
        {"turn 1\n", 1, "wrong number"},
        {"turn 1 inf\n", 1, "bad angle"},
        {"face now\n", 1, "wrong number"},
        {"send COM9: hello\n", 1, "unknown device"},
        {"send COM4:\n", 1, "nothing to send"},
        {"expect COM4: (unclosed\n", 1, "bad pattern"},
        {"key 1\nexpect COM4: ^@**************************M4: 700\n", 2, "a quantifier follows a quantifier"},
        {"expect COM4:\n", 1, "1 to 256"},
        {"usb plug\n", 1, "needs the folder"},
        {"usb eject\n", 1, "plug DIR"},
        {"wait-screen\n", 1, "needs a file"},
        {"wait-file 100\nwait-file\n", 2, "needs a file"},
        {"sim\n", 1, "1 to 256"},
        {"wait-idle soon\n", 1, "bad time-out"},
        {"wait-distance 1 2\n", 1, "wrong number"},
        {"wait-distance 3600001\n", 1, "bad time-out"},
        {"quit now\n", 1, "wrong number"},
        {"jump 3\n", 1, "unknown command"},
    };
    // Each row gets a fresh list and error, so nothing is left over from the row before. The
    // checks do not stop the loop, and each prints the row's text to tell which one failed.
    for (const auto& testCase : cases) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(host::parseScript(testCase.text, commands, error)) << testCase.text;
        EXPECT_EQ(error.line, testCase.line) << testCase.text;
        EXPECT_NE(error.message.find(testCase.message), std::string::npos) << testCase.text << ": " << error.message;
    }
}

TEST(HostScript, RefusesOversizedScriptsLinesAndPatterns)
{
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_FALSE(host::parseScript(std::string(host::kMaxScriptBytes + 1, '\n'), commands, error));
    EXPECT_EQ(error.line, 0);
    // The digits alone fill the permitted length, so "wait " puts the second line five characters
    // over it.
    EXPECT_FALSE(host::parseScript("wait 1\nwait " + std::string(host::kMaxScriptLineLength, '1') + "\n", commands, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_FALSE(host::parseScript("expect COM4: " + std::string(host::kMaxPatternLength + 1, 'a') + "\n", commands, error));
    // A pattern of exactly the maximum length passes, which also requires the line limit to leave
    // room for "expect COM4: " before it.
    EXPECT_TRUE(host::parseScript("expect COM4: " + std::string(host::kMaxPatternLength, 'a') + "\n", commands, error));
}

TEST(HostScript, ATrailingNumberOfExpectIsTheTimeOutOnlyAfterAPattern)
{
    const std::vector<ScriptCommand> commands = parseOk("expect COM4: 200\nexpect COM4: a 200\n");
    ASSERT_EQ(commands.size(), 2u);
    // A lone number is the pattern itself and the default time-out applies; otherwise the command
    // would have nothing to look for.
    EXPECT_EQ(commands[0].text, "200");
    EXPECT_EQ(commands[0].ms, host::kDefaultExpectMs);
    EXPECT_EQ(commands[1].text, "a");
    EXPECT_EQ(commands[1].ms, 200u);
}

TEST(HostScript, TheWaitsForAScreenAFileTheIdleMeterAndADistanceTakeTheirTimeOutAndSimPassesItsLine)
{
    std::vector<ScriptCommand> commands = parseOk("wait-screen pictures/main screen.txt 700\n"
                                                  "wait-file out/a b.txt\n"
                                                  "sim fault meter-silent 1\n"
                                                  "wait-idle 300\n"
                                                  "wait-distance\n"
                                                  "wait-distance 20000\n");
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].kind, CommandKind::WaitScreen);
    EXPECT_EQ(commands[0].text, "pictures/main screen.txt");
    EXPECT_EQ(commands[0].ms, 700u);
    EXPECT_EQ(commands[1].kind, CommandKind::WaitFile);
    EXPECT_EQ(commands[1].text, "out/a b.txt");
    EXPECT_EQ(commands[1].ms, host::kDefaultWaitFileMs);
    EXPECT_EQ(commands[2].kind, CommandKind::Sim);
    EXPECT_EQ(commands[2].text, "fault meter-silent 1");
    EXPECT_EQ(commands[3].kind, CommandKind::WaitIdle);
    EXPECT_EQ(commands[3].ms, 300u);
    EXPECT_EQ(commands[4].kind, CommandKind::WaitDistance);
    EXPECT_EQ(commands[4].ms, host::kDefaultWaitDistanceMs);
    EXPECT_EQ(commands[5].ms, 20000u);

    // The pictures are read before the run: a missing or malformed one names its line.
    ScriptError error;
    // Parsing accepted the name without opening the file; the missing picture shows up only in
    // this step.
    EXPECT_FALSE(host::readScriptPictures(commands, error));
    EXPECT_EQ(error.line, 1);
    EXPECT_NE(error.message.find("pictures/main screen.txt: cannot read it"), std::string::npos) << error.message;
    const std::string picture = ::testing::TempDir() + "picture.txt";
    std::string rows;
    for (int y = 0; y < 96; ++y) {
        // A picture is 96 rows of 160 characters, 161 with the newline. The first row differs from
        // the others so that the seam between rows can be recognised below.
        rows += std::string(160, y == 0 ? '#' : '?') + "\n";
    }
    // The first text is cut after 90 complete rows, 14490 of 15456 characters, so it is the number
    // of rows that fails and not a broken row.
    for (const std::string& text : {rows.substr(0, 161 * 90), rows}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(picture, std::ios::binary) << text;
        commands = parseOk("wait-screen " + picture + "\n");
        const bool good = text.size() == rows.size();
        EXPECT_EQ(host::readScriptPictures(commands, error), good) << error.message;
        ASSERT_EQ(commands[0].picture != nullptr, good);
        if (good) {
            // Offset 159 is the last character of the first row and 160 the first of the second:
            // the newlines are dropped from the stored picture, or this would read "#" and a
            // newline.
            EXPECT_EQ(commands[0].picture->substr(159, 2), "#?");
        } else {
            EXPECT_NE(error.message.find("fewer than 96 lines"), std::string::npos) << error.message;
        }
    }
}

TEST(HostScript, TheTimeOutFactorIsANumberFromATenthToAHundredAndStretchesWithoutOverflow)
{
    const struct {
        const char* text;
        bool valid;
        double scale;
    } cases[] = {
        {"1", true, 1.0},     {"0.1", true, 0.1},  {"100", true, 100.0}, {"2.5", true, 2.5},
        {"0", false, 0.0},    {"0.09", false, 0.0}, {"100.5", false, 0.0}, {"-2", false, 0.0},
        {"nan", false, 0.0},  {"inf", false, 0.0}, {"", false, 0.0},      {"3x", false, 0.0},
        {" 3", false, 0.0},
    };
    for (const auto& testCase : cases) {
        // A value outside the valid range, so a refused text that still wrote to the factor would
        // be noticed.
        double scale = -1.0;
        EXPECT_EQ(host::parseTimeoutScale(testCase.text, scale), testCase.valid) << testCase.text;
        EXPECT_EQ(scale, testCase.valid ? testCase.scale : -1.0) << "a refused text leaves the factor: " << testCase.text;
    }
    EXPECT_EQ(host::scaledMs(300, 2.5), 750u);
    // The longest wait times the largest factor, 3600000 times 100, still fits in 32 bits.
    EXPECT_EQ(host::scaledMs(host::kMaxWaitMs, 100.0), 360000000u);
    // A product too large for 32 bits stops at the maximum; wrapped round, it would give a wrong
    // and possibly much shorter wait.
    EXPECT_EQ(host::scaledMs(UINT32_MAX / 2, 100.0), UINT32_MAX);
}

} // namespace
