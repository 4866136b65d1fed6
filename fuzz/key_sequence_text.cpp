// The stored key sequence (system text 404) as the key reader takes it back:
// the bytes of the text up to its end or its first byte that is no key, at
// most sixteen, with the byte 127 for the wide raw code 259.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/EventSource.h"
#include "shell/TeskServicesC.h"
#include "shell/TeskWrappers.h"

namespace {

class KeypadServices : public TeskServicesC {
public:
    bool numericKeypad = true;
    bool HasProperty(CSV::SensorTypePropertyT) override { return numericKeypad; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    KeypadServices services;
    services.numericKeypad = (data[0] & 1) != 0;
    TeskServicesC::install(&services);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::uint16_t keys[kMaxSequenceKeys] = {};
    const int count = readKeySequenceText(text.data(), text.size(), keys);
    if (count < 0 || count > kMaxSequenceKeys) {
        __builtin_trap();
    }
    for (int n = 0; n < count; ++n) {
        std::uint32_t uiKey = ui_keys::kNoKey;
        std::uint16_t character = ui_keys::kNoCharacter;
        mapRawKey(keys[n], uiKey, character);
        if (uiKey == ui_keys::kNoKey) {
            __builtin_trap();
        }
    }
    TeskServicesC::install(nullptr);
    return 0;
}
