// The registry file is read back at every start; a damaged one must never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/RegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::RegistryKeys keys = platform::parseRegistryText(text);
    // Whatever was read must survive a save and a reload unchanged.
    platform::RegistryKeys again = platform::parseRegistryText(platform::formatRegistryText(keys));
    if (again.size() != keys.size()) __builtin_trap();
    for (const auto& [name, key] : keys) {
        auto it = again.find(name);
        if (it == again.end() || it->second.values.size() != key.values.size()) __builtin_trap();
        for (const auto& [valueName, value] : key.values) {
            const auto& other = it->second.values.at(valueName);
            if (other.isDword != value.isDword || other.dword != value.dword || other.text != value.text) __builtin_trap();
        }
    }
    return 0;
}
