#pragma once
// The number-to-text conversion of the user formats' "e", "E", "f" and "g"
// conversions. Its digits and rounding differ from the C library's on purpose,
// as stored formats rely on them: at most 12 significant digits carry value in
// "e" and "g" (17, and 11 decimals, in "f"), further positions print "0"; a
// first dropped digit of 5 or more always rounds up; "g" writes its exponent
// with its own letter ("1g-05").
#include <cstddef>

struct FloatTextOptionsT {
    char conversion = 'f'; // 'e', 'f' or 'g' (upper case comes from the flag)
    int precision = 6;
    bool upperCase = false;
    bool stripZeros = false; // "g" without "#"
    bool keepPoint = false;  // "#"
    bool truncate = false;   // cut the digits without rounding
};

// The magnitude of the value as text (the caller prints the sign); an
// undefined value counts as 0. The text is cut to the buffer; the number of
// characters written without the terminator.
std::size_t formatFloatText(double value, char* buffer, std::size_t size, const FloatTextOptionsT& options);
