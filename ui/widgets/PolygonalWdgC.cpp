/*
 * Scales the adapter's polygon uniformly into the box and draws its closed outline inside a frame.
 * draw() paints only when the adapter's point count differs from lastCount_, which it then
 * updates; invalidate() puts the reset value back so that the next draw can paint again. Points
 * are collected up to the first one without a value, then measured, scaled, centred and joined by
 * lines.
 */
#include "ui/widgets/PolygonalWdgC.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/display/Orv12DcC.h"
#include "ui/adapters/ProgressBarAdgC.h"

namespace {

double roundHalfUp(double v) { return std::floor(v + 0.5); }

// Clears the part of the box on the screen: the box is taller than the screen,
// and the display context refuses to fill a rectangle larger than itself.
void clearClipped(Orv12DcC* context, const PointC& position, const PointC& size)
{
    const int left = std::max(0, position.x);
    const int top = std::max(0, position.y);
    const int right = std::min(Orv12DcC::kWidth, position.x + size.x);
    const int bottom = std::min(Orv12DcC::kHeight, position.y + size.y);
    if (right > left && bottom > top) {
        context->fillRect(PointC(left, top), PointC(right - left, bottom - top));
    }
}

} // namespace

void PolygonalWdgC::invalidate()
{
    LeafWdgC::invalidate();
    lastCount_ = kResetCount;
}

void PolygonalWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    const auto* adapter = dynamic_cast<PolygonalAdgC*>(getAdapter());
    if (context == nullptr || adapter == nullptr || adapter->getPointCount() == lastCount_) {
        return;
    }
    // Stored before the outline is examined: with fewer than two usable points the empty frame
    // stays until the count changes or invalidate() is called.
    lastCount_ = adapter->getPointCount();
    const PointC p = getPosition();
    const PointC box(kBoxWidth, kBoxHeight);
    clearClipped(context, p, box);
    context->drawRect(p, box);

    const auto* points = static_cast<const PointT*>(adapter->getPolygon());
    std::vector<PointT> outline;
    for (std::uint32_t i = 0; points != nullptr && i < adapter->getPointCount(); ++i) {
        if (points[i].first == HUGE_VAL || points[i].second == HUGE_VAL) {
            break;
        }
        outline.push_back(points[i]);
    }
    if (outline.size() < 2) {
        return;
    }
    double minFirst = outline[0].first;
    double maxFirst = minFirst;
    double minSecond = outline[0].second;
    double maxSecond = minSecond;
    for (const PointT& point : outline) {
        minFirst = std::min(minFirst, point.first);
        maxFirst = std::max(maxFirst, point.first);
        minSecond = std::min(minSecond, point.second);
        maxSecond = std::max(maxSecond, point.second);
    }
    const double extentFirst = maxFirst - minFirst;
    const double extentSecond = maxSecond - minSecond;
    // Stays 0 when all points coincide, which avoids a division by zero and puts them on one spot
    // near the middle of the box.
    double scale = 0.0;
    if (extentFirst > 0.0 && extentSecond > 0.0) {
        // The smaller factor fits both directions without distortion. Extents of 50 and 100 give
        // min(109 / 50, 115 / 100) = 1.15.
        scale = std::min((kBoxHeight - 4) / extentFirst, (kBoxWidth - 4) / extentSecond);
    } else if (extentFirst > 0.0) {
        scale = (kBoxHeight - 4) / extentFirst;
    } else if (extentSecond > 0.0) {
        scale = (kBoxWidth - 4) / extentSecond;
    }
    const double halfFreeWidth = (kBoxWidth - extentSecond * scale) / 2.0;
    const double halfFreeHeight = (kBoxHeight - extentFirst * scale) / 2.0;
    std::vector<PointC> placed;
    for (const PointT& point : outline) {
        const int x = static_cast<int>(roundHalfUp((point.second - minSecond) * scale) + halfFreeWidth);
        // Screen y grows downwards, so the first coordinate is subtracted. With the extents 50 and
        // 100 the free half height is 27.75: the lowest point gets y 87, the highest 29.
        const int y =
            static_cast<int>(kBoxHeight - roundHalfUp((point.first - minFirst) * scale) - halfFreeHeight + 2);
        placed.emplace_back(p.x + x, p.y + y);
    }
    auto inside = [&](const PointC& q) {
        return q.x >= p.x && q.y >= p.y && q.x < p.x + kBoxWidth && q.y < p.y + kBoxHeight;
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PointC& from = placed[i];
        // The modulo closes the outline from the last point back to the first.
        const PointC& to = placed[(i + 1) % placed.size()];
        if (inside(from) && inside(to)) {
            context->drawLine(from, to);
        }
    }
}
