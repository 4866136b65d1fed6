#include "formats/frt/FormatFloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kExactDigits = 20;
constexpr int kSignificantE = 12; // "e" and "g"
constexpr int kSignificantF = 17;
constexpr int kDecimalsF = 11;
// Room for the longest text a double gives in "f" style.
constexpr int kWorkChars = 400;

// The value as significant digits d0 d1 d2 ... times 10 to the exponent of d0.
struct DigitsT {
    char digits[kExactDigits] = {};
    int exponent = 0;
    bool zero = true;
};

DigitsT exactDigits(double magnitude)
{
    DigitsT result;
    std::memset(result.digits, 0, sizeof result.digits);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) {
        return result;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", kExactDigits - 1, magnitude);
    int count = 0;
    const char* at = text;
    for (; *at != '\0' && *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9' && count < kExactDigits) {
            result.digits[count++] = static_cast<char>(*at - '0');
        }
    }
    result.exponent = *at == 'e' ? std::atoi(at + 1) : 0;
    result.zero = false;
    return result;
}

// Keeps the first count significant digits, rounding half up on the next one,
// and makes the others 0.
DigitsT keepSignificant(DigitsT value, int count)
{
    if (value.zero || count >= kExactDigits) {
        return value;
    }
    const bool up = value.digits[count] >= 5;
    for (int i = count; i < kExactDigits; ++i) {
        value.digits[i] = 0;
    }
    if (!up) {
        return value;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (++value.digits[i] < 10) {
            return value;
        }
        value.digits[i] = 0;
    }
    // Carried out of the first digit: 10 00... becomes 1 0... one place higher.
    value.digits[0] = 1;
    ++value.exponent;
    return value;
}

// The digit at the power of ten, within the limits of the style.
int digitAt(const DigitsT& value, int power, int significantLimit, int decimalLimit)
{
    if (value.zero) {
        return 0;
    }
    const int index = value.exponent - power;
    if (index < 0 || index >= significantLimit || index >= kExactDigits || -power > decimalLimit) {
        return 0;
    }
    return value.digits[index];
}

// Adds one at the last of the digits; true when it carried out of the first.
bool roundUp(char* digits, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (++digits[i] <= 9) {
            return false;
        }
        digits[i] = 0;
    }
    return true;
}

struct Writer {
    char* out;
    std::size_t size;
    std::size_t length = 0;

    void put(char c)
    {
        if (size != 0 && length + 1 < size) {
            out[length] = c;
        }
        ++length;
    }
    std::size_t finish()
    {
        if (size == 0) {
            return 0;
        }
        const std::size_t end = length < size ? length : size - 1;
        out[end] = '\0';
        return end;
    }
};

// Digits with the point after pointAfter of them (none when decimals is 0 and
// the point is not kept), trailing zeros stripped when asked.
void writeDigits(Writer& writer, const char* digits, int count, int integerCount, const FloatTextOptionsT& options)
{
    int last = count;
    if (options.stripZeros) {
        while (last > integerCount && digits[last - 1] == 0) {
            --last;
        }
    }
    for (int i = 0; i < integerCount; ++i) {
        writer.put(static_cast<char>('0' + digits[i]));
    }
    if (last > integerCount || options.keepPoint) {
        writer.put('.');
    }
    for (int i = integerCount; i < last; ++i) {
        writer.put(static_cast<char>('0' + digits[i]));
    }
}

void writeFixed(Writer& writer, const DigitsT& value, int decimals, int significantLimit, int decimalLimit,
                const FloatTextOptionsT& options)
{
    decimals = decimals < 0 ? 0 : decimals;
    const int highest = value.zero || value.exponent < 0 ? 0 : value.exponent;
    if (highest + 1 + decimals + 2 > kWorkChars) {
        decimals = kWorkChars - highest - 3;
    }
    char digits[kWorkChars + 1];
    int count = 0;
    digits[count++] = 0; // room for a carry
    for (int power = highest; power >= -decimals; --power) {
        digits[count++] = static_cast<char>(digitAt(value, power, significantLimit, decimalLimit));
    }
    if (!options.truncate && digitAt(value, -decimals - 1, significantLimit, decimalLimit) >= 5) {
        roundUp(digits, count);
    }
    const char* first = digits[0] != 0 ? digits : digits + 1;
    const int shown = digits[0] != 0 ? count : count - 1;
    writeDigits(writer, first, shown, shown - decimals, options);
}

void writeExponent(Writer& writer, const DigitsT& value, int decimals, const FloatTextOptionsT& options)
{
    decimals = decimals < 0 ? 0 : decimals;
    if (decimals + 1 > kWorkChars) {
        decimals = kWorkChars - 1;
    }
    int exponent = value.zero ? 0 : value.exponent;
    char digits[kWorkChars + 1];
    const int count = decimals + 1;
    for (int i = 0; i < count; ++i) {
        digits[i] = static_cast<char>(digitAt(value, exponent - i, kSignificantE, kWorkChars));
    }
    if (!options.truncate && digitAt(value, exponent - count, kSignificantE, kWorkChars) >= 5 &&
        roundUp(digits, count)) {
        // 9.99 became 10.0: one digit in front, the point moves.
        for (int i = count - 1; i > 0; --i) {
            digits[i] = digits[i - 1];
        }
        digits[0] = 1;
        ++exponent;
    }
    writeDigits(writer, digits, count, 1, options);
    char letter = options.conversion == 'g' ? 'g' : 'e';
    if (options.upperCase) {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    writer.put(letter);
    writer.put(exponent < 0 ? '-' : '+');
    char number[16];
    std::snprintf(number, sizeof number, "%02d", exponent < 0 ? -exponent : exponent);
    for (const char* at = number; *at != '\0'; ++at) {
        writer.put(*at);
    }
}

} // namespace

std::size_t formatFloatText(double value, char* buffer, std::size_t size, const FloatTextOptionsT& options)
{
    Writer writer{buffer, size};
    const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    const DigitsT exact = exactDigits(magnitude);
    switch (options.conversion) {
    case 'e': writeExponent(writer, keepSignificant(exact, kSignificantE), options.precision, options); break;
    case 'g': {
        const int precision = options.precision <= 0 ? 1 : options.precision;
        const DigitsT kept = keepSignificant(exact, kSignificantE);
        // The style follows the exponent the value has once rounded to the precision.
        const DigitsT rounded = keepSignificant(kept, precision);
        const int exponent = rounded.zero ? 0 : rounded.exponent;
        if (exponent >= -4 && exponent < precision) {
            writeFixed(writer, kept, precision - 1 - exponent, kSignificantE, kWorkChars, options);
        } else {
            writeExponent(writer, kept, precision - 1, options);
        }
        break;
    }
    default: writeFixed(writer, keepSignificant(exact, kSignificantF), options.precision, kSignificantF, kDecimalsF, options); break;
    }
    return writer.finish();
}
