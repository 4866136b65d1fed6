#include "platform/Debug.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"

namespace platform {
namespace {

struct Sink {
    std::mutex mutex;
    bool toStderr = false;
    // The root generation the log was opened for; 0 before the first line.
    std::uint64_t openedFor = 0;
    std::ofstream file;
    // Kept between lines, so that a line costs no allocation once it has grown.
    std::string line;
    std::shared_ptr<std::function<void(const std::string&, const std::string&)>> capture;
};

Sink& sink() {
    static Sink instance;
    return instance;
}

void emit(const char* category, const char* text, std::size_t length) {
    // One log line per call: the trailing line ends of printf-style callers are
    // dropped and the line is written with CR LF. The capture sees the text as printed.
    std::size_t bodyLength = length;
    while (bodyLength > 0 && (text[bodyLength - 1] == '\n' || text[bodyLength - 1] == '\r')) --bodyLength;
    const char* name = category != nullptr ? category : "";
    std::uint32_t tick = Clock::tickCountMs();
    Sink& s = sink();
    std::shared_ptr<std::function<void(const std::string&, const std::string&)>> capture;
    {
        std::lock_guard lock(s.mutex);
        // The tick as "%10u " writes it: right-aligned in ten places and a blank.
        char digits[16];
        const auto printed = std::to_chars(digits, digits + sizeof digits, tick);
        const std::size_t digitCount = static_cast<std::size_t>(printed.ptr - digits);
        s.line.assign(digitCount < 10 ? 10 - digitCount : 0, ' ');
        s.line.append(digits, digitCount).append(1, ' ');
        s.line.append(name).append(": ").append(text, bodyLength);
        const std::size_t lineLength = s.line.size();
        s.line.append("\r\n");
        // The log follows the root: opened again only after the root was set.
        const std::uint64_t generation = FileSystem::rootGeneration();
        if (s.openedFor != generation) {
            s.file.close();
            s.file.clear();
            s.file.open(FileSystem::root() / "debug.log", std::ios::binary | std::ios::app);
            s.openedFor = generation;
        }
        if (s.file) {
            s.file.write(s.line.data(), static_cast<std::streamsize>(s.line.size()));
            s.file.flush();
        }
        if (s.toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(lineLength), s.line.c_str());
        capture = s.capture;
    }
    // Outside the lock, so that a capture may itself print.
    if (capture) (*capture)(name, std::string(text, length));
}

} // namespace

void Debug::print(const char* category, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprint(category, format, args);
    va_end(args);
}

void Debug::vprint(const char* category, const char* format, va_list args) {
    if (format == nullptr) return;
    // A format without a conversion is its own text.
    if (std::strchr(format, '%') == nullptr) {
        emit(category, format, std::strlen(format));
        return;
    }
    // Most lines fit the buffer on the stack; a longer one is printed again at its length.
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof small) {
        emit(category, small, static_cast<std::size_t>(length));
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    emit(category, buffer.data(), static_cast<std::size_t>(length));
}

void Debug::printWide(const char* category, const std::wstring& text) {
    const std::string utf8 = wideToUtf8(text);
    emit(category, utf8.data(), utf8.size());
}

void Debug::setCapture(std::function<void(const std::string& category, const std::string& text)> capture) {
    std::lock_guard lock(sink().mutex);
    if (capture)
        sink().capture = std::make_shared<std::function<void(const std::string&, const std::string&)>>(std::move(capture));
    else
        sink().capture.reset();
}

} // namespace platform
