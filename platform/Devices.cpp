/*
 * Simulates the instrument's hardware behind named devices: callers look a device up by name and
 * drive it with numeric control codes and raw byte buffers, which each device checks before it
 * acts. Display, keypad, temperature, power and flash state sits in process-wide objects with
 * their own mutexes, so the static classes at the end can feed or inspect what the devices use.
 * The flash contents are image files below the root. Listeners and key events are called after the
 * state's lock is released, so that they may call back in. Message queues work separately: handles
 * share one state per queue, and mount notices are posted to the queues that asked for them.
 */
#include "platform/Devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "platform/FlashRecords.h"
#include "platform/Profiler.h"
#include "platform/Strings.h"

namespace platform {
namespace {

// Every successful control call ends here with the number of bytes it reports. The count pointer
// is optional, so callers that do not care may pass null.
bool answer(std::size_t* returned, std::size_t count) {
    if (returned != nullptr) *returned = count;
    return true;
}

// The counterpart for failures: the count is set to 0 as well, so a caller that reads it without
// looking at the result does not pick up a stale number.
bool refuse(std::size_t* returned) {
    if (returned != nullptr) *returned = 0;
    return false;
}

// Copies instead of casting, because the caller's buffer need not be aligned for an integer. A
// longer buffer is accepted and its extra bytes are ignored; on failure value is left untouched,
// so it must not be read then.
bool readInt(const void* in, std::size_t inLength, std::int32_t& value) {
    if (in == nullptr || inLength < sizeof value) return false;
    std::memcpy(&value, in, sizeof value);
    return true;
}

// ---- display and keypad ----

struct DisplayState {
    // Guards all the fields below; the device writes them and DisplaySink reads them, possibly
    // from different threads.
    std::mutex mutex;
    std::vector<std::uint8_t> frame;
    std::uint64_t frames = 0;
    int level = 10;
    bool on = true;
    // Held through a shared pointer so that flush can take a reference under the lock and call it
    // afterwards, even if setListener replaces it in the meantime.
    std::shared_ptr<std::function<void(const std::vector<std::uint8_t>&)>> listener;
};

DisplayState& display() {
    static DisplayState state;
    return state;
}

struct KeypadState {
    std::mutex mutex;
    // Oldest report first, four bytes each: press fills them as 1, the raw key, 0, 0, and
    // keyReport hands them out unchanged.
    std::deque<std::array<std::uint8_t, 4>> reports;
    std::shared_ptr<Event> event;
};

KeypadState& keypad() {
    static KeypadState state;
    return state;
}

// The keypad's notify event, held for the life of the process so that every
// opener shares it.
std::shared_ptr<Event> keypadEventLocked(KeypadState& state) {
    // Opened on first use. The caller must hold state.mutex, since two threads could otherwise
    // both find the pointer empty and write it at once.
    if (!state.event) state.event = Event::openNamed(Keypad::kEventName, Event::Reset::Auto);
    return state.event;
}

class DisplayDevice : public Device {
public:
    // One device serves both the screen and the keypad; the code selects which. The cases that
    // take a setting read it before locking, so a refused call leaves the display state as it was.
    bool ioControl(std::uint32_t code, const void* in, std::size_t inLength, void* out, std::size_t outLength,
                   std::size_t* returned) override {
        switch (code) {
        case kDisplayFrameEscape: return flush(in, inLength, returned);
        case kDisplayLevelEscape: {
            std::int32_t level;
            // The level runs from 0 to 10 inclusive; anything outside is refused, not clamped, and
            // the former level stays.
            if (!readInt(in, inLength, level) || level < 0 || level > 10) return refuse(returned);
            std::lock_guard lock(display().mutex);
            display().level = level;
            return answer(returned, 0);
        }
        case kDisplayOnOffEscape: {
            std::int32_t value;
            if (!readInt(in, inLength, value)) return refuse(returned);
            std::lock_guard lock(display().mutex);
            display().on = value != 0;
            return answer(returned, 0);
        }
        case kDisplayKeypadEscape: return keyReport(out, outLength, returned);
        case kDisplayHardwareEscape: {
            std::int32_t selector;
            // The reply is a fixed block of 32 bytes, so a smaller output buffer is refused before
            // anything is written.
            if (!readInt(in, inLength, selector) || out == nullptr || outLength < 32) return refuse(returned);
            // Selector 1 asks for the name and 2 for the version; the double quotes are part of
            // the reply. Another selector gives null and is refused.
            const char* text = selector == 1 ? "\"STATION SIM LCD\"" : selector == 2 ? "\"1.0\"" : nullptr;
            if (text == nullptr) return refuse(returned);
            // Clearing the whole block first supplies the terminator and the padding: the name
            // takes 17 bytes with its quotes, which leaves 15 zeros after it.
            std::memset(out, 0, 32);
            std::memcpy(out, text, std::strlen(text));
            return answer(returned, 32);
        }
        default: return refuse(returned);
        }
    }

private:
    // Takes one complete picture. The pixels lie behind a pointer in the descriptor, so the caller
    // must keep them readable until the call returns; after that the copy is used.
    static bool flush(const void* in, std::size_t inLength, std::size_t* returned) {
        if (in == nullptr || inLength < sizeof(DisplayFrameDescriptor)) return refuse(returned);
        DisplayFrameDescriptor descriptor;
        std::memcpy(&descriptor, in, sizeof descriptor);
        // Only the exact panel geometry at one bit per pixel passes. The copy below reads
        // kFrameBytes whatever the descriptor says, so this test is what ties the caller's buffer
        // to that size.
        if (descriptor.frame == nullptr || descriptor.width != DisplaySink::kWidth ||
            descriptor.height != DisplaySink::kHeight || descriptor.bitsPerPixel != 1)
            return refuse(returned);
        std::vector<std::uint8_t> frame(descriptor.frame, descriptor.frame + DisplaySink::kFrameBytes);
        std::shared_ptr<std::function<void(const std::vector<std::uint8_t>&)>> listener;
        {
            std::lock_guard lock(display().mutex);
            display().frame = frame;
            ++display().frames;
            // The frame, its count and the listener are taken in one locked step, so the stored
            // picture and the count stay in step with each other.
            listener = display().listener;
        }
        // Runs without the lock, in the flushing thread, on the local copy of the frame. A
        // listener can therefore call DisplaySink::lastFrame or setListener without locking the
        // same mutex twice.
        if (listener) (*listener)(frame);
        return answer(returned, 0);
    }

