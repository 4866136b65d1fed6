/*
 * Plots the adapter's points, lines, circle and arc in a fixed area, scaled so that they fit. Each
 * draw() first derives scale and offsets from the adapter's data, then converts A, B and the
 * origin to pixels with them. The area is cleared and repainted only if one of these three moved
 * or the adapter reports a change; labelled lines, circle and arc are drawn on top each time.
 * Pixel positions are relative to the area, and the widget's position is added when drawing.
 */
#include "ui/widgets/ReflectorPositionWdgC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "shell/display/Orv12DcC.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/ReflectorPositionAdgC.h"

using field_units::kPi;
using field_units::kTwoPi;

namespace {

// Marks a point without a position. It differs from the (-1, -1) that invalidate() stores, so the
// next draw sees a difference and repaints even if A, B and the origin all have no position.
const PointC kUnset(INT_MIN, INT_MIN);
// The widest and the tallest of the two point symbols.
constexpr int kSymbolWidth = 7;
constexpr int kSymbolHeight = 12;

// Halves go up for negative values too: 2.5 becomes 3 and -2.5 becomes -2. The pixel grid
// therefore keeps even steps across zero.
long nearest(double value) { return static_cast<long>(std::floor(value + 0.5)); }

// The labelled points in use: the table's index, 0xFFFF (none yet) counting as none.
int labelledCount(const ReflectorPositionAdgC& adapter)
{
    // The index is the next entry to write and so also the number written since the table was last
    // started at entry 0. After three points it is 3.
    const int index = adapter.getLabelledIndex();
    return index == ReflectorPositionAdgC::kNoIndex ? 0 : std::min(index, ReflectorPositionAdgC::kLabelledCount);
}

// Clears the part of a rectangle that lies on the screen (the fill refuses larger sizes).
void clearClipped(Orv12DcC* context, const PointC& position, const PointC& size)
{
    // A rectangle at x -5 with width 20 becomes left 0 and right 15; one wholly off the screen
    // ends with right <= left and is skipped.
    const int left = std::max(0, position.x);
    const int top = std::max(0, position.y);
    const int right = std::min(Orv12DcC::kWidth, position.x + size.x);
    const int bottom = std::min(Orv12DcC::kHeight, position.y + size.y);
    if (right > left && bottom > top) {
        context->fillRect(PointC(left, top), PointC(right - left, bottom - top));
    }
}

} // namespace

// Bounding box of everything plotted, in the units of the coordinates. The first point sets all
// four limits; starting from the zeros instead would stretch the box to the origin, which for
// coordinates such as 5000 / 2000 would shrink the plot to a dot.
struct ReflectorPositionWdgC::BoxT {
    bool any = false;
    double minFirst = 0, maxFirst = 0, minSecond = 0, maxSecond = 0;
    void add(double first, double second)
    {
        if (!any) {
            minFirst = maxFirst = first;
            minSecond = maxSecond = second;
            any = true;
            return;
        }
        minFirst = std::min(minFirst, first);
        maxFirst = std::max(maxFirst, first);
        minSecond = std::min(minSecond, second);
        maxSecond = std::max(maxSecond, second);
    }
    void add(const CoordPairT& pair) { add(pair.first, pair.second); }
};

// The vertical axis leaves a twentieth of the area height free at the top and at the bottom. The
// drawn positions start at (-1, -1), so the first draw with an adapter paints in full.
ReflectorPositionWdgC::ReflectorPositionWdgC()
    : LeafWdgC(kKind, -1), screenA_(kUnset), screenB_(kUnset), screenOrigin_(kUnset), drawnA_(-1, -1),
      drawnB_(-1, -1), drawnOrigin_(-1, -1), axisTop_(0, (kAreaHeight + 1) / 20),
      axisBottom_(0, kAreaHeight + 1 - (kAreaHeight + 1) / 20)
{
}

bool ReflectorPositionWdgC::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in)) {
        return false;
    }
    // Gives the adapter the way back to this widget, which its destructor uses to detach itself.
    // The base class must have read its part first.
    if (AdgetC* adapter = getAdapter()) {
        adapter->setWidget(static_cast<EventHandlerC*>(this));
    }
    return true;
}

void ReflectorPositionWdgC::invalidate()
{
    LeafWdgC::invalidate();
    drawnA_ = PointC(-1, -1);
    drawnB_ = PointC(-1, -1);
    drawnOrigin_ = PointC(-1, -1);
}

