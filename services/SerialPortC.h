#pragma once
// A serial port of the instrument with the line settings and time-outs of one
// device. The board link, the distance-meter driver and the serial remote
// channel each own one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Serial.h"
#include "platform/Sync.h"
#include "services/remote/DevicePortC.h"

class SerialPortC : public DevicePortC {
public:
    // parity: 0 none, 1 odd, 2 even; one stop bit always.
    SerialPortC(const wchar_t* portName, std::uint8_t parity, std::uint8_t dataBits, std::uint32_t baudRate,
                const platform::SerialTimeouts& timeouts);
    ~SerialPortC() override;
    SerialPortC(const SerialPortC&) = delete;
    SerialPortC& operator=(const SerialPortC&) = delete;

    bool open() override;
    bool close() override;
    bool isOpen() const override;
    // A closed port sleeps 10000 ms before it fails, so that a driver loop over
    // a missing device stays slow rather than spinning.
    bool read(void* buffer, std::uint32_t length, std::uint32_t& count) override;
    bool write(const void* buffer, std::uint32_t length, std::uint32_t& count) override;
    bool purge() override;

    // Wakes a reader or writer that sleeps on the closed port, so that its
    // thread can be stopped; our threads cannot be terminated from outside.
    void cancelWaits() override;
    // Returns at once for a closed port, whose read then sleeps.
    void waitForInput() override;
    const std::wstring& portName() const { return m_portName; }
    // Changes parity, byte size and baud rate of the open port; false when it is not open.
    bool setLineFormat(std::uint8_t parity, std::uint8_t dataBits, std::uint32_t baudRate);

private:
    std::shared_ptr<platform::SerialDevice> device() const;
    void sleepWhileClosed();

    mutable std::mutex m_lock; // the device pointer
    std::shared_ptr<platform::SerialDevice> m_device;
    platform::SerialTimeouts m_timeouts;
    std::atomic<std::uint32_t> m_opened{0};
    std::wstring m_portName;
    std::uint8_t m_parity;
    std::uint8_t m_dataBits;
    std::uint32_t m_baudRate;
    platform::Event m_cancel{platform::Event::Reset::Manual, false};
};
