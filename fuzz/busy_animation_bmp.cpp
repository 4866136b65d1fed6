// Feeds arbitrary bytes to the busy animation's BMP loader as a replaced
// "Quillaron_BusyAnim.bmp" would reach it; a refused file must leave the
// frame store untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/widgets/BusyAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy, so that any read past the file is caught.
    std::vector<std::uint8_t> file(data, data + size);
    std::vector<std::uint8_t> frames(BusyAnimationStateC::kStoreBytes, 0x5A);
    const bool loaded = BusyAnimationStateC::convertBmp(file.empty() ? nullptr : file.data(), file.size(),
                                                        BusyAnimationDescriptorT(), frames.data());
    if (!loaded) {
        for (std::uint8_t byte : frames) {
            if (byte != 0x5A) {
                std::abort();
            }
        }
    }
    return 0;
}