// Collects the box of all valid data and derives from it scale_, the minimum and the offsets that
// toScreen() uses. It must run before any conversion in the same draw, as a single new point can
// change all of them.
void ReflectorPositionWdgC::computeMapping(const ReflectorPositionAdgC& adapter)
{
    BoxT box;
    const CoordPairT a = adapter.getPointA();
    const CoordPairT b = adapter.getPointB();
    if (a.isValid()) {
        box.add(a);
    }
    if (b.isValid()) {
        box.add(b);
    }
    // Ends at the first entry without values, like the loop that draws the trail, so both cover
    // the same entries.
    for (int i = 0; i < ReflectorPositionAdgC::kTrailSize && adapter.getTrail()[i].isValid(); ++i) {
        box.add(adapter.getTrail()[i]);
    }
    if (adapter.getSinglePoint().isValid()) {
        box.add(adapter.getSinglePoint());
    }
    for (int i = 0; i < ReflectorPositionAdgC::kFixedCount && adapter.getFixedPoints()[i].isValid(); ++i) {
        box.add(adapter.getFixedPoints()[i]);
    }
    // Goes by valid entries and not by labelledCount(): after restartLabelledPoints() the old
    // entries still count for the box although no lines are drawn between them.
    for (int i = 0; i < ReflectorPositionAdgC::kLabelledCount && adapter.getLabelledPoints()[i].pair.isValid(); ++i) {
        box.add(adapter.getLabelledPoints()[i].pair);
    }
    const PlotCircleT circle = adapter.getCircle();
    if (circle.centre.isValid()) {
        // Two opposite corners of the square around the circle are enough: centre 100 / 200 with
        // radius 10 adds 90 / 190 and 110 / 210.
        box.add(circle.centre.first - circle.radius, circle.centre.second - circle.radius);
        box.add(circle.centre.first + circle.radius, circle.centre.second + circle.radius);
    }
    const PlotArcT arc = adapter.getArc();
    if (arc.centre.isValid()) {
        if (arc.start.isValid()) {
            box.add(arc.start);
        }
        if (arc.end.isValid()) {
            box.add(arc.end);
        }
        box.add(arc.centre);
        // Every quadrant boundary that the arc passes adds its extreme point; angles
        // count from the second axis towards the first, the arc turning from start to end.
        double start = std::fmod(arc.startAngle, kTwoPi);
        double end = std::fmod(arc.endAngle, kTwoPi);
        if (start < 0) {
            start += kTwoPi;
        }
        if (end < 0) {
            end += kTwoPi;
        }
        const bool turnsBack = arc.endAngle < arc.startAngle;
        double from = turnsBack ? end : start;
        double to = turnsBack ? start : end;
        if (to < from) {
            to += kTwoPi;
        }
        // The range can reach beyond one full turn, hence eight boundaries and not four. An arc
        // from 270 to 405 degrees is reduced to 270 and 45, and 45 is raised to 405 again; of the
        // boundaries only 360 lies between, which adds the point one radius along the second axis.
        for (int quadrant = 0; quadrant < 8; ++quadrant) {
            const double boundary = quadrant * kPi / 2;
            if (boundary > from && boundary < to) {
                box.add(arc.centre.first + arc.radius * std::sin(boundary),
                        arc.centre.second + arc.radius * std::cos(boundary));
            }
        }
    }
    // With no labelled points the origin joins the box, so that its mark and axis fall inside the
    // area.
    if (labelledCount(adapter) == 0 && !adapter.getLabelledPoints()[0].pair.isValid() && adapter.getOption1() &&
        adapter.getOption2()) {
        box.add(0.0, 0.0);
    }
    const double availableWidth = kAreaWidth + 1 - kSymbolWidth;
    const double availableHeight = kAreaHeight + 1 - kSymbolHeight;
    const double r1 = box.maxFirst - box.minFirst;
    const double r2 = box.maxSecond - box.minSecond;
    if (r1 > 0 && r2 > 0) {
        // Pixels per unit, with the first coordinate measured against the height and the second
        // against the width. The smaller factor fits both directions and keeps angles true. With a
        // single point or none there is no extent to divide by, and the scale is 1.
        scale_ = std::min((availableHeight - 2) / r1, (availableWidth - 2) / r2);
    } else if (r1 > 0) {
        scale_ = (availableHeight - 2) / r1;
    } else if (r2 > 0) {
        scale_ = (availableWidth - 2) / r2;
    } else {
        scale_ = 1.0;
    }
    minFirst_ = box.minFirst;
    minSecond_ = box.minSecond;
    // Rounded in the same way as in toScreen(), limit by limit, so that the span is exactly the
    // pixel distance between the outermost points.
    const long spanX = nearest(box.maxSecond * scale_) - nearest(box.minSecond * scale_);
    const long spanY = nearest(box.maxFirst * scale_) - nearest(box.minFirst * scale_);
    // Centres the plot but keeps at least half a symbol free, 3 pixels across and 6 down. Where
    // the width sets the scale, spanX is about kAreaWidth - 8; the formula then gives about 1, and
    // the minimum 3 applies.
    offsetX_ = std::max(static_cast<int>((kAreaWidth + 1 - kSymbolWidth - spanX) / 2), kSymbolWidth / 2);
    offsetY_ = std::max(static_cast<int>((kAreaHeight + 1 - kSymbolHeight - spanY) / 2), kSymbolHeight / 2);
}

