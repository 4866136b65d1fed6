#include "platform/UsbSerial.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Registry.h"
#include "platform/Serial.h"
#include "platform/Sync.h"

namespace platform {

namespace {
// How long the receive thread waits before it offers a full queue again.
constexpr std::uint32_t kReceiveSliceMs = 20;
constexpr std::uint32_t kMaxDword = 0xFFFFFFFF;
// A read that waits for its first byte without limit: closing the device ends it.
constexpr std::uint32_t kFirstByteWaitMs = kMaxDword - 1;
} // namespace

struct UsbSerialFile::State {
    std::unique_ptr<SerialDevice> device;
    std::shared_ptr<Event> readEvent;
    std::mutex mutex;
    std::deque<std::uint8_t> queue; // under mutex
    std::atomic<bool> stopping{false};
    std::thread receiver;

    void receive()
    {
        std::uint8_t buffer[512];
        while (!stopping.load()) {
            std::size_t room = 0;
            {
                std::lock_guard lock(mutex);
                room = kQueueBytes - std::min(kQueueBytes, queue.size());
            }
            if (room == 0) {
                // The reader is behind: the bytes wait on the line, as in a full driver buffer.
                std::this_thread::sleep_for(std::chrono::milliseconds(kReceiveSliceMs));
                readEvent->set();
                continue;
            }
            std::size_t got = 0;
            if (!device->read(buffer, std::min(room, sizeof buffer), got)) {
                return;
            }
            if (got == 0) {
                continue;
            }
            {
                std::lock_guard lock(mutex);
                queue.insert(queue.end(), buffer, buffer + got);
            }
            readEvent->set();
        }
    }
};

UsbSerialFile::UsbSerialFile(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<UsbSerialFile> UsbSerialFile::open(const std::wstring& name)
{
    std::unique_ptr<SerialDevice> device = SerialPorts::open(name);
    if (!device) {
        return nullptr;
    }
    SerialTimeouts timeouts;
    // Wait for a first byte, then return with what is there.
    timeouts.readIntervalMs = kMaxDword;
    timeouts.readTotalMultiplierMs = kMaxDword;
    timeouts.readTotalConstantMs = kFirstByteWaitMs;
    device->setTimeouts(timeouts);
    auto state = std::make_shared<State>();
    state->device = std::move(device);
    state->readEvent = Event::openNamed(kUsbReadEventName, Event::Reset::Auto);
    State* raw = state.get();
    state->receiver = std::thread([raw] { raw->receive(); });
    return std::unique_ptr<UsbSerialFile>(new UsbSerialFile(std::move(state)));
}

UsbSerialFile::~UsbSerialFile()
{
    state_->stopping = true;
    state_->device->close(); // wakes the receive thread from its read
    state_->receiver.join();
}

bool UsbSerialFile::read(void* buffer, std::size_t length, std::size_t& count)
{
    count = 0;
    if (buffer == nullptr) {
        return false;
    }
    bool more = false;
    {
        std::lock_guard lock(state_->mutex);
        count = std::min(length, state_->queue.size());
        std::copy_n(state_->queue.begin(), count, static_cast<std::uint8_t*>(buffer));
        state_->queue.erase(state_->queue.begin(), state_->queue.begin() + static_cast<std::ptrdiff_t>(count));
        more = !state_->queue.empty();
    }
    // Bytes left behind are announced again, so that a reader that waits for the event finds them.
    if (more) {
        state_->readEvent->set();
    }
    return true;
}

bool UsbSerialFile::write(const void* buffer, std::size_t length, std::size_t& count)
{
    count = 0;
    if (buffer == nullptr) {
        return false;
    }
    return state_->device->write(buffer, length, count);
}

bool UsbSerialFile::registerDriver()
{
    return Registry::setString(kUsbDriverKey, kUsbDriverClassValue, kUsbSerialClass);
}

} // namespace platform