    // Hands out one report per call and refuses when none waits. With two presses before the
    // reader wakes, the event holds a single signal: the first call returns the first key and
    // signals again, the second returns the other key and leaves the event alone.
    static bool keyReport(void* out, std::size_t outLength, std::size_t* returned) {
        if (out == nullptr || outLength < 4) return refuse(returned);
        KeypadState& state = keypad();
        std::shared_ptr<Event> event;
        {
            std::lock_guard lock(state.mutex);
            if (state.reports.empty()) return refuse(returned);
            std::memcpy(out, state.reports.front().data(), 4);
            state.reports.pop_front();
            // The event is auto-reset: signal again for the reports still waiting.
            if (!state.reports.empty()) event = keypadEventLocked(state);
        }
        if (event) event->set();
        return answer(returned, 4);
    }
};

// ---- temperature, battery ----

std::mutex temperatureMutex;
// Two pairs of valid flag and temperature, in the order TemperatureSensor::set fills them; until
// it is called both sensors read a valid 20.
TemperatureRecord temperature{1, 20, 1, 20};

class TemperatureDevice : public Device {
public:
    bool ioControl(std::uint32_t code, const void*, std::size_t, void* out, std::size_t outLength,
                   std::size_t* returned) override {
        if (code != kTemperatureCode || out == nullptr || outLength < sizeof(TemperatureRecord)) return refuse(returned);
        // Takes a snapshot under the sensor's lock, so the caller's buffer is filled from one
        // consistent pair of readings.
        TemperatureRecord record = TemperatureSensor::current();
        std::memcpy(out, &record, sizeof record);
        return answer(returned, sizeof record);
    }
};

struct PowerState {
    std::mutex mutex;
    PowerStatus status;
    // While false, Power::getStatus fails and leaves the caller's status untouched.
    bool available = true;
    // The two counters are atomic so that they can be raised and read without the mutex, which
    // guards the other fields.
    std::atomic<int> powerDowns{0};
    std::atomic<int> reboots{0};
    std::function<void()> rebootListener;
};

PowerState& power() {
    static PowerState state;
    return state;
}

class BatteryDevice : public Device {
public:
    bool ioControl(std::uint32_t code, const void*, std::size_t, void*, std::size_t, std::size_t* returned) override {
        // Recorded, and written to the debug log so that a run can be checked afterwards.
        if (code == kRebootCode) {
            // Counted before the listener runs, so a listener that asks Power::rebootRequests
            // already sees this request.
            ++power().reboots;
            Debug::print("BAT1", "reboot requested");
            std::function<void()> listener;
            {
                std::lock_guard lock(power().mutex);
                // Copied under the lock and called outside it, so the listener may use the Power
                // functions or replace itself.
                listener = power().rebootListener;
            }
            if (listener) {
                listener();
            }
            return answer(returned, 0);
        }
        if (code == kPowerDownCode) {
            ++power().powerDowns;
            Debug::print("BAT1", "power down requested");
            return answer(returned, 0);
        }
        return refuse(returned);
    }
};

// ---- flash images ----

struct FlashState {
    std::mutex mutex;
    // Simulated defects, by block index. They exist only in memory and do not alter the image
    // file.
    std::set<std::uint32_t> badBlocks;
    // Empty until a valid-image flag with the right pattern is written, and again after
    // installDefaults.
    std::optional<std::uint32_t> validChecksum;
};

FlashState& flash() {
    static FlashState state;
    return state;
}

// A flash part kept in an image file. Bytes past the end of the file are erased.
class FlashImage {
public:
    FlashImage(const char* fileName, std::uint32_t sizeBytes) : fileName_(fileName), size_(sizeBytes) {}

