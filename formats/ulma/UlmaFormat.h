#pragma once
// The Ulma exchange format shared by its writer and reader: the block
// (section) numbering, the value keywords, the keyword tables of the blocks
// and columns the reader knows, the distance units and the date forms.
#include <cstddef>
#include <cstdint>

namespace ulma {

// Block ids, one numbering for writer and reader.
namespace section {
constexpr int kHeader = 0;
constexpr int kUnits = 1;
constexpr int kOffsets = 2;
constexpr int kProject = 3;
constexpr int kDefinitions = 4;
constexpr int kLayers = 6;
constexpr int kCodelist = 9;
constexpr int kCodes = 10;
constexpr int kAttributes = 11;
constexpr int kDatabase = 27;
constexpr int kPoints = 29;
constexpr int kPointAccuracy = 30;
constexpr int kExtraInfo = 34;
constexpr int kThemInfo = 35;
constexpr int kAnnotations = 36;
constexpr int kMeteo = 37;
constexpr int kElements = 38;
constexpr int kTheodolite = 39;
constexpr int kInstruments = 40;
constexpr int kConfigs = 41;
constexpr int kSetup = 43;
constexpr int kSlope = 44;
constexpr int kEnd = 47;
constexpr int kUnknown = 48;
} // namespace section

// Values of the value keywords.
namespace value {
constexpr int kDms = 0;
constexpr int kDegs = 1;
constexpr int kGrads = 2;
constexpr int kRads = 3;
constexpr int kUser = 4;
constexpr int kMetre = 10;
constexpr int kIntFeet = 11;
constexpr int kUsSurveyFeet = 12;
constexpr int kLinks = 13;
constexpr int kUserDistance = 14;
constexpr int kUserOther = 20;
constexpr int kCelsius = 30;
constexpr int kFahrenheit = 31;
constexpr int kMmHg = 40;
constexpr int kInHg = 41;
constexpr int kHpa = 42;
constexpr int kMjd = 50;
constexpr int kDmy = 51;
constexpr int kMdy = 52;
constexpr int kYmd = 53;
constexpr int kText = 100;
constexpr int kReal = 101;
constexpr int kInt = 102;
constexpr int kPoint = 110;
constexpr int kPolygon = 111;
constexpr int kLine = 112;
constexpr int kTime = 113;
constexpr int kMeas = 120;
constexpr int kAvg = 121;
constexpr int kFix = 122;
constexpr int kYes = 130;
constexpr int kNo = 131;
constexpr int kUnknownValue = 1004;
} // namespace value

// The id that closes a list of keyword or column ids.
constexpr std::int16_t kIdListEnd = 131;

// Field types of the keyword tables.
enum FieldType : int {
    kCharacter = 0,
    kByte = 1,
    kShort = 2,
    kLong = 3,
    kUnsignedLong = 4,
    kFloat = 5,
    kDouble = 6,
    kBits = 7,
    kDate = 8,
    kQuotedText = 9,
    kTextOrNumber = 10,
    kKeyword = 11,
    kRawText = 12,
};

struct KeywordT {
    std::int16_t id;
    const char* name;
    FieldType type;
    std::size_t capacity; // texts: the longest accepted text is one less
};

struct KeywordTableT {
    const KeywordT* entries;
    std::size_t count;
};

// The section id of a block name, section::kUnknown when the reader does not know it.
int sectionOf(const char* name, std::size_t length);
const char* sectionName(int section);
// The value of a value keyword, value::kUnknownValue for any other word.
int valueOf(const char* word, std::size_t length);
// The keyword table of a keyword block or a table block; empty for others.
KeywordTableT keywordTable(int section);
const KeywordT* findKeyword(const KeywordTableT& table, const char* name, std::size_t length);

// Metres per foot: international, and US survey feet (1200/3937, exact).
constexpr double kIntFootMetres = 0.3048;
constexpr double kUsSurveyFootMetres = 1200.0 / 3937.0;
constexpr double kLinkFeet = 0.66;

// A distance in the distance unit of a file in metres; userFactor divides
// for the USER unit.
double toMetres(double value, int distanceUnit, double userFactor);

// A date as the reader stores it: year, month, day, hour, minute, second and
// ten times the fraction field.
struct DateT {
    std::int16_t fields[7] = {};
};
// Reads a date in the date form (value::kDmy, kMdy, kYmd or kMjd); false
// when it does not convert completely.
bool parseDate(const char* text, int form, DateT& date);
// The calendar date and time of a Modified Julian Date; zero gives all zeros.
DateT dateOfMjd(double mjd);

// With a double quote or a backslash in the text and a capacity below 50, a
// backslash goes before every double quote and every backslash and the text
// is cut to capacity - 1 characters, never between an escaping backslash and
// its character; 2 (text unchanged) for a capacity of 50 or more, else 0.
int escapeQuotes(char* text, std::size_t capacity);

} // namespace ulma

// The number of the code list in use (system value 427), written as its
// TEMPLATE_ID and set by a code-list import.
void setCurrentCodelistNumber(int number);
int getCurrentCodelistNumber();
