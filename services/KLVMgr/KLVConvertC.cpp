/*
 * Converts angles, distances, temperatures and pressures between the system's units (radians,
 * metres, degrees Celsius, hPa) and those shown or typed, and computes atmospheric and geometric
 * corrections. The public conversions choose the unit, given by the caller or read from the status
 * values, and hand over to one helper per kind of quantity. Sexagesimal angles and feet-inches
 * travel as one packed decimal number, which pack builds and unpack takes apart. HUGE_VAL stands
 * for "no value": the conversions pass it through with result 0, while a failed conversion returns
 * 1 and sets its output to it.
 */
#include "services/KLVMgr/KLVConvertC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Angles.h"
#include "platform/Debug.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/kelvra/Kelvra.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"

namespace {
constexpr const char* kCategory = "KLVConvert";
constexpr const char* kSourceName = ".\\KLVMgr\\KLVConvert";
// An infinity where doubles follow IEEE 754, so it equals itself and can be tested with ==, which
// a NaN could not. The range and finiteness checks refuse it, so it has to be handled before them.
constexpr double kNoValue = HUGE_VAL;
// No slope is shown within this angle of the zenith or the nadir (steeper than 300 %).
constexpr double kSlopeWindowRad = 0.32175;
// One sixteenth of an inch is 0.0015875 m, and this is its reciprocal. A foot holds 12 x 16 = 192
// of them.
constexpr double kSixteenthsPerMetre = 629.9212598425196;
// The international foot, on which feet-inches-sixteenths rest too, is 0.3048 m exactly. 3937 US
// survey feet are 1200 m exactly: applied as the two whole numbers, whole metres and whole feet
// convert exactly.
constexpr double kInternationalFootMetres = 0.3048;
constexpr double kUsSurveyFeet = 3937.0;
constexpr double kUsSurveyFeetMetres = 1200.0;

// These numbers are compared with the unit codes from the status values and from callers, so they
// must not be renumbered. A code outside the list makes the conversion fail.
enum AngleUnit { Gon = 0, Degree = 1, Sexagesimal = 2, Mil = 3 };
enum DistanceUnit { Metre = 0, UsSurveyFoot = 1, InternationalFoot = 2, FeetInches = 7 };


// On failure value keeps what it held, so callers test the result before they use it.
bool readStatus(std::uint16_t id, short& value)
{
    std::int16_t read = 0;
    if (CPLMgr::getInstance()->getStatus(id, read) != 0) {
        return false;
    }
    value = read;
    return true;
}

// Sets the output and supplies the error result together, so that a failing branch is a single
// return and never leaves an old number in out.
short fail(double& out)
{
    out = kNoValue;
    return 1;
}

bool isDistance(SPL_UNIT kind) { return kind == SPL_UNIT_DISTANCE || kind == SPL_UNIT_DISTANCE_2; }

// Takes a typed angle to radians. The limits are open: 399.9999 gon is accepted, 400 is not, and
// negative values down to the same limit are allowed except in the sexagesimal form. Each test is
// written as a negated "inside", so a NaN, for which every comparison is false, is refused too.
short angleToSystem(double value, short unit, double& out)
{
    short resolution = 0;
    switch (unit) {
    case Gon:
        if (!(value > -400.0 && value < 400.0)) {
            return fail(out);
        }
        out = value * angles::kTruncatedRadiansPerGon;
        return 0;
    case Degree:
        if (!(value > -360.0 && value < 360.0)) {
            return fail(out);
        }
        out = value * angles::kTruncatedRadiansPerDegree;
        return 0;
    case Mil:
        if (!(value > -6400.0 && value < 6400.0)) {
            return fail(out);
        }
        out = value * angles::kTruncatedRadiansPerMil;
        return 0;
    case Sexagesimal: {
        // The resolution decides how the packed digits are read: with 5 the seconds carry a tenth,
        // so 12.30457 means 12 degrees 30 minutes 45.7 seconds; otherwise they are whole.
        if (!readStatus(status::angleDecimals, resolution)) {
            return fail(out);
        }
        bool negative = false;
        double degrees = 0.0;
        double minutes = 0.0;
        double seconds = 0.0;
        // Negative packed angles are refused: the check comes before the sign would be applied.
        if (value < 0.0 || !KLVConvertC::unpack(value, resolution == 5, negative, degrees, minutes, seconds) ||
            degrees >= 360.0 || minutes >= 60.0 || seconds >= 60.0) {
            return fail(out);
        }
        // A typed 12.3045 gives 12 x 3600 + 30 x 60 + 45 = 45045 arc seconds, which are then
        // scaled to radians.
        out = (degrees * 3600.0 + minutes * 60.0 + seconds) * angles::kConversionRadiansPerArcSecond;
        return 0;
    }
    default: return fail(out);
    }
}

// Rounds the printed angle to the resolution (status 50) and step (status 55) of the display.
double roundDisplayed(double value, short resolution, short step)
{
    char printed[64] = {};
    if (step == 5) {
        std::snprintf(printed, sizeof printed, resolution == 2 ? "%10.2f" : "%10.4f", value);
        const std::size_t length = std::strlen(printed);
        if (length > 0) {
            char& last = printed[length - 1];
            last = last < '6' ? '0' : '5';
        }
    } else if (step == 1 && (resolution == 1 || resolution == 2 || resolution == 3)) {
        // Rounding is done by printing and reading back: 123.456 at resolution 1 becomes 123.5.
        // The leading blanks from the field width do no harm, as strtod skips them.
        const char* format = resolution == 3 ? "%10.3f" : resolution == 1 ? "%10.1f" : "%10.2f";
        std::snprintf(printed, sizeof printed, format, value);
    } else {
        // Combinations not handled above keep their full precision.
        return value;
    }
    return std::strtod(printed, nullptr);
}

// Turns radians into the shown angle. With currentSettings the unit, the counting direction of the
// horizontal angle and the display mode of the vertical angle come from the status values, and id
// tells which of them apply. With a given unit those settings are ignored, but the result is still
// rounded to the resolution and step of the display.
short systemToAngle(std::uint16_t id, double x, bool currentSettings, short givenUnit, double& out)
{
    short unit = givenUnit;
    if (currentSettings) {
        short reversed = 0;
        if (!readStatus(status::angleUnit, unit)) {
            platform::Debug::print(kCategory, "Fail! Get STA_40 fail.\n");
            return fail(out);
        }
        if (!readStatus(status::hzCounterClockwise, reversed)) {
            platform::Debug::print(kCategory, "Fail! Get STA_171 fail.\n");
            return fail(out);
        }
        if (id == systemValue::horizontalAngle && reversed == 1) {
            // Mirrors the circle for counter-clockwise counting: 100 gon shows as 300. The fmod
            // brings 0, which would become a full turn, back to 0.
            x = std::fmod(angles::kTwoPi - x, angles::kTwoPi);
        }
        if (id == systemValue::verticalAngle) {
            short display = 0;
            if (!readStatus(status::verticalDisplay, display)) {
                return fail(out);
            }
            if (display == 1) {
                // Gives the height above the horizon from a zenith angle in either face: 80
                // degrees gives 10, and its second-face counterpart 280 degrees gives 280 - 270 =
                // 10.
                x = x < angles::kPi ? angles::kPi / 2.0 - x : x - 3.0 * angles::kPi / 2.0;
            } else if (display == 2) {
                if (x < kSlopeWindowRad || x > angles::kTruncatedTwoPi - kSlopeWindowRad ||
                    (x > angles::kTruncatedPi - kSlopeWindowRad && x < angles::kTruncatedPi + kSlopeWindowRad)) {
                    platform::Debug::print(kCategory, "Fail! Slop out range.\n");
                    // Too steep a sight is not an error: the caller gets "no value" with result 0.
                    out = kNoValue;
                    return 0;
                }
                // Slope in percent, from the cotangent of the zenith angle: 80 degrees gives about
                // 17.6. The sign is set afterwards, so 100 degrees, below the horizon, gives about
                // -17.6. The result is returned at once, without the rounding of angles.
                const double slope = 100.0 * std::fabs(std::cos(x) / std::sin(x));
                out = (2.0 * x > angles::kPi && 2.0 * x < 3.0 * angles::kPi) ? -slope : slope;
                return 0;
            }
        }
    }
    short resolution = 0;
    short step = 0;
    if (!readStatus(status::angleDecimals, resolution) || !readStatus(status::angleStep, step)) {
        platform::Debug::print(kCategory, "Fail! Get STA_50/55 fail.\n");
        return fail(out);
    }
    double value = 0.0;
    switch (unit) {
    case Gon: value = x * angles::kConversionGonPerRadian; break;
    case Degree: value = x * angles::kConversionDegreesPerRadian; break;
    case Mil: value = x * angles::kConversionMilsPerRadian; break;
    case Sexagesimal: {
        // The split works on the magnitude, and pack puts the sign back at the end.
        const double arcSeconds = std::fabs(x) * angles::kTruncatedArcSecondsPerRadian;
        double degrees = 0.0;
        double minutes = 0.0;
        double seconds = 0.0;
        // Must come before the casts below, since converting a double that does not fit into a
        // long long is undefined.
        if (!std::isfinite(arcSeconds) || arcSeconds > 1e12) {
            return fail(out);
        }
        if (resolution == 5) {
            // Rounds to whole tenths before splitting, in integers: 45045.67 arc seconds become
            // 450457 tenths, which give 12 degrees, 30 minutes and 45.7 seconds.
            const long long tenths = static_cast<long long>((arcSeconds + 0.05) * 10.0);
            const long long wholeDegrees = tenths / 36000;
            degrees = static_cast<double>(wholeDegrees % 360);
            minutes = static_cast<double>((tenths - wholeDegrees * 36000) / 600);
            seconds = tenths * 0.1 - degrees * 3600.0 - minutes * 60.0;
        } else {
            // Rounding comes before the split, so that 59.6 seconds carry into the next minute
            // instead of showing as 60. In the same way 1295999.7 arc seconds become 1296000, and
            // the remainder by 360 turns these 360 degrees into 0.
            const long long whole = static_cast<long long>(std::floor(arcSeconds + 0.5));
            degrees = static_cast<double>((whole / 3600) % 360);
            minutes = static_cast<double>((whole % 3600) / 60);
            seconds = static_cast<double>(whole % 60);
        }
        if (degrees >= 360.0 || minutes >= 60.0 || seconds >= 60.0) {
            platform::Debug::print(kCategory, "Fail! invalid range %d,%d,%d.\n", static_cast<int>(degrees),
                                   static_cast<int>(minutes), static_cast<int>(seconds));
            return fail(out);
        }
        value = KLVConvertC::pack(x < 0.0, degrees, minutes, seconds);
        break;
    }
    default:
        platform::Debug::print(kCategory, "Fail! invalid angle unit %d.\n", unit);
        return fail(out);
    }
    // The full-turn test has to follow the rounding, which may itself complete the turn: 399.9996
    // gon with step 1 and three decimals becomes 400.000 and is then given as 0.
    value = roundDisplayed(value, resolution, step);
    // A full turn shows as zero.
    if ((unit == Gon && value == 400.0) || (unit == Degree && value == 360.0) || (unit == Mil && value == 6400.0)) {
        value = 0.0;
    }
    out = value;
    return 0;
}

short distanceToSystem(double value, short unit, double& out)
{
    switch (unit) {
    case Metre: out = value; return 0;
    case UsSurveyFoot: out = value * kUsSurveyFeetMetres / kUsSurveyFeet; return 0;
    case InternationalFoot: out = value * kInternationalFootMetres; return 0;
    // Packed as feet, two digits of inches and two of sixteenths: 5.1108 is 5 ft 11 8/16 in, that
    // is 184 sixteenths x 0.0015875 + 5 x 0.3048 = 1.8161 m.
    case FeetInches: {
        bool negative = false;
        double feet = 0.0;
        double inches = 0.0;
        double sixteenths = 0.0;
        if (!KLVConvertC::unpack(value, false, negative, feet, inches, sixteenths) || inches >= 12.0 ||
            sixteenths >= 16.0) {
            return fail(out);
        }
        const double metres = (inches * 16.0 + sixteenths) * 0.0015875 + feet * kInternationalFootMetres;
        out = negative ? -metres : metres;
        return 0;
    }
    default: return fail(out);
    }
}

short systemToDistance(double metres, short unit, double& out)
{
    switch (unit) {
    case Metre: out = metres; return 0;
    case UsSurveyFoot: out = metres * kUsSurveyFeet / kUsSurveyFeetMetres; return 0;
    case InternationalFoot: out = metres / kInternationalFootMetres; return 0;
    case FeetInches: {
        // Rounds to whole sixteenths before the split, so that a carry runs through to inches and
        // feet: 1.8161 m are 1144 sixteenths, giving 5 ft, then 184 / 16 = 11 in with 8 left over.
        // The limit below keeps the cast to long long within its range.
        const double scaled = std::floor(std::fabs(metres) * kSixteenthsPerMetre + 0.5);
        if (!std::isfinite(scaled) || scaled > 1e15) {
            return fail(out);
        }
        const long long sixteenths = static_cast<long long>(scaled);
        out = KLVConvertC::pack(metres < 0.0, static_cast<double>(sixteenths / 192),
                                static_cast<double>((sixteenths % 192) / 16), static_cast<double>(sixteenths % 16));
        return out == kNoValue ? 1 : 0;
    }
    default:
        platform::Debug::print(kCategory, "Fail:%s, %d, nDistUnit=%d\n", kSourceName, __LINE__, unit);
        return fail(out);
    }
}

// Unit 0 is Celsius and passes unchanged, unit 1 is Fahrenheit: 68 becomes 20.
short temperatureToSystem(double value, short unit, double& out)
{
    switch (unit) {
    case 0: out = value; return 0;
    case 1: out = (value - 32.0) * 5.0 / 9.0; return 0;
    default: return fail(out);
    }
}

short systemToTemperature(double value, short unit, double& out)
{
    switch (unit) {
    case 0: out = value; return 0;
    case 1: out = value * 1.8 + 32.0; return 0;
    default: return fail(out);
    }
}

// The hPa of one pressure unit: the conventional millimetre and inch of mercury (13595.1 kg/m3 under
// standard gravity, 133.322387415 Pa and 3386.388640341 Pa), the pound-force per square inch
// (0.45359237 kg x 9.80665 m/s2 on (0.0254 m)2) and the standard atmosphere, as NIST SP 811 gives them.
bool hpaPerUnit(short unit, double& hpa)
{
    // Codes 0 and 2 share one factor, as do 1 and 6. Callers multiply by it towards hPa and divide
    // by it on the way back: 760 in unit 1 gives about 1013.25 hPa.
    switch (unit) {
    case 0:
    case 2: hpa = 1.0; return true;
    case 1:
    case 6: hpa = 1.33322387415; return true;
    case 3: hpa = 68.94757293168361; return true;
    case 4: hpa = 33.86388640341; return true;
    case 5: hpa = 1013.25; return true;
    default: return false;
    }
}

short unitToSystem(double value, SPL_UNIT kind, short unit, double& out)
{
    // Tested before the kind, because the range checks further down would turn "no value" into an
    // error.
    if (value == kNoValue) {
        out = value;
        return 0;
    }
    if (kind == SPL_UNIT_ANGLE) {
        return angleToSystem(value, unit, out);
    }
    if (isDistance(kind)) {
        return distanceToSystem(value, unit, out);
    }
    if (kind == SPL_UNIT_TEMPERATURE) {
        return temperatureToSystem(value, unit, out);
    }
    if (kind == SPL_UNIT_PRESSURE) {
        double hpa = 0.0;
        if (!hpaPerUnit(unit, hpa)) {
            return fail(out);
        }
        out = value * hpa;
        return 0;
    }
    // A kind without a branch above has no unit to convert, and its value passes unchanged.
    out = value;
    return 0;
}

// With currentSettings the unit passed in is replaced by the one from the status values; without
// it the caller's unit is used as given. The id matters to angles only.
short systemToUnit(std::uint16_t id, double value, SPL_UNIT kind, bool currentSettings, short unit, double& out)
{
    if (value == kNoValue) {
        out = value;
        return 0;
    }
    if (kind == SPL_UNIT_ANGLE) {
        return systemToAngle(id, value, currentSettings, unit, out);
    }
    if (isDistance(kind)) {
        if (currentSettings && !readStatus(status::distanceUnit, unit)) {
            platform::Debug::print(kCategory, "Fail:%s, %d, rtn=%d\n", kSourceName, __LINE__, 3);
            return fail(out);
        }
        return systemToDistance(value, unit, out);
    }
    if (kind == SPL_UNIT_TEMPERATURE) {
        if (currentSettings && !readStatus(status::temperatureUnit, unit)) {
            return fail(out);
        }
        return systemToTemperature(value, unit, out);
    }
    if (kind == SPL_UNIT_PRESSURE) {
        if (currentSettings && !readStatus(status::pressureUnit, unit)) {
            return fail(out);
        }
        double hpa = 0.0;
        if (!hpaPerUnit(unit, hpa)) {
            return fail(out);
        }
        out = value / hpa;
        return 0;
    }
    out = value;
    return 0;
}

short writeSystemValue(std::uint16_t id, double value)
{
    return SPLMgrC::getInstance()->setSysValue(id, value, false, kRelationCurrent, kSplCallInternal);
}

// The psychrometer of the WMO Guide to Meteorological Instruments and Methods of
// Observation (WMO-No. 8), Annex 4.B, for a ventilated (Assmann) psychrometer whose
// wet bulb is covered with water:
//   e' = e'w(p, tw) - 6.53e-4 (1 + 0.000944 tw) p (t - tw),   U = 100 e' / e'w(p, t),
//   e'w(p, t) = f(p) ew(t),  f(p) = 1.0016 + 3.15e-6 p - 0.074 / p,
//   ew(t) = 6.112 exp(17.62 t / (243.12 + t))   (Magnus form with Sonntag's 1990 constants),
// p in hPa, t and tw the dry and wet temperature in degrees Celsius, vapour pressures in hPa.
// Below 0 degrees the wet bulb is still taken as covered with water (the Guide gives another
// coefficient for ice), and the humidity is over water, as the Guide defines it.
double saturationVapourPressureHpa(double pressureHpa, double temperatureC)
{
    // Divides by the pressure, so it needs one above 0; usableAtmosphere demands at least 1 hPa.
    // The temperature must stay above -243.12: the lowest one the search in dryRelativeToWet can
    // try lies just above -180.
    const double enhancement = 1.0016 + 3.15e-6 * pressureHpa - 0.074 / pressureHpa;
    return enhancement * 6.112 * std::exp(17.62 * temperatureC / (243.12 + temperatureC));
}

// At 1000 hPa, 20 degrees dry and 15 wet, the vapour pressure is about 17.10 - 3.31 = 13.79 hPa
// against 23.44 at saturation, so about 59 %. The result is not limited here and falls below 0 for
// a wet bulb that is too cold; wetDryToRelative does the limiting.
double psychrometerHumidity(double pressureHpa, double dryC, double wetC)
{
    const double coefficient = 6.53e-4 * (1.0 + 0.000944 * wetC);
    const double vapour =
        saturationVapourPressureHpa(pressureHpa, wetC) - coefficient * pressureHpa * (dryC - wetC);
    return 100.0 * vapour / saturationVapourPressureHpa(pressureHpa, dryC);
}

// Further below the dry temperature than dry air at the page's pressures (300 hPa and more) cools a wet bulb.
constexpr double kLowestDepressionC = 80.0;

// Keeps the formulas within a range where they are defined, and refuses NaN and the "no value"
// double.
bool usableAtmosphere(double pressureHpa, double temperatureC)
{
    return std::isfinite(pressureHpa) && std::isfinite(temperatureC) && pressureHpa >= 1.0 &&
           pressureHpa <= 1500.0 && temperatureC > -100.0 && temperatureC < 100.0;
}

// A wet bulb cannot read warmer than the air, nor colder than the wet bulb of dry air; such a
// pair (a dry temperature lowered under a wet one kept from before) counts as saturated or dry air.
short wetDryToRelative(double pressureHpa, double wetC, double dryC, double& humidityPercent)
{
    if (!usableAtmosphere(pressureHpa, dryC) || !usableAtmosphere(pressureHpa, wetC)) {
        return fail(humidityPercent);
    }
    // A wet temperature of 22 against a dry one of 20 gives 100 without running the formula; the
    // limiting on the next line catches a negative humidity and gives 0.
    const double humidity = wetC >= dryC ? 100.0 : psychrometerHumidity(pressureHpa, dryC, wetC);
    humidityPercent = std::min(std::max(humidity, 0.0), 100.0);
    return 0;
}

// The humidity rises with the wet temperature, so halving the interval finds it.
short dryRelativeToWet(double pressureHpa, double dryC, double humidityPercent, double& wetC)
{
    if (!usableAtmosphere(pressureHpa, dryC) || !std::isfinite(humidityPercent) || humidityPercent < 0.0 ||
        humidityPercent > 100.0) {
        return fail(wetC);
    }
    double low = dryC - kLowestDepressionC;
    double high = dryC;
    // The search needs a lower end whose humidity does not exceed the one sought. If it still does
    // at 80 degrees below the dry temperature, there is no interval to halve and the call fails.
    if (psychrometerHumidity(pressureHpa, dryC, low) > humidityPercent) {
        return fail(wetC);
    }
    // The humidity at low does not exceed the target and at high it reaches it; each step keeps
    // both true. The interval of 80 degrees falls below 1e-12 after about 47 halvings, and the
    // count of 64 bounds the loop in any case.
    for (int step = 0; step < 64 && high - low > 1e-12; ++step) {
        const double middle = 0.5 * (low + high);
        if (psychrometerHumidity(pressureHpa, dryC, middle) < humidityPercent) {
            low = middle;
        } else {
            high = middle;
        }
    }
    // At full humidity the wet temperature is exactly the dry one, not a value a rounding error
    // away.
    wetC = humidityPercent >= 100.0 ? dryC : high;
    return 0;
}
} // namespace

