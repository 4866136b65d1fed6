#include <gtest/gtest.h>

#include <string>

#include "host/KeyMap.h"
#include "host/TerminalFrontEnd.h"

namespace {

using host::TerminalAction;

TEST(TerminalKeys, DecodesKeysAndEscapeSequences)
{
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
    for (const char* bytes : {"0", "9", "z", "v", "u", "f", "\x1b[B", "\x1b[C", "\x1bOS"}) {
        std::size_t consumed = 0;
        const host::TerminalKey key = host::decodeTerminalKey(bytes, true, consumed);
        ASSERT_EQ(key.action, TerminalAction::InstrumentKey) << bytes;
        EXPECT_NE(host::findInstrumentKey(key.instrumentKey), nullptr) << bytes;
    }
}

} // namespace
