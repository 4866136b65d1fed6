/*
 * Checks how bytes typed at a terminal become instrument keys, actions of the front end and edits
 * of its console line. Both decoders take the bytes at hand and a flag that tells whether more may
 * follow, and report how many bytes they used. A count of 0 means that the sequence is still
 * unfinished and the bytes must be kept for the next call. The remaining tests tie the decoded
 * names to the key map, which scripts use as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/KeyMap.h"
#include "host/TerminalFrontEnd.h"

namespace {

using host::TerminalAction;

TEST(TerminalKeys, DecodesKeysAndEscapeSequences)
{
    // An entry with the action InstrumentKey but no key name marks a sequence nobody knows: it
    // must yield None and still be consumed whole, as the six bytes of "\x1b[1;5C". For Esc
    // followed by x only one byte is consumed, which leaves the x to be decoded as a key of its
    // own.
    const struct {
        std::string bytes;
        TerminalAction action;
        const char* key;
        std::size_t consumed;
    } cases[] = {
        {"7", TerminalAction::InstrumentKey, "7", 1},
        {"-", TerminalAction::InstrumentKey, "minus", 1},
        {".", TerminalAction::InstrumentKey, "point", 1},
        {"\r", TerminalAction::InstrumentKey, "enter", 1},
        {"\x1b[A", TerminalAction::InstrumentKey, "up", 3},
        {"\x1b[D", TerminalAction::InstrumentKey, "left", 3},
        {"\x1bOP", TerminalAction::InstrumentKey, "f1", 3},
        {"\x1b[14~", TerminalAction::InstrumentKey, "f4", 5},
        {"\x1b[1;5C", TerminalAction::InstrumentKey, nullptr, 6},
        {"\x1bx", TerminalAction::InstrumentKey, "esc", 1},
        {"\t", TerminalAction::InstrumentKey, "shift", 1},
        {"e", TerminalAction::InstrumentKey, "target", 1},
        {"p", TerminalAction::InstrumentKey, "page", 1},
        {"\x1b[6~", TerminalAction::InstrumentKey, "page", 4},
        {"g", TerminalAction::InstrumentKey, "home", 1},
        {"\x1b[H", TerminalAction::InstrumentKey, "home", 3},
        {"\x1bOH", TerminalAction::InstrumentKey, "home", 3},
        {":", TerminalAction::Console, nullptr, 1},
        {"u", TerminalAction::None, nullptr, 1},
        {"n", TerminalAction::NextTarget, nullptr, 1},
        {"t", TerminalAction::ChangeFace, nullptr, 1},
        {"L", TerminalAction::TurnRightFar, nullptr, 1},
        {"?", TerminalAction::Help, nullptr, 1},
        {"Q", TerminalAction::Quit, nullptr, 1},
        {"#", TerminalAction::None, nullptr, 1},
    };
    for (const auto& testCase : cases) {
        std::size_t consumed = 0;
        const host::TerminalKey key = host::decodeTerminalKey(testCase.bytes, false, consumed);
        EXPECT_EQ(consumed, testCase.consumed) << testCase.bytes;
        if (testCase.key != nullptr) {
            EXPECT_EQ(key.action, testCase.action) << testCase.bytes;
            ASSERT_NE(key.instrumentKey, nullptr) << testCase.bytes;
            EXPECT_STREQ(key.instrumentKey, testCase.key);
        } else if (testCase.action != TerminalAction::InstrumentKey) {
            EXPECT_EQ(key.action, testCase.action) << testCase.bytes;
        } else {
            EXPECT_EQ(key.action, TerminalAction::None) << testCase.bytes; // an unknown sequence is dropped
        }
    }
}

TEST(TerminalKeys, ALoneEscapeWaitsForTheRestOfASequence)
{
    // With the flag false, Esc alone and Esc with a bracket could both be the start of an arrow
    // key, so nothing is consumed. With the flag true nothing more will come, and the same single
    // byte is the key esc.
    std::size_t consumed = 0;
    host::decodeTerminalKey("\x1b", false, consumed);
    EXPECT_EQ(consumed, 0u);
    host::decodeTerminalKey("\x1b[", false, consumed);
    EXPECT_EQ(consumed, 0u);
    const host::TerminalKey key = host::decodeTerminalKey("\x1b", true, consumed);
    EXPECT_EQ(consumed, 1u);
    ASSERT_EQ(key.action, TerminalAction::InstrumentKey);
    EXPECT_STREQ(key.instrumentKey, "esc");
}

TEST(TerminalKeys, EveryMappedKeyIsAnInstrumentKey)
{
    // The decoder hands out names and the key map looks them up. A name spelled differently in the
    // two would decode well and then find no key.
    for (const char* bytes : {"0", "9", "z", "v", "f", "m", "e", "p", "g", "\x1b[B", "\x1b[C", "\x1bOS", "\x1b[5~"}) {
        std::size_t consumed = 0;
        const host::TerminalKey key = host::decodeTerminalKey(bytes, true, consumed);
        ASSERT_EQ(key.action, TerminalAction::InstrumentKey) << bytes;
        EXPECT_NE(host::findInstrumentKey(key.instrumentKey), nullptr) << bytes;
    }
}

// The console line takes printable characters, Backspace, Enter and a lone Esc;
// an arrow's sequence is dropped whole rather than typed as "[A".
TEST(TerminalKeys, TheConsoleLineTakesCharactersErasesRunsAndLeaves)
{
    using host::ConsoleEdit;
    // The lone Esc appears twice: complete, it leaves the line; incomplete, it consumes nothing
    // and waits. The last entry is a letter of two bytes in UTF-8, of which the first is dropped
    // by itself, since only printable ASCII is taken.
    const struct {
        std::string bytes;
        bool complete;
        ConsoleEdit edit;
        char character;
        std::size_t consumed;
    } cases[] = {
        {"w", false, ConsoleEdit::Character, 'w', 1},
        {" ", false, ConsoleEdit::Character, ' ', 1},
        {"-", false, ConsoleEdit::Character, '-', 1},
        {"\x7f", false, ConsoleEdit::Erase, 0, 1},
        {"\b", false, ConsoleEdit::Erase, 0, 1},
        {"\r", false, ConsoleEdit::Run, 0, 1},
        {"\n", false, ConsoleEdit::Run, 0, 1},
        {"\x1b", true, ConsoleEdit::Leave, 0, 1},
        {"\x1b", false, ConsoleEdit::None, 0, 0},
        {"\x1b[A", false, ConsoleEdit::None, 0, 3},
        {"\x1b[1;5C", false, ConsoleEdit::None, 0, 6},
        {"\t", false, ConsoleEdit::None, 0, 1},
        {"\xc3\xa9", false, ConsoleEdit::None, 0, 1},
    };
    for (const auto& testCase : cases) {
        // The start value 99 matches no entry, so a decoder that fails to set the count is caught,
        // even where 0 is expected.
        std::size_t consumed = 99;
        const host::ConsoleKey key = host::decodeConsoleKey(testCase.bytes, testCase.complete, consumed);
        EXPECT_EQ(key.edit, testCase.edit) << testCase.bytes;
        EXPECT_EQ(key.character, testCase.character) << testCase.bytes;
        EXPECT_EQ(consumed, testCase.consumed) << testCase.bytes;
    }
}

// The names a script and the help give: every key, runs of numbered ones written
// as one; no name for the user keys, which no keypad code reaches.
TEST(TerminalKeys, TheKeyNamesListEveryKey)
{
    // The text is compared whole, so a key added to the map, or moved within it, changes the
    // expected string here.
    EXPECT_EQ(host::instrumentKeyNames(), "0-9, minus, point, esc, enter, up, down, left, right, f1-f4, shift, menu, "
                                          "fnc, target, page, home");
    EXPECT_EQ(host::findInstrumentKey("user"), nullptr);
}

} // namespace
