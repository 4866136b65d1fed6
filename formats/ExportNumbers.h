#pragma once
// The numbers of the export writers: fixed-decimal texts written without a
// format text read for every value, and distances in the unit shown, with
// the unit read once per export rather than through the facade per value.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace exportnumbers {

// "00" to "99", for writing two digits at a time.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

// The value with the decimals appended as "%.<decimals>f" writes it: the
// exact binary value times ten to the decimals, rounded half to even. Values
// below 1e9 with at most nine decimals (every coordinate) are worked out in
// integers; the rest, and infinities, go through the library's formatter.
inline void appendFixed(std::string& out, double value, int decimals)
{
    static constexpr std::uint64_t kPowers[] = {1,         10,         100,         1000,         10000,
                                                100000,    1000000,    10000000,    100000000,    1000000000};
    char text[320]; // room for the longest: a sign, 309 digits, the point and the decimals
    if (decimals < 0 || decimals > 9 || !(std::fabs(value) < 1.0e9)) {
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        out.append(text, written.ptr);
        return;
    }
    // |value| = mantissa / 2^shift exactly, the mantissa below 2^53 and, below 1e9, the shift at least 22.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
    const std::uint64_t power = kPowers[decimals];
    std::uint64_t scaledValue = 0;
    // Below 2^-47 the scaled value is under a half whatever the decimals.
    if (shift < 100) {
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * power;
        scaledValue = static_cast<std::uint64_t>(scaled >> shift);
        const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(scaledValue) << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (scaledValue & 1) != 0)) {
            ++scaledValue;
        }
    }
    // The digits from the last, the decimals first, then the whole part and
    // the sign; below 1e9 both parts fit 32 bits, written two digits at a time.
    const auto whole = static_cast<std::uint32_t>(scaledValue / power);
    auto decimalDigits = static_cast<std::uint32_t>(scaledValue - whole * power);
    char* const end = text + sizeof text;
    char* at = end;
    int left = decimals;
    for (; left >= 2; left -= 2) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (decimalDigits % 100), 2);
        decimalDigits /= 100;
    }
    if (left == 1) {
        *--at = static_cast<char>('0' + decimalDigits % 10);
    }
    if (decimals > 0) {
        *--at = '.';
    }
    std::uint32_t wholeDigits = whole;
    while (wholeDigits >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (wholeDigits % 100), 2);
        wholeDigits /= 100;
    }
    if (wholeDigits >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * wholeDigits, 2);
    } else {
        *--at = static_cast<char>('0' + wholeDigits);
    }
    if ((bits >> 63) != 0) {
        *--at = '-';
    }
    out.append(at, static_cast<std::size_t>(end - at));
}

inline std::string fixedText(double value, int decimals)
{
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

// Metres in the distance unit of the settings, as the facade's conversion to
// the display gives them. In metres, the usual setting, a value is its own
// conversion; any other unit still goes through the facade.
class ShownDistanceC {
public:
    ShownDistanceC()
    {
        short unit = 0;
        metres_ = teskGetStatus(status::distanceUnit, unit) == 0 && unit == 0;
    }

    // The value unchanged when the facade cannot convert it.
    double operator()(double metres) const
    {
        double shown = metres;
        if (!metres_ && teskConvertSystemToMmi(0, metres, SPL_UNIT_DISTANCE, shown) != 0) {
            shown = metres;
        }
        return shown;
    }

private:
    bool metres_ = false;
};

} // namespace exportnumbers
