/*
 * Draws a frame and then one of two contents: for a non-zero end in the adapter the filled share
 * with its percentage, for an end of 0 a ten-pixel block placed by the time since the first such
 * draw. That start time is taken once per widget and kept in startMs_.
 */
#include "ui/widgets/ProgressBarWdgC.h"

#include "platform/Clock.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/ProgressBarAdgC.h"

bool ProgressBarWdgC::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in)) {
        return false;
    }
    // Set only after the base class has read its part, so a failed read leaves the former size.
    size_ = PointC(128, 12);
    return true;
}

int ProgressBarWdgC::runningOffset(std::uint32_t seconds)
{
    const int k = static_cast<int>(seconds % 30);
    return k < 15 ? 5 * k + 1 : 291 - 10 * k;
}

void ProgressBarWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    if (context == nullptr) {
        return;
    }
    const PointC p = getPosition();
    const int w = size_.x;
    const int h = size_.y;
    context->drawLine(p, PointC(p.x + w - 1, p.y));
    context->drawLine(PointC(p.x + w - 1, p.y), PointC(p.x + w - 1, p.y + h - 1));
    context->drawLine(PointC(p.x + w - 1, p.y + h - 1), PointC(p.x, p.y + h - 1));
    context->drawLine(PointC(p.x, p.y + h - 1), p);
    context->setRedrawAll();
    const auto* adapter = dynamic_cast<ProgressBarAdgC*>(getAdapter());
    if (adapter == nullptr) {
        return;
    }
    if (adapter->getEnd() != 0) {
        float fraction = static_cast<float>(adapter->getPosition()) / static_cast<float>(adapter->getEnd());
        // A share outside 0..1 counts as no progress. Position 50 of 200 gives 0.25: 32 of 128
        // columns and the text 25%.
        if (fraction < 0.0f || fraction > 1.0f) {
            fraction = 0.0f;
        }
        const int filled = static_cast<int>(static_cast<float>(w) * fraction);
        for (int i = 0; i < filled; ++i) {
            context->drawLine(PointC(p.x + 1 + i, p.y + 1), PointC(p.x + 1 + i, p.y + h - 1));
        }
        UIStringC percent;
        percent.format("%d%%", static_cast<int>(fraction * 100.0f));
        PointC cell;
        context->getMinCellSize(cell, percent.getText());
        // Right-aligned to the screen edge, not to the bar, by counting back one cell width per
        // character.
        const int x = Orv12DcC::kWidth - static_cast<int>(percent.getLength()) * cell.x;
        context->drawText(PointC(x, p.y), percent.getText(), cell);
        return;
    }
    const std::uint32_t now = platform::Clock::tickCountMs();
    if (!startTaken_) {
        startTaken_ = true;
        startMs_ = now;
        timer_.start();
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000700
    // are 2048 ms, so 2 whole seconds and offset 11.
    const int offset = runningOffset((now - startMs_) / 1000);
    for (int i = 0; i < 10; ++i) {
        context->drawLine(PointC(p.x + offset + i, p.y + 1), PointC(p.x + offset + i, p.y + h - 1));
    }
}
