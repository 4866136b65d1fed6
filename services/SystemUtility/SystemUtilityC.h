#pragma once
// The services library's small hardware services: display flush, beeper, clock,
// battery, temperature, language name, instrument name, firmware versions and
// the sensor property table.
#include <cstddef>
#include <cstdint>

class SystemUtilityC {
public:
    // Standard CRC-32 (reflected polynomial 0xEDB88320, initial all ones, final
    // complement), the checksum of pool files, flash images and the property block.
    static void crc32(const void* data, std::size_t length, std::uint32_t& out);
    static bool checkCrc32(std::uint32_t expected, const void* data, std::size_t length);
};
