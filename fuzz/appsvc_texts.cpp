// Dates, point ids and code patterns reach the survey services from import
// files and serial lines; none of them may read or write past its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    DateTimeC date;
    parseDateText(date, text.c_str());

    char pointId[kPointIdBufferSize] = {};
    std::memcpy(pointId, data, size < sizeof pointId - 1 ? size : sizeof pointId - 1);
    const std::string before(pointId);
    if (incrementPointIdText(pointId, false) == 1) {
        if (std::strlen(pointId) > static_cast<std::size_t>(kPointIdMaxLength)) __builtin_trap();
    } else if (before != pointId) {
        __builtin_trap();
    }

    const std::size_t half = size / 2;
    const std::string first = text.substr(0, half);
    const std::string second = text.substr(half);
    (void)matchesWildcardText(first.c_str(), second.c_str());
    return 0;
}
