#pragma once
// Shared by the clock and the timers: which clock is in use and what time it
// shows. Internal to the platform layer.
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

namespace platform::detail {

struct TimeBase {
    // Lock order: the timer table's lock before this one.
    std::mutex mutex;
    std::condition_variable changed; // the manual clock moved or the clock was switched
    bool manual = false;
    std::uint64_t manualNowMs = 0;   // milliseconds advanced since useManualClock
    std::uint32_t manualStartTickMs = 0;
    std::time_t manualStartLocal = 0;
    std::uint64_t generation = 0;    // counts clock switches
    std::int64_t localOffsetSeconds = 0; // set by Clock::setLocalTime, kept in the root's offset file
    std::string offsetFile;              // the file the offset was read from
    bool offsetLoaded = false;

    static TimeBase& instance();
    static std::uint64_t realNowMs();
    // The time base the timers are scheduled in; call with mutex held.
    std::uint64_t nowLocked() const { return manual ? manualNowMs : realNowMs(); }
};

// Implemented by the timers: fire what falls due while the manual clock moves to targetMs.
void runManualTimersUntil(std::uint64_t targetMs);
// Implemented by the timers: rebases pending timers when the clock is switched.
void switchClock(bool manual, std::uint32_t startTickMs, std::time_t startLocal);

} // namespace platform::detail
