// The hidden-point program's system texts 76 (rod lengths) and 77 (EDM
// settings) as they are read back: arbitrary bytes give either the values of
// their fields or the defaults whole, and what is read writes back within the
// texts' widths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "instrument/HiddenPointSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    HipRodLengthsC lengths;
    parseHipRodLengths(text.c_str(), lengths);
    const HipRodLengthsC defaults;
    const bool isDefault = lengths.prismSpacing == defaults.prismSpacing &&
                           lengths.tipDistance == defaults.tipDistance &&
                           lengths.spacingTolerance == defaults.spacingTolerance;
    if (!isDefault && (lengths.prismSpacing > lengths.tipDistance || lengths.prismSpacing < 0.01 ||
                       lengths.spacingTolerance < 0.00089)) {
        __builtin_trap();
    }
    char written[64] = {};
    formatHipRodLengths(lengths, written, sizeof written);
    if (std::strlen(written) != 15) {
        __builtin_trap();
    }
    HipEdmSettingsC settings;
    parseHipEdmSettings(text.c_str(), settings);
    if (!std::isfinite(settings.prismConstant) || settings.edmMode < 0 || settings.edmMode > 99 ||
        settings.reflectorType < 0 || settings.reflectorType > 99) {
        __builtin_trap();
    }
    formatHipEdmSettings(settings, written, sizeof written);
    if (std::strlen(written) != 10) {
        __builtin_trap();
    }
    return 0;
}