// Reads the parts from the printed decimal digits: 12.3045 prints as +0000000123045, nine digits
// for a and two each for b and c, giving 12, 30 and 45. With tenths, c takes four characters such
// as 45.7. The narrower limits, 60 for minutes or 12 for inches, are left to the callers.
bool KLVConvertC::unpack(double value, bool tenths, bool& negative, double& a, double& b, double& c)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e9) {
        return false;
    }
    // The digits are those of the magnitude, which packing guarded: taken from a negative value the
    // guard and the rounding would work the wrong way and cost the last unit.
    const double magnitude = std::fabs(value);
    char printed[64] = {};
    std::size_t expected = 0;
    if (tenths) {
        std::snprintf(printed, sizeof printed, "%+016.1f", magnitude * 10000.0 + 0.001);
        expected = 16;
    } else {
        // A decimal such as 12.3045 has no exact binary form, so the product may land just under
        // 123045 and floor would lose a unit; the small addition prevents that.
        std::snprintf(printed, sizeof printed, "%+014.0f", std::floor(magnitude * 10000.0 + 0.01));
        expected = 14;
    }
    // A number rounded up past the expected width would shift every digit position read below, so
    // it is refused.
    if (std::strlen(printed) != expected) {
        return false;
    }
    auto number = [&](std::size_t from, std::size_t count) {
        // The buffer is zeroed and longer than the largest count of 9, so the copied digits stay
        // terminated for strtod.
        char part[16] = {};
        std::memcpy(part, printed + from, count);
        return std::strtod(part, nullptr);
    };
    a = number(1, 9);
    b = number(10, 2);
    c = number(12, tenths ? 4 : 2);
    // A value that comes out as zero has no sign.
    negative = value < 0.0 && (a != 0.0 || b != 0.0 || c != 0.0);
    return b < 100.0 && c < 100.0;
}

