#include "ui/editors/NumConstraintC.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/resources/UIStringC.h"

namespace {

constexpr int kPlaces = 9;

// Limits and segment text are compared as nine-digit texts with leading zeros,
// so that a partly typed segment compares like the number it will become.
// A limit beyond the nine places is held at their ends: no typed segment can
// lie outside 0 to 999999999 anyway.
void printLimit(char (&out)[kPlaces + 1], std::int32_t value)
{
    const long held = value < 0 ? 0L : (value > 999999999 ? 999999999L : static_cast<long>(value));
    std::snprintf(out, sizeof out, "%09ld", held);
}

// False when the segment does not fit the nine places.
bool alignSegment(char (&out)[kPlaces + 1], const SegmentRangeC& range)
{
    const int length = range.length();
    if (length < 0 || length > kPlaces)
        return false;
    std::memset(out, '0', kPlaces);
    out[kPlaces] = '\0';
    for (int i = 0; i < length; ++i) {
        const char c = range.first[i];
        out[kPlaces - length + i] = c == ' ' ? '0' : c;
    }
    return true;
}

} // namespace

void NumConstraintC::getAllowedChars(UIStringC& allowed, int position, const SegmentRangeC& range) const
{
    allowed = UIStringC(' ');
    const int length = range.length();
    char text[kPlaces + 1];
    if (position < 0 || position >= length || position > kPlaces - 1 || !alignSegment(text, range))
        return;
    char minimum[kPlaces + 1];
    char maximum[kPlaces + 1];
    printLimit(minimum, minimum_);
    printLimit(maximum, maximum_);
    const int place = position - length + kPlaces;
    int highest = -1;
    int lowest = 10;
    for (int digit = 0; digit <= 9; ++digit) {
        text[place] = static_cast<char>('0' + digit);
        if (std::strcmp(text, maximum) <= 0)
            highest = digit;
        if (lowest == 10 && std::strcmp(text, minimum) >= 0)
            lowest = digit;
    }
    if (highest < lowest)
        return;
    char run[11] = {};
    for (int digit = lowest; digit <= highest; ++digit)
        run[digit - lowest] = static_cast<char>('0' + digit);
    allowed = UIStringC(run);
}

bool NumConstraintC::isTextValid(const SegmentRangeC& range) const
{
    char text[kPlaces + 1];
    if (!alignSegment(text, range))
        return false;
    char minimum[kPlaces + 1];
    char maximum[kPlaces + 1];
    printLimit(minimum, minimum_);
    printLimit(maximum, maximum_);
    return std::strcmp(minimum, text) <= 0 && std::strcmp(text, maximum) <= 0;
}

bool NumConstraintC::admitsEntry(const SegmentRangeC& range, int placesToCome) const
{
    char text[kPlaces + 1];
    if (placesToCome < 0 || !alignSegment(text, range))
        return false;
    const long long value = std::atoll(text);
    // With j more digits the segment holds value * 10^j up to value * 10^j + 10^j - 1.
    long long scale = 1;
    for (int more = 0; more <= placesToCome && more <= kPlaces; ++more, scale *= 10) {
        const long long lowest = value * scale;
        const long long highest = lowest + scale - 1;
        if (highest >= minimum_ && lowest <= maximum_)
            return true;
    }
    return false;
}

char NumConstraintC::getFillChar(int position, const SegmentRangeC& range) const
{
    return position >= 0 && position < range.length() ? '0' : '\0';
}

bool NumConstraintC::isBlank(const SegmentRangeC& range) const
{
    for (int i = 0; i < range.length(); ++i)
        if (range.first[i] != '0' && range.first[i] != ' ')
            return false;
    return true;
}
