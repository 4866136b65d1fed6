#pragma once
// A 1-bit image in the page organisation of the screen: byte (y / 8) * width + x
// holds pixel (x, y) in bit y mod 8, bit 0 uppermost, a set bit dark. The bits
// are not owned.
#include <cstdint>

#include "shell/display/PointC.h"

class BitmapC {
public:
    BitmapC() = default;
    BitmapC(const PointC& size, std::uint8_t* bits, std::uint16_t type = 0)
        : type_(type), size_(size), bits_(bits) {}
    BitmapC(const BitmapC&) = default;
    BitmapC& operator=(const BitmapC&) = default;

    std::uint16_t getType() const { return type_; }
    std::uint16_t setType(std::uint16_t type);
    const PointC& getSize() const { return size_; }
    PointC setSize(const PointC& size);
    std::uint8_t* getBits() const { return bits_; }
    std::uint8_t* setBits(std::uint8_t* bits);
    // width * ceil(height / 8); 0 for a negative size.
    std::uint32_t getByteCount() const;

    void orAll(std::uint8_t mask);
    void andAll(std::uint8_t mask);
    void xorAll(std::uint8_t mask);

    // Pixel access within the size; false outside.
    bool getPixel(int x, int y) const;

private:
    std::uint16_t type_ = 0;
    PointC size_;
    std::uint8_t* bits_ = nullptr;
};