// Joins three parts into one decimal number: 12, 30 and 45 give 12.304501. A part out of range or
// NaN yields the "no value" double, and b and c must stay below 100, as each has just two digits
// before the next field begins.
double KLVConvertC::pack(bool negative, double a, double b, double c)
{
    if (!(a >= 0.0) || !(b >= 0.0 && b < 100.0) || !(c >= 0.0 && c < 100.0)) {
        platform::Debug::print(kCategory, "Fail! integersEncode %d,%d,%d.\n", static_cast<int>(a),
                               static_cast<int>(b), static_cast<int>(c));
        return kNoValue;
    }
    // The added 0.000001 is a hundredth of the last unit of c. It keeps the digits from dropping
    // by one when the number is cut later, and because the sign is applied afterwards it works
    // away from zero for negative values too.
    const double value = std::fabs(a) + b * 0.01 + c * 0.0001 + 1e-6;
    return negative ? -value : value;
}

short KLVConvertC::convertUnitToSystem(double value, SPL_UNIT kind, short unit, double& out)
{
    return unitToSystem(value, kind, unit, out);
}

short KLVConvertC::convertSystemToUnit(std::uint16_t id, double value, SPL_UNIT kind, short unit, double& out)
{
    return systemToUnit(id, value, kind, false, unit, out);
}

