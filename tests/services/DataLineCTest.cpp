#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PoolTestRoot.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/CTeskInterface.h"
#include "services/DataLineC.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace {

constexpr SPL_UNIT kPlainNumber = static_cast<SPL_UNIT>(4); // passes unconverted

TEST(DataLine, ModifyStringLenShortensForNarrowFields)
{
    struct Case { const wchar_t* text; unsigned short maxLength; bool keepExtension; std::wstring result; };
    const Case cases[] = {
        {L"ABCDEFGHIJKL.txt", 10, true, L"ABCDE~.txt"},
        {L"ABCDEFGHIJ", 6, false, L"ABCDE~"},
        {L"ABCDEFGHIJ", 6, true, L"ABCDE~"},         // no dot: as without the extension
        {L"ABCDEFGH.txt", 9, false, L"ABCDEFGH~"},
        {L"ab.cdefghij", 8, true, L"ab.cdef~"},       // a long extension is cut too
        {L"ABCDEFGHIJKL.tx", 8, true, L"ABCD~.tx"},
        {L"short.txt", 9, true, L"short.txt"},        // fits
        {L"ABCDEFGHIJ", 4, false, L"ABCDEFGHIJ"},     // below 5 nothing is cut
        {L"", 6, false, L""},
    };
    for (const Case& c : cases) {
        const wchar_t* result = DataLineC::ModifyStringLen(c.text, c.maxLength, c.keepExtension);
        EXPECT_EQ(std::wstring(result), c.result) << c.text << " " << c.maxLength;
    }
    // A text that fits is handed back itself.
    const wchar_t* fits = L"name.job";
    EXPECT_EQ(DataLineC::ModifyStringLen(fits, 20, true), fits);
}

TEST(DataLine, ModifyStringLenNeverExceedsTheLibraryBuffer)
{
    const std::wstring longText(600, L'x');
    const std::wstring result = CTeskInterface::GetInstance()->ModifyStringLen(longText.c_str(), 1000, false);
    EXPECT_EQ(result, std::wstring(254, L'x') + L"~");
    const std::wstring withExtension = std::wstring(400, L'y') + L".dat";
    const std::wstring kept = DataLineC::ModifyStringLen(withExtension.c_str(), 65535, true);
    EXPECT_EQ(kept.size(), 255u);
    EXPECT_EQ(kept.substr(kept.size() - 5), L"~.dat");
}

TEST(DataLine, VsfWordGivesNumberTextAndValue)
{
    struct Case { const char* word; unsigned short number; std::string text; double value; short result; };
    const Case cases[] = {
        {"31...0+0000000000000750", 31, "+0000000000000750", 0.75, 0},
        {"81...1-0000000000010000", 81, "-0000000000010000", -3.048, 0},
        {"32...6+0000000000012345", 32, "+0000000000012345", 1.2345, 0},
        {"33...7+0000000000001000", 33, "+0000000000001000", 0.03048, 0},
        {"87...8+0000000000150000", 87, "+0000000000150000", 1.5, 0},
        {"11....+0000000000000P12", 11, "0000000000000P12", 0.0, 0},
        {"31...5+0000000000000750", 31, "+0000000000000750", 9.5, 2}, // unknown unit: refused, value untouched
        {"31...0+75", 31, "+75", 0.075, 0},                           // short: only what is there
        {"31...0+7x5", 31, "+7x5", 0.007, 0},                         // the number ends at the first non-digit
        {"31...0+xyz", 31, "+xyz", 9.5, 2},                           // no number at all: refused
        // Any other field is read as a C number: decimals, exponent, hexadecimal, leading blanks, and
        // more digits than a double holds, rounded.
        {"31...0+12.5", 31, "+12.5", 0.0125, 0},
        {"31...0+1e3", 31, "+1e3", 1.0, 0},
        {"31...0+0x10", 31, "+0x10", 0.016, 0},
        {"31...0 0000000000000750", 31, " 0000000000000750", 0.75, 0},
        {"81...0+9999999999999999", 81, "+9999999999999999", 9999999999999999.0 * 0.001, 0},
        {"31...0-", 31, "-", 9.5, 2},
        {"31", 31, "", 9.5, 2},
        {"", 0, "", 9.5, 2},
    };
    for (const Case& c : cases) {
        unsigned short number = 1234;
        char text[DataLineC::kWordTextChars] = "garbage";
        double value = 9.5;
        SPL_UNIT unit = SPL_UNIT_ANGLE;
        EXPECT_EQ(DataLineC::VSFWordToSystem(c.word, number, text, value, unit), c.result) << c.word;
        EXPECT_EQ(number, c.number) << c.word;
        EXPECT_EQ(std::string(text), c.text) << c.word;
        EXPECT_NEAR(value, c.value, 1e-12) << c.word;
        EXPECT_EQ(unit, SPL_UNIT_TEXT) << c.word;
    }
}

