#include "services/remote/RemoteText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace remote {

std::string format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return text;
}

std::int64_t leadingInteger(const std::string& text)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int64_t>(value);
}

std::int16_t leadingShort(const std::string& text)
{
    // atoi keeps the low bits of an int; the protocol then takes 16 of them.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(leadingInteger(text)) & 0xFFFFu));
}

double leadingDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool quotedPart(const std::string& text, std::string& inside)
{
    const std::size_t first = text.find('"');
    const std::size_t last = text.rfind('"');
    if (first == std::string::npos || last == first) {
        return false;
    }
    inside = text.substr(first + 1, last - first - 1);
    return true;
}

std::string beforeCarriageReturn(const std::string& text) { return text.substr(0, text.find('\r')); }

namespace {
bool printable(char c) { return c >= ' ' && c <= '~'; }

std::size_t printableLength(const std::string& text)
{
    return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), printable) - text.begin());
}
} // namespace

bool isPrintable(const std::string& text) { return printableLength(text) == text.size(); }

std::string printablePrefix(const std::string& text) { return text.substr(0, printableLength(text)); }

bool fieldText(const void* field, std::size_t length, std::string& text)
{
    const char* chars = static_cast<const char*>(field);
    text.assign(chars, strnlen(chars, length));
    if (!isPrintable(text)) {
        text.clear();
        return false;
    }
    return true;
}

bool allFinite(std::initializer_list<double> values)
{
    for (const double value : values) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

bool isDecimalDigits(const std::string& text, std::size_t count)
{
    if (text.size() != count) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace remote
