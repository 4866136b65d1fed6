#pragma once
// The port of the USB channel: the USB serial driver's device file. A device
// that did not open leaves the port without a file; reads and writes then fail.
#include <memory>
#include <string>

#include "platform/UsbSerial.h"
#include "services/remote/DevicePortC.h"

class UsbSerialPortC : public DevicePortC {
public:
    static constexpr int kDriverQueries = 5;

    explicit UsbSerialPortC(const wchar_t* deviceName);
    ~UsbSerialPortC() override;

    // The driver announced itself with our class identifier (asked up to five times).
    bool isOpen() const override { return isDriverPresent(); }
    bool isDriverPresent() const;
    bool read(void* buffer, std::uint32_t length, std::uint32_t& count) override;
    bool write(const void* buffer, std::uint32_t length, std::uint32_t& count) override;

private:
    std::unique_ptr<platform::UsbSerialFile> m_file;
};
