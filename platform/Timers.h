#pragma once
// Multimedia timers: periodic or one-shot callbacks on the timer thread.
#include <cstdint>
#include <functional>

namespace platform {

using TimerCallback = std::function<void(std::uint32_t timerId)>;

enum class TimerKind { OneShot, Periodic };

class Timers {
public:
    // Returns a timer id (never 0), or 0 when the delay is 0 or above the maximum.
    static std::uint32_t setEvent(std::uint32_t delayMs, std::uint32_t resolutionMs,
                                  TimerCallback callback, TimerKind kind);
    // true when the timer existed; after return its callback does not run again
    // (unless called from inside that callback, which may be finishing).
    static bool killEvent(std::uint32_t timerId);
    static std::uint32_t minPeriodMs(); // 1
    static std::uint32_t maxPeriodMs(); // 1000000
    static std::size_t activeCount();
};

} // namespace platform
