/*
 * Pins down a text class of at most 56 characters, along with free functions that convert between
 * wide and 8-bit text. The plain tests build strings directly from literals. The fixture tests
 * first load a generated language file into the shared LanguageResourcesC instance and then fetch
 * texts by number. Since that instance outlives a test, the fixture detaches the file again, and
 * the last test detaches it itself before asking for a text.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"

using namespace shelltest;

namespace {
// The buffer holds 56 characters and the terminator, so a string at full capacity still fits. A
// failed conversion is recorded as a test failure, but the caller still gets whatever the buffer
// holds.
std::string narrow(const UIStringC& value)
{
    char buffer[57] = {};
    EXPECT_TRUE(value.toAscii(buffer, sizeof buffer));
    return buffer;
}

// Texts of the current language for the tests below; detached afterwards.
class UIStringTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Items 11 and 12 stand on either side of the 56 character limit, 13 is stored without a
        // terminator, and 14 holds characters outside ASCII.
        file_ = makeLanguageFile({.texts = {
                                      {10, utf16Item(u"Station")},
                                      {11, utf16Item(std::u16string(56, u'x'))},
                                      {12, utf16Item(std::u16string(57, u'y'))},
                                      {13, utf16Item(u"abc", false)},
                                      {14, utf16Item(u"\u00E4\u20AC")},
                                  }});
        // The bytes belong to a member, so they remain valid until TearDown has replaced them with
        // null.
        LanguageResourcesC::getInstance().load(file_.data(), static_cast<unsigned long>(file_.size()));
    }
    void TearDown() override { LanguageResourcesC::getInstance().load(nullptr, 0); }

    Bytes file_;
};
} // namespace

TEST(UIStringC, HoldsAtMost56Characters)
{
    const std::string full(56, 'a');
    EXPECT_EQ(UIStringC(full.c_str()).getLength(), 56u);
    // A source of 57 characters is not cut to 56: the string stays empty. Appending behaves
    // differently, as below.
    EXPECT_TRUE(UIStringC((full + "b").c_str()).isEmpty());
    EXPECT_TRUE(UIStringC(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_TRUE(UIStringC(std::u16string(57, u'q').c_str()).isEmpty());

    UIStringC appended(full.c_str());
    appended += UIStringC("more");
    appended += "text";
    appended += 'c';
    EXPECT_EQ(appended.getLength(), 56u);
    // Index 56 is the terminator's place behind a full text, and the three appends must not have
    // overwritten it.
    EXPECT_EQ(appended.getText()[56], 0);
    EXPECT_TRUE(appended.isConsistent());
    EXPECT_EQ(narrow(UIStringC("ab") + "cd" + 'e'), "abcde");
}

TEST(UIStringC, ExtractKeepsTheTextWhenTheRangeIsNotThere)
{
    UIStringC value("abcde");
    value.extract(3, 2);
    EXPECT_EQ(narrow(value), "de");
    EXPECT_TRUE(value.isConsistent());
    UIStringC unchanged("abcde");
    // Two characters from index 4 would end at 6, beyond the length of 5, so nothing is cut out.
    // Above, 3 + 2 = 5 just fits.
    unchanged.extract(4, 2);
    EXPECT_EQ(narrow(unchanged), "abcde");
}

TEST(UIStringC, DisplayWidthCountsWideCharactersTwice)
{
    // Three narrow characters and one wide one: 3 + 2 = 5. The next two lines place the limit
    // between 0x7E and 0x7F.
    EXPECT_EQ(UIStringC::getDisplayWidth(u"abc\u00E4"), 5);
    EXPECT_EQ(UIStringC::getDisplayWidth(u"\u007F"), 2);
    EXPECT_EQ(UIStringC::getDisplayWidth(u"~"), 1);
}

TEST(UIStringC, ToAsciiNeedsRoomForTheTerminatorAndEightBitCharacters)
{
    const UIStringC value("abc");
    char buffer[8] = {};
    // Three characters need four bytes with the terminator.
    EXPECT_FALSE(value.toAscii(buffer, 3));
    EXPECT_TRUE(value.toAscii(buffer, 4));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_FALSE(UIStringC(u"a\u20AC").toAscii(buffer, sizeof buffer));
}

TEST(UIStringC, NumbersReadAsTheStandardConversions)
{
    EXPECT_EQ(UIStringC("  42abc").toInt(), 42);
    EXPECT_EQ(UIStringC("-7").toLong(), -7);
    EXPECT_DOUBLE_EQ(UIStringC("1.25m").toDouble(), 1.25);
    // A character beyond eight bits spoils the whole conversion: the result is 0, not the leading
    // 12, whereas the trailing letters in "42abc" merely end the number.
    EXPECT_EQ(UIStringC(u"12\u20AC").toInt(), 0);
}

TEST(UIStringC, FormatRefusesLongFormatsAndEmptiesOnLongResults)
{
    UIStringC value("keep");
    // The return value is the full length of 60 although the text did not fit and the string is
    // now empty, so a positive result does not prove success.
    EXPECT_EQ(value.format("%s", std::string(60, 'z').c_str()), 60);
    EXPECT_TRUE(value.isEmpty());
    UIStringC kept("keep");
    const std::string longFormat(57, 'f');
    const char* format = longFormat.c_str();
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-security"
#endif
    // A format of 57 characters is refused before the string is touched, hence -1 and the old
    // text.
    EXPECT_EQ(kept.format(format), -1);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    EXPECT_EQ(narrow(kept), "keep");
    EXPECT_EQ(kept.format("TXTID%hd", static_cast<short>(812)), 8);
    EXPECT_EQ(narrow(kept), "TXTID812");
    UIStringC wide;
    EXPECT_EQ(wide.format(u"%d-%d", 3, 4), 3);
    EXPECT_EQ(narrow(wide), "3-4");
}

TEST(UIStringC, EqualityComparesLengthAndCharacters)
{
    EXPECT_EQ(UIStringC("abc"), UIStringC(u"abc"));
    EXPECT_NE(UIStringC("abc"), UIStringC("abd"));
    EXPECT_NE(UIStringC("ab"), UIStringC("abc"));
    EXPECT_EQ(UIStringC('\0'), UIStringC());
}

TEST(TextConversions, WideToAsciiBlanksWhatDoesNotFit)
{
    char out[8] = {};
    // The false result reports a loss, but the output is still complete: the character that does
    // not fit becomes a blank and the ones after it are kept.
    EXPECT_FALSE(wideToAscii(out, u"a\u20ACb"));
    EXPECT_STREQ(out, "a b");
    EXPECT_TRUE(wideToAscii(out, u""));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(wideToAscii(out, static_cast<const char16_t*>(nullptr)));
    // The count includes the terminator, so 4 leaves room for three characters. Cutting the text
    // short does not count as a failure.
    EXPECT_TRUE(wideToAsciiN(out, L"abcdefghij", 4));
    EXPECT_STREQ(out, "abc");
    char16_t wide[4] = {1, 1, 1, 1};
    asciiToWideN(wide, "\xE4xyz", 3);
    // The byte must widen to 0x00E4. Extending the sign of a signed char would give 0xFFE4.
    EXPECT_EQ(wide[0], 0xE4);
    EXPECT_EQ(wide[2], 0);
}

TEST_F(UIStringTexts, LoadsTextsByIdFromTheCurrentLanguage)
{
    EXPECT_EQ(UIStringC(10), UIStringC("Station"));
    EXPECT_EQ(UIStringC(11).getLength(), 56u);
    EXPECT_EQ(UIStringC(14), UIStringC(u"\u00E4\u20AC"));
}

TEST_F(UIStringTexts, MissingOrTooLongTextsLeaveTheStringAlone)
{
    EXPECT_TRUE(UIStringC(12).isEmpty());
    EXPECT_TRUE(UIStringC(99).isEmpty());
    UIStringC value("old");
    // Both kinds of failure, a text too long and a number not present, return false and keep the
    // old text. The constructors above have no old text and end up empty.
    EXPECT_FALSE(value.loadText(12));
    EXPECT_FALSE(value.loadText(99));
    EXPECT_EQ(value, UIStringC("old"));
    EXPECT_TRUE(value.loadText(10));
    EXPECT_EQ(value, UIStringC("Station"));
}

TEST_F(UIStringTexts, TextWithoutTerminatorEndsWithItsItem)
{
    // No zero follows "abc" in the item, so the length has to come from the item's size.
    EXPECT_EQ(UIStringC(13), UIStringC("abc"));
}

TEST(UIStringC, TextsAreEmptyWithoutALanguage)
{
    LanguageResourcesC::getInstance().load(nullptr, 0);
    EXPECT_TRUE(UIStringC(10).isEmpty());
    UIStringC value("old");
    EXPECT_FALSE(value.loadText(10));
}
