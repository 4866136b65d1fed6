/*
 * Turns system-unit numbers into short display texts, and areas and volumes into plain numbers of
 * a given unit. Texts that depend on a unit read its status on each call, so a changed setting
 * shows in the next text. Conversion goes through the services, once per dimension, except where
 * units 6 and 7 are scaled by the constants below. A conversion that fails ends in an empty text,
 * a field marked invalid or HUGE_VAL, and its number is not shown.
 */
#include "appsvc/ValueFormatting.h"

#include <charconv>
#include <cmath>

#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/FixedDecimals.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"

namespace {

// The area and volume factors below are the square and the cube of this one (3.28083 squared is
// 10.7639), so the three have to change together.
constexpr double kFeetPerMetre = 3.2808333333333333;
constexpr double kSquareFeetPerSquareMetre = 10.76386736111111;
constexpr double kCubicFeetPerCubicMetre = 35.31445483391203;
constexpr double kAcresPerSquareMetre = 0.00024710516;
constexpr double kHectaresPerSquareMetre = 0.0001;
constexpr double kTsuboPerSquareMetre = 0.3030303;
constexpr double kDecimalsLimit = 100000.0;
// Compared with the converted area, so in feet it is reached at about 92.9 million square metres.
constexpr double kAreaLimit = 1000000000.0;

// A NaN fails this comparison as well, so it is treated like the no-value double.
bool isValid(double value) { return value < HUGE_VAL; }

short readStatus(unsigned short id)
{
    short value = 0;
    // A failed read counts as 0, which selects metres or the default branch in the callers.
    return teskGetStatus(id, value) == 0 ? value : 0;
}

// Converts to the display unit, the given number of times (once per dimension).
bool toDisplay(double value, SPL_UNIT kind, int times, double& out, unsigned short id = 0)
{
    // Each pass feeds its result into the next: with a length factor of 3, an area of 10 becomes
    // 30 and then 90. This suits only units that are a pure factor; one with an offset, such as
    // temperature, may be converted only once. After a failure out holds an intermediate value and
    // must not be used.
    out = value;
    for (int i = 0; i < times; ++i) {
        double converted = 0.0;
        if (teskConvertSystemToMmi(id, out, kind, converted) != 0) {
            return false;
        }
        out = converted;
    }
    return true;
}

// The same repeated conversion, but into the unit code the caller names instead of the unit the
// user has set.
bool toUnit(double value, short unit, int times, double& out)
{
    out = value;
    for (int i = 0; i < times; ++i) {
        double converted = 0.0;
        if (teskConvertSystemToUnit(0, out, SPL_UNIT_DISTANCE_2, unit, converted) != 0) {
            return false;
        }
        out = converted;
    }
    return true;
}

bool isFeetByFactor(short unit) { return unit == 6 || unit == 7; }
bool isFeet(short unit) { return (unit >= 1 && unit <= 4) || isFeetByFactor(unit); }
} // namespace

void formatDistanceValue(double distanceM, UIStringC& text)
{
    // Emptied first, so every early return below leaves an empty text.
    text = UIStringC();
    if (!isValid(distanceM)) {
        return;
    }
    // The sign is dropped: -12.5 m shows as 12.5.
    const double a = std::fabs(distanceM);
    const short unit = readStatus(status::distanceUnit);
    double y = 0.0;
    if (isFeetByFactor(unit)) {
        y = a * kFeetPerMetre;
    } else if (!toDisplay(a, SPL_UNIT_DISTANCE, 1, y)) {
        return;
    }
    // The blank after m makes every suffix two characters wide, so the text keeps its length when
    // the unit changes.
    const char* suffix = "m ";
    if (unit == 1 || unit == 3 || unit == 7) {
        suffix = "ft";
    } else if (unit == 2 || unit == 4 || unit == 6) {
        suffix = "fi";
    }
    // 12.5 m in unit 7 gives 41.0104 and is shown as 41.010 ft, padded to nine columns before the
    // suffix.
    if (y < kDecimalsLimit) {
        text.format("%9.3f %s", y, suffix);
    } else {
        text.format("%9.0f %s", y, suffix);
    }
}

