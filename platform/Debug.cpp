#include "platform/Debug.h"

#include <cstdio>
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
    std::filesystem::path openedAt;
    std::ofstream file;
    std::shared_ptr<std::function<void(const std::string&, const std::string&)>> capture;
};

Sink& sink() {
    static Sink instance;
    return instance;
}

void emit(const char* category, const std::string& text) {
    // One log line per call: the trailing line ends of printf-style callers are
    // dropped and the line is written with CR LF. The capture sees the text as printed.
    std::string body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    std::string name = category != nullptr ? category : "";
    std::filesystem::path file = FileSystem::root() / "debug.log";
    std::uint32_t tick = Clock::tickCountMs();
    Sink& s = sink();
    std::shared_ptr<std::function<void(const std::string&, const std::string&)>> capture;
    {
        std::lock_guard lock(s.mutex);
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%10u ", tick);
        std::string line = prefix + name + ": " + body;
        if (s.openedAt != file) {
            s.file.close();
            s.file.clear();
            s.file.open(file, std::ios::binary | std::ios::app);
            s.openedAt = file;
        }
        if (s.file) {
            s.file << line << "\r\n";
            s.file.flush();
        }
        if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
        capture = s.capture;
    }
    // Outside the lock, so that a capture may itself print.
    if (capture) (*capture)(name, text);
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
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    emit(category, std::string(buffer.data(), static_cast<std::size_t>(length)));
}

void Debug::printWide(const char* category, const std::wstring& text) { emit(category, wideToUtf8(text)); }

void Debug::setStderr(bool enabled) {
    std::lock_guard lock(sink().mutex);
    sink().toStderr = enabled;
}

void Debug::setCapture(std::function<void(const std::string& category, const std::string& text)> capture) {
    std::lock_guard lock(sink().mutex);
    if (capture)
        sink().capture = std::make_shared<std::function<void(const std::string&, const std::string&)>>(std::move(capture));
    else
        sink().capture.reset();
}

} // namespace platform
