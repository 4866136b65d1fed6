/*
 * Passes frames from the flushing thread to readers in other threads: add numbers and stores each
 * one under the mutex, and the readers get copies, so none holds a reference into shared state.
 */
#include "host/FrameMonitor.h"

namespace host {

void FrameMonitor::add(const std::vector<std::uint8_t>& pixels, int topDialog)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        latest_.pixels = pixels;
        ++latest_.number;
        latest_.time = Clock::now();
        latest_.topDialog = topDialog;
        // The latest frame is kept here too, so the deque holds it and up to 31 earlier ones.
        kept_.push_back(latest_);
        if (kept_.size() > kKeptFrames) {
            kept_.pop_front();
        }
    }
    arrived_.notify_all();
}

FrameMonitor::Frame FrameMonitor::latest() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return latest_;
}

std::vector<FrameMonitor::Frame> FrameMonitor::framesAfter(std::uint64_t after) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<Frame> frames;
    for (const Frame& frame : kept_) {
        if (frame.number > after) {
            frames.push_back(frame);
        }
    }
    return frames;
}

bool FrameMonitor::waitForFrameAfter(std::uint64_t after, std::uint32_t timeoutMs, Frame* frame) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so a frame that has already come returns at once.
    const bool came = arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                        [&] { return latest_.number > after; });
    if (came && frame != nullptr) {
        *frame = latest_;
    }
    return came;
}

} // namespace host
