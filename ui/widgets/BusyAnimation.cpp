#include "ui/widgets/BusyAnimation.h"

#include <cstring>
#include <optional>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "shell/TeskWrappers.h"

namespace {

std::uint32_t readLittle32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t readLittle16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

std::mutex animationLock;
BusyAnimationStateC* animation = nullptr;

} // namespace

BusyAnimationStateC::BusyAnimationStateC()
{
    descriptor_.frames = frames_;
}

BusyAnimationStateC::~BusyAnimationStateC()
{
    endThread();
}

bool BusyAnimationStateC::convertBmp(const std::uint8_t* file, std::size_t size,
                                     const BusyAnimationDescriptorT& descriptor, std::uint8_t* frames)
{
    if (file == nullptr || frames == nullptr || size < kFileHeaderBytes + kInfoHeaderBytes) {
        return false;
    }
    if (file[0] != 'B' || file[1] != 'M') {
        return false;
    }
    const std::uint32_t pixelOffset = readLittle32(file + 10);
    const std::uint32_t infoBytes = readLittle32(file + 14);
    const auto width = static_cast<std::int32_t>(readLittle32(file + 18));
    const auto height = static_cast<std::int32_t>(readLittle32(file + 22));
    const std::uint16_t planes = readLittle16(file + 26);
    const std::uint16_t bitCount = readLittle16(file + 28);
    const std::uint64_t frameRows = static_cast<std::uint64_t>(descriptor.frameHeight) * descriptor.frameCount;
    if (infoBytes != kInfoHeaderBytes || width <= 0 || height <= 0 ||
        static_cast<std::uint32_t>(width) != descriptor.frameWidth ||
        static_cast<std::uint64_t>(height) != frameRows || planes != 1) {
        return false;
    }
    // One bit per pixel is what the rows below are read as; the pixels must lie
    // behind both headers and wholly inside the file.
    if (bitCount != 1 || pixelOffset < kFileHeaderBytes + kInfoHeaderBytes) {
        return false;
    }
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) + 31) / 32) * 4;
    if (static_cast<std::uint64_t>(pixelOffset) + stride * static_cast<std::uint64_t>(height) > size) {
        return false;
    }
    const std::uint8_t* pixels = file + pixelOffset;
    auto dark = [&](int row, int x) {
        // Stored bottom-up; a 0 bit is the dark palette entry.
        const std::uint8_t* stored = pixels + stride * static_cast<std::uint64_t>(height - 1 - row);
        return ((stored[x / 8] >> (7 - x % 8)) & 1) == 0;
    };
    std::size_t out = 0;
    for (int band = 0; band * 8 < height; ++band) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8 && band * 8 + bit < height; ++bit) {
                if (dark(band * 8 + bit, x)) {
                    byte |= static_cast<std::uint8_t>(1u << bit);
                }
            }
            frames[out++] = byte;
        }
    }
    return true;
}

bool BusyAnimationStateC::loadFile(const std::wstring& path)
{
    const std::optional<std::string> bytes = platform::FileSystem::readFile(path);
    if (!bytes) {
        return false;
    }
    // Converted into a scratch store first so that a bad file leaves the frames blank.
    std::uint8_t converted[kStoreBytes] = {};
    if (!convertBmp(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), descriptor_, converted)) {
        return false;
    }
    std::memcpy(frames_, converted, sizeof frames_);
    return true;
}

void BusyAnimationStateC::startThread()
{
    if (!thread_.joinable()) {
        exit_ = 0;
        thread_ = std::thread([this] { run(); });
    }
}

void BusyAnimationStateC::wake(bool exit)
{
    {
        std::lock_guard<std::mutex> guard(wakeLock_);
        if (exit) {
            exit_ = 1;
        }
        running_ = 1;
    }
    wakeUp_.notify_all();
}

