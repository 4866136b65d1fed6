#pragma once
// The frames the display driver received, as the host's front-ends see them:
// the latest frame, how many came, and a wait for the next one.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host {

class FrameMonitor {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        std::vector<std::uint8_t> pixels; // empty before the first
        std::uint64_t number = 0;         // 1 for the first frame
        Clock::time_point time;
        int topDialog = 0;                // the dialog on top when it was flushed
    };

    // Called in the flushing thread.
    void add(const std::vector<std::uint8_t>& pixels, int topDialog);
    Frame latest() const;
    // Waits (real time) for a frame numbered above after; true when one came.
    bool waitForFrameAfter(std::uint64_t after, std::uint32_t timeoutMs, Frame* frame = nullptr) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    Frame latest_;
};

} // namespace host