void formatAreaValues(double areaM2, UIStringC& text1, UIStringC& text2, UIStringC& text3)
{
    text1 = UIStringC();
    text2 = UIStringC();
    text3 = UIStringC();
    if (!isValid(areaM2)) {
        return;
    }
    const double a = std::fabs(areaM2);
    const short unit = readStatus(status::distanceUnit);
    double y = 0.0;
    if (isFeetByFactor(unit)) {
        y = a * kSquareFeetPerSquareMetre;
    } else if (!toDisplay(a, SPL_UNIT_DISTANCE, 2, y)) {
        return;
    }
    const bool feet = isFeet(unit);
    // An area at or above the limit leaves text1 and text2 empty; text3 is written in either case.
    if (y < kAreaLimit) {
        if (y < kDecimalsLimit) {
            text1.format(feet ? "%9.3f f2" : "%9.3f m2", y);
        } else {
            text1.format(feet ? "%9.0f f2" : "%9.0f m2", y);
        }
        if (feet) {
            // Acres, hectares and ts are worked out from the square metres in a, not from y,
            // because their factors are per square metre.
            text2.format("%9.3f ac", a * kAcresPerSquareMetre);
        } else {
            text2.format("%9.3f ha", a * kHectaresPerSquareMetre);
        }
    }
    text3.format("%9.3f ts", a * kTsuboPerSquareMetre);
}

void formatVolumeValue(double volumeM3, UIStringC& text)
{
    text = UIStringC();
    if (!isValid(volumeM3)) {
        return;
    }
    const double a = std::fabs(volumeM3);
    const short unit = readStatus(status::distanceUnit);
    if (isFeetByFactor(unit)) {
        text.format("%9.3f f3", a * kCubicFeetPerCubicMetre);
        return;
    }
    double y = 0.0;
    if (!toDisplay(a, SPL_UNIT_DISTANCE, 3, y)) {
        return;
    }
    text.format(unit >= 1 && unit <= 4 ? "%9.3f f3" : "%9.3f m3", y);
}

void formatWholeDistance(double distanceM, UIStringC& text)
{
    if (distanceM == HUGE_VAL) {
        return;
    }
    double y = 0.0;
    // The sign is kept here, unlike in formatDistanceValue.
    if (!toDisplay(distanceM, SPL_UNIT_DISTANCE, 1, y, systemValue::slopeDistance)) {
        text = UIStringC();
        return;
    }
    const short unit = readStatus(status::distanceUnit);
    text.format(unit >= 1 && unit <= 4 ? "%01.0f ft" : "%01.0f m ", y);
}

void formatDistanceField(double distanceM, UIStringC& text)
{
    bool invalid = distanceM == HUGE_VAL;
    double y = 0.0;
    // A value the services cannot convert is shown as missing rather than in the wrong unit.
    if (!invalid && !toDisplay(distanceM, SPL_UNIT_DISTANCE, 1, y, systemValue::slopeDistance)) {
        invalid = true;
    }
    std::uint32_t kind = field_units::FormatMetre;
    switch (readStatus(status::distanceUnit)) {
    case 1: kind = field_units::FormatUsFoot; break;
    case 2: kind = field_units::FormatIntFoot; break;
    case 7: kind = field_units::FormatFeetInch; break;
    default: break;
    }
    const bool fourDecimals = readStatus(status::distanceDecimals) == 4;
    text = field_formats::formatDistance(false, y, invalid, kind, fourDecimals, UIStringC());
}