PointC ReflectorPositionWdgC::toScreen(const CoordPairT& pair) const
{
    if (!pair.isValid()) {
        return kUnset;
    }
    // With scale 2, minimum 10 and offset 3, a second coordinate of 12.3 gives 25 - 20 + 3 + 1 =
    // 9. The y below runs the other way, since the first coordinate grows upwards.
    const long x = nearest(pair.second * scale_) - nearest(minSecond_ * scale_) + offsetX_ + 1;
    const long y = kAreaHeight + 1 - 1 - offsetY_ - (nearest(pair.first * scale_) - nearest(minFirst_ * scale_));
    return PointC(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

bool ReflectorPositionWdgC::onScreen(const PointC& point) const
{
    return point != kUnset && point.x >= 0 && point.x <= kAreaWidth + 1 && point.y >= 0 && point.y <= kAreaHeight + 1;
}

// Draws a symbol centred on a point of the area, cut off at the area's edges. An unset centre
// draws nothing, so callers may pass the result of toScreen() unchecked. The draw mode is put back
// afterwards.
void ReflectorPositionWdgC::drawSymbol(Orv12DcC* context, const PointC& centre, const BitmapC& symbol, int mode)
{
    if (centre == kUnset) {
        return;
    }
    const int w = symbol.getSize().x;
    const int h = symbol.getSize().y;
    const int left = centre.x - w / 2;
    const int top = centre.y - h / 2;
    // Only the part inside the area is drawn.
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(w, kAreaWidth + 1 - left);
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min(h, kAreaHeight + 1 - top);
    if (firstColumn >= lastColumn || firstRow >= lastRow) {
        return;
    }
    const int cw = lastColumn - firstColumn;
    const int ch = lastRow - firstRow;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(cw * ((ch + 7) / 8)), 0);
    for (int x = 0; x < cw; ++x) {
        for (int y = 0; y < ch; ++y) {
            if (symbol.getPixel(firstColumn + x, firstRow + y)) {
                // A byte holds eight rows of one column, lowest bit on top, and the bytes run
                // along the columns. In a 7 wide symbol, column 3 of row 10 is bit 2 of byte 10.
                bits[static_cast<std::size_t>((y / 8) * cw + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
            }
        }
    }
    const int oldMode = context->setDrawMode(mode);
    context->drawBitmap(getPosition().translated(left + firstColumn, top + firstRow),
                        BitmapC(PointC(cw, ch), bits.data()));
    context->setDrawMode(oldMode);
}

void ReflectorPositionWdgC::drawFull(Orv12DcC* context, ReflectorPositionAdgC& adapter)
{
    const PointC p = getPosition();
    // Remembers what is now on the display, for the comparison in the next draw().
    drawnA_ = screenA_;
    drawnB_ = screenB_;
    drawnOrigin_ = screenOrigin_;
    clearClipped(context, p, PointC(kAreaWidth + 1, kAreaHeight + 1));
    if (adapter.getOption3()) {
        context->drawRect(p, PointC(kAreaWidth + 1, kAreaHeight + 1));
    }
    const bool fixedSet = adapter.getFixedPoints()[0].isValid();
    if (adapter.getOption2()) {
        if (!adapter.getOption1()) {
            // Without option 1 a fixed corner mark stands in for the origin; otherwise axis and
            // origin mark appear only if no fixed point is set and the origin lies within the
            // width.
            context->drawBitmap(p.translated(2, 2), icons::plotNorthCorner);
        } else if (!fixedSet && screenOrigin_ != kUnset && screenOrigin_.x > 0 && screenOrigin_.x < kAreaWidth) {
            context->drawLine(p.translated(screenOrigin_.x, axisTop_.y), p.translated(screenOrigin_.x, axisBottom_.y));
            drawSymbol(context, screenOrigin_, icons::plotOrigin, DisplayContextC::kModeCopy);
        }
    }
    // XOR inverts what is already there, so the mark stays visible on top of the axis. It relies
    // on the area having just been cleared: drawn a second time at the same place, it would erase
    // itself.
    drawSymbol(context, screenA_, icons::plotPointA, DisplayContextC::kModeXor);
    drawSymbol(context, screenB_, icons::plotPointB, DisplayContextC::kModeCopy);
    for (int i = 0; i < ReflectorPositionAdgC::kFixedCount && adapter.getFixedPoints()[i].isValid(); ++i) {
        const PointC fixed = toScreen(adapter.getFixedPoints()[i]);
        if (onScreen(fixed)) {
            drawSymbol(context, fixed, icons::plotFixedPoint, DisplayContextC::kModeXor);
        }
    }
    for (int i = 0; i < ReflectorPositionAdgC::kTrailSize && adapter.getTrail()[i].isValid(); ++i) {
        drawSymbol(context, toScreen(adapter.getTrail()[i]), icons::plotTrailDot, DisplayContextC::kModeCopy);
    }
    drawSymbol(context, toScreen(adapter.getSinglePoint()), icons::plotSinglePoint, DisplayContextC::kModeCopy);
    // Lowered only after all the data behind the flag has been painted.
    adapter.clearChanged();
}

void ReflectorPositionWdgC::drawLabelled(Orv12DcC* context, const ReflectorPositionAdgC& adapter)
{
    const int count = labelledCount(adapter);
    if (count <= 1) {
        return;
    }
    const PointC p = getPosition();
    const int oldStyle = context->getLineStyle();
    // Line i runs from entry i to entry i + 1 and takes style and symbol from entry i, so four
    // points give three lines and the last entry's style is not used.
    for (int i = 0; i < count - 1; ++i) {
        const LabelledPointT& from = adapter.getLabelledPoints()[i];
        const LabelledPointT& to = adapter.getLabelledPoints()[i + 1];
        const PointC a = toScreen(from.pair);
        const PointC b = toScreen(to.pair);
        if (!onScreen(a) || !onScreen(b)) {
            continue;
        }
        context->setLineStyle(static_cast<int>(from.lineStyle));
        context->drawLine(p + a, p + b);
        if (from.symbolFlag == 0) {
            continue;
        }
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const PointC at = p + a;
        switch (from.symbolKind) {
        case 0:
            // An arrowhead pointing along the line, outlines of size 4 down to 1.
            if (length > 0) {
                const double ux = dx / length;
                const double uy = dy / length;
                for (int size = 4; size >= 1; --size) {
                    // The base is the direction turned by 90 degrees. For dx 30 and dy 40 the unit
                    // vector is 0.6 / 0.8; at size 4 the tip lies at +2 / +3 and the two base ends
                    // at -3 / +2 and +3 / -2.
                    const PointC tip(at.x + static_cast<int>(std::lround(ux * size)),
                                     at.y + static_cast<int>(std::lround(uy * size)));
                    const PointC left(at.x - static_cast<int>(std::lround(uy * size)),
                                      at.y + static_cast<int>(std::lround(ux * size)));
                    const PointC right(at.x + static_cast<int>(std::lround(uy * size)),
                                       at.y - static_cast<int>(std::lround(ux * size)));
                    context->drawLine(left, tip);
                    context->drawLine(tip, right);
                }
            }
            break;
        case 1: {
            // A triangle that opens towards the side the line runs to.
            const int sign = dx >= 0 ? 1 : -1;
            // A vertical line, with dx 0, counts as running to the right. Size 4 puts the apex at
            // x + 4 and the base at x - 4, from y - 4 to y + 4.
            for (int size = 4; size >= 1; --size) {
                const PointC apex(at.x + sign * size, at.y);
                const PointC top(at.x - sign * size, at.y - size);
                const PointC bottom(at.x - sign * size, at.y + size);
                context->drawLine(apex, top);
                context->drawLine(top, bottom);
                context->drawLine(bottom, apex);
            }
            break;
        }
        case 2:
            // Two nested squares, 7 and 5 pixels wide, give a border two pixels thick.
            for (int half : {3, 2}) {
                context->drawRect(PointC(at.x - half, at.y - half), PointC(2 * half + 1, 2 * half + 1));
            }
            break;
        default:
            break;
        }
    }
    context->setLineStyle(oldStyle);
}

// Runs on each draw without clearing first. The symbols use OR, which only adds pixels, so drawing
// them again leaves the same picture and the lines beneath stay visible.
void ReflectorPositionWdgC::drawCircleAndArc(Orv12DcC* context, const ReflectorPositionAdgC& adapter)
{
    const PointC p = getPosition();
    const int oldStyle = context->getLineStyle();
    const PlotCircleT circle = adapter.getCircle();
    const PointC centre = toScreen(circle.centre);
    if (onScreen(centre)) {
        context->setLineStyle(static_cast<int>(circle.lineStyle));
        context->drawCircle(p + centre, static_cast<int>(nearest(circle.radius * scale_)));
        const BitmapC& symbol = circle.symbolKind == 1 ? icons::plotCentreMark : icons::plotStationMark;
        PointC at = centre;
        // Moves the mark above the centre if there is room for it. At a height of 10, a centre at
        // y 16 puts the mark at 6, while at y 15 it stays on the centre.
        if (centre.y > symbol.getSize().y * 3 / 2) {
            at.y -= symbol.getSize().y;
        }
        drawSymbol(context, at, symbol, DisplayContextC::kModeOr);
    }
    const PlotArcT arc = adapter.getArc();
    const PointC arcCentre = toScreen(arc.centre);
    const PointC start = toScreen(arc.start);
    const PointC end = toScreen(arc.end);
    if (arc.centre.isValid() && onScreen(start) && onScreen(end)) {
        context->setLineStyle(static_cast<int>(arc.lineStyle));
        context->drawArc(p.x + arcCentre.x, p.y + arcCentre.y, arc.startAngle, arc.endAngle,
                         static_cast<int>(nearest(arc.radius * scale_)));
        if (arc.showSymbols != 0) {
            const BitmapC& symbol = arc.symbolKind == 1 ? icons::plotCentreMark : icons::plotStationMark;
            // The middle of the chord between the arc's ends, not a point on the arc. It is then
            // pushed inwards until the whole symbol fits: with a half width of 3, an x of 2
            // becomes 5.
            PointC middle((start.x + end.x) / 2, (start.y + end.y) / 2);
            const int halfW = symbol.getSize().x / 2;
            const int halfH = symbol.getSize().y / 2;
            if (middle.x - halfW <= 0) {
                middle.x = halfW + 2;
            } else if (middle.x + halfW >= kAreaWidth) {
                middle.x = kAreaWidth - halfW - 2;
            }
            if (middle.y - halfH <= 0) {
                middle.y = halfH + 2;
            } else if (middle.y + halfH >= kAreaHeight) {
                middle.y = kAreaHeight - halfH - 2;
            }
            drawSymbol(context, middle, symbol, DisplayContextC::kModeOr);
        }
    }
    context->setLineStyle(oldStyle);
}

void ReflectorPositionWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    auto* adapter = dynamic_cast<ReflectorPositionAdgC*>(getAdapter());
    if (context == nullptr || adapter == nullptr) {
        return;
    }
    computeMapping(*adapter);
    screenA_ = toScreen(adapter->getPointA());
    screenB_ = toScreen(adapter->getPointB());
    CoordPairT origin;
    origin.first = 0.0;
    origin.second = 0.0;
    // The first fixed point switches the origin off, so setting or removing it also changes
    // screenOrigin_ and leads to a full repaint.
    screenOrigin_ = adapter->getFixedPoints()[0].isValid() ? kUnset : toScreen(origin);
    if (screenA_ != drawnA_ || screenB_ != drawnB_ || screenOrigin_ != drawnOrigin_ || adapter->isChanged()) {
        drawFull(context, *adapter);
    }
    // These two must follow drawFull(), which clears the whole area and would wipe them out.
    drawLabelled(context, *adapter);
    drawCircleAndArc(context, *adapter);
}
