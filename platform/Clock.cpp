#include "platform/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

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

std::uint32_t Clock::tickCountMs() {
    TimeBase& base = TimeBase::instance();
    std::lock_guard lock(base.mutex);
    if (base.manual) return static_cast<std::uint32_t>(base.manualStartTickMs + base.manualNowMs);
    return static_cast<std::uint32_t>(TimeBase::realNowMs());
}

LocalTime Clock::localTime() {
    std::tm parts{};
    {
        TimeBase& base = TimeBase::instance();
        std::lock_guard lock(base.mutex);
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
    TimeBase& base = TimeBase::instance();
    std::lock_guard lock(base.mutex);
    std::time_t shown = 0;
    if (base.manual) {
        shown = base.manualStartLocal + static_cast<std::time_t>(base.manualNowMs / 1000);
    } else {
        std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        shown = timegm(&parts);
    }
    base.localOffsetSeconds = static_cast<std::int64_t>(target - shown);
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
