// Text from files and peers crosses the UTF-8, UTF-16 and code-page converters,
// and mount notifications are decoded from raw records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Devices.h"
#include "platform/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring wide = platform::utf8ToWide(bytes);
    // Decoded text is always valid, so it survives a round trip.
    if (platform::utf8ToWide(platform::wideToUtf8(wide)) != wide) __builtin_trap();
    std::wstring fromUtf16 = platform::utf16BeBytesToWide(data, size);
    if (platform::utf16BeBytesToWide(reinterpret_cast<const std::uint8_t*>(platform::wideToUtf16BeBytes(fromUtf16).data()),
                                     platform::wideToUtf16BeBytes(fromUtf16).size()) != fromUtf16)
        __builtin_trap();
    std::wstring ansi = platform::ansiToWide(bytes);
    if (platform::wideToAnsi(ansi) != bytes) __builtin_trap();
    (void)platform::equalsNoCase(wide, platform::toUpper(wide));
    std::wstring name;
    bool attached = false;
    platform::MessageQueue::decodeDeviceDetail(data, size, name, attached);
    return 0;
}
