#pragma once
// The USB serial function driver behind "STM1:". Its receive thread takes the
// bytes that arrive on the serial binding of that name into the driver's
// queue and signals the auto-reset event "USTM_READ_EVENT"; a read takes what
// the queue holds and never waits. The driver announces itself in the
// registry under "Drivers\BuiltIn\USTM", value "UClass", with its class
// identifier (the host writes it when it prepares the root).
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

constexpr const wchar_t* kUsbReadEventName = L"USTM_READ_EVENT";
constexpr const wchar_t* kUsbDriverKey = L"Drivers\\BuiltIn\\USTM";
constexpr const wchar_t* kUsbDriverClassValue = L"UClass";
// Our own class identifier: 32 hexadecimal digits between braces.
constexpr const wchar_t* kUsbSerialClass = L"{5354415449304E2D5553422D53455231}";

class UsbSerialFile {
public:
    // Bytes the driver keeps before it stops taking more from the line.
    static constexpr std::size_t kQueueBytes = 16384;

    // Null when no serial binding of that name exists or it is already open.
    static std::unique_ptr<UsbSerialFile> open(const std::wstring& name);
    ~UsbSerialFile(); // ends the receive thread and closes the device
    UsbSerialFile(const UsbSerialFile&) = delete;
    UsbSerialFile& operator=(const UsbSerialFile&) = delete;

    // Takes up to length queued bytes (count may be 0); false for a missing buffer.
    bool read(void* buffer, std::size_t length, std::size_t& count);
    bool write(const void* buffer, std::size_t length, std::size_t& count);

    // Writes the driver's class identifier into the registry.
    static bool registerDriver();

private:
    struct State;
    explicit UsbSerialFile(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

} // namespace platform
