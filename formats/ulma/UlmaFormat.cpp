/*
 * Turns the words, distances and dates of the exchange text into ids, metres and calendar fields,
 * and escapes texts for quoted fields. Section and value words go through one exact lookup over
 * constant tables; a section id then selects a keyword table, where findKeyword finds a name's id,
 * field type and capacity. The functions of the namespace depend on their arguments and constants
 * alone, so they need no order of calls. The code list number at the end is different: it lives in
 * a system value, which the import sets from a code list's template id.
 */
#include "formats/ulma/UlmaFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace ulma {
namespace {

struct NamedT {
    const char* name;
    int id;
};

// Only these names are recognised by sectionOf. A name found only in kWrittenSections, such as
// LAYERS, reads as kUnknown, so moving a row between the two tables changes what the reader
// accepts.
constexpr NamedT kSections[] = {
    {"HEADER", section::kHeader},         {"UNITS", section::kUnits},
    {"OFFSETS", section::kOffsets},       {"PROJECT", section::kProject},
    {"DEFINITIONS", section::kDefinitions}, {"CODELIST", section::kCodelist},
    {"CODES", section::kCodes},           {"ATTRIBUTES", section::kAttributes},
    {"DATABASE", section::kDatabase},     {"POINTS", section::kPoints},
    {"PNT_ACCURACY", section::kPointAccuracy}, {"EXTRAINFO", section::kExtraInfo},
    {"THEMINFO", section::kThemInfo},     {"ANNOTATIONS", section::kAnnotations},
    {"END", section::kEnd},
};

// Also the names the writer alone uses, for sectionName.
constexpr NamedT kWrittenSections[] = {
    {"LAYERS", section::kLayers},         {"METEO", section::kMeteo},
    {"ELEMENTS", section::kElements},     {"THEODOLITE", section::kTheodolite},
    {"INSTRUMENTS", section::kInstruments}, {"CONFIGS", section::kConfigs},
    {"SETUP", section::kSetup},           {"SLOPE", section::kSlope},
    {"UNKNOWN SECTION", section::kUnknown},
};

// Searched in this order: the first equal name wins, so USER reads as 4.
constexpr NamedT kValues[] = {
    {"DMS", value::kDms},       {"DEGS", value::kDegs},
    {"GRADS", value::kGrads},   {"RADS", value::kRads},
    {"USER", value::kUser},     {"METRE", value::kMetre},
    {"INT_FEET", value::kIntFeet}, {"US_SURVEY_FEET", value::kUsSurveyFeet},
    {"LINKS", value::kLinks},   {"USER", value::kUserDistance},
    {"USER", value::kUserOther}, {"CELSIUS", value::kCelsius},
    {"FAHRENHEIT", value::kFahrenheit}, {"MMHG", value::kMmHg},
    {"INHG", value::kInHg},     {"HPA", value::kHpa},
    {"MJD", value::kMjd},       {"DMY", value::kDmy},
    {"MDY", value::kMdy},       {"YMD", value::kYmd},
    {"TEXT", value::kText},     {"REAL", value::kReal},
    {"INT", value::kInt},       {"POINT", value::kPoint},
    {"POLYGON", value::kPolygon}, {"LINE", value::kLine},
    {"TIME", value::kTime},     {"FIX", value::kFix},
    {"AVG", value::kAvg},       {"MEAS", value::kMeas},
    {"YES", value::kYes},       {"NO", value::kNo},
    {"UNKNOWN", value::kUnknownValue},
};

// An id has a meaning only together with its section: 19 is TIME in UNITS but CREATION_DATE in
// PROJECT. The capacity counts the terminating null, so 61 admits 60 characters; types without a
// text length carry 0.
constexpr KeywordT kHeaderKeywords[] = {
    {1, "VERSION", kFloat, 0}, {2, "SYSTEM", kQuotedText, 61}, {3, "SEPARATOR", kCharacter, 0},
    {4, "TERMINATOR", kCharacter, 0}};
constexpr KeywordT kUnitsKeywords[] = {{15, "LINEAR", kKeyword, 0}, {19, "TIME", kKeyword, 0}};
constexpr KeywordT kOffsetsKeywords[] = {
    {45, "EAST", kDouble, 0}, {46, "NORTH", kDouble, 0}, {47, "ELEVATION", kDouble, 0}};
constexpr KeywordT kProjectKeywords[] = {{5, "NAME", kQuotedText, 61}, {19, "CREATION_DATE", kDate, 0}};
constexpr KeywordT kCodelistKeywords[] = {{20, "NAME", kQuotedText, 31}, {8, "AUTHOR", kQuotedText, 61},
                                          {19, "DATE", kDate, 0}, {204, "TEMPLATE_ID", kShort, 0}};
constexpr KeywordT kCodesColumns[] = {{28, "Code", kQuotedText, 17}, {29, "Name", kQuotedText, 31},
                                      {30, "OBJTYPE", kKeyword, 0}, {23, "LayerNo", kShort, 0},
                                      {187, "Shortcut", kShort, 0}};
constexpr KeywordT kAttributesColumns[] = {
    {31, "Attribute", kQuotedText, 31}, {32, "DATATYPE", kKeyword, 0},   {209, "CodeNo", kShort, 0},
    {28, "Code", kQuotedText, 17},      {26, "ListNo", kShort, 0},       {33, "MANDATORY", kKeyword, 0},
    {207, "HIDDEN", kKeyword, 0},       {208, "HIDEALWAYS", kKeyword, 0}, {34, "Default", kTextOrNumber, 41},
    {35, "RangeLow", kDouble, 0},       {36, "RangeHigh", kDouble, 0}};
// Names are compared with their case: the column is "East" here while the OFFSETS keyword is
// "EAST", though both have id 45.
constexpr KeywordT kPointsColumns[] = {
    {41, "PointNo", kUnsignedLong, 0}, {42, "PointID", kQuotedText, 17}, {44, "CLASS", kKeyword, 0},
    {43, "SYS", kByte, 0},             {45, "East", kDouble, 0},         {46, "North", kDouble, 0},
    {47, "Elevation", kDouble, 0},     {28, "Code", kQuotedText, 17},    {19, "Date", kDate, 0}};

// The count is deduced from the array, so a row added to a table is searched without further
// change. The result points at the constant array and stays valid for the whole run.
template <std::size_t N>
KeywordTableT tableOf(const KeywordT (&entries)[N])
{
    return {entries, N};
}

// The name may be a piece of a longer line without a terminating null, hence the length. Comparing
// the lengths as well keeps a prefix from matching: "CODE" would otherwise be found as CODELIST.
template <std::size_t N>
int lookUp(const NamedT (&table)[N], const char* name, std::size_t length, int fallback)
{
    for (const NamedT& entry : table) {
        if (std::strlen(entry.name) == length && std::strncmp(entry.name, name, length) == 0) {
            return entry.id;
        }
    }
    return fallback;
}

} // namespace

