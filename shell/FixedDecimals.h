#pragma once
// Fixed-decimal number texts as printf's "%.<decimals>f" writes them, worked
// out without a format text: the exact binary value times ten to the decimals,
// rounded half to even, in integers. The exports write every coordinate this
// way and the fields every value they show.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace fixed_decimals {

// Below 1e9 with at most nine decimals, the scaled value fits the integers.
constexpr double kExactLimit = 1.0e9;
constexpr int kMaxDecimals = 9;
// Room for the longest text written: a sign, nine digits, the point and nine decimals.
constexpr std::size_t kTextRoom = 24;

// "00" to "99", for writing two digits at a time.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

inline bool isExact(double value, int decimals)
{
    return decimals >= 0 && decimals <= kMaxDecimals && std::fabs(value) < kExactLimit;
}

inline constexpr std::uint64_t kPowers[kMaxDecimals + 1] = {1,         10,         100,         1000,         10000,
                                                            100000,    1000000,    10000000,    100000000,    1000000000};

// |value| times the power of ten, rounded half to even, of an exact value (isExact).
inline std::uint64_t scaledMagnitude(std::uint64_t bits, std::uint64_t power)
{
    // |value| = mantissa / 2^shift exactly, the mantissa below 2^53 and, below 1e9, the shift at least 22.
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
    // Below 2^-47 the scaled value is under a half whatever the decimals.
    if (shift >= 100) {
        return 0;
    }
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * power;
    std::uint64_t scaledValue = static_cast<std::uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(scaledValue) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (scaledValue & 1) != 0)) {
        ++scaledValue;
    }
    return scaledValue;
}

// The decimal digits of a whole number, ending just before end; returns the first.
inline char* writeWholeBackwards(char* end, std::uint32_t number)
{
    char* at = end;
    while (number >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (number % 100), 2);
        number /= 100;
    }
    if (number >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * number, 2);
    } else {
        *--at = static_cast<char>('0' + number);
    }
    return at;
}

// The whole part, the point and the decimals of a scaled magnitude, ending
// just before end; returns the first character. Below 1e9 both parts fit 32
// bits; they are written from the last digit, two at a time.
template <int kDecimals>
inline char* writeDigitsBackwards(char* end, std::uint64_t scaled)
{
    constexpr std::uint64_t kPower = kPowers[kDecimals];
    const auto whole = static_cast<std::uint32_t>(scaled / kPower);
    auto decimalDigits = static_cast<std::uint32_t>(scaled - whole * kPower);
    char* at = end;
#pragma GCC unroll 4
    for (int left = kDecimals; left >= 2; left -= 2) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (decimalDigits % 100), 2);
        decimalDigits /= 100;
    }
    if constexpr (kDecimals % 2 == 1) {
        *--at = static_cast<char>('0' + decimalDigits);
    }
    if constexpr (kDecimals > 0) {
        *--at = '.';
    }
    return writeWholeBackwards(at, whole);
}

// The number of decimal digits of a whole part, one for zero: the bit width
// picks the digit count of its lowest number, and the sum carries into the
// next count from the power of ten on.
inline int digitCount(std::uint32_t number)
{
    static constexpr auto kSteps = [] {
        std::array<std::uint64_t, 32> steps{};
        std::uint64_t power = 10;
        int digits = 1;
        for (int width = 1; width <= 32; ++width) {
            const std::uint64_t lowest = std::uint64_t{1} << (width - 1);
            if (lowest >= power) {
                power *= 10;
                ++digits;
            }
            const std::uint64_t carry = power < (std::uint64_t{1} << width) ? (std::uint64_t{1} << 32) - power : 0;
            steps[width - 1] = (static_cast<std::uint64_t>(digits) << 32) + carry;
        }
        return steps;
    }();
    return static_cast<int>((number + kSteps[std::bit_width(number | 1) - 1]) >> 32);
}

