#pragma once
// The frames the display driver received, as the host's front-ends see them:
// the latest frame, how many came, a wait for the next one, and the last few,
// so that a waiting script sees a screen that was shown only briefly.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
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

    // The frames kept besides the latest, newest last.
    static constexpr std::size_t kKeptFrames = 32;

    // Called in the flushing thread.
    void add(const std::vector<std::uint8_t>& pixels, int topDialog);
    Frame latest() const;
    // The kept frames numbered above after, oldest first.
    std::vector<Frame> framesAfter(std::uint64_t after) const;
    // Waits (real time) for a frame numbered above after; true when one came.
    bool waitForFrameAfter(std::uint64_t after, std::uint32_t timeoutMs, Frame* frame = nullptr) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    Frame latest_;
    std::deque<Frame> kept_;
};

} // namespace host
