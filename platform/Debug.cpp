#include "platform/Debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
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
    // The log, opened for appending; each line goes out with one write, as it is made.
    int file = -1;
    // A line longer than the stack block is made here; kept, so that it costs no allocation once grown.
    std::string longLine;
    std::shared_ptr<std::function<void(const std::string&, const std::string&)>> capture;
};

Sink& sink() {
    static Sink instance;
    return instance;
}

// Writes the whole line, going on after a short write or an interrupted call.
void writeAll(int file, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(file, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void emit(const char* category, const char* text, std::size_t length) {
    // One log line per call: the trailing line ends of printf-style callers are
    // dropped and the line is written with CR LF. The capture sees the text as printed.
    std::size_t bodyLength = length;
    while (bodyLength > 0 && (text[bodyLength - 1] == '\n' || text[bodyLength - 1] == '\r')) --bodyLength;
    const char* name = category != nullptr ? category : "";
    const std::size_t nameLength = std::strlen(name);
    std::uint32_t tick = Clock::tickCountMs();
    Sink& s = sink();
    std::shared_ptr<std::function<void(const std::string&, const std::string&)>> capture;
    {
        std::lock_guard lock(s.mutex);
        // The tick as "%10u " writes it: right-aligned in ten places and a blank.
        char digits[16];
        const auto printed = std::to_chars(digits, digits + sizeof digits, tick);
        const std::size_t digitCount = static_cast<std::size_t>(printed.ptr - digits);
        const std::size_t padding = digitCount < 10 ? 10 - digitCount : 0;
        const std::size_t lineLength = padding + digitCount + 1 + nameLength + 2 + bodyLength;
        char block[512];
        char* line = block;
        if (lineLength + 2 > sizeof block) {
            s.longLine.resize(lineLength + 2);
            line = s.longLine.data();
        }
        char* at = line;
        std::memset(at, ' ', padding);
        at += padding;
        std::memcpy(at, digits, digitCount);
        at += digitCount;
        *at++ = ' ';
        std::memcpy(at, name, nameLength);
        at += nameLength;
        *at++ = ':';
        *at++ = ' ';
        std::memcpy(at, text, bodyLength);
        at += bodyLength;
        *at++ = '\r';
        *at++ = '\n';
        // The log follows the root: opened again only after the root was set.
        const std::uint64_t generation = FileSystem::rootGeneration();
        if (s.openedFor != generation) {
            if (s.file >= 0) ::close(s.file);
            s.file = ::open((FileSystem::root() / "debug.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            s.openedFor = generation;
        }
        if (s.file >= 0) writeAll(s.file, line, lineLength + 2);
        if (s.toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(lineLength), line);
        if (s.capture) capture = s.capture;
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
