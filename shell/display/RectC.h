/*
 * Stores a rectangle as four edges and offers its operations in two forms: const functions that
 * return a new rectangle, and members that assign such a result back to the object. Four zero
 * edges serve as the undefined state, which is also what the default constructor leaves. No
 * function sorts the edges on its own, so a caller that may have them reversed calls normalize
 * first.
 */
#pragma once
// A screen rectangle. contains treats right and bottom as inside, while
// getWidth and getHeight are right - left and bottom - top.
#include <cstdint>

#include "shell/display/PointC.h"

class RectC {
public:
    // The undefined point that the adapters also hand out for a field without position.
    static const PointC kUndefinedPoint;

    RectC() = default;
    RectC(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // right = x + width - 1, bottom = y + height - 1.
    static RectC fromPositionAndSize(const PointC& position, const PointC& size);
    RectC(const RectC&) = default;
    RectC& operator=(const RectC&) = default;

    void set(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void setUndefined();

    std::int32_t getLeft() const { return left_; }
    std::int32_t getTop() const { return top_; }
    std::int32_t getRight() const { return right_; }
    std::int32_t getBottom() const { return bottom_; }
    PointC getTopLeft() const { return PointC(left_, top_); }
    PointC getTopRight() const { return PointC(right_, top_); }
    PointC getBottomLeft() const { return PointC(left_, bottom_); }
    PointC getBottomRight() const { return PointC(right_, bottom_); }
    std::int32_t getWidth() const { return right_ - left_; }
    std::int32_t getHeight() const { return bottom_ - top_; }
    PointC getSize() const { return PointC(getWidth(), getHeight()); }
    // One factor is widened before the multiplication, so 100000 by 100000 does not overflow 32
    // bits. The result is negative when just one pair of edges is reversed.
    std::int64_t getArea() const { return std::int64_t(getWidth()) * getHeight(); }
    // Follows getWidth and getHeight rather than contains: a rectangle with left equal to right is
    // empty here, although contains still accepts the points on that column.
    bool isEmpty() const { return left_ >= right_ || top_ >= bottom_; }
    // The state is encoded in the edges themselves, so the single pixel at the origin, with edges
    // 0, 0, 0, 0, reads as undefined too.
    bool isUndefined() const { return getTopLeft() == kUndefinedPoint && getBottomRight() == kUndefinedPoint; }
    bool operator==(const RectC& other) const;
    bool operator!=(const RectC& other) const { return !(*this == other); }

    bool contains(const PointC& point) const;
    bool contains(const RectC& other) const;

    RectC translated(std::int32_t dx, std::int32_t dy) const;
    RectC translated(const PointC& by) const { return translated(by.x, by.y); }
    RectC inflated(std::int32_t dx, std::int32_t dy) const;
    RectC inflated(const PointC& by) const { return inflated(by.x, by.y); }
    RectC normalized() const;
    RectC intersection(const RectC& other) const;
    RectC united(const RectC& other) const;

    void normalize() { *this = normalized(); }
    void offset(std::int32_t dx, std::int32_t dy) { *this = translated(dx, dy); }
    void offset(const PointC& by) { offset(by.x, by.y); }
    // An undefined rectangle on either side makes the result undefined, whereas unite takes the
    // other operand unchanged.
    void intersect(const RectC& other);
    void unite(const RectC& other);

private:
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t right_ = 0;
    std::int32_t bottom_ = 0;
};
