#pragma once
// The kernel profiler of this platform. The instrument process serves a
// control point below the root ("profiler.ctl", a FIFO); a program of the same
// root, such as the profiler tool, starts and stops the profiler through it.
// While it runs, a sampler thread interrupts every thread of the instrument at
// the interval and records the code address it interrupted (in the signal
// handler, with nothing but atomics). At stop a report goes to the debug log:
// the samples, the real interval, the top functions with their module and
// share. The options value selects what is recorded:
//   4  every sample (Monte Carlo)
//   5  no samples: the platform's calls counted and timed by family
//   6  only samples of threads blocked in a platform wait, at the code that waits
//   64 every sample, also time-stamped into the event log (EventLog.h)
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

enum class CallFamily : std::uint8_t { Wait, Sleep, Serial, File, Registry, Device };
constexpr std::size_t kCallFamilies = 6;

// Marks one call of the platform for the profiler: counted and timed while it
// counts calls (the outermost call of a thread only); with a wait site (the
// caller's return address), the thread counts as blocked at that code.
class PlatformCall {
public:
    explicit PlatformCall(CallFamily family, const void* waitSite = nullptr) noexcept;
    ~PlatformCall();
    PlatformCall(const PlatformCall&) = delete;
    PlatformCall& operator=(const PlatformCall&) = delete;

private:
    std::uint64_t startNs_ = 0; // 0 when the call is not timed
    CallFamily family_;
    bool marksWait_ = false;
};

// The profiler as a program of the same root reaches it.
class KernelProfiler {
public:
    static constexpr std::uint32_t kEverySample = 4;
    static constexpr std::uint32_t kPlatformCalls = 5;
    static constexpr std::uint32_t kWaitSamples = 6;
    static constexpr std::uint32_t kEventLog = 64;

    // False, with a debug line, when no instrument of this root serves the control point.
    static bool start(std::uint32_t intervalUs, std::uint32_t options);
    static bool stop();
};

// The instrument's side: serves the control point from construction to
// destruction; a profile still running then ends with its report.
class ProfilerService {
public:
    ProfilerService();
    ~ProfilerService();
    ProfilerService(const ProfilerService&) = delete;
    ProfilerService& operator=(const ProfilerService&) = delete;
    bool serving() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
