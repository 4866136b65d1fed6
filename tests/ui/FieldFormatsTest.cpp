/*
 * Checks the functions that turn angles, distances, grades, times and plain numbers into field
 * texts, and the parsers that read such texts back. Most checks are tables of inputs and expected
 * texts, run through one loop each. The formatters get values already converted to the shown unit;
 * degrees-minutes-seconds and feet-inch-sixteenths travel as packed decimals, where 12.3045 means
 * 12 degrees, 30 minutes and 45 seconds. Functions that follow a user setting need a
 * FakeTeskServices object alive, with its status number set before the call.
 */
#include "ui/adapters/FieldFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "shell/FakeTeskServices.h"
#include "ui/adapters/FieldUnits.h"

using namespace field_formats;
using namespace field_units;

namespace {

// The buffer has one place more than the capacity for the closing null. A text that cannot be
// converted becomes <wide>, which no case expects, so it fails the comparison instead of passing
// as an empty text.
std::string narrow(const UIStringC& text)
{
    char buffer[UIStringC::kCapacity + 1];
    return text.toAscii(buffer, sizeof buffer) ? std::string(buffer) : std::string("<wide>");
}

// The 8-bit symbols in readable form.
std::string readable(const UIStringC& text)
{
    std::string out;
    for (char c : narrow(text)) {
        if (c == '\xB0') {
            out += "deg";
        } else if (c == '\xB7') {
            out += ".";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

TEST(AngleTexts, EachUnitResolutionAndKind)
{
    // In the rows below, kind 12 prints a plain angle, kind 13 one with a sign and kind 57 a wider
    // one for sums. The field r50 selects the decimals, and zero asks for leading zeros.
    struct CaseT {
        std::uint32_t kind;
        std::uint32_t code;
        short r50;
        bool zero;
        bool milFlag;
        double value;
        const UIStringC* suffix;
        const char* want;
    };
    // Four decimals cut 123.45678 to 123.4567, yet five decimals turn 123.456789 into 123.45679,
    // so the two resolutions must not be merged. In the packed form 359.5960 has 60 seconds; they
    // carry over to a full turn and are shown as zero. 361.0000 is printed only by kind 57; kinds
    // 12 and 13 return an empty text. Rows with the mil flag show one decimal less than the same
    // row without it.
    const CaseT cases[] = {
        // gon and degrees: truncated, not rounded.
        {12, FormatGon, 4, false, false, 123.45678, &suffixGon(), "123.4567 g"},
        {12, FormatGon, 4, true, false, 3.5, &suffixGon(), "003.5000 g"},
        {12, FormatGon, 5, false, false, 123.456789, &suffixGon(), "123.45679 g"},
        {13, FormatDegrees, 4, false, false, -0.5, &suffixDegrees(), "  -0.5000deg"},
        {13, FormatDegrees, 4, false, false, 0.5, &suffixDegrees(), "  +0.5000deg"},
        {13, FormatDegrees, 4, true, false, -0.5, &suffixDegrees(), "-000.5000deg"},
        {57, FormatDegrees, 4, false, false, 1234.5, &suffixDegrees(), "   1234.5000deg"},
        {57, FormatGon, 5, true, false, 12.5, &suffixGon(), "0000012.5000 g"},
        // degrees-minutes-seconds.
        {12, FormatDms, 4, true, false, 359.5959, &suffixNone(), " 359deg59'59\""},
        {12, FormatDms, 4, true, false, 359.5960, &suffixNone(), " 000deg00'00\""},
        {57, FormatDms, 4, true, false, 359.5960, &suffixNone(), " 0000000deg00'00\""},
        {57, FormatDms, 4, true, false, 361.0000, &suffixNone(), " 0000361deg00'00\""},
        {12, FormatDms, 4, true, false, 361.0000, &suffixNone(), ""},
        {13, FormatDms, 4, true, false, 361.0000, &suffixNone(), ""},
        {13, FormatDms, 4, false, false, 12.3045, &suffixNone(), "+ 12deg30'45\""},
        {13, FormatDms, 4, false, false, -12.3045, &suffixNone(), "- 12deg30'45\""},
        {12, FormatDms, 5, false, false, 12.30455, &suffixNone(), "  12deg30'45.5\""},
        {57, FormatDms, 5, true, false, 12.30455, &suffixNone(), " 00012deg30'45.5\""},
        {57, FormatDms, 4, false, false, 12.3045, &suffixNone(), "      12deg30'45\""},
        // mil: four decimals unsigned for every kind; three only without the flag.
        {13, FormatMil, 4, false, false, 12.34567, &suffixMil(), " 12.3457 mil"},
        {12, FormatMil, 3, false, false, 12.34567, &suffixMil(), " 12.345 mil"},
        {12, FormatMil, 3, false, true, 12.34567, &suffixMil(), "  12.34 mil"},
        {13, FormatMil, 2, false, false, 12.34567, &suffixMil(), "  +12.34 mil"},
        {57, FormatMil, 2, true, false, 12.34567, &suffixMil(), "00000012.34 mil"},
        // percent is printed as converted.
        {12, FormatPercent, 4, false, false, 12.345, &suffixPercent(), "  12.35 %"},
        // kinds without formats get only the suffix; unknown codes a marker.
        {2, FormatGon, 4, false, false, 12.0, &suffixGon(), " g"},
        {12, 9, 4, false, false, 12.0, &suffixGon(), "?angle unit? g"},
    };
    for (const auto& c : cases) {
        // The third argument marks a missing value and is false throughout this test.
        EXPECT_EQ(readable(formatAngle(c.kind, c.value, false, c.milFlag, c.code, c.zero, c.r50, *c.suffix)), c.want)
            << "kind " << c.kind << " code " << c.code << " value " << c.value;
    }
}

TEST(AngleTexts, MissingValuesShowDashesOfTheResolution)
{
    struct CaseT {
        std::uint32_t code;
        short r50;
        bool milFlag;
        const UIStringC* suffix;
        const char* want;
    };
    const CaseT cases[] = {
        {FormatGon, 4, false, &suffixGon(), "---.---- g"},
        {FormatDegrees, 5, false, &suffixDegrees(), "---.-----deg"},
        {FormatDms, 4, false, &suffixNone(), "---deg--'--\""},
        {FormatDms, 5, false, &suffixNone(), "---deg--'----\""},
        {FormatMil, 4, false, &suffixMil(), "----.---- mil"},
        {FormatMil, 3, false, &suffixMil(), "----.--- mil"},
        {FormatMil, 3, true, &suffixMil(), "----.-- mil"},
        {FormatPercent, 4, false, &suffixPercent(), "----.-- %"},
    };
    for (const auto& c : cases) {
        // The value 1.0 could be shown in each of these units, so the dashes come from the flag
        // alone. They follow the decimals of the resolution, so that a missing value lines up with
        // a present one.
        EXPECT_EQ(readable(formatAngle(12, 1.0, true, c.milFlag, c.code, false, c.r50, *c.suffix)), c.want)
            << c.code << " " << c.r50;
    }
}

TEST(AngleTexts, EntriesReadPerUnit)
{
    struct CaseT {
        const char* text;
        std::uint32_t code;
        double want;
    };
    // The results stay in the unit of the entry. A degrees entry is packed and then moved 0.000001
    // away from zero: 12 degrees, 30 minutes and 15.5 seconds give 12.30155 + 0.000001 =
    // 12.301551, and a negative entry moves further down, to -12.300001. The tolerance of 1e-9 is
    // small enough to notice this step. The unknown code 7 reads as 0, not as a missing value.
    const CaseT cases[] = {
        {"12\xB0" "30'15.5\"", FormatDms, 12.301551}, {"12\xB0" "30'15\"", FormatDms, 12.301501},
        {"-12\xB0" "30'", FormatDms, -12.300001},     {"12\xB0", FormatDms, 12.000001},
        {"100", FormatGon, 100.0},                    {"-45.125", FormatDegrees, -45.125},
        {"3200.5", FormatMil, 3200.5},                {"12", 7, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(parseAngleText(c.text, c.code), c.want, 1e-9) << c.text;
    }
    // Minutes beyond 99 cannot be packed.
    EXPECT_TRUE(isNoValue(parseAngleText("12\xB0" "130'00\"", FormatDms)));
}

TEST(DistanceTexts, EachUnitAndDecimalsForDistanceAndCoordinate)
{
    struct CaseT {
        bool coordinate;
        std::uint32_t code;
        bool four;
        double value;
        const char* want;
    };
    // Feet are packed like degrees: 5.1115 is 5 feet, 11 inches and 15 sixteenths. 5.1216 would be
    // 12 inches and 16 sixteenths, both one too many, and is shown as dashes. Unknown codes give a
    // marker that differs between distances and coordinates, followed by the metre suffix.
    const CaseT cases[] = {
        {false, FormatMetre, false, 12.3456, "  12.346 m"},
        {false, FormatMetre, true, 12.3456, " 12.3456 m"}, // the unit keeps its blank at four decimals
        {false, FormatUsFoot, false, 40.5, "  40.500 ft"},
        {false, FormatIntFoot, true, 40.5, " 40.5000 fi"},
        {false, FormatFeetInch, false, 5.1115, " 5.11.15"},
        {false, FormatFeetInch, false, -5.0304, "-5.03.04"},
        {false, FormatFeetInch, false, 5.1216, "-----.--.--"},
        {false, 9, false, 1.0, "?dist unit? m"},
        {true, FormatMetre, false, 1234567.8916, "  1234567.892 m"},
        {true, FormatMetre, true, -12.5, "     -12.5000 m"},
        // Only a number as wide as the field gives up the blank, so that the unit stays whole.
        {false, FormatMetre, true, 99999.9999, "99999.9999 m"},
        {false, FormatMetre, true, -100000.0, "-100000.0000m"},
        {true, FormatMetre, true, -99999999.9999, "-99999999.9999 m"},
        {true, FormatMetre, true, -100000000.0, "-100000000.0000m"},
        {true, FormatFeetInch, false, 105.0007, " 105.00.07"},
        {true, 0, false, 1.0, "?Coord unit? m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readable(formatDistance(c.coordinate, c.value, false, c.code, c.four,
                                          distanceSuffix(c.code, c.four))),
                  c.want)
            << c.value;
    }
    EXPECT_EQ(readable(formatDistance(false, 0.0, true, FormatMetre, false, suffixMetre(false))), "-----.--- m");
    // suffixMetre(true) is joined without a blank, while the table above goes through
    // distanceSuffix and expects one at four decimals. The two are not interchangeable.
    EXPECT_EQ(readable(formatDistance(false, 0.0, true, FormatMetre, true, suffixMetre(true))), "----.----m");
    EXPECT_EQ(readable(formatDistance(true, 0.0, true, FormatUsFoot, false, suffixUsFoot(false))),
              "---------.--- ft");
    EXPECT_EQ(readable(formatDistance(true, 0.0, true, FormatFeetInch, false, suffixNone())), "---------.--.--");
    EXPECT_EQ(readable(formatDistance(true, 0.0, true, FormatUsFoot, true, distanceSuffix(FormatUsFoot, true))),
              "---------.----ft");
}

// The numbers of distances, coordinates and percentages are the texts printf
// writes for their formats (ties to even, the sign and zero-padding flags, texts
// wider than their width), also beyond the range written in integers.
TEST(DistanceTexts, NumbersAreTheTextsOfTheirPrintfFormats)
{
    // The fixed values cover ties, both signs, numbers wider than their field, the smallest
    // positive double, infinities and a NaN, where a conversion by integers has to give way to
    // another method.
    std::vector<double> values = {0.0,        0.125,       -0.125,        2.675,         0.0005,       1.0005,
                                  -1.0005,    12345.6785,  -12345.6785,   999999.9995,   123456789.12345,
                                  999999999.9999, 1.0e9,   -2.5e12,       5e-324,        -1e-10,
                                  std::nan(""), HUGE_VAL,  -HUGE_VAL};
    // A fixed seed makes the run the same each time, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits by definition.
    std::uint32_t seed = 3;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The remainder runs from 0 to 2000000, so whole lies between -1000000 and 1000000, and
        // the tie values lie between -50 and 50.
        const double whole = static_cast<double>(seed % 2000001) - 1000000.0;
        // Multiples of a half of the last decimals' unit, and the doubles next to them.
        const double tie = whole * 0.00005;
        // The turns alternate between the tie itself, the next double above it and the next one
        // below it. With whole = 3 the tie is 0.00015, halfway between 0.0001 and 0.0002, where
        // the smallest step decides which way the text rounds.
        values.push_back(i % 3 == 0 ? tie : std::nextafter(tie, i % 3 == 1 ? 1e10 : -1e10));
    }
    // snprintf supplies the reference text. The buffer of 400 characters has room for any double
    // at these few decimals, as the largest has 309 digits before the point.
    auto printed = [](const char* format, double value) {
        char text[400];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    struct FormatT {
        const char* format;
        std::function<UIStringC(double)> shown;
    };
    // Each format string has to match the arguments beside it in width, decimals, sign and
    // padding. The suffix is empty so that only the number is compared. The angle rows use percent
    // because that unit is printed without the cutting done for gon and degrees.
    const FormatT formats[] = {
        {"%8.3f", [](double v) { return formatDistance(false, v, false, FormatMetre, false, suffixNone()); }},
        {"%8.4f", [](double v) { return formatDistance(false, v, false, FormatMetre, true, suffixNone()); }},
        {"%13.3f", [](double v) { return formatDistance(true, v, false, FormatMetre, false, suffixNone()); }},
        {"%13.4f", [](double v) { return formatDistance(true, v, false, FormatUsFoot, true, suffixNone()); }},
        {"%+08.2f", [](double v) { return formatAngle(13, v, false, false, FormatPercent, true, 4, suffixNone()); }},
        {"%+8.2f", [](double v) { return formatAngle(13, v, false, false, FormatPercent, false, 4, suffixNone()); }},
        {"%011.2f", [](double v) { return formatAngle(57, v, false, false, FormatPercent, true, 4, suffixNone()); }},
        {"%7.2f", [](double v) { return formatAngle(12, v, false, false, FormatPercent, false, 4, suffixNone()); }},
    };
    for (const FormatT& f : formats) {
        for (const double value : values) {
            std::string want = printed(f.format, value);
            // The one wanted difference from printf: a negative number whose text has no digit
            // other than zero is expected as plain zero. For -1e-10, %8.3f writes -0.000 and the
            // formatter has to write 0.000. The isfinite test keeps minus infinity out, since its
            // text has no digits either.
            if (std::signbit(value) && std::isfinite(value) && want.find_first_of("123456789") == std::string::npos) {
                want = printed(f.format, 0.0);
            }
            // A text longer than the string's capacity is expected to come out empty, not cut off.
            if (want.size() > UIStringC::kCapacity) {
                want.clear();
            }
            // Stops at the first difference, since one mistake could otherwise be reported for
            // thousands of values. Seventeen digits are enough to identify the exact double in the
            // message.
            ASSERT_EQ(narrow(f.shown(value)), want) << f.format << " of " << std::setprecision(17) << value;
        }
    }
}

// A negative value that rounds (or is truncated) to zero at the shown decimals is drawn as zero; one
// that shows a digit keeps its minus.
TEST(ZeroTexts, NegativeValuesShownAsZeroHaveNoMinus)
{
    // Must be declared before the table, because the rows call the formatters while the table is
    // being built.
    shelltest::FakeTeskServices services;
    // Sets the unit and formats at once, so rows with different units can stand in one table
    // without disturbing each other.
    const auto bySetting = [&](short unit, double grade) {
        services.statuses[300] = unit;
        UIStringC out;
        formatGradeBySetting(grade, out);
        return out;
    };
    // These need names because formatNumber takes the address of its value.
    const double small = -0.04;
    const double notSmall = -0.06;
    struct CaseT {
        UIStringC text;
        const char* want;
    };
    // The rows come close to the limit from both sides. At three decimals -0.0004 rounds to zero
    // and loses its minus, while -0.0006 shows as -0.001 and keeps it. In packed degrees 0.0001 is
    // one second, so -0.00001 is a visible tenth of a second and stays negative, whereas -0.000001
    // is a hundredth and becomes plain zero. The grade -0.0000004 is multiplied by 100 first and
    // is still too small for four decimals of a percent.
    const CaseT cases[] = {
        // A point due east: its North a fraction of a millimetre below zero.
        {formatDistance(true, -0.0004, false, FormatMetre, false, suffixMetre(false)), "        0.000 m"},
        {formatDistance(true, -0.0006, false, FormatMetre, false, suffixMetre(false)), "       -0.001 m"},
        {formatDistance(false, -0.00004, false, FormatMetre, true, suffixMetre(true)), "  0.0000m"},
        {formatDistance(false, -0.0, false, FormatUsFoot, false, suffixUsFoot(false)), "   0.000 ft"},
        // Angles are truncated: a difference a tenth of the last decimal below zero is a plus zero.
        {formatAngle(13, -0.00001, false, false, FormatDegrees, false, 4, suffixDegrees()), "  +0.0000deg"},
        {formatAngle(13, -0.00001, false, false, FormatGon, true, 4, suffixGon()), "+000.0000 g"},
        {formatAngle(13, -0.001, false, false, FormatMil, false, 2, suffixMil()), "   +0.00 mil"},
        {formatAngle(13, -0.00006, false, false, FormatMil, false, 4, suffixMil()), "  0.0000 mil"},
        {formatAngle(12, -0.004, false, false, FormatPercent, false, 4, suffixPercent()), "   0.00 %"},
        {formatAngle(13, -0.000001, false, false, FormatDms, false, 5, suffixNone()), "+  0deg00'00.0\""},
        {formatAngle(12, -0.000001, false, false, FormatDms, true, 5, suffixNone()), " 000deg00'00.0\""},
        {formatAngle(13, -0.00001, false, false, FormatDms, false, 5, suffixNone()), "-  0deg00'00.1\""},
        // Grades, the ratio's number after its fixed "1.000:".
        {formatGrade(-0.00004, false, 1, suffixPercent()), "  0.0000 %"},
        {formatGrade(-0.0004, false, 2, suffixRatioHv()), "1.000:  0.000 h:v"},
        {formatGrade(-0.0006, false, 2, suffixRatioHv()), "1.000: -0.001 h:v"},
        {bySetting(0, -0.0004), "1:  0.000 h:v"},
        {bySetting(1, -0.0000004), "  0.0000 %"},
        {formatNumber(&small, -1.0, 1.0, 5, 1), "  0.0"},
        {formatNumber(&notSmall, -1.0, 1.0, 5, 1), " -0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readable(c.text), c.want) << c.want;
    }
}

TEST(DistanceTexts, EntriesReadPerUnit)
{
    EXPECT_DOUBLE_EQ(parseDistanceText("12.345", FormatMetre), 12.345);
    EXPECT_DOUBLE_EQ(parseDistanceText("-3.5", FormatUsFoot), -3.5);
    // Packed as 5.1115 and then moved 0.000001 away from zero, as with the angles. In the next
    // line the single digits 3 and 4 are filled to 03 and 04, which gives -5.0304 before the step.
    EXPECT_NEAR(parseDistanceText("5\xB7" "11\xB7" "15", FormatFeetInch), 5.111501, 1e-9);
    EXPECT_NEAR(parseDistanceText("-5\xB7" "3\xB7" "4", FormatFeetInch), -5.030401, 1e-9);
    // One dot: the number after it is the sixteenths.
    EXPECT_NEAR(parseDistanceText("5\xB7" "4", FormatFeetInch), 5.000401, 1e-9);
    // 100 inches need three digits where the packed form has two. An unknown code, in the next
    // line, gives 0 instead of a missing value.
    EXPECT_TRUE(isNoValue(parseDistanceText("5\xB7" "100\xB7" "0", FormatFeetInch)));
    EXPECT_EQ(parseDistanceText("5", 0), 0.0);
}

TEST(GradeTexts, PercentAndBothRatios)
{
    struct CaseT {
        double grade;
        std::uint32_t code;
        const UIStringC* suffix;
        const char* want;
    };
    // Code 1 multiplies by 100, code 2 leaves the number as it is and code 3 takes the inverse, so
    // 0.05 becomes 5 percent or 1:20. A negative grade under code 3 is shown as 0.000, and 64 is
    // already too large in percent as well as in the ratio.
    const CaseT cases[] = {
        {0.05, 1, &suffixPercent(), "  5.0000 %"},  {20.0, 2, &suffixRatioHv(), "1.000: 20.000 h:v"},
        {0.05, 3, &suffixRatioVh(), "1.000: 20.000 v:h"}, {-0.5, 3, &suffixRatioVh(), "1.000:  0.000 v:h"},
        {64.0, 1, &suffixPercent(), "----.---- %"}, {64.0, 2, &suffixRatioHv(), "-:- h:v"},
        {1.0, 7, &suffixPercent(), "?Percent unit? %"},
    };
    for (const auto& c : cases) {
        // The two steps belong together: formatGrade expects the converted number and not the
        // grade itself.
        const double shown = gradeShownValue(c.grade, c.code);
        EXPECT_EQ(narrow(formatGrade(shown, false, c.code, *c.suffix)), c.want) << c.grade << " " << c.code;
    }
    // This grade still comes back unchanged, while 64 in the table ends in dashes.
    EXPECT_DOUBLE_EQ(gradeShownValue(63.656741, 2), 63.656741);
}

TEST(GradeTexts, EntriesReadAsPercentOrRatio)
{
    EXPECT_DOUBLE_EQ(parseGradeText("5", 1), 0.05);
    EXPECT_DOUBLE_EQ(parseGradeText("1:20", 2), 20.0);
    EXPECT_DOUBLE_EQ(parseGradeText("1:20", 3), 0.05);
    // The parser accepts the formatter's own text, with its decimals, blank and unit, so a shown
    // grade can be entered again unchanged.
    EXPECT_DOUBLE_EQ(parseGradeText("1.000: 20.000 h:v", 2), 20.0);
    // A ratio needs a first number other than zero, and in the next line a colon; without either
    // the entry has no value. Code 0 is unknown and reads as 0.
    EXPECT_TRUE(isNoValue(parseGradeText("0:5", 2)));
    EXPECT_TRUE(isNoValue(parseGradeText("20", 2)));
    EXPECT_EQ(parseGradeText("20", 0), 0.0);
}

TEST(GradeTexts, FormattedByTheUsersGradeUnit)
{
    shelltest::FakeTeskServices services;
    struct CaseT {
        short unit;
        double grade;
        const char* want;
    };
    // The setting counts differently from the codes of formatGrade: 0 is the h:v ratio (code 2), 1
    // is percent (code 1) and 2 is the v:h ratio (code 3). The ratio also starts with a short "1:"
    // here instead of "1.000:". A grade of 0 under setting 2 has no inverse and is shown as 0.000.
    const CaseT cases[] = {
        {0, 20.0, "1: 20.000 h:v"}, {1, 0.05, "  5.0000 %"}, {2, 0.05, "1: 20.000 v:h"}, {2, 0.0, "1:  0.000 v:h"},
        {0, 70.0, "-:- h:v"},       {1, kNoValue, "----.---- %"}, {5, 0.05, ""},
    };
    for (const auto& c : cases) {
        services.statuses[300] = c.unit;
        // Starts with a text in it, so the empty result for the unknown unit 5 proves that the
        // function clears its output.
        UIStringC out("x");
        formatGradeBySetting(c.grade, out);
        EXPECT_EQ(narrow(out), c.want) << c.unit << " " << c.grade;
    }
}

TEST(TimeTexts, TwelveAndTwentyFourHourClocks)
{
    shelltest::FakeTeskServices services;
    struct CaseT {
        short clock;
        int hour, minute, second;
        const char* want;
    };
    // Only clock 1 counts to twelve, and it writes both midnight and noon as hour 00, told apart
    // by AM and PM. The other clocks end in two blanks in place of the letters, which keeps each
    // text ten characters long.
    const CaseT cases[] = {
        {1, 0, 15, 0, "00:15:00AM"},  {1, 12, 15, 0, "00:15:00PM"}, {1, 23, 59, 59, "11:59:59PM"},
        {0, 23, 59, 59, "23:59:59  "}, {2, 7, 5, 3, "07:05:03  "},
    };
    for (const auto& c : cases) {
        services.statuses[223] = c.clock;
        UIStringC out;
        formatTimeText(DateTimeC(2009, 12, 31, c.hour, c.minute, c.second), true, out);
        EXPECT_EQ(narrow(out), c.want);
    }
    UIStringC out;
    // Dashes appear for an empty stamp even when the flag says it is valid, and for a good stamp
    // when the flag says it is not.
    formatTimeText(DateTimeC(), true, out);
    EXPECT_EQ(narrow(out), "--:--:--");
    formatTimeText(DateTimeC(2009, 12, 31, 1, 2, 3), false, out);
    EXPECT_EQ(narrow(out), "--:--:--");
}

TEST(TimeTexts, DatesInEachOrder)
{
    const DateTimeC stamp(2009, 2, 3, 10, 0, 0);
    // The position in both lists is the order number: 0 is day first, 1 month first, 2 year first,
    // and 3 gives the same as 0. The dashes are grouped like the date they replace.
    const char* const valid[] = {"03.02.2009", "02.03.2009", "2009.02.03", "03.02.2009"};
    const char* const missing[] = {"--.--.----", "--.--.----", "----.--.--", "--.--.----"};
    for (short order = 0; order <= 3; ++order) {
        UIStringC out;
        formatDateText(stamp, true, order, out);
        EXPECT_EQ(narrow(out), valid[order]);
        formatDateText(stamp, false, order, out);
        EXPECT_EQ(narrow(out), missing[order]);
    }
}

TEST(TimeTexts, EntriesSetTheTimeOrTheDateOfTheStamp)
{
    DateTimeC stamp(2009, 5, 6, 1, 2, 3);
    parseTimeText("12:34:56", stamp);
    EXPECT_EQ(stamp.getHour(), 12);
    EXPECT_EQ(stamp.getMinute(), 34);
    EXPECT_EQ(stamp.getSecond(), 56);
    // The date part has to survive a change of the time.
    EXPECT_EQ(stamp.getDay(), 6);
    // The number after the last colon is always the seconds; letters are not read.
    parseTimeText("12:30", stamp);
    EXPECT_EQ(stamp.getHour(), 12);
    // The minute drops from 34 to 0, so a part that is not typed is cleared and does not keep its
    // earlier value.
    EXPECT_EQ(stamp.getMinute(), 0);
    EXPECT_EQ(stamp.getSecond(), 30);
    parseTimeText("05:10:20PM", stamp);
    // PM has no effect; the hour would be 17 if it were read.
    EXPECT_EQ(stamp.getHour(), 5);
    EXPECT_EQ(stamp.getSecond(), 20);
    // An hour out of range makes the whole stamp invalid and is not clipped, so this has to be the
    // last use of the stamp.
    parseTimeText("25:00:00", stamp);
    EXPECT_FALSE(stamp.isValid());

    struct CaseT {
        const char* text;
        short order;
        bool valid;
        int year, month, day;
    };
    // The same day is entered in three orders. The refused rows are a day that does not exist in
    // February, a date with only two parts, and one in 1980, which the parser does not accept
    // although the calendar does.
    const CaseT cases[] = {
        {"31.12.2009", 0, true, 2009, 12, 31}, {"12.31.2009", 1, true, 2009, 12, 31},
        {"2009.12.31", 2, true, 2009, 12, 31}, {"31.02.2009", 0, false, 0, 0, 0},
        {"12.2009", 0, false, 0, 0, 0},        {"01.01.1980", 0, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        DateTimeC date(2005, 6, 7, 8, 9, 10);
        parseDateText(c.text, c.order, date);
        // An assertion, because the parts of a stamp mean nothing when its validity is already
        // wrong.
        ASSERT_EQ(date.isValid(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(date.getYear(), c.year);
            EXPECT_EQ(date.getMonth(), c.month);
            EXPECT_EQ(date.getDay(), c.day);
            // The time of the stamp stays as it was; only the date is taken from the text.
            EXPECT_EQ(date.getHour(), 8);
            EXPECT_EQ(date.getSecond(), 10);
        }
    }
}

TEST(NumberTexts, WidthDecimalsAndRange)
{
    const double value = 12.5;
    const double negative = -3.25;
    EXPECT_EQ(narrow(formatNumber(&value, 0.0, 100.0, 8, 3)), "  12.500");
    // 12.5 lies above the maximum of 10, so the whole width is filled with dashes.
    EXPECT_EQ(narrow(formatNumber(&value, 0.0, 10.0, 8, 3)), "--------");
    // -3.25 is an exact tie at one decimal and goes to the even digit, giving -3.2.
    EXPECT_EQ(narrow(formatNumber(&negative, -5.0, 5.0, 6, 1)), "  -3.2");
    // The text 12.5 needs four places and is cut on the right to fit three, while the width of 2
    // in the next line gives dashes.
    EXPECT_EQ(narrow(formatNumber(&value, 0.0, 100.0, 3, 1)), "12.");
    EXPECT_EQ(narrow(formatNumber(&value, 0.0, 100.0, 2, 2)), "--");
    // A null pointer stands for a missing value and gives dashes; with a width of 0 the text is
    // empty.
    EXPECT_EQ(narrow(formatNumber(nullptr, 0.0, 100.0, 4, 0)), "----");
    EXPECT_EQ(narrow(formatNumber(&value, 0.0, 100.0, 0, 0)), "");
}
