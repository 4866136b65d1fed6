/*
 * Computes rectangles edge by edge from four stored coordinates, with right and bottom counted as
 * inside. The const functions return a new rectangle and accept edges in any order without sorting
 * them. intersect and unite build on intersection and united, but first sort out the undefined
 * rectangle, whose zero edges would otherwise enter the minimum and maximum as real coordinates.
 */
#include "shell/display/RectC.h"

#include <algorithm>

const PointC RectC::kUndefinedPoint(0, 0);

RectC::RectC(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    : left_(left), top_(top), right_(right), bottom_(bottom)
{
}

RectC RectC::fromPositionAndSize(const PointC& position, const PointC& size)
{
    // Position (10, 20) with size (5, 3) gives the edges 10, 20, 14, 22. A width of 0 puts right
    // one below left, so contains accepts no point.
    return RectC(position.x, position.y, position.x + size.x - 1, position.y + size.y - 1);
}

void RectC::set(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

void RectC::setUndefined()
{
    set(kUndefinedPoint.x, kUndefinedPoint.y, kUndefinedPoint.x, kUndefinedPoint.y);
}

bool RectC::operator==(const RectC& other) const
{
    return left_ == other.left_ && top_ == other.top_ && right_ == other.right_ && bottom_ == other.bottom_;
}

bool RectC::contains(const PointC& point) const
{
    return left_ <= point.x && point.x <= right_ && top_ <= point.y && point.y <= bottom_;
}

bool RectC::contains(const RectC& other) const
{
    return left_ <= other.left_ && other.right_ <= right_ && top_ <= other.top_ && other.bottom_ <= bottom_;
}

RectC RectC::translated(std::int32_t dx, std::int32_t dy) const
{
    return RectC(left_ + dx, top_ + dy, right_ + dx, bottom_ + dy);
}

RectC RectC::inflated(std::int32_t dx, std::int32_t dy) const
{
    // Negative amounts shrink, and may push the edges past each other: (10, 10, 20, 20) inflated
    // by (-6, -6) becomes (16, 16, 14, 14), which isEmpty reports.
    return RectC(left_ - dx, top_ - dy, right_ + dx, bottom_ + dy);
}

RectC RectC::normalized() const
{
    return RectC(std::min(left_, right_), std::min(top_, bottom_), std::max(left_, right_), std::max(top_, bottom_));
}

RectC RectC::intersection(const RectC& other) const
{
    // Rectangles that do not meet give crossed edges, not the undefined rectangle: (0, 0, 5, 5)
    // with (10, 10, 12, 12) yields (10, 10, 5, 5).
    return RectC(std::max(left_, other.left_), std::max(top_, other.top_), std::min(right_, other.right_),
                 std::min(bottom_, other.bottom_));
}

RectC RectC::united(const RectC& other) const
{
    return RectC(std::min(left_, other.left_), std::min(top_, other.top_), std::max(right_, other.right_),
                 std::max(bottom_, other.bottom_));
}

void RectC::intersect(const RectC& other)
{
    if (isUndefined()) {
        return;
    }
    if (other.isUndefined()) {
        setUndefined();
        return;
    }
    *this = intersection(other);
}

void RectC::unite(const RectC& other)
{
    // Here undefined is the neutral element. Without these two checks, (10, 10, 20, 20) united
    // with an undefined rectangle would stretch to (0, 0, 20, 20).
    if (other.isUndefined()) {
        return;
    }
    if (isUndefined()) {
        *this = other;
        return;
    }
    *this = united(other);
}
