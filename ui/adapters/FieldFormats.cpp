/*
 * Turns angles, distances, grades, times, dates and plain numbers into field text and parses
 * edited text back. A format code picks the layout in both directions, so a text has to be parsed
 * with the code it was formatted with. Missing values become dashes of a similar layout, and
 * unknown angle, distance and grade codes give a visible marker text when formatted.
 * Degrees-minutes-seconds and feet-inch values travel as one packed number, which is unpacked
 * before printing and packed again after parsing. The functions keep no state of their own, but
 * some read the instrument settings on each call.
 */
#include "ui/adapters/FieldFormats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/StatusIds.h"
#include "shell/FixedDecimals.h"
#include "shell/SharedSettings.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

using namespace field_units;

namespace field_formats {

namespace {

// 8-bit symbols of the display font.
constexpr char kDegreeSign = '\xB0';
constexpr char kMiddleDot = '\xB7';
constexpr char kSecondsSign = '"';

// Two printf formats for the same number, which must differ only in the padding. Three of them
// make a table row, in the order difference, sum, angle that pickFormats relies on.
struct AngleFormatsT {
    const char* zeroPadded;
    const char* blankPadded;
};

// The formats of one row of the angle table for kinds 13, 57 and 12; null where the kind shows no number.
const AngleFormatsT* pickFormats(std::uint32_t kind, const AngleFormatsT (&row)[3])
{
    switch (kind) {
    case kKindAngleDifference:
        return &row[0];
    case kKindAngleSum:
        return &row[1];
    case kKindAngle:
        return &row[2];
    default:
        return nullptr;
    }
}

// Prints a value with a format of one conversion and nothing else. A negative value that prints as
// zero is printed as zero, so that a point due east reads "N 0.000" and not "N -0.000". The fixed
// formats of the fields are written without printf.
void printNumber(char* text, std::size_t size, const char* format, double value)
{
    auto print = [&](double shown) {
        if (!fixed_decimals::printFixed(text, size, format, shown)) {
            std::snprintf(text, size, format, shown);
        }
    };
    print(value);
    // With "%8.3f", -0.0004 first prints as "-0.000"; no digit from 1 to 9 is found, so 0.0 is
    // printed over it. Infinity and NaN have no such digits either and are kept out by the
    // isfinite test, or they would read as zero.
    if (std::signbit(value) && std::isfinite(value) && std::strpbrk(text, "123456789") == nullptr) {
        print(0.0);
    }
}

void appendNumber(UIStringC& out, const AngleFormatsT* formats, bool zeroPadding, double value)
{
    // A kind without formats adds no number; the caller still appends its suffix.
    if (formats == nullptr) {
        return;
    }
    char text[64];
    printNumber(text, sizeof text, zeroPadding ? formats->zeroPadded : formats->blankPadded, value);
    out += text;
}

// The sign character of a degrees-minutes-seconds text; a text of zero takes the sign of a positive value.
char dmsSignChar(std::uint32_t kind, int sign, bool zero)
{
    // The zero test keeps a negative sign off a value whose parts are all zero. Differences then
    // show '+', the other kinds a blank that holds the sign's column.
    if (sign < 0 && !zero) {
        return '-';
    }
    return kind == kKindAngleDifference ? '+' : ' ';
}

// The number before, between and after two separators of a text, the way the
// entries of packed values are read: the first part only when the separator is
// there and not first, the middle part empty when the separators coincide.
struct ThreePartsT {
    char first[64] = {};
    char middle[64] = {};
    char last[64] = {};
};

// Copies the characters from one pointer up to another and always terminates the result. Null
// pointers or an empty or reversed range give an empty text, and a longer part is cut to size - 1
// characters. The size must be at least 1.
void copyPart(char* out, std::size_t size, const char* from, const char* to)
{
    std::size_t length = from != nullptr && to != nullptr && to > from ? static_cast<std::size_t>(to - from) : 0;
    if (length >= size) {
        length = size - 1;
    }
    if (length > 0) {
        std::memcpy(out, from, length);
    }
    out[length] = '\0';
}

// Splits at the first and the last separator. With ':' the text "10:20:30" gives 10, 20 and 30,
// while "10:30" gives 10, an empty middle and 30. A text without a separator gives three empty
// parts, which the callers read as zeros.
ThreePartsT splitThree(const char* text, char separator)
{
    ThreePartsT parts;
    const char* firstSeparator = std::strchr(text, separator);
    const char* lastSeparator = std::strrchr(text, separator);
    if (firstSeparator == nullptr) {
        return parts;
    }
    if (firstSeparator != text) {
        copyPart(parts.first, sizeof parts.first, text, firstSeparator);
    }
    copyPart(parts.middle, sizeof parts.middle, firstSeparator + 1, lastSeparator);
    copyPart(parts.last, sizeof parts.last, lastSeparator + 1, lastSeparator + 1 + std::strlen(lastSeparator + 1));
    return parts;
}

} // namespace

// Expects the value already in the unit of the code, packed for FormatDms. The r50 argument
// selects the number of decimals, and its meaning depends on the code: 5 matters for degrees, gon
// and DMS, 3 and 4 for mil.
UIStringC formatAngle(std::uint32_t kind, double value, bool missing, bool milFlag, std::uint32_t code,
                      bool zeroPadding, short r50, const UIStringC& suffix)
{
    // Only the third entry, for kKindAngle, prints five decimals; differences and sums stay at
    // four even in the fine layout.
    static constexpr AngleFormatsT kFineDegrees[3] = {
        {"%+09.4f", "%+9.4f"}, {"%012.4f", "%12.4f"}, {"%09.5f", "%9.5f"}};
    static constexpr AngleFormatsT kDegrees[3] = {{"%+09.4f", "%+9.4f"}, {"%012.4f", "%12.4f"}, {"%08.4f", "%8.4f"}};
    static constexpr AngleFormatsT kFineMil[3] = {{"%08.4f", "%8.4f"}, {"%08.4f", "%8.4f"}, {"%08.4f", "%8.4f"}};
    static constexpr AngleFormatsT kMil3[3] = {{"%+08.3f", "%+8.3f"}, {"%011.3f", "%11.3f"}, {"%07.3f", "%7.3f"}};
    static constexpr AngleFormatsT kMil2[3] = {{"%+08.2f", "%+8.2f"}, {"%011.2f", "%11.2f"}, {"%07.2f", "%7.2f"}};

    UIStringC out;
    switch (code) {
    case FormatGon:
    case FormatDegrees:
        if (r50 == 5) {
            if (missing) {
                out = "---.-----";
            } else {
                // Adding half of the last unit before cutting rounds a positive value to five
                // decimals: 12.345678 becomes 1234568.3, is cut to 1234568 and shows as 12.34568.
                appendNumber(out, pickFormats(kind, kFineDegrees), zeroPadding,
                             std::trunc((value + 0.000005) * 100000.0) * 0.00001);
            }
        } else if (missing) {
            out = "---.----";
        } else {
            // Without the added half the number is cut, not rounded: 12.34567 shows as 12.3456.
            appendNumber(out, pickFormats(kind, kDegrees), zeroPadding, std::trunc(value * 10000.0) * 0.0001);
        }
        break;
    case FormatDms: {
        const bool tenths = r50 == 5;
        if (missing) {
            out = tenths ? "---\xB0--'----\"" : "---\xB0--'--\"";
            break;
        }
        // Other kinds leave the number empty, so only the suffix is returned.
        if (kind != kKindAngle && kind != kKindAngleDifference && kind != kKindAngleSum) {
            break;
        }
        const bool unlimited = kind == kKindAngleSum;
        int sign = 1;
        long degrees = 0;
        short minutes = 0;
        char text[64];
        if (tenths) {
            float seconds = 0.0F;
            // A value that cannot be unpacked or normalized leaves the text empty rather than
            // showing dashes.
            if (unpackDottedValueFrac(value, sign, degrees, minutes, seconds) != 0 ||
                normalizeDmsFrac(sign, degrees, minutes, seconds, unlimited) != 0) {
                break;
            }
            const char signChar = dmsSignChar(kind, sign, degrees == 0 && minutes == 0 && seconds == 0.0F);
            // The leading %c holds the sign, so the degrees are printed from their magnitude. For
            // a positive angle of 12 degrees, 3 minutes and 4.5 seconds the zero-padded text is "
            // 012\xB003'04.5\"".
            const char* format = kind == kKindAngleSum
                                     ? (zeroPadding ? "%c%05ld\xB0%02hd'%04.1f\"" : "%c%5ld\xB0%02hd'%04.1f\"")
                                     : (zeroPadding ? "%c%03ld\xB0%02hd'%04.1f\"" : "%c%3ld\xB0%02hd'%04.1f\"");
            std::snprintf(text, sizeof text, format, signChar, degrees, minutes, static_cast<double>(seconds));
        } else {
            short seconds = 0;
            if (unpackDottedValue(value, sign, degrees, minutes, seconds) != 0 ||
                normalizeDms(sign, degrees, minutes, seconds, unlimited) != 0) {
                break;
            }
            const char signChar = dmsSignChar(kind, sign, degrees == 0 && minutes == 0 && seconds == 0);
            // Sums get seven places for the degrees here, against five in the layout with tenths,
            // where the seconds take two more characters.
            const char* format = kind == kKindAngleSum
                                     ? (zeroPadding ? "%c%07ld\xB0%02hd'%02hd\"" : "%c%7ld\xB0%02hd'%02hd\"")
                                     : (zeroPadding ? "%c%03ld\xB0%02hd'%02hd\"" : "%c%3ld\xB0%02hd'%02hd\"");
            std::snprintf(text, sizeof text, format, signChar, degrees, minutes, seconds);
        }
        out = text;
        break;
    }
    case FormatMil:
        // Four decimals ignore milFlag, three apply only without it, and every other combination
        // falls through to two decimals.
        if (r50 == 4) {
            if (missing) {
                out = "----.----";
            } else {
                // The four-decimal mil text is the same for every kind, unsigned even for differences.
                appendNumber(out, &kFineMil[0], zeroPadding, std::trunc((value + 0.00005) * 10000.0) * 0.0001);
            }
        } else if (r50 == 3 && !milFlag) {
            if (missing) {
                out = "----.---";
            } else {
                appendNumber(out, pickFormats(kind, kMil3), zeroPadding, std::trunc(value * 1000.0) * 0.001);
            }
        } else if (missing) {
            out = "----.--";
        } else {
            appendNumber(out, pickFormats(kind, kMil2), zeroPadding, std::trunc(value * 100.0) * 0.01);
        }
        break;
    case FormatPercent:
        if (missing) {
            out = "----.--";
        } else {
            // The percent value is handed over uncut, unlike the angle units above.
            appendNumber(out, pickFormats(kind, kMil2), zeroPadding, value);
        }
        break;
    default:
        out = "?angle unit?";
        break;
    }
    // The suffix follows dashes and the unknown-unit marker as well as numbers.
    out += suffix;
    return out;
}

double parseAngleText(const char* text, std::uint32_t code)
{
    switch (code) {
    case FormatDms: {
        long degrees = 0;
        int sign = 1;
        long minutes = 0;
        const char* degreeSign = std::strchr(text, kDegreeSign);
        // A text without a degree sign, or with nothing before it, counts as zero degrees and a
        // positive sign.
        if (degreeSign != nullptr && degreeSign != text) {
            char part[64];
            copyPart(part, sizeof part, text, degreeSign);
            degrees = std::labs(std::atol(part));
            // The sign comes from the character, not from the number, because "-0" reads as 0 and
            // an angle of minus 30 minutes would turn positive.
            if (std::strchr(part, '-') != nullptr) {
                sign = -1;
            }
        }
        // Without a degree sign the minutes are looked for from the start of the text.
        const char* afterDegrees = degreeSign != nullptr ? degreeSign + 1 : text;
        const char* minuteSign = std::strchr(afterDegrees, '\'');
        if (minuteSign != nullptr) {
            char part[64];
            copyPart(part, sizeof part, afterDegrees, minuteSign);
            minutes = std::atol(part);
        }
        char secondsText[64] = {};
        if (minuteSign != nullptr) {
            // Seconds count only when their closing sign is present; otherwise they are read as
            // zero.
            if (const char* secondsSign = std::strchr(minuteSign + 1, kSecondsSign)) {
                copyPart(secondsText, sizeof secondsText, minuteSign + 1, secondsSign);
            }
        }
        double packed = kNoValue;
        // More than two characters mean decimals: "05" is packed as whole seconds, "05.5" as
        // fractional ones.
        if (std::strlen(secondsText) > 2) {
            packDottedValueFrac(sign, static_cast<double>(degrees), static_cast<double>(minutes),
                                std::strtod(secondsText, nullptr), packed);
        } else {
            packDottedValue(sign, degrees, minutes, std::atol(secondsText), packed);
        }
        return packed;
    }
    case FormatDegrees:
    case FormatGon:
    case FormatMil:
        // Reading stops at the first character that is not part of the number, so a unit behind it
        // does no harm. A text without a number gives 0.0.
        return std::strtod(text, nullptr);
    default:
        return 0.0;
    }
}

// The unit keeps its blank at four decimals too: "50.0056m" reads as one word.
const UIStringC& distanceSuffix(std::uint32_t code, bool)
{
    // Feet and inches carry their separators within the number and take no unit. Unknown codes get
    // the metre suffix.
    switch (code) {
    case FormatUsFoot:
        return suffixUsFoot(false);
    case FormatIntFoot:
        return suffixIntFoot(false);
    case FormatFeetInch:
        return suffixNone();
    default:
        return suffixMetre(false);
    }
}

const UIStringC& editedDistanceSuffix(std::uint32_t code)
{
    // The cases have to match distanceSuffix, since the suffix of an edited text must name the
    // same unit as the drawn one.
    switch (code) {
    case FormatUsFoot:
        return suffixUsFoot(true);
    case FormatIntFoot:
        return suffixIntFoot(true);
    case FormatFeetInch:
        return suffixNone();
    default:
        return suffixMetre(true);
    }
}

UIStringC formatDistance(bool coordinate, double value, bool missing, std::uint32_t code, bool fourDecimals,
                         const UIStringC& suffix)
{
    UIStringC out;
    char text[64];
    switch (code) {
    case FormatMetre:
    case FormatUsFoot:
    case FormatIntFoot:
        if (missing) {
            out = coordinate ? (fourDecimals ? "---------.----" : "---------.---")
                             : (fourDecimals ? "----.----" : "-----.---");
        } else {
            // The widths are minimums: 12.5 in "%8.3f" is padded to "  12.500", while 100000 takes
            // ten characters and makes the text longer.
            const char* format = coordinate ? (fourDecimals ? "%13.4f" : "%13.3f") : (fourDecimals ? "%8.4f" : "%8.3f");
            printNumber(text, sizeof text, format, value);
            out = text;
        }
        break;
    case FormatFeetInch: {
        int sign = 1;
        long feet = 0;
        short inches = 0;
        short sixteenths = 0;
        // The packed parts are feet, inches and sixteenths of an inch. Parts outside 0 to 11
        // inches or 0 to 15 sixteenths are not carried over but shown as dashes.
        if (missing || unpackDottedValue(value, sign, feet, inches, sixteenths) != 0 || feet < 0 || inches < 0 ||
            inches > 11 || sixteenths < 0 || sixteenths > 15) {
            out = coordinate ? "---------\xB7--\xB7--" : "-----\xB7--\xB7--";
        } else {
            // The feet are not padded: 5 feet, 3 inches and 8 sixteenths give " 5\xB703\xB708",
            // with a blank in the sign's place.
            std::snprintf(text, sizeof text, "%c%ld\xB7%02hd\xB7%02hd", sign < 0 ? '-' : ' ', feet, inches,
                          sixteenths);
            out = text;
        }
        break;
    }
    default:
        out = coordinate ? "?Coord unit?" : "?dist unit?";
        break;
    }
    // Only a number as wide as the field loses the blank before its unit, so that the unit stays whole.
    const std::uint32_t fieldCharacters = coordinate ? kCoordinateCharacters : kDistanceCharacters;
    const char16_t* unit = suffix.getText();
    // The whole suffix is counted, blank included, so a text that exactly fills the field keeps
    // its blank.
    if (unit != nullptr && unit[0] == u' ' && out.getLength() + suffix.getLength() > fieldCharacters) {
        ++unit;
    }
    out += UIStringC(unit);
    return out;
}

double parseDistanceText(const char* text, std::uint32_t code)
{
    switch (code) {
    case FormatMetre:
    case FormatUsFoot:
    case FormatIntFoot:
        return std::strtod(text, nullptr);
    case FormatFeetInch: {
        // Reverses the feet-inch layout: " 5\xB703\xB708" splits into 5, 3 and 8. With a single
        // dot the second number is taken as sixteenths and the inches are zero.
        const ThreePartsT parts = splitThree(text, kMiddleDot);
        // The minus is looked up as a character, so that "-0" feet with some inches stays
        // negative.
        const int sign = std::strchr(parts.first, '-') != nullptr ? -1 : 1;
        double packed = kNoValue;
        packDottedValue(sign, std::labs(std::atol(parts.first)), std::atol(parts.middle), std::atol(parts.last),
                        packed);
        return packed;
    }
    default:
        return 0.0;
    }
}

// Converts a stored grade to the number that formatGrade prints: with code 1 a grade of 0.05 gives
// 5 percent, with code 3 a grade of 0.5 gives 2.
double gradeShownValue(double grade, std::uint32_t code)
{
    // Written as a negated comparison so that NaN is refused along with grades beyond the limit.
    if (!(std::fabs(grade) <= kGradeLimit)) {
        return kNoValue;
    }
    switch (code) {
    case 1:
        return grade * 100.0;
    case 2:
        return grade;
    case 3:
        // The threshold keeps the division away from zero; grades below it give 0.0.
        return grade < 0.000001 ? 0.0 : 1.0 / grade;
    default:
        return kNoValue;
    }
}

UIStringC formatGrade(double shown, bool missing, std::uint32_t code, const UIStringC& suffix)
{
    UIStringC out;
    char text[64];
    // Also catches the kNoValue that gradeShownValue returns for a grade it refuses.
    missing = missing || isNoValue(shown);
    switch (code) {
    case 1:
        if (missing) {
            out = "----.----";
        } else {
            printNumber(text, sizeof text, "%8.4f", shown);
            out = text;
        }
        break;
    case 2:
    case 3:
        if (missing) {
            out = "-:-";
        } else {
            printNumber(text, sizeof text, "%7.3f", shown);
            // The first side of the ratio is fixed at one, so a shown value of 2 reads "1.000:
            // 2.000".
            out = "1.000:";
            out += text;
        }
        break;
    default:
        out = "?Percent unit?";
        break;
    }
    out += suffix;
    return out;
}

// Reads both sides of a ratio and orders them so that second divided by first is the grade.
// Without a colon both stay 0.0, which parseGradeText turns into no value.
void parseRatio(const char* text, std::uint32_t code, double& first, double& second)
{
    double left = 0.0;
    double right = 0.0;
    if (const char* colon = std::strchr(text, ':')) {
        if (colon != text) {
            char part[64];
            copyPart(part, sizeof part, text, colon);
            left = std::strtod(part, nullptr);
        }
        // The right number ends at the last character that can belong to a number.
        const char* end = colon + 1 + std::strlen(colon + 1);
        // The codes 42 to 57 are the digits and the characters * + , - . and /, so letters and
        // blanks of a unit behind the number are dropped.
        while (end > colon + 1 && !(end[-1] >= 42 && end[-1] <= 57)) {
            --end;
        }
        char part[64];
        copyPart(part, sizeof part, colon + 1, end);
        right = std::strtod(part, nullptr);
    }
    // Code 3 shows the inverse of the grade, so its sides are swapped: "1:2" gives a grade of 2
    // with code 2 and 0.5 with code 3.
    if (code == 3) {
        first = right;
        second = left;
    } else {
        first = left;
        second = right;
    }
}

double parseGradeText(const char* text, std::uint32_t code)
{
    switch (code) {
    case 1:
        // Undoes the factor 100 of the percent display: 5 becomes 0.05.
        return std::strtod(text, nullptr) * 0.01;
    case 2:
    case 3: {
        double first = 0.0;
        double second = 0.0;
        parseRatio(text, code, first, second);
        // Both sides must be above 0.00001, which rules out a division by zero as well as negative
        // ratios.
        return first > 0.00001 && second > 0.00001 ? second / first : kNoValue;
    }
    default:
        return 0.0;
    }
}

void formatGradeBySetting(double grade, UIStringC& out)
{
    // Tested here because this function takes the raw grade and does not pass through
    // gradeShownValue.
    const bool missing = isNoValue(grade) || !(std::fabs(grade) <= kGradeLimit);
    char text[64];
    // These setting values are 0 to 2 and do not match the codes 1 to 3 of formatGrade. A grade of
    // 0.5 reads "1:  0.500" with 0, 50 percent with 1 and "1:  2.000" with 2.
    switch (shared_settings::getGradeUnit()) {
    case 0:
        if (missing) {
            out = "-:-";
        } else {
            printNumber(text, sizeof text, "%7.3f", grade);
            out = "1:";
            out += text;
        }
        out += suffixRatioHv();
        break;
    case 1:
        if (missing) {
            out = "----.----";
        } else {
            printNumber(text, sizeof text, "%8.4f", grade * 100.0);
            out = text;
        }
        out += suffixPercent();
        break;
    case 2:
        if (missing) {
            out = "-:-";
        } else {
            printNumber(text, sizeof text, "%7.3f", grade < 0.000001 ? 0.0 : 1.0 / grade);
            out = "1:";
            out += text;
        }
        out += suffixRatioVh();
        break;
    default:
        // An unknown setting clears the text, so nothing from an earlier call remains in it.
        out = UIStringC();
        break;
    }
}

void formatTimeText(const DateTimeC& stamp, bool valid, UIStringC& out)
{
    char text[64];
    // Both the stamp's own state and the caller's flag must allow the time to be shown.
    if (!stamp.isValid() || !valid) {
        out = "--:--:--";
        return;
    }
    const short hour = stamp.getHour();
    const short minute = stamp.getMinute();
    const short second = stamp.getSecond();
    if (readStatus(status::twelveHourClock, 0) == 1) {
        if (hour >= 12) {
            std::snprintf(text, sizeof text, "%02hd:%02hd:%02hdPM", static_cast<short>(hour - 12), minute, second);
        } else {
            std::snprintf(text, sizeof text, "%02hd:%02hd:%02hdAM", hour, minute, second);
        }
    } else {
        // The two blanks take the place of AM or PM, so both clock layouts have the same length.
        std::snprintf(text, sizeof text, "%02hd:%02hd:%02hd  ", hour, minute, second);
    }
    out = text;
}

void formatDateText(const DateTimeC& stamp, bool valid, short order, UIStringC& out)
{
    char text[64];
    if (!stamp.isValid() || !valid) {
        // The dashes follow the order too, with the four-character year first only for order 2.
        out = order == 2 ? "----.--.--" : "--.--.----";
        return;
    }
    const short year = stamp.getYear();
    const short month = stamp.getMonth();
    const short day = stamp.getDay();
    // For day 7 of month 3, order 1 starts with "03.07", order 2 puts the year before "03.07", and
    // any other order starts with "07.03".
    if (order == 1) {
        std::snprintf(text, sizeof text, "%02hd.%02hd.%hd", month, day, year);
    } else if (order == 2) {
        std::snprintf(text, sizeof text, "%04hd.%02hd.%02hd", year, month, day);
    } else {
        std::snprintf(text, sizeof text, "%02hd.%02hd.%hd", day, month, year);
    }
    out = text;
}

void formatDateBySetting(const DateTimeC& stamp, UIStringC& out)
{
    // Passes true, so only the stamp's own validity decides between date and dashes.
    formatDateText(stamp, true, readStatus(status::dateOrder, 0), out);
}

void parseTimeText(const char* text, DateTimeC& stamp)
{
    // The time editor hands its entry over with blanks where the colons stand
    // ("10 00 00"): blanks after the first digit count as colons.
    char separated[64] = {};
    const char* start = text;
    // Leading blanks must go before the replacement below, or they would become colons and leave
    // the hours empty.
    while (*start == ' ') {
        ++start;
    }
    // The copy is bounded, so a text over 63 characters is cut.
    std::snprintf(separated, sizeof separated, "%s", start);
    for (char& c : separated) {
        if (c == ' ') {
            c = ':';
        }
    }
    const ThreePartsT parts = splitThree(separated, ':');
    // A minus before the hours is dropped. The parts are not range-checked here; that is left to
    // the stamp, which keeps its date and takes only the new time.
    const int hours = std::abs(std::atoi(parts.first));
    const int minutes = std::atoi(parts.middle);
    const int seconds = std::atoi(parts.last);
    // A stamp that cannot take the entered time is left invalid, so the commit refuses it.
    if (!stamp.isValid() || !stamp.set(stamp.getYear(), stamp.getMonth(), stamp.getDay(), hours, minutes, seconds)) {
        stamp = DateTimeC();
    }
}

void parseDateText(const char* text, short order, DateTimeC& stamp)
{
    const ThreePartsT parts = splitThree(text, '.');
    const int first = std::abs(std::atoi(parts.first));
    const int middle = std::atoi(parts.middle);
    const int last = std::atoi(parts.last);
    // Day first is the default for any order other than 1 and 2, in line with formatDateText, so a
    // shown date reads back into the same fields.
    int day = first;
    int month = middle;
    int year = last;
    if (order == 1) {
        month = first;
        day = middle;
    } else if (order == 2) {
        year = first;
        day = last;
    }
    // The time of day is kept. A stamp that was already invalid, or that refuses the date, ends up
    // as a default one.
    if (!stamp.isValid() || !stamp.set(year, month, day, stamp.getHour(), stamp.getMinute(), stamp.getSecond())) {
        stamp = DateTimeC();
    }
}

UIStringC formatNumber(const double* value, double minimum, double maximum, std::uint32_t width,
                       std::uint32_t decimals)
{
    // The width is limited to what a UIStringC can hold, which also bounds the writes into the
    // buffer below.
    const int w = static_cast<int>(width > UIStringC::kCapacity ? UIStringC::kCapacity : width);
    const int d = static_cast<int>(decimals);
    char text[400];
    // NaN fails the range comparisons and shows as dashes, as do a null pointer and a width that
    // is not greater than the decimals.
    if (value != nullptr && minimum <= *value && *value <= maximum && w != 0 && w > d) {
        char format[32];
        // The doubled percent sign yields a literal one: width 8 with 3 decimals builds "%8.3f".
        std::snprintf(format, sizeof format, "%%%d.%df", w, d);
        std::snprintf(text, sizeof text, format, *value);
        // Printed, read back and printed again, so that what is shown is what the text says.
        printNumber(text, sizeof text, format, std::strtod(text, nullptr));
        // The format pads to at least w characters, so this only cuts longer texts: 123456.789 at
        // width 8 with 2 decimals prints as "123456.79" and is cut to "123456.7".
        text[w] = '\0';
    } else {
        // The dashes fill the whole width; a width of 0 gives an empty text.
        std::memset(text, '-', static_cast<std::size_t>(w));
        text[w] = '\0';
    }
    return UIStringC(text);
}

} // namespace field_formats