TEST(DataLine, TemplateGivesSettingDigitsAndWordNumbers)
{
    const DataLineC::Template parsed = DataLineC::parseTemplate("FMT1,ST196^1,ST139^0,ID11,ID21,ID8");
    EXPECT_EQ(parsed.settingDigits, "10");
    EXPECT_EQ(parsed.words, (std::vector<int>{11, 21, 8}));
    // Data words before the last setting item are not read.
    EXPECT_EQ(DataLineC::parseTemplate("ID11,ST196^1,ID42").words, std::vector<int>{42});
    EXPECT_TRUE(DataLineC::parseTemplate("ID11,ID21").settingDigits.empty());
    EXPECT_TRUE(DataLineC::parseTemplate("ST19^1").settingDigits.empty());
}

class DataLineTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        restartPools(true);
        TPLMgrC::getInstance()->init();
        status(40, 0);
        status(41, 0);
        status(51, 3);
        status(171, 0);
        entry(321, "1");
        entry(322, "0");
        entry(331, "X");
        entry(11, "P12");
        number(21, 123.456789);
        number(31, -12.345);
        entry(42, "Hello");
        entry(51, "+123");
    }
    void TearDown() override
    {
        KLVMgrC::destroyInstance();
        PoolRootTest::TearDown();
    }

    static void status(std::uint16_t id, std::int16_t value) { ASSERT_EQ(CPLMgr::getInstance()->setStatus(id, value), 0); }
    static void entry(std::uint16_t id, const char* text)
    {
        ASSERT_EQ(TPLMgrC::getInstance()->setEntry(id, text, 0.0, SPL_UNIT_TEXT, 0, false), 0);
    }
    static void number(std::uint16_t id, double value)
    {
        ASSERT_EQ(TPLMgrC::getInstance()->setEntry(id, "", value, kPlainNumber, 0, false), 0);
    }
    static double blockNumber()
    {
        double display = 0.0;
        double value = 0.0;
        EXPECT_EQ(SPLMgrC::getInstance()->getSysValue(920, kRelationCurrent, display, value, kSplCallInternal), 0);
        return value;
    }
    static std::string scan(const char* wordTemplate, short expected = 0)
    {
        char output[512] = {};
        EXPECT_EQ(CTeskInterface::GetInstance()->scanPrintFormat(const_cast<char*>(wordTemplate), 0, output), expected);
        return output;
    }
};

TEST_F(DataLineTest, LineCarriesEachWordOfTheTemplate)
{
    EXPECT_EQ(scan("FMT1,ST196^1,ID11,ID21,ID31,ID42,ID51,ID99"),
              "*11....+0000000000000P12 21.102+0000000012345678 31...0-0000000000012345 "
              "42....+00000000000Hello 51....+0000000000000123 \r\n");
    EXPECT_EQ(blockNumber(), 0.0);
}

TEST_F(DataLineTest, UnitCodesFollowTheUnitStatuses)
{
    struct Case { std::int16_t angle, distance, decimals; const char* line; };
    const Case cases[] = {
        {1, 0, 4, "*21.103+0000000012345678 31...6-0000000000123450 \r\n"},
        {3, 2, 3, "*21.105+0000000012345678 31...1-0000000000012345 \r\n"},
        {2, 7, 4, "*21.104+0000000012345678 31...7-0000000000123450 \r\n"},
    };
    for (const Case& c : cases) {
        status(40, c.angle);
        status(41, c.distance);
        status(51, c.decimals);
        EXPECT_EQ(scan("ST196^1,ID21,ID31"), c.line) << c.angle << " " << c.distance << " " << c.decimals;
    }
    // Other distance settings take the first digit of temporary entry 322, whose hundred-thousandths
    // the digits then count.
    entry(322, "8");
    status(40, 0);
    const Case fallbacks[] = {
        {0, 5, 3, "*21.182+0000000012345678 31...8-0000000001234500 \r\n"},
        {0, 1, 2, "*21.182+0000000012345678 31...8-0000000001234500 \r\n"},
    };
    for (const Case& c : fallbacks) {
        status(41, c.distance);
        status(51, c.decimals);
        EXPECT_EQ(scan("ST196^1,ID21,ID31"), c.line) << c.distance << " " << c.decimals;
    }
}