void BusyAnimationStateC::endThread()
{
    wake(true);
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool BusyAnimationStateC::start(int kind)
{
    if (startCount_.fetch_add(1) > 0) {
        return false;
    }
    if (kind != kShowKind) {
        shown_ = nullptr;
        return true;
    }
    {
        std::lock_guard<std::mutex> guard(screenLock_);
        Orv12DcC* screen = Orv12DcC::getInstance();
        std::memcpy(screen_, screen->getFrame(), sizeof screen_);
        drawMode_ = screen->getDrawMode();
        lineStyle_ = screen->getLineStyle();
    }
    shown_ = &descriptor_;
    wake(false);
    return true;
}

bool BusyAnimationStateC::stop()
{
    if (startCount_.load() < 2) {
        halt();
        return true;
    }
    startCount_.fetch_sub(1);
    return false;
}

void BusyAnimationStateC::forceStop()
{
    halt();
}

void BusyAnimationStateC::halt()
{
    {
        std::lock_guard<std::mutex> guard(frameLock_);
        startCount_ = 0;
        running_ = 0;
    }
    // The display may still show a frame of the animation, while the UI's
    // frame may be what it flushed before: its next flush must write again.
    Orv12DcC::getInstance()->forgetFlushed();
}

void BusyAnimationStateC::beginShow()
{
    std::lock_guard<std::mutex> guard(screenLock_);
    BitmapC copy(PointC(Orv12DcC::kWidth, Orv12DcC::kHeight), screen_);
    canvas_.setDrawMode(DisplayContextC::kModeCopy);
    canvas_.drawBitmap(PointC(0, 0), copy);
    canvas_.setDrawMode(drawMode_);
    canvas_.setLineStyle(lineStyle_);
    // One pixel in four, at even columns of even rows, darkens the screen behind the animation.
    for (int y = 0; y < Orv12DcC::kHeight; y += 2) {
        for (int x = 0; x < Orv12DcC::kWidth; x += 2) {
            canvas_.drawLine(PointC(x, y), PointC(x, y));
        }
    }
}

void BusyAnimationStateC::run()
{
    const PointC screen = canvas_.getSize();
    const PointC frameSize(static_cast<std::int32_t>(descriptor_.frameWidth),
                           static_cast<std::int32_t>(descriptor_.frameHeight));
    const PointC position(screen.x / 2 - frameSize.x / 2, screen.y / 2 - frameSize.y / 2);
    for (;;) {
        {
            // An idle animation costs nothing: the thread sleeps until a start or the end wakes it.
            std::unique_lock<std::mutex> lock(wakeLock_);
            wakeUp_.wait(lock, [this] { return running_.load() != 0; });
        }
        const BusyAnimationDescriptorT* shown = shown_.load();
        if (exit_.load() != 0 || shown == nullptr) {
            return;
        }
        beginShow();
        for (std::uint32_t i = 0;; ++i) {
            canvas_.drawRect(PointC(position.x - 1, position.y - 1), PointC(frameSize.x + 2, frameSize.y + 2));
            BitmapC frame(frameSize, shown->frames + (i % shown->frameCount) * kFrameBytes);
            canvas_.drawBitmap(position, frame);
            {
                std::lock_guard<std::mutex> guard(frameLock_);
                if (running_.load() == 0) {
                    break;
                }
                teskWriteDisplay(reinterpret_cast<const char*>(canvas_.getFrame()));
            }
            flushCount_.fetch_add(1);
            platform::Clock::sleepMs(kFramePeriodMs);
            if (exit_.load() != 0) {
                return;
            }
            if (running_.load() == 0) {
                break;
            }
        }
    }
}

BusyAnimationStateC* getBusyAnimation()
{
    std::lock_guard<std::mutex> guard(animationLock);
    if (animation == nullptr) {
        animation = new BusyAnimationStateC();
        std::wstring path;
        if (const wchar_t* folder = teskGetApplDataPath()) {
            path = folder;
        }
        path += L"\\";
        for (const char16_t* c = animation->getDescriptor().fileName; *c != 0; ++c) {
            path += static_cast<wchar_t>(*c);
        }
        // A missing or bad file only leaves the frames blank; the animation runs in any case.
        animation->loadFile(path);
        animation->startThread();
    }
    return animation;
}

bool start(BusyAnimationStateC* state, int kind)
{
    return state != nullptr && state->start(kind);
}

bool stop(BusyAnimationStateC* state)
{
    return state != nullptr && state->stop();
}

void forceStop(BusyAnimationStateC* state)
{
    if (state != nullptr) {
        state->forceStop();
    }
}

void destroyBusyAnimation()
{
    std::lock_guard<std::mutex> guard(animationLock);
    delete animation;
    animation = nullptr;
}
