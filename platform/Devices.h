#pragma once
// Devices reached by name, each answering the control codes of its driver:
//   "DISPLAY"  display device context: escapes 0x1C2004 (frame descriptor
//              {frame pointer, width, height, bits per pixel}), 0x1C200C
//              (level), 0x1C2010 (on/off), 0x1C2024 (hardware strings) and
//              0x1C201C (keypad report, 4 bytes, key code in byte 1)
//   "BUZ1:"    beeper (0x12000 with the 72-byte tone record)
//   "TMP1:"    temperature (0x372000, 16-byte {valid1, t1, valid2, t2})
//   "BAT1:"    battery and power (0x1012010 reboot, 0x1012014 power down)
//   "DSK1:"    flash disk, an image file below the root
//   "DFP1:"    data flash, an image file below the root
// The host installs the defaults; tests install doubles that record what was
// sent and report what the test injects.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Sync.h"

namespace platform {

class Device {
public:
    virtual ~Device();
    virtual bool ioControl(std::uint32_t code, const void* in, std::size_t inLength,
                           void* out, std::size_t outLength, std::size_t* returned) = 0;
};

// One recorded control call of a test double.
struct DeviceCall {
    std::uint32_t code;
    std::vector<std::uint8_t> input;
};

// A test double: records the latest calls; answers through a handler when one
// is set, else succeeds with no output.
class RecordingDevice : public Device {
public:
    // The host's beeper, display and battery are such doubles for a whole session:
    // only the latest calls are kept, so that a long session's memory stays flat.
    static constexpr std::size_t kKeptCalls = 1024;