int sectionOf(const char* name, std::size_t length) { return lookUp(kSections, name, length, section::kUnknown); }

// Never null: an id in neither table gives the same text as kUnknown.
const char* sectionName(int id)
{
    for (const NamedT& entry : kSections) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    for (const NamedT& entry : kWrittenSections) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return "UNKNOWN SECTION";
}

int valueOf(const char* word, std::size_t length) { return lookUp(kValues, word, length, value::kUnknownValue); }

KeywordTableT keywordTable(int id)
{
    switch (id) {
    case section::kHeader: return tableOf(kHeaderKeywords);
    case section::kUnits: return tableOf(kUnitsKeywords);
    case section::kOffsets: return tableOf(kOffsetsKeywords);
    case section::kProject: return tableOf(kProjectKeywords);
    case section::kCodelist: return tableOf(kCodelistKeywords);
    case section::kCodes: return tableOf(kCodesColumns);
    case section::kAttributes: return tableOf(kAttributesColumns);
    case section::kPoints: return tableOf(kPointsColumns);
    // With a count of 0 findKeyword runs no loop and returns null, so the null entries pointer is
    // not read.
    default: return {nullptr, 0};
    }
}

const KeywordT* findKeyword(const KeywordTableT& table, const char* name, std::size_t length)
{
    for (std::size_t i = 0; i < table.count; ++i) {
        const KeywordT& entry = table.entries[i];
        if (std::strlen(entry.name) == length && std::strncmp(entry.name, name, length) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

double toMetres(double value, int distanceUnit, double userFactor)
{
    switch (distanceUnit) {
    case value::kIntFeet: return value * kIntFootMetres;
    case value::kUsSurveyFeet: return value * kUsSurveyFootMetres;
    // A link is 0.66 international feet, so 100 links give 20.1168 m.
    case value::kLinks: return value * kLinkFeet * kIntFootMetres;
    // valueOf gives kUser for the word USER even where a distance unit is meant, so that id has to
    // be handled here too. The factor is user units per metre: 10 units at a factor of 4 are 2.5
    // m. A factor of 0 leaves the value as it is instead of dividing by it.
    case value::kUser:
    case value::kUserDistance:
    case value::kUserOther: return userFactor != 0.0 ? value / userFactor : value;
    default: return value;
    }
}

DateT dateOfMjd(double mjd)
{
    DateT date;
    // Must come before the arithmetic: a NaN or a huge number could not be converted to int below.
    // The upper bound keeps the year near 10 000, well within 16 bits.
    if (mjd == 0.0 || !std::isfinite(mjd) || mjd < -2400000.0 || mjd > 3.0e6) {
        return date;
    }
    // Meeus, Astronomical Algorithms, chapter 7, with the Gregorian correction throughout.
    const double jd = mjd + 2400000.5 + 0.5;
    // The extra half day in jd makes the whole part change at midnight instead of noon, so f is
    // the time since midnight. MJD 51544.5 gives z 2451545 and f 0.5, and from there 1 January
    // 2000, 12:00.
    const double z = std::floor(jd);
    const double f = jd - z;
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    const double a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    const int day = static_cast<int>(b - d - std::floor(30.6001 * e));
    // January and February are counted as months 14 and 15 of the year before, which is why both
    // the month and the year have two cases.
    const int month = static_cast<int>(e < 14.0 ? e - 1.0 : e - 13.0);
    const int year = static_cast<int>(month > 2 ? c - 4716.0 : c - 4715.0);
    // A fraction that rounds up to midnight stays on the last hundredth of the day.
    const long hundredths = std::min(std::lround(f * 8640000.0), 8639999L);
    date.fields[0] = static_cast<std::int16_t>(year);
    date.fields[1] = static_cast<std::int16_t>(month);
    date.fields[2] = static_cast<std::int16_t>(day);
    date.fields[3] = static_cast<std::int16_t>(hundredths / 360000);
    date.fields[4] = static_cast<std::int16_t>(hundredths / 6000 % 60);
    date.fields[5] = static_cast<std::int16_t>(hundredths / 100 % 60);
    date.fields[6] = static_cast<std::int16_t>(hundredths % 100);
    return date;
}

bool parseDate(const char* text, int form, DateT& date)
{
    int f[7] = {};
    char extra = 0;
    int read = 0;
    switch (form) {
    case value::kMjd: {
        double mjd = 0.0;
        if (std::sscanf(text, "%lf%c", &mjd, &extra) != 1) {
            return false;
        }
        // The date is all zeros for a number dateOfMjd does not take, and the result is still
        // true.
        date = dateOfMjd(mjd);
        return true;
    }
    case value::kMdy:
        read = std::sscanf(text, "%2d-%2d-%4d/%2d:%2d:%2d.%1d%c", &f[1], &f[2], &f[0], &f[3], &f[4], &f[5], &f[6],
                           &extra);
        break;
    case value::kYmd:
        read = std::sscanf(text, "%4d-%2d-%2d/%2d:%2d:%2d.%1d%c", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
                           &extra);
        break;
    // Any form other than the three above is read as day, month, year.
    default:
        read = std::sscanf(text, "%2d-%2d-%4d/%2d:%2d:%2d.%2d%c", &f[2], &f[1], &f[0], &f[3], &f[4], &f[5], &f[6],
                           &extra);
        break;
    }
    // All seven numbers must convert and nothing may follow them: a missing fraction gives 6, and
    // a further character lands in extra and gives 8. The caller's date is untouched on failure.
    if (read != 7) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        date.fields[i] = static_cast<std::int16_t>(f[i]);
    }
    date.fields[6] = static_cast<std::int16_t>(f[6] * 10);
    return true;
}

int escapeQuotes(char* text, std::size_t capacity)
{
    if (capacity >= 50) {
        return 2;
    }
    // A capacity of 0 has to be turned away here, as capacity - 1 below would wrap round to a huge
    // number.
    if (text == nullptr || capacity == 0 || std::strpbrk(text, "\"\\") == nullptr) {
        return 0;
    }
    // The reader takes a backslash as escaping the character after it: a backslash of the text is escaped too.
    std::string escaped;
    // Runs parallel to escaped and marks the added backslashes, which look the same as those of
    // the text itself.
    std::vector<bool> escapes;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') {
            escaped += '\\';
            escapes.push_back(true);
        }
        escaped += *c;
        escapes.push_back(false);
    }
    std::size_t kept = escaped.size() < capacity - 1 ? escaped.size() : capacity - 1;
    // A cut right after an escaping backslash would escape the closing quote of the field.
    if (kept < escaped.size() && kept > 0 && escapes[kept - 1]) {
        // With capacity 5, abc" becomes abc\" and is cut to abc\, so the backslash goes too and
        // abc remains. One step back is enough, since two added backslashes never stand side by
        // side.
        --kept;
    }
    // The escaped text can be longer than the one it replaces, so the buffer must really hold
    // capacity bytes.
    std::memcpy(text, escaped.data(), kept);
    text[kept] = '\0';
    return 0;
}

} // namespace ulma

void setCurrentCodelistNumber(int number)
{
    teskSetSysValue(systemValue::currentCodelistNumber, static_cast<double>(number), false);
}

int getCurrentCodelistNumber()
{
    double display = 0.0;
    double number = 0.0;
    // A value that cannot be read gives 0, which the caller cannot tell from a stored 0.
    if (teskGetSysValue(systemValue::currentCodelistNumber, kRelationCurrent, display, number) != 0) {
        return 0;
    }
    return static_cast<int>(number);
}
