#pragma once
// Time as the instrument sees it. Tests replace the clock with a manual one;
// the multimedia timers then fire only when the test advances it.
#include <cstdint>
#include <ctime>

namespace platform {

struct LocalTime {
    int year, month, day, hour, minute, second, dayOfWeek; // month 1-12, dayOfWeek 0 = Sunday
};

class Clock {
public:
    // Milliseconds since an arbitrary start, wrapping at 2^32 as the tick count does.
    static std::uint32_t tickCountMs();
    static LocalTime localTime();
    // Sets the instrument's local time, kept as an offset from the host's clock
    // in a file below the root, so that it survives a restart (a change of the
    // root reads that root's offset); false for a date or time that does not
    // exist or an offset that could not be stored.
    static bool setLocalTime(const LocalTime& time);
    static void sleepMs(std::uint32_t ms);

    // Manual clock for tests: time stands still until advanced. advanceMs runs
    // the timers that fall due, in order, in the caller's thread. A sleepMs under
    // the manual clock returns once the clock was advanced past it (or the real
    // clock is back), so only another thread may advance it. startLocal is a
    // wall-clock reading in seconds since 1970, broken down without a time zone.
    // Wait time-outs of events and serial reads always use real time.
    static void useManualClock(std::uint32_t startTickMs = 1000, std::time_t startLocal = 0);
    static void useRealClock();
    static bool isManual();
    static void advanceMs(std::uint32_t ms);
};

} // namespace platform
