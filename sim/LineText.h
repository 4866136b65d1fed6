#pragma once
// Small helpers for the devices' text lines.
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace sim {

// The command without its trailing CR and LF characters.
inline std::string_view stripLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// The whole text as a decimal integer (an optional '-' sign); false otherwise.
inline bool parseWholeInt(std::string_view text, int& value)
{
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

inline std::string formatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline std::string formatLine(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) {
        return {};
    }
    // Every device line is far shorter than the buffer; a longer one is cut, never overrun.
    return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer ? length : sizeof buffer - 1);
}

} // namespace sim
