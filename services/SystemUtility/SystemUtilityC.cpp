#include "services/SystemUtility/SystemUtilityC.h"

#include <zlib.h>

void SystemUtilityC::crc32(const void* data, std::size_t length, std::uint32_t& out)
{
    // zlib's crc32 takes a uInt length, so long buffers go in slices.
    const auto* bytes = static_cast<const Bytef*>(data);
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (length > 0) {
        const uInt slice = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
        crc = ::crc32(crc, bytes, slice);
        bytes += slice;
        length -= slice;
    }
    out = static_cast<std::uint32_t>(crc);
}

bool SystemUtilityC::checkCrc32(std::uint32_t expected, const void* data, std::size_t length)
{
    std::uint32_t computed = 0;
    crc32(data, length, computed);
    return computed == expected;
}
