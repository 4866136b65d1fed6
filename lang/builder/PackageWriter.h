#pragma once
// Assembles a package (40-byte header, sorted 2-4-2 index, data area) through
// the system's own PackageC setters and entry accessor.
#include <cstdint>
#include <string>
#include <vector>

struct PackageItem {
    std::uint16_t key;
    std::vector<std::uint8_t> bytes;
};

// Empty error on success. Items longer than 65535 bytes cannot be indexed.
std::string writePackage(const std::vector<PackageItem>& items, std::uint32_t type, const char* name,
                         std::vector<std::uint8_t>& out);
