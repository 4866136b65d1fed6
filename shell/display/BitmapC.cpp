#include "shell/display/BitmapC.h"

std::uint16_t BitmapC::setType(std::uint16_t type)
{
    const std::uint16_t previous = type_;
    type_ = type;
    return previous;
}

PointC BitmapC::setSize(const PointC& size)
{
    const PointC previous = size_;
    size_ = size;
    return previous;
}

std::uint8_t* BitmapC::setBits(std::uint8_t* bits)
{
    std::uint8_t* previous = bits_;
    bits_ = bits;
    return previous;
}

std::uint32_t BitmapC::getByteCount() const
{
    if (size_.x <= 0 || size_.y <= 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(size_.x) * ((static_cast<std::uint32_t>(size_.y) + 7) / 8);
}

void BitmapC::orAll(std::uint8_t mask)
{
    for (std::uint32_t i = 0, n = bits_ ? getByteCount() : 0; i < n; ++i) {
        bits_[i] |= mask;
    }
}

void BitmapC::andAll(std::uint8_t mask)
{
    for (std::uint32_t i = 0, n = bits_ ? getByteCount() : 0; i < n; ++i) {
        bits_[i] &= mask;
    }
}

void BitmapC::xorAll(std::uint8_t mask)
{
    for (std::uint32_t i = 0, n = bits_ ? getByteCount() : 0; i < n; ++i) {
        bits_[i] ^= mask;
    }
}

bool BitmapC::getPixel(int x, int y) const
{
    if (bits_ == nullptr || x < 0 || y < 0 || x >= size_.x || y >= size_.y) {
        return false;
    }
    return (bits_[(y / 8) * size_.x + x] >> (y % 8)) & 1;
}