TEST_F(DataLineTest, TwoSettingItemsNumberTheBlocks)
{
    EXPECT_EQ(scan("ST196^1,ST139^1,ID11"), "*110000+0000000000000P12 \r\n");
    EXPECT_EQ(blockNumber(), 1.0);
    EXPECT_EQ(scan("ST196^1,ST139^1,ID41,ID11"), "*410001+0000000000000000 110001+0000000000000P12 \r\n");
    EXPECT_EQ(blockNumber(), 2.0);
}

TEST_F(DataLineTest, WithoutReadModeEveryWordCarriesEntry331)
{
    EXPECT_EQ(scan("ST196^0,ID11,ID42"), "*11....+000000000000000X 42....+000000000000000X \r\n");
}

// The direct output of a measurement just taken: each word carries the
// current value of the system pool entry with its number, not the word.
TEST_F(DataLineTest, ReadMode2TakesTheCurrentValuesOfTheSystemPool)
{
    SPLMgrC* pool = SPLMgrC::getInstance();
    ASSERT_EQ(pool->setSysAscii(11, "Q5", kSplCallInternal), 0);
    ASSERT_EQ(pool->setSysValue(31, 7.25, false, kRelationCurrent, kSplCallInternal), 0);
    EXPECT_EQ(scan("ST196^2,ID11,ID31,ID51"),
              "*11....+00000000000000Q5 31...0+0000000000007250 51....+0000000000000000 \r\n");
}

TEST_F(DataLineTest, ExtendedPointWordsCarryTheDescriptionAndTheSecondHeight)
{
    entry(71, "PILLAR");
    number(831, -0.75);
    EXPECT_EQ(scan("ST196^1,ID71,ID831"), "*71....+0000000000PILLAR 831..0-0000000000000750 \r\n");
}

TEST_F(DataLineTest, ReversedCircleWritesTheFullCircleMinusTheAngle)
{
    // 100.123456 gon counted to the left is 400 - 100.123456 = 299.876544 gon, turned once.
    struct Case { std::int16_t counterClockwise; const char* line; };
    const Case cases[] = {{0, "*21.102+0000000010012345 \r\n"}, {1, "*21.102+0000000029987654 \r\n"}};
    ASSERT_EQ(TPLMgrC::getInstance()->setEntry(21, "", 100.123456 * 3.14159265358979323846 / 200.0, SPL_UNIT_ANGLE,
                                               0, false),
              0);
    for (const Case& c : cases) {
        status(171, c.counterClockwise);
        EXPECT_EQ(scan("ST196^1,ID21"), c.line) << c.counterClockwise;
    }
}

TEST_F(DataLineTest, NoValueAngleIsWrittenAsZero)
{
    number(21, HUGE_VAL);
    EXPECT_EQ(scan("ST196^1,ID21"), "*21.102+0000000000000000 \r\n");
}

// The number fields keep the forms the receivers know from printf: "%.3f"
// without its point (correctly rounded, the whole digits of a large value, the
// first 127 characters of a huge one, "nan" and "inf"), and "%016lld" with the
// minus sign before its zeros. Expected texts from Python's printf-style formatting.
TEST_F(DataLineTest, NumberFieldsKeepTheirPrintfForms)
{
    struct Case { double value; const char* line; };
    const Case lengths[] = {
        {0.0005, "*31...0+0000000000000001 \r\n"},
        {2.0005, "*31...0+0000000000002001 \r\n"},
        {-0.0004, "*31...0-0000000000000000 \r\n"},
        {123456789012345.678, "*31...0+123456789012345672 \r\n"},
        {1e200, "*31...0+9999999999999999697331222125103616594745032754550236264824175095034684843555407553419633840470"
                "625186802751241597388240818213573 \r\n"},
        {std::nan(""), "*31...0+0000000000000nan \r\n"},
        {-HUGE_VAL, "*31...0-0000000000000inf \r\n"},
    };
    for (const Case& c : lengths) {
        number(31, c.value);
        EXPECT_EQ(scan("ST196^1,ID31"), c.line) << c.value;
    }
    const Case angles[] = {
        {-0.5, "*21.102+-000000000050000 \r\n"},
        {12345678901.2345678, "*21.102+1234567890123456 \r\n"},
        {123456789012.345678, "*21.102+12345678901234568 \r\n"},
    };
    for (const Case& c : angles) {
        number(21, c.value);
        EXPECT_EQ(scan("ST196^1,ID21"), c.line) << c.value;
    }
}