    // Compares against the space left instead of adding, because offset + length could wrap in 32
    // bits. With a size of 1000, offset 900 and length 200 fail since 200 exceeds the remaining
    // 100; offset 1000 with length 0 passes. The read, write and erase methods do not check this
    // themselves, so callers must ask first.
    bool inRange(std::uint32_t offset, std::uint32_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    bool read(std::uint32_t offset, std::uint32_t length, std::uint8_t* buffer) {
        PlatformCall call(CallFamily::Device);
        std::lock_guard lock(mutex_);
        // Filling the buffer first is what makes missing bytes read as erased: the loop overwrites
        // only what the file really holds.
        std::memset(buffer, 0xFF, length);
        int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
        // An image that was never written is an erased part, so a missing file is a success with
        // the buffer full of 0xFF. Other open errors are failures.
        if (fd < 0) return errno == ENOENT;
        std::size_t done = 0;
        bool ok = true;
        while (done < length) {
            ssize_t n = ::pread(fd, buffer + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            // Zero means the end of the file, which is no error; the rest of the buffer keeps its
            // 0xFF.
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        return ok;
    }

    bool write(std::uint32_t offset, std::uint32_t length, const std::uint8_t* buffer) {
        PlatformCall call(CallFamily::Device);
        std::lock_guard lock(mutex_);
        int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        // Bytes skipped over when the file grows are erased flash, not zeros.
        off_t fileSize = ::lseek(fd, 0, SEEK_END);
        bool ok = fileSize >= 0;
        if (ok && fileSize < static_cast<off_t>(offset)) {
            // The gap must be filled explicitly because the file system would read it back as
            // zeros. With a file of 100 bytes and a write at 300, 200 bytes of 0xFF go in at 100
            // before the data follows.
            std::vector<std::uint8_t> erased(static_cast<std::size_t>(offset - fileSize), 0xFF);
            ok = writeAll(fd, static_cast<std::uint32_t>(fileSize), static_cast<std::uint32_t>(erased.size()), erased.data());
        }
        ok = ok && writeAll(fd, offset, length, buffer);
        ::close(fd);
        return ok;
    }

    // Erased bytes are either 0xFF in the file or absent from it. With a file of 1000 bytes,
    // erasing 400 at 600 cuts the file to 600, erasing 100 at 600 writes 0xFF over them, and
    // erasing from 1000 on changes nothing.
    bool erase(std::uint32_t offset, std::uint32_t length) {
        PlatformCall call(CallFamily::Device);
        std::lock_guard lock(mutex_);
        int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        off_t fileSize = ::lseek(fd, 0, SEEK_END);
        bool ok = fileSize >= 0;
        if (ok && static_cast<off_t>(offset) < fileSize) {
            // The sum is made in off_t, not in the 32-bit type of the arguments.
            if (static_cast<off_t>(offset) + length >= fileSize) {
                ok = ::ftruncate(fd, offset) == 0;
            } else {
                std::vector<std::uint8_t> erased(length, 0xFF);
                ok = writeAll(fd, offset, length, erased.data());
            }
        }
        ::close(fd);
        return ok;
    }

private:
    // Goes on after short writes and interrupted calls, since a single pwrite may take only part
    // of the data. On failure the bytes already written stay in the file.
    static bool writeAll(int fd, std::uint32_t offset, std::uint32_t length, const std::uint8_t* buffer) {
        std::size_t done = 0;
        while (done < length) {
            ssize_t n = ::pwrite(fd, buffer + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Worked out anew for each operation, so the image follows a change of the root.
    std::filesystem::path path() const { return FileSystem::root() / fileName_; }

    // Only the pointer is kept, so the name must outlive the object; both devices pass string
    // literals.
    const char* fileName_;
    std::uint32_t size_;
    // Makes each operation on the image whole with respect to the others, including the filling of
    // a gap before a write.
    std::mutex mutex_;
};

bool isBadBlock(std::uint32_t block) {
    std::lock_guard lock(flash().mutex);
    return flash().badBlocks.count(block) != 0;
}

bool touchesBadBlock(std::uint32_t offset, std::uint32_t length) {
    // Without this, offset + length - 1 would name the byte before the range, or wrap at offset 0.
    if (length == 0) return false;
    // Runs up to the block of the last byte, inclusive: two bytes written at kDiskBlockBytes - 1
    // check blocks 0 and 1. The range must have passed inRange first, so that the sum cannot wrap.
    for (std::uint32_t block = offset / kDiskBlockBytes; block <= (offset + length - 1) / kDiskBlockBytes; ++block)
        if (isBadBlock(block)) return true;
    return false;
}

// The record of a read may come as output (as the callers pass it) or as input.
template <typename Record>
bool takeRecord(const void* in, std::size_t inLength, const void* out, std::size_t outLength, Record& record) {
    // The output buffer wins when both are large enough. It only carries the request here; the
    // data read goes to the buffer named in the record.
    if (out != nullptr && outLength >= sizeof record) {
        std::memcpy(&record, out, sizeof record);
        return true;
    }
    if (in != nullptr && inLength >= sizeof record) {
        std::memcpy(&record, in, sizeof record);
        return true;
    }
    return false;
}

class FlashDiskDevice : public Device {
public:
    FlashDiskDevice() : image_("flashdisk.img", FlashImages::kDiskBytes) {}

    bool ioControl(std::uint32_t code, const void* in, std::size_t inLength, void* out, std::size_t outLength,
                   std::size_t* returned) override {
        switch (code) {
        case kDiskEraseCode: {
            // No input means the entire part, which empties the image file.
            if (in == nullptr || inLength == 0)
                return image_.erase(0, FlashImages::kDiskBytes) ? answer(returned, 0) : refuse(returned);
            DiskEraseRange range;
            if (inLength < sizeof range) return refuse(returned);
            std::memcpy(&range, in, sizeof range);
            // Must come before the end is computed: once the range is known to fit the part, start
            // + length cannot wrap.
            if (!image_.inRange(range.start, range.length)) return refuse(returned);
            // Bad blocks inside the range are left as they are, as the driver skips them.
            std::uint32_t end = range.start + range.length;
            for (std::uint32_t at = range.start; at < end;) {
                // Cuts the range at block borders so that each piece can be judged alone. A range
                // from the middle of block 2 to the middle of block 4 gives three pieces: the rest
                // of 2, all of 3 and the first half of 4.
                std::uint32_t blockEnd = std::min(end, (at / kDiskBlockBytes + 1) * kDiskBlockBytes);
                if (!isBadBlock(at / kDiskBlockBytes) && !image_.erase(at, blockEnd - at)) return refuse(returned);
                at = blockEnd;
            }
            return answer(returned, 0);
        }
        case kDiskWriteCode: {
            DiskBlock block;
            if (in == nullptr || inLength < sizeof block) return refuse(returned);
            std::memcpy(&block, in, sizeof block);
            // The order matters, as touchesBadBlock relies on a range that fits. One bad block
            // refuses the whole write, before a byte of it reaches the image.
            if (block.buffer == nullptr || !image_.inRange(block.offset, block.length) ||
                touchesBadBlock(block.offset, block.length))
                return refuse(returned);
            return image_.write(block.offset, block.length, block.buffer) ? answer(returned, block.length)
                                                                           : refuse(returned);
        }
        case kDiskReadCode: {
            DiskBlock block;
            if (!takeRecord(in, inLength, out, outLength, block) || block.buffer == nullptr ||
                !image_.inRange(block.offset, block.length))
                return refuse(returned);
            return image_.read(block.offset, block.length, block.buffer) ? answer(returned, block.length)
                                                                          : refuse(returned);
        }
        case kDiskFlagCode: {
            // This code carries two requests, told apart by the input size: exactly four bytes ask
            // whether a block is good, anything else is taken as a flag record.
            if (in != nullptr && inLength == sizeof(std::uint32_t)) {
                std::uint32_t blockIndex;
                std::memcpy(&blockIndex, in, sizeof blockIndex);
                if (out == nullptr || outLength < sizeof(std::uint32_t) ||
                    blockIndex >= FlashImages::kDiskBytes / kDiskBlockBytes)
                    return refuse(returned);
                // The reply is 1 for a usable block and 0 for a bad one.
                std::uint32_t valid = isBadBlock(blockIndex) ? 0 : 1;
                std::memcpy(out, &valid, sizeof valid);
                return answer(returned, sizeof valid);
            }
            DiskValidFlag flag;
            if (in == nullptr || inLength < sizeof flag) return refuse(returned);
            std::memcpy(&flag, in, sizeof flag);
            // The checksum is recorded only with the expected pattern; a wrong one leaves the
            // earlier value in place.
            if (flag.pattern != kDiskImageValidPattern) return refuse(returned);
            std::lock_guard lock(flash().mutex);
            flash().validChecksum = flag.checksum;
            return answer(returned, 0);
        }
        default: return refuse(returned);
        }
    }

private:
    FlashImage image_;
};

class DataFlashDevice : public Device {
public:
    DataFlashDevice() : image_("dataflash.img", FlashImages::kDataFlashBytes) {}

    // Read, write and erase share one record type, and erase ignores its buffer pointer. Unlike
    // the flash disk, this part has no bad blocks.
    bool ioControl(std::uint32_t code, const void* in, std::size_t inLength, void* out, std::size_t outLength,
                   std::size_t* returned) override {
        DataFlashBlock block;
        switch (code) {
        case kDataFlashReadCode:
            if (!takeRecord(in, inLength, out, outLength, block) || block.buffer == nullptr ||
                !image_.inRange(block.offset, block.length))
                return refuse(returned);
            return image_.read(block.offset, block.length, block.buffer) ? answer(returned, block.length)
                                                                          : refuse(returned);
        case kDataFlashWriteCode:
            if (in == nullptr || inLength < sizeof block) return refuse(returned);
            std::memcpy(&block, in, sizeof block);
            if (block.buffer == nullptr || !image_.inRange(block.offset, block.length)) return refuse(returned);
            return image_.write(block.offset, block.length, block.buffer) ? answer(returned, block.length)
                                                                           : refuse(returned);
        case kDataFlashEraseCode:
            if (in == nullptr || inLength < sizeof block) return refuse(returned);
            std::memcpy(&block, in, sizeof block);
            if (!image_.inRange(block.offset, block.length)) return refuse(returned);
            return image_.erase(block.offset, block.length) ? answer(returned, 0) : refuse(returned);
        default: return refuse(returned);
        }
    }

private:
    FlashImage image_;
};

// ---- the device table ----

std::mutex devicesMutex;
// Keys are upper case: install, open and remove all convert the name, so lookups ignore case. Hold
// devicesMutex while using the returned table.
std::map<std::wstring, std::shared_ptr<Device>>& devices() {
    static std::map<std::wstring, std::shared_ptr<Device>> table;
    return table;
}

// ---- message queues ----

struct QueueRegistry {
    std::mutex mutex;
    // Weak references, so the registry does not keep a queue alive; it ends with its last handle.
    // The void type is cast back to State, which is sound because open stores nothing else here.
    std::map<std::wstring, std::weak_ptr<void>> byName;
    // Also holds the unnamed queues, which notifyMount could not find by name.
    std::vector<std::weak_ptr<void>> all;
};

QueueRegistry& queues() {
    static QueueRegistry registry;
    return registry;
}

} // namespace

Device::~Device() = default;

RecordingDevice::RecordingDevice(Handler handler) : handler_(std::move(handler)) {}

// Records the call before it is answered, so calls() shows it even while the handler is still
// running. The input is copied because the buffer belongs to the caller.
bool RecordingDevice::ioControl(std::uint32_t code, const void* in, std::size_t inLength, void* out,
                                std::size_t outLength, std::size_t* returned) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        DeviceCall call{code, {}};
        if (in != nullptr) {
            const auto* bytes = static_cast<const std::uint8_t*>(in);
            call.input.assign(bytes, bytes + inLength);
        }
        // Drops the oldest call once kKeptCalls are held, so a long run does not grow the list
        // without limit.
        if (calls_.size() == kKeptCalls) {
            calls_.pop_front();
        }
        calls_.push_back(std::move(call));
        // The handler is copied here and run after the lock is released, so it may call calls,
        // clearCalls or setHandler on this device.
        handler = handler_;
    }
    // Set beforehand, so a handler that does not report a count leaves 0. Without a handler every
    // code succeeds.
    if (returned != nullptr) *returned = 0;
    if (!handler) return true;
    return handler(code, static_cast<const std::uint8_t*>(in), inLength, static_cast<std::uint8_t*>(out), outLength,
                   returned);
}

std::vector<DeviceCall> RecordingDevice::calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

void RecordingDevice::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingDevice::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Gives out a shared reference: a device replaced or removed later keeps working for those who
// opened it. An unknown name gives null.
std::shared_ptr<Device> Devices::open(const std::wstring& name) {
    PlatformCall call(CallFamily::Device);
    std::lock_guard lock(devicesMutex);
    auto it = devices().find(toUpper(name));
    return it == devices().end() ? nullptr : it->second;
}

void Devices::install(const std::wstring& name, std::shared_ptr<Device> device) {
    std::lock_guard lock(devicesMutex);
    // Replaces a device already under that name; a null device removes the entry.
    if (device) devices()[toUpper(name)] = std::move(device);
    else devices().erase(toUpper(name));
}

void Devices::remove(const std::wstring& name) {
    std::lock_guard lock(devicesMutex);
    devices().erase(toUpper(name));
}

void Devices::removeAll() {
    std::lock_guard lock(devicesMutex);
    devices().clear();
}

// Replaces the standard entries with fresh devices and forgets the valid checksum. Bad blocks, the
// image files and the display, keypad, temperature and power states are kept, and devices under
// other names stay.
void Devices::installDefaults() {
    install(L"DISPLAY", std::make_shared<DisplayDevice>());
    install(L"BUZ1:", std::make_shared<RecordingDevice>());
    install(L"TMP1:", std::make_shared<TemperatureDevice>());
    install(L"BAT1:", std::make_shared<BatteryDevice>());
    install(L"DSK1:", std::make_shared<FlashDiskDevice>());
    install(L"DFP1:", std::make_shared<DataFlashDevice>());
    std::lock_guard lock(flash().mutex);
    flash().validChecksum.reset();
}

void TemperatureSensor::set(int temperature1, int temperature2, bool valid1, bool valid2) {
    std::lock_guard lock(temperatureMutex);
    temperature = TemperatureRecord{valid1 ? 1 : 0, temperature1, valid2 ? 1 : 0, temperature2};
}

TemperatureRecord TemperatureSensor::current() {
    std::lock_guard lock(temperatureMutex);
    return temperature;
}

void FlashImages::setBadBlock(std::uint32_t blockIndex, bool bad) {
    std::lock_guard lock(flash().mutex);
    if (bad) flash().badBlocks.insert(blockIndex);
    else flash().badBlocks.erase(blockIndex);
}

void FlashImages::clearBadBlocks() {
    std::lock_guard lock(flash().mutex);
    flash().badBlocks.clear();
}

std::optional<std::uint32_t> FlashImages::validChecksum() {
    std::lock_guard lock(flash().mutex);
    return flash().validChecksum;
}

std::vector<std::uint8_t> DisplaySink::lastFrame() {
    std::lock_guard lock(display().mutex);
    return display().frame;
}

std::uint64_t DisplaySink::frameCount() {
    std::lock_guard lock(display().mutex);
    return display().frames;
}

int DisplaySink::level() {
    std::lock_guard lock(display().mutex);
    return display().level;
}

bool DisplaySink::isOn() {
    std::lock_guard lock(display().mutex);
    return display().on;
}

void DisplaySink::setListener(std::function<void(const std::vector<std::uint8_t>& frame)> listener) {
    std::lock_guard lock(display().mutex);
    if (listener)
        display().listener = std::make_shared<std::function<void(const std::vector<std::uint8_t>&)>>(std::move(listener));
    else
        display().listener.reset();
}

std::string DisplaySink::toText(const std::vector<std::uint8_t>& frame) {
    std::string text;
    if (frame.size() < kFrameBytes) return text;
    text.reserve((kWidth + 1) * kHeight);
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            // Rows are packed eight pixels to a byte with the leftmost in the highest bit: column
            // 10 is in byte 1 of its row, tested with 0x80 >> 2, that is 0x20.
            std::uint8_t byte = frame[static_cast<std::size_t>(row * (kWidth / 8) + column / 8)];
            text += (byte & (0x80 >> (column % 8))) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

void Keypad::press(std::uint8_t rawKey) {
    KeypadState& state = keypad();
    std::shared_ptr<Event> event;
    {
        std::lock_guard lock(state.mutex);
        state.reports.push_back({1, rawKey, 0, 0});
        // The shared pointer is fetched under the lock, and the event is signalled only after the
        // report is queued, so a woken reader finds it.
        event = keypadEventLocked(state);
    }
    event->set();
}

std::size_t Keypad::pendingCount() {
    std::lock_guard lock(keypad().mutex);
    return keypad().reports.size();
}

void Keypad::clear() {
    std::shared_ptr<Event> event;
    {
        std::lock_guard lock(keypad().mutex);
        keypad().reports.clear();
        event = keypadEventLocked(keypad());
    }
    // Takes back a signal left by the dropped reports, which would otherwise wake a reader for
    // nothing.
    event->reset();
}

bool Power::getStatus(PowerStatus& status) {
    std::lock_guard lock(power().mutex);
    if (!power().available) return false;
    status = power().status;
    return true;
}

void Power::setStatus(const PowerStatus& status) {
    std::lock_guard lock(power().mutex);
    power().status = status;
}

void Power::setAvailable(bool available) {
    std::lock_guard lock(power().mutex);
    power().available = available;
}

int Power::powerDownRequests() { return power().powerDowns.load(); }
int Power::rebootRequests() { return power().reboots.load(); }
void Power::setRebootListener(std::function<void()> listener) {
    std::lock_guard lock(power().mutex);
    power().rebootListener = std::move(listener);
}
void Power::resetRequests() {
    power().powerDowns = 0;
    power().reboots = 0;
}

// ---- message queues ----

struct MessageQueue::State {
    std::mutex mutex;
    std::size_t maxMessageBytes = 0;
    bool mountNotifications = false;
    std::deque<std::vector<std::uint8_t>> messages;
    WaiterList waiters; // of every handle of the queue
};

class MessageQueueAccess {
public:
    // Puts a new handle on an existing state; open and notifyMount both get their handles this
    // way.
    static std::shared_ptr<MessageQueue> wrap(std::shared_ptr<MessageQueue::State> state) {
        auto queue = std::make_shared<MessageQueue>();
        queue->state_ = std::move(state);
        return queue;
    }
    static bool post(MessageQueue& queue, const std::vector<std::uint8_t>& message) {
        return queue.write(message.data(), message.size());
    }
};

const std::uint8_t MessageQueue::kMountInterfaceClass[16] = {
    0x41, 0x19, 0x9E, 0x16, 0xCE, 0x04, 0x90, 0x46, 0x97, 0xAC, 0x77, 0x61, 0x87, 0xEB, 0x67, 0xCC,
};

std::shared_ptr<MessageQueue> MessageQueue::open(const std::wstring& name, std::size_t maxMessageBytes) {
    if (maxMessageBytes == 0) return nullptr;
    QueueRegistry& registry = queues();
    std::lock_guard lock(registry.mutex);
    std::shared_ptr<State> state;
    // Finding the name and registering a new state happen under one lock, so two threads opening
    // the same name end up with the same queue. An expired entry locks to null and is replaced
    // below.
    if (!name.empty()) state = std::static_pointer_cast<State>(registry.byName[toUpper(name)].lock());
    if (!state) {
        state = std::make_shared<State>();
        // The limit is set by whoever creates the queue; a later opener of the same name gets the
        // existing limit, whatever it passes.
        state->maxMessageBytes = maxMessageBytes;
        if (!name.empty()) registry.byName[toUpper(name)] = state;
        // Creating a queue is also the moment to clear out the entries of queues that are gone.
        registry.all.erase(std::remove_if(registry.all.begin(), registry.all.end(),
                                          [](const std::weak_ptr<void>& q) { return q.expired(); }),
                           registry.all.end());
        registry.all.push_back(state);
    }
    return MessageQueueAccess::wrap(std::move(state));
}

// Acquiring takes nothing from the queue: it stays signalled until its messages are read, so
// several waiters may wake for one message.
bool MessageQueue::tryAcquire() { return isSignalled(); }

WaiterList& MessageQueue::waiters() {
    // A handle without a queue is never signalled; its waiters only time out.
    static WaiterList none;
    return state_ ? state_->waiters : none;
}

bool MessageQueue::isSignalled() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->messages.empty();
}

bool MessageQueue::read(void* buffer, std::size_t size, std::size_t& count, std::uint32_t timeoutMs) {
    PlatformCall call(CallFamily::Wait, timeoutMs != 0 ? __builtin_return_address(0) : nullptr);
    count = 0;
    if (!state_ || buffer == nullptr) return false;
    // A time-out of 0 skips the wait and only looks at the queue.
    if (timeoutMs != 0 && waitForAny({this}, timeoutMs) != 0) return false;
    std::lock_guard lock(state_->mutex);
    // Checked again under the lock, because another reader may have taken the message since the
    // wait ended. The call then fails at once and does not wait for the remaining time.
    if (state_->messages.empty()) return false;
    // A message that does not fit stays queued for a larger buffer.
    if (state_->messages.front().size() > size) return false;
    count = state_->messages.front().size();
    std::memcpy(buffer, state_->messages.front().data(), count);
    state_->messages.pop_front();
    return true;
}

bool MessageQueue::write(const void* data, std::size_t length) {
    // An empty message is allowed, even with null data; it signals the queue like any other and is
    // read as a success with a count of 0.
    if (!state_ || (data == nullptr && length != 0)) return false;
    {
        std::lock_guard lock(state_->mutex);
        if (length > state_->maxMessageBytes) return false;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        state_->messages.emplace_back(bytes, bytes + length);
    }
    // Called after the lock is released, since a woken waiter looks at the messages under the same
    // mutex.
    notifyWaiters();
    return true;
}

void MessageQueue::requestMountNotifications() {
    if (!state_) return;
    {
        std::lock_guard lock(state_->mutex);
        // Only the first request on a queue gets the list of mounted volumes; repeating it,
        // through any handle, does nothing.
        if (state_->mountNotifications) return;
        state_->mountNotifications = true;
    }
    // A new listener hears of the volumes mounted already, as on the instrument.
    std::vector<std::uint8_t> internal = encodeDeviceDetail(L"Internal Memory", true);
    // write takes the state's lock itself, so the block above must have released it. The record
    // for this name has 60 bytes, and write refuses it on a queue opened for smaller messages.
    write(internal.data(), internal.size());
    if (FileSystem::isRemovablePresent()) {
        std::vector<std::uint8_t> record = encodeDeviceDetail(L"Hard Disk", true);
        write(record.data(), record.size());
    }
}

void MessageQueue::notifyMount(const std::wstring& volumeName, bool attached) {
    std::vector<std::shared_ptr<State>> listeners;
    {
        QueueRegistry& registry = queues();
        std::lock_guard lock(registry.mutex);
        for (const auto& weak : registry.all) {
            auto state = std::static_pointer_cast<State>(weak.lock());
            if (!state) continue;
            // The registry's lock is taken first and a queue's lock inside it; code that needs
            // both must keep this order.
            std::lock_guard stateLock(state->mutex);
            if (state->mountNotifications) listeners.push_back(state);
        }
    }
    std::vector<std::uint8_t> record = encodeDeviceDetail(volumeName, attached);
    // Posting happens after both locks are released, because write takes the queue's lock again.
    // The shared references in the list keep the queues alive until then.
    for (auto& state : listeners) {
        auto queue = MessageQueueAccess::wrap(state);
        MessageQueueAccess::post(*queue, record);
    }
}

std::vector<std::uint8_t> MessageQueue::encodeDeviceDetail(const std::wstring& name, bool attached) {
    std::u16string units = wideToUtf16(name);
    // The record has 16 bytes of class, three 4-byte words (a zero, the attached flag, the length
    // of the name in bytes), the UTF-16 name and a 2-byte terminator supplied by the zero fill.
    // "Hard Disk" has 9 units, so its length word is 18 and the record takes 28 + 18 + 2 = 48
    // bytes.
    std::vector<std::uint8_t> record(28 + units.size() * 2 + 2, 0);
    std::memcpy(record.data(), kMountInterfaceClass, 16);
    std::uint32_t reserved = 0;
    std::uint32_t attachedWord = attached ? 1 : 0;
    std::int32_t nameBytes = static_cast<std::int32_t>(units.size() * 2);
    std::memcpy(record.data() + 16, &reserved, 4);
    std::memcpy(record.data() + 20, &attachedWord, 4);
    std::memcpy(record.data() + 24, &nameBytes, 4);
    std::memcpy(record.data() + 28, units.data(), units.size() * 2);
    return record;
}

bool MessageQueue::decodeDeviceDetail(const std::uint8_t* record, std::size_t size, std::wstring& name,
                                      bool& attached) {
    // Also keeps size - 28 below from wrapping. On failure name and attached are left as they
    // were.
    if (record == nullptr || size < 28) return false;
    std::uint32_t attachedWord;
    std::int32_t nameBytes;
    std::memcpy(&attachedWord, record + 20, 4);
    std::memcpy(&nameBytes, record + 24, 4);
    // The sign is tested before the cast, which would turn a negative length into a huge one. The
    // terminator is not required: a name that ends with the record is accepted.
    if (nameBytes < 0 || static_cast<std::size_t>(nameBytes) > size - 28) return false;
    // Half of an odd length is rounded down, so 5 bytes give two units and the last byte is
    // ignored.
    std::u16string units(static_cast<std::size_t>(nameBytes) / 2, u'\0');
    std::memcpy(units.data(), record + 28, units.size() * 2);
    // The name ends at its first zero unit, even when the stated length goes further.
    if (auto end = units.find(u'\0'); end != std::u16string::npos) units.resize(end);
    name = utf16ToWide(units);
    attached = attachedWord != 0;
    return true;
}

} // namespace platform
