#pragma once
// The debug output: one sink, every line with a category. It goes to
// "debug.log" below the root and, when enabled, to stderr. Tests can capture it.
#include <cstdarg>
#include <functional>
#include <string>

namespace platform {

class Debug {
public:
    static void print(const char* category, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void vprint(const char* category, const char* format, va_list args);
    static void printWide(const char* category, const std::wstring& text);
    // While set, every line also goes to the capture (for tests), its text as printed
    // (line ends included); null clears it.
    static void setCapture(std::function<void(const std::string& category, const std::string& text)> capture);
};

} // namespace platform
