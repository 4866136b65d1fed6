#pragma once
// The texts of the value fields and the reading of what the surveyor typed,
// as plain functions over display-unit values, so that each field adapter only
// adds its binding, its conversion and its editor.
#include <cstdint>

#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

namespace field_formats {

// Field kinds whose texts differ.
constexpr std::uint32_t kKindAngle = 12;
constexpr std::uint32_t kKindAngleDifference = 13;
constexpr std::uint32_t kKindAngleSum = 57;

// The text of an angle in display units: code is the angle format code, r50
// the resolution status 50, milFlag 0 allows three mil decimals. The suffix is
// appended after every branch.
UIStringC formatAngle(std::uint32_t kind, double value, bool missing, bool milFlag, std::uint32_t code,
                      bool zeroPadding, short r50, const UIStringC& suffix);
// The number in display units that an entered angle text stands for; in
// degrees-minutes-seconds the packed DDD.MMSS value ("no value" when it cannot be packed).
double parseAngleText(const char* text, std::uint32_t code);

// The characters of a distance and of a coordinate field.
constexpr std::uint32_t kDistanceCharacters = 13;
constexpr std::uint32_t kCoordinateCharacters = 16;

// Distance (coordinate false) and coordinate texts by distance format code.
UIStringC formatDistance(bool coordinate, double value, bool missing, std::uint32_t code, bool fourDecimals,
                         const UIStringC& suffix);
// The number in display units (packed FT.IISS for feet-inch, "no value" when it cannot be packed).
double parseDistanceText(const char* text, std::uint32_t code);
// The suffix of a distance format code, the same at three and at four decimals.
const UIStringC& distanceSuffix(std::uint32_t code, bool fourDecimals);
// The suffix an entry is edited with: the unit right after the digits, so that the editor keeps every
// integer cell the field can show (a number as wide as the field is shown without the blank too).
const UIStringC& editedDistanceSuffix(std::uint32_t code);

// Grades: 1 percent, 2 ratio horizontal to vertical, 3 ratio vertical to horizontal.
constexpr double kGradeLimit = 63.656741;
double gradeShownValue(double grade, std::uint32_t code);
UIStringC formatGrade(double shown, bool missing, std::uint32_t code, const UIStringC& suffix);
// The grade a text stands for ("no value" for a ratio with a part not above 0.00001).
double parseGradeText(const char* text, std::uint32_t code);
// Splits "a:b" into (first, second) for the code; false when there is no ':' to split at.
void parseRatio(const char* text, std::uint32_t code, double& first, double& second);
// A grade in the user's grade unit (status 300).
void formatGradeBySetting(double grade, UIStringC& out);

// Time and date texts; the order is that of status 224.
void formatTimeText(const DateTimeC& stamp, bool valid, UIStringC& out);
void formatDateText(const DateTimeC& stamp, bool valid, short order, UIStringC& out);
void formatDateBySetting(const DateTimeC& stamp, UIStringC& out);
// Sets the time (or the date) of the stamp from an entered text; a text that
// gives no real time or date leaves the stamp invalid.
void parseTimeText(const char* text, DateTimeC& stamp);
void parseDateText(const char* text, short order, DateTimeC& stamp);

// The text of a number field: width w, d decimals; dashes when out of range.
UIStringC formatNumber(const double* value, double minimum, double maximum, std::uint32_t width,
                       std::uint32_t decimals);

} // namespace field_formats