// Lengths of every size and at the rounding boundaries give the digits of the
// C library's "%.3f" without its point: ties of the binary value round to even.
TEST_F(DataLineTest, LengthFieldsAreTheDigitsOfPrintf)
{
    std::vector<double> values = {0.0, 0.0005, 0.0015, 0.0025, 2.0625, 2.0635, 0.9995, 999.9995, 1.0,
                                  8.9999999999999e15, 9.0e15, 1.5e16, 4503599627370495.5, 123456.7895};
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 400; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Values from a thousandth to beyond the whole digits a double holds.
        values.push_back(std::ldexp(static_cast<double>(state >> 11) / 9007199254740992.0, i % 64 - 10));
    }
    for (const double value : values) {
        number(31, value);
        char printed[400];
        std::snprintf(printed, sizeof printed, "%.3f", value);
        std::string digits(printed);
        digits.erase(digits.find('.'), 1);
        if (digits.size() < 16) {
            digits.insert(0, 16 - digits.size(), '0');
        }
        EXPECT_EQ(scan("ST196^1,ID31"), "*31...0+" + digits + " \r\n") << printed;
    }
}

// A length word counts what its unit digit says: thousandths or ten-thousandths of the metre or of the
// international foot, whatever foot the display shows and in decimal feet where it shows feet and
// inches; read back, every value is the stored one. Hand values: 609600 m are 2000000 ft, 105 m
// 344.488189 ft, -3.18135 m (-10 ft 5 4/16 in) -10.4375 ft.
TEST_F(DataLineTest, LengthWordsCountWhatTheirUnitDigitSays)
{
    struct Case {
        std::int16_t unit, decimals;
        const char* line;
    };
    const Case cases[] = {
        {0, 3, "*81...0+0000000609600000 82...0+0000000000105000 83...0-0000000000003181 \r\n"},
        {0, 4, "*81...6+0000006096000000 82...6+0000000001050000 83...6-0000000000031814 \r\n"},
        {1, 3, "*81...1+0000002000000000 82...1+0000000000344488 83...1-0000000000010438 \r\n"},
        {1, 4, "*81...7+0000020000000000 82...7+0000000003444882 83...7-0000000000104375 \r\n"},
        {2, 4, "*81...7+0000020000000000 82...7+0000000003444882 83...7-0000000000104375 \r\n"},
        {7, 4, "*81...7+0000020000000000 82...7+0000000003444882 83...7-0000000000104375 \r\n"},
    };
    const double metres[] = {609600.0, 105.0, -3.18135};
    for (int word = 81; word <= 83; ++word) {
        ASSERT_EQ(TPLMgrC::getInstance()->setEntry(static_cast<std::uint16_t>(word), "", metres[word - 81],
                                                   SPL_UNIT_DISTANCE_2, 0, false),
                  0);
    }
    for (const Case& c : cases) {
        status(41, c.unit);
        status(51, c.decimals);
        const std::string line = scan("ST196^1,ID81,ID82,ID83");
        EXPECT_EQ(line, c.line) << c.unit << " " << c.decimals;
        for (int n = 0; n < 3; ++n) {
            unsigned short number = 0;
            char text[DataLineC::kWordTextChars] = {};
            double value = 0.0;
            SPL_UNIT kind = SPL_UNIT_TEXT;
            ASSERT_EQ(DataLineC::VSFWordToSystem(line.c_str() + 1 + n * 24, number, text, value, kind), 0);
            // Back to the stored metres within half the last digit (-10.4375 ft is a tie, rounded to even).
            const double step = (c.decimals == 4 ? 0.0001 : 0.001) * (c.unit == 0 ? 1.0 : 0.3048);
            EXPECT_NEAR(value, metres[n], step / 2.0 + 1e-12) << c.unit << " " << c.decimals << " " << number;
            if (n == 0) {
                EXPECT_EQ(value, 609600.0) << c.unit << " " << c.decimals;
            }
        }
    }
}

