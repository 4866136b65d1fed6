/*
 * Checks the registry as callers see it and the text format behind it. The fixture tests write
 * values, call reload() and ask again, so that the answers have to come from the file below the
 * root; the last test parses and formats text directly, without a root. Keys and value names are
 * compared without case throughout, while the spelling first stored is the one listed.
 */
#include <fstream>

#include "TestRoot.h"
#include "platform/RegistryFile.h"

using namespace platform;

class RegistryTest : public TestRoot {};

TEST_F(RegistryTest, ValuesSurviveAReloadFromTheFileBelowTheRoot) {
    EXPECT_FALSE(Registry::keyExists(L"ControlPanel\\Vesko"));
    // The text holds what a format of lines and quotes has to escape: a quote, a backslash, a line
    // end, and a letter outside ASCII.
    ASSERT_TRUE(Registry::setString(L"ControlPanel\\Vesko", L"DEVNAME", L"TS-\u00C4 \"1\"\\\r\n"));
    ASSERT_TRUE(Registry::setDword(L"ControlPanel\\Vesko", L"Count", 0xDEADBEEF));
    EXPECT_TRUE(std::filesystem::exists(root_ / "registry.txt"));
    Registry::reload();
    EXPECT_TRUE(Registry::keyExists(L"CONTROLPANEL\\vesko"));
    // Only the subkey was written, yet its parent counts as existing too.
    EXPECT_TRUE(Registry::keyExists(L"ControlPanel"));
    EXPECT_EQ(Registry::getString(L"controlpanel\\VESKO", L"devname"), L"TS-\u00C4 \"1\"\\\r\n");
    EXPECT_EQ(Registry::getDword(L"ControlPanel\\Vesko", L"COUNT"), 0xDEADBEEFu);
    // A value of the other type is not there.
    EXPECT_FALSE(Registry::getDword(L"ControlPanel\\Vesko", L"DEVNAME"));
    EXPECT_FALSE(Registry::getString(L"ControlPanel\\Vesko", L"Missing"));
    // The names come sorted, not in the order of writing: DEVNAME was set first.
    EXPECT_EQ(Registry::valueNames(L"ControlPanel\\Vesko"), (std::vector<std::wstring>{L"Count", L"DEVNAME"}));
}

TEST_F(RegistryTest, OverwritingKeepsTheFirstSpellingAndDeletingRemoves) {
    ASSERT_TRUE(Registry::setString(L"ControlPanel\\Vesko", L"SMM", L"SMM.1.2.3.4"));
    // Other case and a trailing backslash still mean the same key, so this replaces the value and
    // adds none.
    ASSERT_TRUE(Registry::setString(L"CONTROLPANEL\\VESKO\\", L"smm", L"SMM.5.6.7.8"));
    EXPECT_EQ(Registry::valueNames(L"ControlPanel\\Vesko"), (std::vector<std::wstring>{L"SMM"}));
    EXPECT_EQ(Registry::getString(L"ControlPanel\\Vesko", L"SMM"), L"SMM.5.6.7.8");
    EXPECT_TRUE(Registry::deleteValue(L"ControlPanel\\Vesko", L"Smm"));
    EXPECT_FALSE(Registry::deleteValue(L"ControlPanel\\Vesko", L"Smm"));
    EXPECT_FALSE(Registry::deleteValue(L"No\\Key", L"Smm"));
    Registry::reload();
    EXPECT_FALSE(Registry::getString(L"ControlPanel\\Vesko", L"SMM"));
    EXPECT_TRUE(Registry::createKey(L"Empty\\Key"));
    Registry::reload();
    EXPECT_TRUE(Registry::keyExists(L"Empty\\Key"));
    EXPECT_FALSE(Registry::createKey(L"\\"));
    EXPECT_FALSE(Registry::createKey(L"Broken\nKey"));
    // Written out as it is, this key would put "[Injected]" on a line of its own, and the next
    // reload would read it as a key.
    EXPECT_FALSE(Registry::setDword(L"Broken\r\n[Injected]", L"A", 1));
    Registry::reload();
    EXPECT_FALSE(Registry::keyExists(L"Injected"));
    // An empty value name is valid and has to survive the file as well.
    ASSERT_TRUE(Registry::setString(L"Time Zones", L"", L"China Standard Time"));
    Registry::reload();
    EXPECT_EQ(Registry::getString(L"time zones", L""), L"China Standard Time");
}

TEST_F(RegistryTest, ANewRootHasItsOwnRegistry) {
    ASSERT_TRUE(Registry::setDword(L"A", L"B", 1));
    std::filesystem::path other = root_ / "other";
    FileSystem::setRoot(other);
    // The value belongs to the registry of the first root and must not shine through; it is back
    // once that root is set again.
    EXPECT_FALSE(Registry::getDword(L"A", L"B"));
    FileSystem::setRoot(root_);
    EXPECT_EQ(Registry::getDword(L"A", L"B"), 1u);
}

TEST(RegistryFile, SkipsUnreadableLinesAndKeepsTheRest) {
    // Two lines are good, A and S. Orphan comes before any key, 123456789 has nine hex digits
    // where a dword holds eight, and "\x4" lacks its second digit. Lost follows a broken heading
    // and must not land in the key Good.
    const char* text =
        "; written by hand\n"
        "\"Orphan\"=dword:1\n"
        "[Good]\r\n"
        "\"A\"=dword:0000001a\r\n"
        "\"Bad hex\"=dword:xyz\n"
        "\"Too long\"=dword:123456789\n"
        "\"Unknown\"=binary:00\n"
        "\"Open=string:\"x\"\n"
        "\"Trailing\"=string:\"x\"junk\n"
        "\"BadEscape\"=string:\"\\q\"\n"
        "\"Cut\"=string:\"\\x4\"\n"
        "\"S\"=string:\"caf\xC3\xA9\\t\\x01\"\n"
        "[]\n"
        "[Unclosed\n"
        "\"Lost\"=dword:2\n";
    RegistryKeys keys = parseRegistryText(text);
    ASSERT_EQ(keys.size(), 1u);
    // The text says "Good"; finding it as "GOOD" shows that the map itself ignores case.
    const RegistryKey& good = keys.at(L"GOOD");
    ASSERT_EQ(good.values.size(), 2u);
    EXPECT_EQ(good.values.at(L"A").dword, 0x1Au);
    // The two UTF-8 bytes C3 A9 become one character, and the escapes become a tab and the
    // character 1.
    EXPECT_EQ(good.values.at(L"S").text, L"caf\u00E9\t\x01");
    // What is formatted reads back the same.
    RegistryKeys again = parseRegistryText(formatRegistryText(keys));
    EXPECT_EQ(again.at(L"GOOD").values.at(L"S").text, L"caf\u00E9\t\x01");
    std::string formatted = formatRegistryText(keys);
    // Visits each line feed and looks at the character before it, so a single bare line feed fails
    // the test.
    for (std::size_t i = formatted.find('\n'); i != std::string::npos; i = formatted.find('\n', i + 1))
        EXPECT_EQ(formatted[i - 1], '\r');
}
