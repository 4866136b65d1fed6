/*
 * Holds two signed 32-bit values and combines them component by component. The arithmetic
 * operators, add and translated return a new point and leave their operands alone, while reset,
 * offset, += and -= change the object they are called on.
 */
#pragma once
// A screen position or a size (x = width, y = height).
#include <cstdint>

class PointC {
public:
    PointC() = default;
    PointC(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    PointC(const PointC&) = default;
    PointC& operator=(const PointC&) = default;

    void reset() { x = 0; y = 0; }
    bool operator==(const PointC& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PointC& other) const { return !(*this == other); }
    PointC operator+(const PointC& other) const { return PointC(x + other.x, y + other.y); }
    PointC add(const PointC& other) const { return *this + other; }
    PointC operator-(const PointC& other) const { return PointC(x - other.x, y - other.y); }
    PointC operator-() const { return PointC(-x, -y); }
    PointC translated(std::int32_t dx, std::int32_t dy) const { return PointC(x + dx, y + dy); }
    void offset(std::int32_t dx, std::int32_t dy) { x += dx; y += dy; }
    PointC& operator+=(const PointC& other) { offset(other.x, other.y); return *this; }
    // Goes through offset with both parts negated: (5, 3) -= (2, 1) becomes offset(-2, -1) and
    // leaves (3, 2).
    PointC& operator-=(const PointC& other) { offset(-other.x, -other.y); return *this; }

    std::int32_t x = 0;
    std::int32_t y = 0;
};