// Each template is parsed once and kept: a template met again, or a text
// of the same words, still gives each line the values of its own call.
TEST_F(DataLineTest, RepeatedTemplatesTakeTheValuesOfEachCall)
{
    char kept[] = "ST196^1,ST139^1,ID11,ID31";
    EXPECT_EQ(scan(kept), "*110000+0000000000000P12 31...0-0000000000012345 \r\n");
    entry(11, "P13");
    number(31, 1.5);
    status(51, 4);
    EXPECT_EQ(scan(kept), "*110001+0000000000000P13 31...6+0000000000015000 \r\n");
    // The same text in another buffer, changed afterwards in the first.
    kept[std::strlen(kept) - 1] = '2';
    EXPECT_EQ(scan("ST196^1,ST139^1,ID11,ID31"), "*110002+0000000000000P13 31...6+0000000000015000 \r\n");
    EXPECT_EQ(scan(kept), "*110003+0000000000000P13 \r\n");
}

// The callers hand over buffers of 2048 bytes: a line of more words than fit
// is cut there and stays terminated, and nothing after the buffer is written.
TEST_F(DataLineTest, LineLongerThanTheCallersBufferIsCutToFit)
{
    std::string wordTemplate = "ST196^1";
    for (int i = 0; i < 100; ++i) {
        wordTemplate += ",ID31";
    }
    number(31, 1e300);
    std::vector<char> output(2048 + 16, '#');
    EXPECT_EQ(CTeskInterface::GetInstance()->scanPrintFormat(wordTemplate.data(), 0, output.data()), 0);
    EXPECT_EQ(strnlen(output.data(), output.size()), 2047u);
    EXPECT_EQ(std::string(output.data(), 8), "*31...0+");
    EXPECT_EQ(std::string(output.data() + 2048, 16), std::string(16, '#'));
}

TEST_F(DataLineTest, TemplateWithoutSettingItemLeavesOnlyTheStar)
{
    EXPECT_EQ(scan("FMT1,ID11,ID21", 26), "*");
    EXPECT_EQ(scan("", 26), "*");
    EXPECT_EQ(blockNumber(), 0.0);
}

TEST_F(DataLineTest, PrintFormatAppendsToThePrintFile)
{
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    char first[] = "first line\r\n";
    char second[] = "second";
    EXPECT_EQ(tesk->printFormat(first), 26); // no stick, no print file
    ASSERT_TRUE(platform::FileSystem::createDirectory(L"\\Hard Disk"));
    EXPECT_EQ(tesk->printFormat(first), 0);
    EXPECT_EQ(tesk->printFormat(second), 0);
    EXPECT_EQ(readHostFile(DataLineC::kPrintFile), "first line\r\nsecond");
    char any[] = "x";
    EXPECT_EQ(tesk->printDefinedFormat(any), 26);
}

TEST_F(DataLineTest, CopyFileMakesTheTargetFolderFirst)
{
    writeHostFile(L"\\Internal Memory\\source.txt", "data");
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    EXPECT_EQ(tesk->copyFile(L"\\Internal Memory\\source.txt", L"\\Internal Memory\\New\\copy.txt", false, false), 0);
    EXPECT_EQ(readHostFile(L"\\Internal Memory\\New\\copy.txt"), "data");
    // The folder above must exist: only the last one is made.
    EXPECT_EQ(tesk->copyFile(L"\\Internal Memory\\source.txt", L"\\Missing\\Deeper\\copy.txt", false, false), 2);
    EXPECT_EQ(tesk->copyFile(L"\\Internal Memory\\source.txt", L"\\copy.txt", false, false), 26);
    EXPECT_EQ(tesk->copyFile(L"\\Internal Memory\\source.txt", L"copy.txt", false, false), 26);
    EXPECT_EQ(tesk->copyFile(L"\\Internal Memory\\absent.txt", L"\\Internal Memory\\New\\other.txt", false, false), 26);
    EXPECT_TRUE(platform::FileSystem::isDirectory(L"\\Internal Memory\\New"));
}

} // namespace