    using Handler = std::function<bool(std::uint32_t code, const std::uint8_t* in, std::size_t inLength,
                                       std::uint8_t* out, std::size_t outLength, std::size_t* returned)>;
    explicit RecordingDevice(Handler handler = {});
    bool ioControl(std::uint32_t code, const void* in, std::size_t inLength,
                   void* out, std::size_t outLength, std::size_t* returned) override;
    std::vector<DeviceCall> calls() const;
    void clearCalls();
    void setHandler(Handler handler);

private:
    mutable std::mutex mutex_;
    Handler handler_;
    std::deque<DeviceCall> calls_;
};

class Devices {
public:
    // Null when no device of that name is installed (names are case-insensitive).
    static std::shared_ptr<Device> open(const std::wstring& name);
    static void install(const std::wstring& name, std::shared_ptr<Device> device);
    static void remove(const std::wstring& name);
    static void removeAll();
    // The host's devices: display sink, keypad, beeper, temperature, battery, flash images.
    static void installDefaults();
};

// Display escapes and the records that go with them.
constexpr std::uint32_t kDisplayFrameEscape = 0x1C2004;     // in: DisplayFrameDescriptor
constexpr std::uint32_t kDisplayLevelEscape = 0x1C200C;     // in: i32 level 0-10
constexpr std::uint32_t kDisplayOnOffEscape = 0x1C2010;     // in: i32, 0 off, 10 on
constexpr std::uint32_t kDisplayKeypadEscape = 0x1C201C;    // out: 4-byte key report
constexpr std::uint32_t kDisplayHardwareEscape = 0x1C2024;  // in: i32 selector 1 or 2; out: 32 bytes
constexpr std::uint32_t kBeepCode = 0x12000;                // in: 72-byte tone record
constexpr std::uint32_t kTemperatureCode = 0x372000;        // out: TemperatureRecord
constexpr std::uint32_t kRebootCode = 0x1012010;
constexpr std::uint32_t kPowerDownCode = 0x1012014;

struct DisplayFrameDescriptor {
    const std::uint8_t* frame; // kFrameBytes, rows of 20 bytes
    std::int32_t width;        // 160
    std::int32_t height;       // 96
    std::int32_t bitsPerPixel; // 1
};

struct TemperatureRecord {
    std::int32_t valid1;
    std::int32_t temperature1; // degrees Celsius
    std::int32_t valid2;
    std::int32_t temperature2;
};

// The temperature sensor behind "TMP1:": what it reports is set here.
class TemperatureSensor {
public:
    static void set(int temperature1, int temperature2, bool valid1 = true, bool valid2 = true);
    static TemperatureRecord current();
};

// The image files behind "DSK1:" and "DFP1:" ("flashdisk.img" and "dataflash.img"
// below the root). Bytes never written read as erased (0xFF).
class FlashImages {
public:
    static constexpr std::uint32_t kDiskBytes = 0x4000000;      // 64 MB
    static constexpr std::uint32_t kDataFlashBytes = 0x200000;  // 2 MB
    static void setBadBlock(std::uint32_t blockIndex, bool bad);
    static void clearBadBlocks();
    // The last valid flag set on the disk, if any since installDefaults.
    static std::optional<std::uint32_t> validChecksum();
};

// The 160 x 96 1-bit frame as the display driver receives it: 96 rows of 20
// bytes, leftmost pixel in the most significant bit.
class DisplaySink {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 96;
    static constexpr std::size_t kFrameBytes = 1920;
    static std::vector<std::uint8_t> lastFrame(); // empty before the first flush
    static std::uint64_t frameCount();
    static int level();
    static bool isOn();
    // Called on every flush (in the flushing thread), e.g. to paint a terminal.
    static void setListener(std::function<void(const std::vector<std::uint8_t>& frame)> listener);
    // A text picture of a frame: one character per pixel, '#' dark, '.' light.
    static std::string toText(const std::vector<std::uint8_t>& frame);
};

// The keypad driver: a press queues a report and sets the named event
// "KEYPAD_EVENT_NOTIFY"; the key thread fetches the report with escape 0x1C201C.
class Keypad {
public:
    static constexpr const wchar_t* kEventName = L"KEYPAD_EVENT_NOTIFY";
    static void press(std::uint8_t rawKey);
    static std::size_t pendingCount();
    static void clear();
};

// The platform's extended power status (GetSystemPowerStatusEx2).
struct PowerStatus {
    std::uint8_t acLineStatus = 0;        // 0 off line, 1 on line
    std::uint8_t batteryFlag = 1;         // 1 high, 2 low, 4 critical
    std::uint8_t batteryLifePercent = 100; // 255 unknown
    std::uint32_t batteryVoltageMv = 7400;
};

class Power {
public:
    // false when the power status is not available (as when the platform lacks the call).
    static bool getStatus(PowerStatus& status);
    static void setStatus(const PowerStatus& status);
    static void setAvailable(bool available);
    // Power-down and reboot requests are recorded, never acted on here; the
    // host that runs the instrument hears of each reboot request (none: nobody).
    static int powerDownRequests();
    static int rebootRequests();
    static void resetRequests();
    static void setRebootListener(std::function<void()> listener);
};

// Point-to-point message queues by name, waitable; the system manager's queue
// receives file-system mount notifications.
class MessageQueue : public Waitable {
public:
    static std::shared_ptr<MessageQueue> open(const std::wstring& name, std::size_t maxMessageBytes);
    bool tryAcquire() override;       // true when a message is waiting (does not take it)
    bool isSignalled() const override;
    // Takes the oldest message; false when none (timeoutMs 0) or it does not fit.
    bool read(void* buffer, std::size_t size, std::size_t& count, std::uint32_t timeoutMs);
    bool write(const void* data, std::size_t length);
    // Every queue that asked for mount notifications gets the device-detail record
    // {interface class (16 bytes), reserved u32, attached u32, name length i32, name (wide, UTF-16)}.
    void requestMountNotifications();
    static void notifyMount(const std::wstring& volumeName, bool attached);

    // The interface class of file-system mounts, {169E1941-04CE-4690-97AC-776187EB67CC}, in memory order.
    static const std::uint8_t kMountInterfaceClass[16];
    // Builds and reads the device-detail record; the name length counts bytes of UTF-16 (no terminator).
    static std::vector<std::uint8_t> encodeDeviceDetail(const std::wstring& name, bool attached);
    static bool decodeDeviceDetail(const std::uint8_t* record, std::size_t size, std::wstring& name, bool& attached);

protected:
    WaiterList& waiters() override;

private:
    struct State;
    std::shared_ptr<State> state_;
    friend class MessageQueueAccess;
};

} // namespace platform