// The 0 for the unit is never used, as every kind that has a unit reads it from the status values.
short KLVConvertC::convertSystemToMmi(std::uint16_t id, double value, SPL_UNIT kind, double& out)
{
    return systemToUnit(id, value, kind, true, 0, out);
}

// Here the kind, not the id, tells a horizontal angle that follows the counting direction;
// systemToAngle goes by the id instead.
short KLVConvertC::convertMmiToSystem(std::uint16_t, double value, SPL_UNIT kind, double& out)
{
    if (value == kNoValue) {
        out = value;
        return 0;
    }
    short unit = 0;
    switch (kind) {
    case SPL_UNIT_ANGLE:
    case SPL_UNIT_HZ_ANGLE: {
        if (!readStatus(status::angleUnit, unit)) {
            return fail(out);
        }
        const short result = angleToSystem(value, unit, out);
        if (result != 0 || kind != SPL_UNIT_HZ_ANGLE) {
            return result;
        }
        short reversed = 0;
        if (!readStatus(status::hzCounterClockwise, reversed)) {
            return fail(out);
        }
        if (reversed == 1) {
            // The inverse of the mirroring done for display: a typed 300 gon becomes 100. fmod
            // also brings a negative entry into the circle, as -100 gon gives 500 and then 100.
            out = std::fmod(angles::kTwoPi - out, angles::kTwoPi);
        }
        return 0;
    }
    case SPL_UNIT_DISTANCE:
    case SPL_UNIT_DISTANCE_2:
        if (!readStatus(status::distanceUnit, unit)) {
            return fail(out);
        }
        return distanceToSystem(value, unit, out);
    case SPL_UNIT_TEMPERATURE:
        if (!readStatus(status::temperatureUnit, unit)) {
            return fail(out);
        }
        return temperatureToSystem(value, unit, out);
    case SPL_UNIT_PRESSURE:
        if (!readStatus(status::pressureUnit, unit)) {
            return fail(out);
        }
        return unitToSystem(value, kind, unit, out);
    default: out = value; return 0;
    }
}

