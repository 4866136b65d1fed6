/*
 * Checks the conversions between wide text and UTF-8, UTF-16 and Windows-1252, and the comparisons
 * that ignore case. Bad input is not refused: malformed UTF-8 and unpaired surrogates turn into
 * U+FFFD, and a character the ANSI page lacks turns into a question mark.
 */
#include <gtest/gtest.h>

#include "platform/Strings.h"

using namespace platform;

TEST(Strings, Utf8RoundTripsEveryPlane) {
    // Covers empty text and UTF-8 sequences of one, two, three and four bytes.
    const std::wstring texts[] = {L"", L"Job1", L"\u00C4\u00D6\u00DC \u00B0", L"\u4E2D\u6587", L"\U0001F600x"};
    for (const std::wstring& text : texts) EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
    EXPECT_EQ(wideToUtf8(L"\u00B0"), "\xC2\xB0");
}

TEST(Strings, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        // A literal is split where a hex digit follows an escape, as the escape would swallow it.
        // A bad sequence gives one replacement in all, not one per byte.
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {"a\xFF" "b", L"a\uFFFDb"},
        {"\xC3", L"\uFFFD"},                  // truncated at the end
        {"\xC0\xAF", L"\uFFFD"},              // overlong slash
        {"\xED\xA0\x80", L"\uFFFD"},          // an encoded surrogate
        {"\xE4\xB8" "A", L"\uFFFDA"},         // cut short before a plain byte
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToWide(c.bytes), c.wide) << c.bytes;
}

TEST(Strings, Utf16PairsSurrogatesAndReplacesUnpairedOnes) {
    EXPECT_EQ(wideToUtf16(L"\U0001F600"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(utf16ToWide(u"\xD83D\xDE00"), L"\U0001F600");
    EXPECT_EQ(utf16ToWide(std::u16string(u"a\xD83D" "b")), L"a\uFFFDb");
    EXPECT_EQ(utf16ToWide(std::u16string(1, u'\xDE00')), L"\uFFFD");
}

TEST(Strings, BigEndianUtf16BytesIgnoreAnOddTrailingByte) {
    const std::uint8_t bytes[] = {0x00, 'O', 0x00, 'K', 0x4E, 0x2D, 0x12};
    EXPECT_EQ(utf16BeBytesToWide(bytes, sizeof bytes), L"OK\u4E2D");
    // The length is given because the first byte is zero and would end the literal.
    EXPECT_EQ(wideToUtf16BeBytes(L"A\u4E2D"), std::string("\x00" "A" "\x4E\x2D", 4));
    EXPECT_EQ(utf16BeBytesToWide(nullptr, 4), L"");
}

TEST(Strings, AnsiIsWindows1252) {
    EXPECT_EQ(wideToAnsi(L"\u20AC\u00E9\u2122"), "\x80\xE9\x99");
    EXPECT_EQ(wideToAnsi(L"\u4E2D"), "?");
    EXPECT_EQ(ansiToWide("\x80\xE9\x99"), L"\u20AC\u00E9\u2122");
    // Windows-1252 has no character for 0x81, so the byte keeps its number and survives both
    // directions.
    EXPECT_EQ(ansiToWide("\x81"), L"\u0081");
    EXPECT_EQ(wideToAnsi(L"\u0081\u0090"), "\x81\x90");
}

TEST(Strings, CaseInsensitiveComparisonCoversLatinGreekAndCyrillic) {
    EXPECT_TRUE(equalsNoCase(L"Internal Memory", L"INTERNAL memory"));
    EXPECT_TRUE(equalsNoCase(L"\u00E4\u00F6\u00FC", L"\u00C4\u00D6\u00DC"));
    EXPECT_TRUE(equalsNoCase(L"\u0161\u017E", L"\u0160\u017D"));
    EXPECT_TRUE(equalsNoCase(L"\u03B1\u0431", L"\u0391\u0411"));
    EXPECT_FALSE(equalsNoCase(L"Job1", L"Job2"));
    EXPECT_FALSE(equalsNoCase(L"Job", L"Jobs"));
    // U+00FF has its capital outside Latin-1, and the division sign lies among the small letters
    // without having a capital.
    EXPECT_EQ(toUpper(L"job\u00FF\u00F7"), L"JOB\u0178\u00F7");
}

TEST(Strings, OrderIgnoringCase) {
    // The result is exactly -1, 0 or 1. In the last case the first letters are equal, so b against
    // A decides.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    } cases[] = {
        {L"alpha", L"BETA", -1}, {L"Beta", L"alpha", 1},  {L"JOB", L"job", 0},  {L"job", L"JOBS", -1},
        {L"Job", L"Job", 0},     {L"Job", L"job1", -1},   {L"", L"a", -1},      {L"\u00E4b", L"\u00C4A", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareNoCase(c.a, c.b), c.order) << "a=" << wideToUtf8(c.a) << " b=" << wideToUtf8(c.b);
    }
}
