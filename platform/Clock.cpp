#include "platform/Clock.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Profiler.h"
#include "platform/TimeBase.h"

namespace platform {
namespace detail {

TimeBase& TimeBase::instance() {
    static TimeBase base;
    return base;
}

std::uint64_t TimeBase::realNowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace detail

using detail::TimeBase;

namespace {

// The instrument's clock is kept as its offset to the host's clock in this
// file below the root, so that a set date and time survive a restart.
constexpr const char* kOffsetFileName = "clock.offset";
// Wider than 1992 to 2035 from any host date, so that no stored offset can
// push the broken-down time out of what the calendar functions take.
constexpr std::int64_t kLargestOffsetSeconds = 200LL * 366 * 24 * 3600;

// The offset stored for the root; 0 when there is none or it does not read as one.
std::int64_t readStoredOffset(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (!in || !std::getline(in, text) || text.empty() || text.size() > 24) return 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value > kLargestOffsetSeconds || value < -kLargestOffsetSeconds) return 0;
    return static_cast<std::int64_t>(value);
}

// Written beside and renamed over the old file, so that a crash leaves the old offset or the new one.
bool writeStoredOffset(const std::filesystem::path& file, std::int64_t offset) {
    std::filesystem::path temporary = file;
    temporary += ".tmp~";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << offset << '\n';
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

// Takes the stored offset when the root changed since it was last read; call with the base's mutex held.
void followRootLocked(TimeBase& base, const std::filesystem::path& file) {
    if (base.offsetLoaded && base.offsetFile == file.string()) return;
    base.localOffsetSeconds = readStoredOffset(file);
    base.offsetFile = file.string();
    base.offsetLoaded = true;
}

std::filesystem::path offsetFile() { return FileSystem::root() / kOffsetFileName; }

} // namespace

std::uint32_t Clock::tickCountMs() {
    TimeBase& base = TimeBase::instance();
    std::lock_guard lock(base.mutex);
    if (base.manual) return static_cast<std::uint32_t>(base.manualStartTickMs + base.manualNowMs);
    return static_cast<std::uint32_t>(TimeBase::realNowMs());
}

LocalTime Clock::localTime() {
    std::tm parts{};
    // The root's own lock is taken before the clock's.
    const std::filesystem::path file = offsetFile();
    {
        TimeBase& base = TimeBase::instance();
        std::lock_guard lock(base.mutex);
        followRootLocked(base, file);
        if (base.manual) {
            // The manual start is a wall-clock reading, so it is broken down without a time zone.
            std::time_t now = base.manualStartLocal + static_cast<std::time_t>(base.manualNowMs / 1000) +
                              static_cast<std::time_t>(base.localOffsetSeconds);
            gmtime_r(&now, &parts);
        } else {
            std::time_t now = std::time(nullptr);
            localtime_r(&now, &parts);
            if (base.localOffsetSeconds != 0) {
                std::time_t shifted = timegm(&parts) + static_cast<std::time_t>(base.localOffsetSeconds);
                gmtime_r(&shifted, &parts);
            }
        }
    }
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min, parts.tm_sec, parts.tm_wday};
}

bool Clock::setLocalTime(const LocalTime& time) {
    std::tm wanted{};
    wanted.tm_year = time.year - 1900;
    wanted.tm_mon = time.month - 1;
    wanted.tm_mday = time.day;
    wanted.tm_hour = time.hour;
    wanted.tm_min = time.minute;
    wanted.tm_sec = time.second;
    std::tm check = wanted;
    const std::time_t target = timegm(&check);
    // timegm normalises: a day or time that does not exist comes back changed.
    if (check.tm_year != wanted.tm_year || check.tm_mon != wanted.tm_mon || check.tm_mday != wanted.tm_mday ||
        check.tm_hour != wanted.tm_hour || check.tm_min != wanted.tm_min || check.tm_sec != wanted.tm_sec) {
        return false;
    }
    const std::filesystem::path file = offsetFile();
    TimeBase& base = TimeBase::instance();
    std::lock_guard lock(base.mutex);
    followRootLocked(base, file);
    std::time_t shown = 0;
    if (base.manual) {
        shown = base.manualStartLocal + static_cast<std::time_t>(base.manualNowMs / 1000);
    } else {
        std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        shown = timegm(&parts);
    }
    const std::int64_t offset = static_cast<std::int64_t>(target - shown);
    if (offset > kLargestOffsetSeconds || offset < -kLargestOffsetSeconds) return false;
    // Not taken when it cannot be kept: the caller would believe a set that a restart forgets.
    if (!writeStoredOffset(file, offset)) return false;
    base.localOffsetSeconds = offset;
    return true;
}

void Clock::sleepMs(std::uint32_t ms) {
    PlatformCall call(CallFamily::Sleep, __builtin_return_address(0));
    TimeBase& base = TimeBase::instance();
    std::unique_lock lock(base.mutex);
    if (!base.manual) {
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // Under the manual clock a sleeper wakes when the test has advanced past its
    // deadline, or when the real clock is restored.
    std::uint64_t deadline = base.manualNowMs + ms;
    std::uint64_t generation = base.generation;
    base.changed.wait(lock, [&] { return base.generation != generation || base.manualNowMs >= deadline; });
}

void Clock::useManualClock(std::uint32_t startTickMs, std::time_t startLocal) {
    detail::switchClock(true, startTickMs, startLocal);
}

void Clock::useRealClock() { detail::switchClock(false, 0, 0); }

bool Clock::isManual() {
    TimeBase& base = TimeBase::instance();
    std::lock_guard lock(base.mutex);
    return base.manual;
}

void Clock::advanceMs(std::uint32_t ms) {
    std::uint64_t target;
    {
        TimeBase& base = TimeBase::instance();
        std::lock_guard lock(base.mutex);
        if (!base.manual) return;
        target = base.manualNowMs + ms;
    }
    detail::runManualTimersUntil(target);
}

} // namespace platform
