/*
 * Reads and writes the unit settings kept as status words, and converts between packed decimal
 * notations and their parts, radians or metres. A packed number carries two two-digit fields
 * behind the decimal point, so 12.3456 holds 12, 34 and 56. The conversions to radians and metres
 * split a packed value with the unpack function and check the part ranges; the opposite ones round
 * to the smallest unit, divide and pack again. Failed conversions report a non-zero code, and
 * those with a single result also set it to kNoValue. The setting readers repair an unknown stored
 * unit by writing the default back. The remaining functions supply suffix texts and fit or strip
 * display texts.
 */
#include "ui/adapters/FieldUnits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "services/StatusIds.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"

namespace field_units {

namespace {

// Packing adds this so that the truncation when unpacking cannot fall one unit short.
constexpr double kPackGuard = 0.000001;
// Beyond this the packed digits no longer fit the 13 digits of the unpacking.
constexpr double kLargestPacked = 999999999.0;

bool isAngleUnit(short unit) { return unit >= AngleGon && unit <= AngleMil; }
// The distance unit numbers are 0, 1, 2 and 7, so a range test as for the angle units would let 3
// to 6 through.
bool isDistanceUnit(short unit)
{
    return unit == DistanceMetre || unit == DistanceUsFoot || unit == DistanceIntFoot || unit == DistanceFeetInch;
}

} // namespace

// An unknown stored unit is replaced by gon in the status pool. The out value then stays 0, which
// is AngleGon, and the result is that of the write. A failed read also leaves 0, so callers must
// look at the returned code before using the unit.
short getAngleUnitSetting(short& unit)
{
    unit = 0;
    short stored = 0;
    short result = teskGetStatus(status::angleUnit, stored);
    if (result != 0) {
        return result;
    }
    if (isAngleUnit(stored)) {
        unit = stored;
        return 0;
    }
    return teskSetStatus(status::angleUnit, AngleGon);
}

short getDistanceUnitSetting(short& unit)
{
    unit = 0;
    short stored = 0;
    short result = teskGetStatus(status::distanceUnit, stored);
    if (result != 0) {
        return result;
    }
    if (isDistanceUnit(stored)) {
        unit = stored;
        return 0;
    }
    return teskSetStatus(status::distanceUnit, DistanceMetre);
}

bool setDistanceUnitSetting(short unit)
{
    return isDistanceUnit(unit) && teskSetStatus(status::distanceUnit, unit) == 0;
}

// Keeps a decimals and step pair that the unit allows and otherwise replaces both by the first row
// of the unit's table. For example 4 and 10 stay for degrees-minutes-seconds, but become 4 and 1
// for gon and 2 and 1 for mil. The first row must therefore remain a sensible default.
void coerceAngleResolution(short unit, short& decimals, short& step)
{
    struct PairT {
        short decimals;
        short step;
    };
    static constexpr PairT kGonDegrees[] = {{4, 1}, {4, 5}, {3, 1}};
    static constexpr PairT kDms[] = {{4, 1}, {4, 5}, {4, 10}, {5, 1}};
    static constexpr PairT kMil[] = {{2, 1}, {2, 5}, {1, 1}};
    // Gon and decimal degrees share this table, and so does any unit number that is not tested
    // below.
    const PairT* row = kGonDegrees;
    std::size_t count = std::size(kGonDegrees);
    if (unit == AngleDms) {
        row = kDms;
        count = std::size(kDms);
    } else if (unit == AngleMil) {
        row = kMil;
        count = std::size(kMil);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (row[i].decimals == decimals && row[i].step == step) {
            return;
        }
    }
    decimals = row[0].decimals;
    step = row[0].step;
}

bool setAngleUnitSetting(short unit)
{
    if (!isAngleUnit(unit)) {
        return false;
    }
    short decimals = readStatus(status::angleDecimals, 0);
    short step = readStatus(status::angleStep, 0);
    coerceAngleResolution(unit, decimals, step);
    // Each write has its own variable so that all three are attempted; chaining the calls with &&
    // would skip the later ones after a failure.
    const bool unitStored = teskSetStatus(status::angleUnit, unit) == 0;
    const bool decimalsStored = teskSetStatus(status::angleDecimals, decimals) == 0;
    const bool stepStored = teskSetStatus(status::angleStep, step) == 0;
    return unitStored && decimalsStored && stepStored;
}

std::uint32_t getAngleEditFormat()
{
    short stored = 0;
    if (teskGetStatus(status::angleUnit, stored) != 0) {
        return 0;
    }
    switch (stored) {
    case AngleGon:
        return FormatGon;
    case AngleDegrees:
        return FormatDegrees;
    case AngleDms:
        return FormatDms;
    case AngleMil:
        return FormatMil;
    // An unknown unit is reset to gon and reported as gon, whatever the write returns. Only a
    // failed read gives 0.
    default:
        teskSetStatus(status::angleUnit, AngleGon);
        return FormatGon;
    }
}

// Edit codes and unit numbers run in different orders, so the table is indexed by code - 1: code 1
// gives AngleDms, code 3 gives AngleGon. FormatPercent is 5 and is refused, as it has no stored
// unit. Decimals and step are left as they are; setAngleUnitSetting is the one that adjusts them.
bool setAngleEditFormat(std::uint32_t code)
{
    static constexpr short kUnitOfCode[] = {AngleDms, AngleDegrees, AngleGon, AngleMil};
    if (code < 1 || code > 4) {
        return false;
    }
    return teskSetStatus(status::angleUnit, kUnitOfCode[code - 1]) == 0;
}

std::uint32_t getDistanceEditFormat()
{
    short stored = 0;
    if (teskGetStatus(status::distanceUnit, stored) != 0) {
        return 0;
    }
    switch (stored) {
    case DistanceMetre:
        return FormatMetre;
    case DistanceUsFoot:
        return FormatUsFoot;
    case DistanceIntFoot:
        return FormatIntFoot;
    case DistanceFeetInch:
        return FormatFeetInch;
    default:
        teskSetStatus(status::distanceUnit, DistanceMetre);
        return FormatMetre;
    }
}

bool setDistanceEditFormat(std::uint32_t code)
{
    static constexpr short kUnitOfCode[] = {DistanceMetre, DistanceUsFoot, DistanceIntFoot, DistanceFeetInch};
    if (code < 1 || code > 4) {
        return false;
    }
    return teskSetStatus(status::distanceUnit, kUnitOfCode[code - 1]) == 0;
}

std::int16_t getEventDialogId()
{
    const std::int16_t id = getCurrentDialogId();
    return id <= 0 ? 1 : id;
}

// Packs 12, 34 and 56 as 12 + 0.34 + 0.0056 plus the guard, giving 12.345601. The sign goes on
// last, so the guard enlarges the magnitude for negative values too. Parts up to 99 are accepted
// here; limits such as 60 seconds or 12 inches are left to the callers.
int packDottedValue(int sign, long whole, long a, long b, double& out)
{
    if (whole < 0 || a < 0 || a > 99 || b < 0 || b > 99) {
        out = kNoValue;
        return 2;
    }
    out = static_cast<double>(whole) + a * 0.01 + b * 0.0001 + kPackGuard;
    if (sign < 0) {
        out = -out;
    }
    return 0;
}

int packDottedValueFrac(int sign, double whole, double a, double b, double& out)
{
    // The comparisons are written negated so that a NaN part is refused as well.
    if (!(whole >= 0.0) || !(a >= 0.0 && a <= 99.0) || !(b >= 0.0 && b <= 99.0)) {
        out = kNoValue;
        return 2;
    }
    out = whole + a * 0.01 + b * 0.0001 + kPackGuard;
    if (sign < 0) {
        out = -out;
    }
    return 0;
}

int unpackDottedValue(double x, int& sign, long& whole, short& a, short& b)
{
    sign = 1;
    whole = 0;
    a = 0;
    b = 0;
    // A value whose digits do not fit the text below (or no value at all) cannot be split.
    if (!(std::fabs(x) < kLargestPacked)) {
        return 3;
    }
    // The digits are those of the magnitude, which packing guarded; the sign is applied after (taken
    // from a negative value the guard and the truncation would work the wrong way).
    const double y = std::floor(std::fabs(x) * 10000.0 + 0.01);
    // The sign and 13 padded digits guarantee that the four trailing digits exist even for zero.
    // 12.345601 gives "+0000000123456", read from the end as 56, then 34, and 12 from what
    // remains.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%+014.0f", y);
    // A value that comes out as zero has no sign.
    sign = x < 0.0 && y > 0.0 ? -1 : 1;
    const std::size_t length = std::strlen(digits);
    b = static_cast<short>((digits[length - 2] - '0') * 10 + (digits[length - 1] - '0'));
    a = static_cast<short>((digits[length - 4] - '0') * 10 + (digits[length - 3] - '0'));
    digits[length - 4] = '\0';
    whole = std::strtol(digits + 1, nullptr, 10);
    return 0;
}

int unpackDottedValueFrac(double x, int& sign, long& whole, short& a, float& bFrac)
{
    sign = 1;
    whole = 0;
    a = 0;
    bFrac = 0.0F;
    if (!(std::fabs(x) < kLargestPacked)) {
        return 3;
    }
    // The small addition and the rounding to one decimal absorb the pack guard: 12.345651 gives
    // "+0000000123456.5", hence 12, 34 and 56.5. Rounding can lift the last part to 60.0, for
    // instance from 59.96, which normalizeDmsFrac carries into the next minute.
    const double y = std::fabs(x) * 10000.0 + 0.001;
    char digits[40];
    std::snprintf(digits, sizeof digits, "%+016.1f", y);
    const std::size_t length = std::strlen(digits);
    // The text ends in "AABB.T": two digits of the first part, the last part with its tenth.
    bFrac = static_cast<float>(std::strtod(digits + length - 4, nullptr));
    a = static_cast<short>((digits[length - 6] - '0') * 10 + (digits[length - 5] - '0'));
    digits[length - 6] = '\0';
    whole = std::strtol(digits + 1, nullptr, 10);
    sign = x < 0.0 && (whole != 0 || a != 0 || bFrac != 0.0F) ? -1 : 1;
    if (!(bFrac >= 0.0F && bFrac < 100.0F)) {
        bFrac = 0.0F;
        return 3;
    }
    return 0;
}

// Refuses parts outside 359, 59 and 59 instead of carrying them. 12.345601 becomes 12 * 3600 + 34
// * 60 + 56 = 45296 seconds before the factor is applied.
int dmsToRadians(double x, double& out)
{
    int sign = 1;
    long degrees = 0;
    short minutes = 0;
    short seconds = 0;
    if (unpackDottedValue(x, sign, degrees, minutes, seconds) != 0 || sign <= 0 || degrees >= 360 || minutes >= 60 ||
        seconds >= 60) {
        out = kNoValue;
        return 2;
    }
    out = (seconds + (minutes + degrees * 60.0) * 60.0) * kRadiansPerSecond;
    if (x < 0.0) {
        out = -out;
    }
    return 0;
}

int radiansToDms(double x, double& out)
{
    // Rounding the total to whole seconds before the split keeps the seconds part from ever coming
    // out as 60.
    const double totalSeconds = std::floor(std::fabs(x) * kSecondsPerRadian + 0.5);
    // Larger angles have no packed form (and would overflow the whole seconds).
    if (!(totalSeconds < 1e15)) {
        out = kNoValue;
        return 3;
    }
    const long long s = static_cast<long long>(totalSeconds);
    // Whole turns are dropped here, so an angle that rounds to 360 degrees packs as 0.
    const long degrees = static_cast<long>((s / 3600) % 360);
    const long minutes = static_cast<long>((s % 3600) / 60);
    const long seconds = static_cast<long>(s % 60);
    if (packDottedValue(x < 0.0 ? -1 : 1, degrees, minutes, seconds, out) != 0) {
        return 3;
    }
    return 0;
}

// Works in sixteenths of an inch, each 0.0015875 m. 5.0608 means 5 feet, 6 inches and 8
// sixteenths: 104 * 0.0015875 + 5 * 0.3048 = 1.6891 m.
int feetInchToMetres(double x, double& out)
{
    int sign = 1;
    long feet = 0;
    short inches = 0;
    short sixteenths = 0;
    if (unpackDottedValue(x, sign, feet, inches, sixteenths) != 0 || feet < 0 || inches > 11 || sixteenths > 15) {
        out = kNoValue;
        return 2;
    }
    out = (inches * 16 + sixteenths) * 0.0015875 + static_cast<double>(feet) * 0.3048;
    if (x < 0.0) {
        out = -out;
    }
    return 0;
}

int metresToFeetInch(double x, double& out)
{
    // The factor is the number of sixteenths of an inch in a metre, and 192 of them make a foot.
    // 1.6891 m gives 1064, which is 5 feet with 104 left over, so 6 inches and 8 sixteenths,
    // packed as 5.0608 plus the guard.
    const double count = std::floor(std::fabs(x) * 629.9212598425196 + 0.5);
    if (!(count < 1e15)) {
        out = kNoValue;
        return 3;
    }
    const long long n = static_cast<long long>(count);
    const long long feet = static_cast<long long>(static_cast<double>(n) * (1.0 / 192.0));
    const long long rest = ((n - feet * 192) % 192 + 192) % 192;
    const long inches = static_cast<long>(rest / 16);
    const long sixteenths = static_cast<long>(rest % 16);
    // The limit on feet comes first because it keeps the cast to long in range where long has 32
    // bits.
    if (feet > static_cast<long long>(kLargestPacked) ||
        packDottedValue(x < 0.0 ? -1 : 1, static_cast<long>(feet), inches, sixteenths, out) != 0) {
        out = kNoValue;
        return 3;
    }
    return 0;
}

// The carries must run from seconds upwards: 359, 59, 60 becomes 359, 60, 0, then 360, 0, 0 and
// finally 0, 0, 0 with a positive sign. Only one unit is carried, so 61 seconds are refused with
// 3.
int normalizeDms(int& sign, long& degrees, short& minutes, short& seconds, bool unlimited)
{
    if (seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    if (degrees == 360) {
        degrees = 0;
        sign = 1;
    }
    const bool degreesOk = degrees >= 0 && (unlimited || degrees < 360);
    return degreesOk && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60 ? 0 : 3;
}

int normalizeDmsFrac(int& sign, long& degrees, short& minutes, float& seconds, bool unlimited)
{
    // 60 is exact in a float, so the equality catches seconds that were rounded up to 60.0.
    if (seconds == 60.0F) {
        ++minutes;
        seconds = 0.0F;
    }
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    if (degrees == 360) {
        degrees = 0;
        sign = 1;
    }
    const bool degreesOk = degrees >= 0 && (unlimited || degrees < 360);
    return degreesOk && minutes >= 0 && minutes < 60 && seconds >= 0.0F && seconds < 60.0F ? 0 : 3;
}

// The suffixes are built once, from 8-bit texts ("\xB0" is the degree sign).
const UIStringC& suffixNone()
{
    // A static inside the function is built at the first call and lives until the program ends, so
    // callers may keep a pointer to it, as GradeAdgC does.
    static const UIStringC text("");
    return text;
}
const UIStringC& suffixGon()
{
    static const UIStringC text(" g");
    return text;
}
const UIStringC& suffixDegrees()
{
    static const UIStringC text("\xB0");
    return text;
}
const UIStringC& suffixMil()
{
    static const UIStringC text(" mil");
    return text;
}
const UIStringC& suffixPercent()
{
    static const UIStringC text(" %");
    return text;
}
const UIStringC& suffixMetre(bool fourDecimals)
{
    // The form for four decimals drops the blank and so takes one cell less.
    static const UIStringC wide(" m");
    static const UIStringC narrow("m");
    return fourDecimals ? narrow : wide;
}
const UIStringC& suffixUsFoot(bool fourDecimals)
{
    static const UIStringC wide(" ft");
    static const UIStringC narrow("ft");
    return fourDecimals ? narrow : wide;
}
const UIStringC& suffixIntFoot(bool fourDecimals)
{
    static const UIStringC wide(" fi");
    static const UIStringC narrow("fi");
    return fourDecimals ? narrow : wide;
}
const UIStringC& suffixRatioHv()
{
    static const UIStringC text(" h:v");
    return text;
}
const UIStringC& suffixRatioVh()
{
    static const UIStringC text(" v:h");
    return text;
}

// "12.5 %" in width 9 gets three blanks in front; in width 4 it is cut to "12.5". A text that
// cannot be converted gives a field of blanks.
UIStringC shapeToWidth(const UIStringC& text, std::uint32_t width)
{
    char narrow[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(narrow, sizeof narrow)) {
        narrow[0] = '\0';
    }
    // As printf's "%*.*s" with the width for both: the first characters, right-aligned.
    const std::size_t shown = width > UIStringC::kCapacity ? UIStringC::kCapacity : width;
    const std::size_t length = std::min(std::strlen(narrow), shown);
    char shaped[UIStringC::kCapacity + 1];
    std::memset(shaped, ' ', shown - length);
    std::memcpy(shaped + shown - length, narrow, length);
    shaped[shown] = '\0';
    return UIStringC(shaped);
}

void textWithoutSuffix(const UIStringC& text, const UIStringC& suffix, char* out, std::size_t size)
{
    if (size == 0) {
        return;
    }
    out[0] = '\0';
    if (!text.toAscii(out, size)) {
        out[0] = '\0';
        return;
    }
    char narrowSuffix[UIStringC::kCapacity + 1];
    // The test for an empty suffix is needed because strstr finds an empty string at the very
    // start, which would erase the whole text.
    if (!suffix.isEmpty() && suffix.toAscii(narrowSuffix, sizeof narrowSuffix)) {
        if (char* found = std::strstr(out, narrowSuffix)) {
            *found = '\0';
        }
    }
}

} // namespace field_units
