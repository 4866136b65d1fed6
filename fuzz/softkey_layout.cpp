// Layout texts of the soft-key character pages, as the language file holds them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "shell/resources/UIStringC.h"
#include "ui/input/SoftkeysImeC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The language stores texts as UTF-16; take the input as such, at most one text long.
    char16_t wide[UIStringC::kCapacity + 1] = {};
    const std::size_t count = size / 2 < UIStringC::kCapacity ? size / 2 : UIStringC::kCapacity;
    for (std::size_t i = 0; i < count; ++i)
        wide[i] = static_cast<char16_t>(data[2 * i] << 8 | data[2 * i + 1]);
    const UIStringC text(wide);
    UIStringC groups[SoftkeyRowC::kKeys];
    int pageKey = -1;
    bool lastPage = true;
    if (SoftkeysImeC::parseLayout(text, groups, pageKey, lastPage)) {
        if (pageKey < -1 || pageKey >= SoftkeyRowC::kKeys)
            __builtin_trap();
        for (const UIStringC& group : groups)
            if (group.getLength() > text.getLength())
                __builtin_trap();
    }
    return 0;
}