short KLVConvertC::convertHgt2Press(double heightM, double& pressureHpa)
{
    return static_cast<short>(kelvra::heightToPressure(heightM, pressureHpa));
}

short KLVConvertC::convertPress2Hgt(double pressureHpa, double& heightM)
{
    const short result = static_cast<short>(kelvra::pressureToHeight(pressureHpa, heightM));
    // A height within 0.00001 m of zero is given as exactly 0, which also removes a possible minus
    // sign.
    if (result == 0 && std::fabs(heightM) <= 1e-5) {
        heightM = 0.0;
    }
    return result;
}

// Pressure in hPa, temperatures in degrees Celsius. A wet temperature that is given but unusable
// ends the call with 1 before ppm is computed; the pool is written only after the library has
// returned 0.
short KLVConvertC::atmCorr(bool store, double pressureHpa, double temperatureC, double wetTemperatureC, double& ppm)
{
    // The calculation library takes the relative humidity; without a wet temperature it takes its reference.
    double humidity = kNoValue;
    if (wetTemperatureC != kNoValue && wetDryToRelative(pressureHpa, wetTemperatureC, temperatureC, humidity) != 0) {
        return 1;
    }
    const short result = static_cast<short>(kelvra::atmosphericCorrection(pressureHpa, temperatureC, humidity, ppm));
    // Done before storing, so the pool holds the same number the caller gets: 0.008 ppm becomes 0,
    // 0.02 stays.
    if (result == 0 && std::fabs(ppm) <= 0.01) {
        ppm = 0.0;
    }
    if (result == 0 && store) {
        writeSystemValue(systemValue::atmosphericPpm, ppm);
        writeSystemValue(systemValue::pressure, pressureHpa);
        writeSystemValue(systemValue::temperature, temperatureC);
        // Kept with the others, so that the corrections record's humidity is the one the ppm was computed with.
        if (wetTemperatureC != kNoValue) {
            writeSystemValue(systemValue::wetTemperature, wetTemperatureC);
        }
    }
    return result;
}

