#include "services/remote/UsbSerialPortC.h"

#include "platform/Registry.h"

UsbSerialPortC::UsbSerialPortC(const wchar_t* deviceName)
    : m_file(platform::UsbSerialFile::open(deviceName != nullptr ? deviceName : L""))
{
}

UsbSerialPortC::~UsbSerialPortC() = default;

bool UsbSerialPortC::isDriverPresent() const
{
    for (int query = 0; query < kDriverQueries; ++query) {
        const auto value = platform::Registry::getString(platform::kUsbDriverKey, platform::kUsbDriverClassValue);
        if (value) {
            return *value == platform::kUsbSerialClass;
        }
    }
    return false;
}

bool UsbSerialPortC::read(void* buffer, std::uint32_t length, std::uint32_t& count)
{
    count = 0;
    if (!m_file || buffer == nullptr || length == 0) {
        return false;
    }
    std::size_t got = 0;
    const bool ok = m_file->read(buffer, length, got);
    count = static_cast<std::uint32_t>(got);
    return ok;
}

bool UsbSerialPortC::write(const void* buffer, std::uint32_t length, std::uint32_t& count)
{
    count = 0;
    if (!m_file || buffer == nullptr || length == 0) {
        return false;
    }
    std::size_t written = 0;
    const bool ok = m_file->write(buffer, length, written);
    count = static_cast<std::uint32_t>(written);
    return ok;
}
