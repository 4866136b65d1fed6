/*
 * Carries bytes between callers and one named serial device that can be opened and closed again
 * while threads use it. The lock guards the device pointer, not the transfers: read, write and the
 * waits take a shared copy and work on it unlocked, so a blocked read does not hold up close. The
 * copy keeps the device object alive until the last user lets go. Without a device, read and write
 * sleep on the cancel event before they fail.
 */
#include "services/SerialPortC.h"

#include "platform/Debug.h"

namespace {
constexpr std::uint32_t kClosedPortSleepMs = 10000;
}

// Only stores the settings; the device is first touched in open. A null name becomes an empty one,
// since std::wstring cannot be built from null.
SerialPortC::SerialPortC(const wchar_t* portName, std::uint8_t parity, std::uint8_t dataBits,
                         std::uint32_t baudRate, const platform::SerialTimeouts& timeouts)
    : m_timeouts(timeouts), m_portName(portName != nullptr ? portName : L""), m_parity(parity),
      m_dataBits(dataBits), m_baudRate(baudRate)
{
}

// Threads that use the port must have ended before this, as the lock and the event go with the
// object.
SerialPortC::~SerialPortC() { close(); }

std::shared_ptr<platform::SerialDevice> SerialPortC::device() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_device;
}

bool SerialPortC::open()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // An open port is left as it is: no purge and no new settings.
    if (m_device) {
        return true;
    }
    std::unique_ptr<platform::SerialDevice> opened = platform::SerialPorts::open(m_portName);
    if (!opened) {
        platform::Debug::print("SerialPort", "Cannot open serial port\r\n");
        return false;
    }
    opened->purge();
    opened->setTimeouts(m_timeouts);
    // Starts from the device's present settings, so fields not named here keep their values.
    platform::SerialLineSettings settings = opened->lineSettings();
    settings.baudRate = m_baudRate;
    settings.dataBits = m_dataBits;
    settings.parity = m_parity;
    settings.stopBits = 0;
    settings.dtr = true;
    opened->setLineSettings(settings);
    // Published last, so no reader gets a device whose line is not set up yet.
    m_device = std::move(opened);
    // The event is manual-reset and stays set after cancelWaits. Without this reset, the sleeps
    // after a later close would end at once and driver loops would spin.
    m_cancel.reset();
    m_opened = 1;
    return true;
}

bool SerialPortC::close()
{
    std::shared_ptr<platform::SerialDevice> closing;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_device) {
            return false;
        }
        m_opened = 0;
        // The move empties m_device under the lock, so just one caller gets the device to shut
        // down and a second close returns false.
        closing = std::move(m_device);
    }
    platform::SerialLineSettings settings = closing->lineSettings();
    // DTR is lowered while the device is still open, since the settings can no longer be applied
    // after close.
    settings.dtr = false;
    closing->setLineSettings(settings);
    closing->purge();
    closing->close();
    return true;
}

bool SerialPortC::isOpen() const { return m_opened.load() != 0; }

void SerialPortC::sleepWhileClosed() { m_cancel.wait(kClosedPortSleepMs); }

void SerialPortC::cancelWaits()
{
    // Covers both places where a thread may wait: the event wakes one sleeping on the closed port,
    // the device call one waiting inside the open port.
    m_cancel.set();
    if (std::shared_ptr<platform::SerialDevice> port = device()) {
        port->cancelWaits();
    }
}

void SerialPortC::waitForInput()
{
    if (std::shared_ptr<platform::SerialDevice> port = device()) {
        port->waitForInput();
    }
}

bool SerialPortC::read(void* buffer, std::uint32_t length, std::uint32_t& count)
{
    // Cleared before any check, so each early failure reports 0 bytes.
    count = 0;
    std::shared_ptr<platform::SerialDevice> port = device();
    if (!port) {
        sleepWhileClosed();
        return false;
    }
    if (length == 0 || buffer == nullptr) {
        return false;
    }
    std::size_t got = 0;
    const bool ok = port->read(buffer, length, got);
    // Set even when the read failed, so the caller sees what the device reported as received.
    count = static_cast<std::uint32_t>(got);
    return ok;
}

bool SerialPortC::write(const void* buffer, std::uint32_t length, std::uint32_t& count)
{
    count = 0;
    std::shared_ptr<platform::SerialDevice> port = device();
    if (!port || buffer == nullptr || length == 0) {
        sleepWhileClosed();
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t done = 0;
    // The device may take less than asked: of 100 bytes it may accept 60, and the next pass offers
    // the remaining 40 from offset 60. If that pass fails, count is 60 and the result false.
    while (done < length) {
        std::size_t written = 0;
        // Success with 0 bytes counts as failure, because the loop would otherwise never advance.
        if (!port->write(bytes + done, length - done, written) || written == 0) {
            count = static_cast<std::uint32_t>(done);
            return false;
        }
        done += written;
    }
    count = length;
    return true;
}

bool SerialPortC::purge()
{
    std::shared_ptr<platform::SerialDevice> port = device();
    if (!port) {
        return false;
    }
    port->purge();
    return true;
}

bool SerialPortC::setLineFormat(std::uint8_t parity, std::uint8_t dataBits, std::uint32_t baudRate)
{
    // Held throughout, so close cannot take the device away between reading and writing its
    // settings.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_device) {
        return false;
    }
    platform::SerialLineSettings settings = m_device->lineSettings();
    settings.parity = parity;
    settings.dataBits = dataBits;
    settings.baudRate = baudRate;
    m_device->setLineSettings(settings);
    // Remembered for the next open, which applies these instead of the constructor's values. A
    // call on a closed port returns earlier and changes nothing.
    m_parity = parity;
    m_dataBits = dataBits;
    m_baudRate = baudRate;
    return true;
}
