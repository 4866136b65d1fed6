#pragma once
// The busy animation shared by every busy field: a thread that dims the screen
// once and then shows a 48 x 48 animation in its middle, one frame every
// 100 ms, flushing the display itself, while at least one start is not matched
// by a stop. The frames come from a 1-bit BMP file, converted once into the
// page organisation of the screen.
//
// The animation never draws into the UI thread's frame buffer: a start takes a
// copy of that buffer (on the UI thread, which draws nothing while it is busy)
// and the thread composes dimming, outline and frame on the copy under its own
// lock, so the two threads share no pixels.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "shell/display/Orv12DcC.h"

struct BusyAnimationDescriptorT {
    std::uint32_t frameWidth = 48;
    std::uint32_t frameHeight = 48;
    std::uint16_t frameCount = 14;
    char16_t fileName[257] = u"Quillaron_BusyAnim.bmp";
    std::uint8_t* frames = nullptr;
};

class BusyAnimationStateC {
public:
    static constexpr int kFrameWidth = 48;
    static constexpr int kFrameHeight = 48;
    static constexpr int kFrameCount = 14;
    static constexpr int kFrameBytes = kFrameWidth * kFrameHeight / 8;   // 288
    static constexpr int kStoreBytes = kFrameCount * kFrameBytes;        // 4032
    static constexpr std::uint32_t kFramePeriodMs = 100;
    static constexpr int kShowKind = 4;

    // Blank frames; no thread yet.
    BusyAnimationStateC();
    // Ends the thread (after the frame in progress) before the frames are freed.
    ~BusyAnimationStateC();
    BusyAnimationStateC(const BusyAnimationStateC&) = delete;
    BusyAnimationStateC& operator=(const BusyAnimationStateC&) = delete;

    // Reads and converts the BMP; false, with the frames left blank, for a
    // missing, short or malformed file.
    bool loadFile(const std::wstring& path);
    // Converts a whole BMP file of the descriptor's size into the frame store
    // (frameCount * frameHeight * frameWidth / 8 bytes). Nothing is written
    // unless the header, the pixel offset, the bit count and the image size fit
    // the file and the descriptor.
    static bool convertBmp(const std::uint8_t* file, std::size_t size, const BusyAnimationDescriptorT& descriptor,
                           std::uint8_t* frames);

    void startThread();
    // Sets exit and running and waits for the thread.
    void endThread();

    // One more start; only the first shows anything, and only with kind 4
    // (any other kind clears the descriptor). True when it was the first.
    bool start(int kind);
    // Undoes one start; the last one halts the animation. True when it was the last.
    bool stop();
    // Undoes every start at once.
    void forceStop();

    bool isRunning() const { return running_.load() != 0; }
    std::uint32_t getStartCount() const { return startCount_.load(); }
    const std::uint8_t* getFrames() const { return frames_; }
    const BusyAnimationDescriptorT& getDescriptor() const { return descriptor_; }

private:
    void run();
    // Dims the copy of the screen taken at the start.
    void beginShow();
    // Clears every start and halts the animation once any frame being written is out.
    void halt();
    // Sets running (and exit when asked) and wakes the thread waiting for them.
    void wake(bool exit);

    BusyAnimationDescriptorT descriptor_;
    std::uint8_t frames_[kStoreBytes] = {};

    // Written by the UI thread; the animation thread sleeps on wakeUp_ until running is set.
    std::atomic<std::uint8_t> running_{0};
    std::atomic<std::uint8_t> exit_{0};
    std::atomic<const BusyAnimationDescriptorT*> shown_{nullptr};
    std::atomic<std::uint32_t> startCount_{0};
    std::atomic<std::uint32_t> flushCount_{0};
    std::mutex wakeLock_;
    std::condition_variable wakeUp_;
    // Held while a frame goes to the display and while a stop halts the
    // animation, so that no frame reaches the display after the stop returns
    // (it would stay over what the UI draws next).
    std::mutex frameLock_;

    // The screen as the UI left it at the start, with the draw mode and line
    // style then in use; written by a start, read by the thread.
    std::mutex screenLock_;
    std::uint8_t screen_[Orv12DcC::kFrameBytes] = {};
    int drawMode_ = 0;
    int lineStyle_ = 0;

    // The thread's own surface; touched only by the animation thread.
    Orv12DcC canvas_;
    std::thread thread_;
};

// The animation state, created on first use with its frames loaded from the
// application-data folder and its thread running.
BusyAnimationStateC* getBusyAnimation();
bool start(BusyAnimationStateC* state, int kind);
bool stop(BusyAnimationStateC* state);
void forceStop(BusyAnimationStateC* state);
// At shutdown: ends the thread and frees the state and its frames.
void destroyBusyAnimation();