// The decimals as a constant of the writer, so that its divisions are by constants.
template <class WriterT>
inline char* withDecimals(int decimals, WriterT write)
{
    switch (decimals) {
    case 0: return write(std::integral_constant<int, 0>{});
    case 1: return write(std::integral_constant<int, 1>{});
    case 2: return write(std::integral_constant<int, 2>{});
    case 3: return write(std::integral_constant<int, 3>{});
    case 4: return write(std::integral_constant<int, 4>{});
    case 5: return write(std::integral_constant<int, 5>{});
    case 6: return write(std::integral_constant<int, 6>{});
    case 7: return write(std::integral_constant<int, 7>{});
    case 8: return write(std::integral_constant<int, 8>{});
    default: return write(std::integral_constant<int, 9>{});
    }
}

// Writes the text of an exact value (isExact) so that it ends just before end
// and returns its first character; a value with its sign bit set, -0 too,
// starts with '-', as printf's does.
inline char* writeBackwards(char* end, double value, int decimals)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return withDecimals(decimals, [end, bits](auto constant) {
        constexpr int kDecimals = decltype(constant)::value;
        char* at = writeDigitsBackwards<kDecimals>(end, scaledMagnitude(bits, kPowers[kDecimals]));
        if ((bits >> 63) != 0) {
            *--at = '-';
        }
        return at;
    });
}

// Writes the same text from at on and returns its end; kTextRoom is room enough.
inline char* writeForwards(char* at, double value, int decimals)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits >> 63) != 0) {
        *at++ = '-';
    }
    return withDecimals(decimals, [at, bits](auto constant) {
        constexpr int kDecimals = decltype(constant)::value;
        const std::uint64_t scaled = scaledMagnitude(bits, kPowers[kDecimals]);
        const auto whole = static_cast<std::uint32_t>(scaled / kPowers[kDecimals]);
        char* const end = at + digitCount(whole) + (kDecimals > 0 ? kDecimals + 1 : 0);
        writeDigitsBackwards<kDecimals>(end, scaled);
        return end;
    });
}

// Writes what snprintf(text, size, format, value) writes for a format of one
// fixed conversion, "%[+][0]<width>.<decimals>f", and returns true; false, with
// nothing written, for any other format, a value outside the exact range or a
// text that would not fit.
inline bool printFixed(char* text, std::size_t size, const char* format, double value)
{
    auto readNumber = [](const char*& at) {
        int number = 0;
        while (*at >= '0' && *at <= '9' && number < 100) {
            number = number * 10 + (*at++ - '0');
        }
        return number;
    };
    const char* at = format;
    if (*at++ != '%') {
        return false;
    }
    bool plus = false;
    bool zeroPadded = false;
    for (;; ++at) {
        if (*at == '+') {
            plus = true;
        } else if (*at == '0') {
            zeroPadded = true;
        } else {
            break;
        }
    }
    const int width = readNumber(at);
    if (*at++ != '.') {
        return false;
    }
    const int decimals = readNumber(at);
    if (at[0] != 'f' || at[1] != '\0' || !isExact(value, decimals) ||
        static_cast<std::size_t>(width) + kTextRoom >= size) {
        return false;
    }
    char digits[kTextRoom];
    char* const end = digits + sizeof digits;
    const char* first = writeBackwards(end, value, decimals);
    char sign = plus ? '+' : '\0';
    if (*first == '-') {
        sign = *first++;
    }
    const int length = static_cast<int>(end - first) + (sign != '\0' ? 1 : 0);
    const int padding = width > length ? width - length : 0;
    char* out = text;
    if (!zeroPadded) {
        out = static_cast<char*>(std::memset(out, ' ', static_cast<std::size_t>(padding))) + padding;
    }
    if (sign != '\0') {
        *out++ = sign;
    }
    if (zeroPadded) {
        out = static_cast<char*>(std::memset(out, '0', static_cast<std::size_t>(padding))) + padding;
    }
    std::memcpy(out, first, static_cast<std::size_t>(end - first));
    out[end - first] = '\0';
    return true;
}

} // namespace fixed_decimals