// The two inputs are stored along with the result and only on success, so the three pool entries
// belong to one computation.
short KLVConvertC::geomReduction(bool store, double a, double b, double& out)
{
    const short result = static_cast<short>(kelvra::geometricReduction(a, b, out));
    if (result == 0 && store) {
        writeSystemValue(systemValue::heightAboveSeaLevel, a);
        writeSystemValue(systemValue::earthRadius, b);
        writeSystemValue(systemValue::seaLevelPpm, out);
    }
    return result;
}

// Writes the same earth radius entry as geomReduction, so when both store, the later call decides
// the radius in the pool.
short KLVConvertC::geomProjection(bool store, double a, double b, double c, double& out)
{
    // The facade passes the offset from the central meridian first, the calculation library takes the scale first.
    const short result = static_cast<short>(kelvra::projectionCorrection(b, a, c, out));
    if (store) {
        writeSystemValue(systemValue::centralMeridianOffset, a);
        writeSystemValue(systemValue::centralMeridianScale, b);
        writeSystemValue(systemValue::earthRadius, c);
        writeSystemValue(systemValue::projectionPpm, out);
    }
    return result;
}

// Calls no calculation: b is stored as the coefficient when asked, with the pool's own result
// returned, and 0 is returned when nothing is stored.
short KLVConvertC::refractiveCorr(bool store, double, double b, std::uint16_t, double&)
{
    return store ? writeSystemValue(systemValue::refractionCoefficient, b) : 0;
}

short KLVConvertC::convertDryRel2Wet(double pressureHpa, double dryC, double humidityPercent, double& wetC)
{
    // A missing input gives a missing result with 0. Without this test the range check would
    // report the same input as an error.
    if (pressureHpa == kNoValue || dryC == kNoValue || humidityPercent == kNoValue) {
        wetC = kNoValue;
        return 0;
    }
    return dryRelativeToWet(pressureHpa, dryC, humidityPercent, wetC);
}

// The wet temperature comes before the dry one here, while atmCorr takes the dry one first. Both
// are doubles, so the compiler does not notice a swap.
short KLVConvertC::convertWetDry2Rel(double pressureHpa, double wetC, double dryC, double& humidityPercent)
{
    if (pressureHpa == kNoValue || wetC == kNoValue || dryC == kNoValue) {
        humidityPercent = kNoValue;
        return 0;
    }
    return wetDryToRelative(pressureHpa, wetC, dryC, humidityPercent);
}