void formatRoundedValue(double value, UIStringC& text)
{
    // No minus sign in front of a zero.
    if (value < 0.0 && value > -0.5) {
        value = 0.0;
    }
    char shown[UIStringC::kCapacity + 1];
    // The text is taken from printFixed when it succeeds; otherwise the string's own format does
    // the work.
    if (fixed_decimals::printFixed(shown, sizeof shown, "%01.0f", value)) {
        text = shown;
    } else {
        text.format("%01.0f", value);
    }
}

void formatMillimetreValue(double metres, UIStringC& text)
{
    text = UIStringC();
    // Minus infinity passes isValid, hence the separate test for a finite value.
    if (!isValid(metres) || !std::isfinite(metres)) {
        return;
    }
    const double scaled = metres * 1000.0;
    // Half a unit is added away from zero before the cut: 1.2346 m gives 1234.6, then 1235.1, then
    // 1235, and -1.2346 m gives -1235. Zero takes the second branch, is cut from -0.5 to a
    // negative zero and loses its sign in the integer cast.
    const double rounded = std::trunc(metres > 0.0 ? scaled + 0.5 : scaled - 0.5);
    // The whole number is shown: a value beyond 16 bits is not wrapped into a wrong one.
    if (std::fabs(rounded) > 9.0e15) {
        // Up to this bound a double still holds every whole number exactly (the end is 2 to the
        // power 53, about 9.007e15) and the cast to long long cannot overflow.
        return;
    }
    // Room for a sign, 16 digits and the terminator, which to_chars does not write itself.
    char shown[24];
    *std::to_chars(shown, shown + sizeof shown - 1, static_cast<long long>(rounded)).ptr = '\0';
    text = shown;
}

void formatPressureValue(double pressure, UIStringC& text)
{
    double y = 0.0;
    if (!isValid(pressure) || !toDisplay(pressure, SPL_UNIT_PRESSURE, 1, y)) {
        text = UIStringC();
        return;
    }
    switch (readStatus(status::pressureUnit)) {
    case 1: text.format(" %01.0f mmHg", y); break;
    case 2: text.format("%01.0f mbar", y); break;
    case 4: text.format("%01.0f inHg", y); break;
    default: text.format(" %01.0f hPa ", y); break;
    }
}

void formatTemperatureValue(double temperature, UIStringC& text, bool convert)
{
    if (!isValid(temperature)) {
        text = UIStringC();
        return;
    }
    // The degree sign is the single byte 0xB0 of the 8-bit format.
    if (readStatus(status::temperatureUnit) != 1) {
        // Any unit code but 1, and a failed read too, shows the value unconverted. The literal is
        // split after the escape because C and F are hex digits and would otherwise be read as
        // part of it.
        text.format("%01.0f \xB0" "C", temperature);
        return;
    }
    double y = temperature;
    // Without convert the value is taken as already being in Fahrenheit and only gets its label.
    if (convert && !toDisplay(temperature, SPL_UNIT_TEMPERATURE, 1, y)) {
        text = UIStringC();
        return;
    }
    text.format("%01.0f \xB0" "F", y);
}

namespace {
// The factor must belong to the dimension, the square for 2 and the cube for 3, since units 6 and
// 7 use it in place of repeated conversion. Unit 0 is the system unit and returns the value as it
// is.
double convertToDistanceUnit(short unit, double value, int dimension, double factor)
{
    if (unit > 7 || unit == 5 || unit < 0) {
        return HUGE_VAL;
    }
    if (unit == 0) {
        return value;
    }
    if (isFeetByFactor(unit)) {
        return value * factor;
    }
    double out = 0.0;
    return toUnit(value, unit, dimension, out) ? out : HUGE_VAL;
}
} // namespace

double convertAreaToDistanceUnit(short unit, double area)
{
    // An area of 100 in unit 7 gives about 1076.39.
    return convertToDistanceUnit(unit, area, 2, kSquareFeetPerSquareMetre);
}

double convertVolumeToDistanceUnit(short unit, double volume)
{
    return convertToDistanceUnit(unit, volume, 3, kCubicFeetPerCubicMetre);
}
