/*
 * Draws the set-out picture from its adapter and binds three kinds of widget to their adapters
 * when a layout is read. The draw takes the four values and chooses one of two pictures: with both
 * plane offsets present it marks the reflector, otherwise it shows a turning arrow for the angle.
 * The rows beneath follow the same choice, the middle one falling back from the across offset to
 * the angle. The position of the mark is kept relative to the widget and before clamping.
 */
#include "ui/widgets/SetOutPositionWdgC.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/SetOutPositionAdgC.h"

using field_units::isNoValue;
using field_units::kPi;
using field_units::kTwoPi;

namespace {

const PointC kUnset(INT_MIN, INT_MIN);
constexpr std::int16_t kTurnLeftTextId = 42;
constexpr std::int16_t kTurnRightTextId = 43;

bool bindToAdapter(LeafWdgC& widget, UIiStreamC& in)
{
    // The qualified call skips virtual dispatch. A plain readLayout would enter the override,
    // which calls this function again without end.
    if (!widget.LeafWdgC::readLayout(in)) {
        return false;
    }
    if (AdgetC* adapter = widget.getAdapter()) {
        adapter->setWidget(static_cast<EventHandlerC*>(&widget));
    }
    return true;
}

void drawCentred(Orv12DcC* context, const PointC& centre, const BitmapC& symbol)
{
    context->drawBitmap(PointC(centre.x - symbol.getSize().x / 2, centre.y - symbol.getSize().y / 2), symbol);
}

} // namespace

bool SetOutPositionWdgC::readLayout(UIiStreamC& in) { return bindToAdapter(*this, in); }
bool HeightParameterWdgC::readLayout(UIiStreamC& in) { return bindToAdapter(*this, in); }
bool LengthDifferenceWdgC::readLayout(UIiStreamC& in) { return bindToAdapter(*this, in); }

int SetOutPositionWdgC::turnSize(double angleRad)
{
    // The cast drops the fraction before the limits are tested: 10.9 gon counts as 10 and gives
    // size 0, and 0.5 rad is 31.8 gon, counts as 31 and gives size 2. The result indexes the
    // five-element arrow tables in draw, so a new step needs a new bitmap in both.
    const long gon = static_cast<long>(std::fabs(angleRad) / kPi * 200.0);
    if (gon <= 10) {
        return 0;
    }
    if (gon <= 30) {
        return 1;
    }
    if (gon <= 50) {
        return 2;
    }
    return gon <= 100 ? 3 : 4;
}

void SetOutPositionWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    auto* adapter = dynamic_cast<SetOutPositionAdgC*>(getAdapter());
    if (context == nullptr || adapter == nullptr || context->getFontCount() == 0 ||
        adapter->getMode() == SetOutPositionAdgC::kHiddenMode) {
        return;
    }
    const PointC p = getPosition();
    context->setRedrawAll();
    context->drawRect(p, PointC(kAreaWidth + 1, 133));
    context->drawRect(p, PointC(kAreaWidth + 1, kAreaHeight + 1));

    const double along = adapter->getAlong();
    const double across = adapter->getAcross();
    const double height = adapter->getHeight();
    double angle = adapter->getAngle();
    if (!isNoValue(angle)) {
        // fmod keeps the sign, so the angle ends up between minus and plus one full turn. A
        // missing value must stay out of it, since fmod of infinity gives NaN.
        angle = std::fmod(angle, kTwoPi);
    }
    reducedAngle_ = angle;
    const PointC middle = centre();
    if (!isNoValue(along) && !isNoValue(across)) {
        const double pixelsPerMetre = kAreaHeight + 1;
        // The scale is 80 pixels per metre around the centre (59, 40), and screen y grows
        // downwards, hence the minus for along. An offset of 0.25 m across and 0.5 m along gives
        // (79, 0).
        target_ = PointC(middle.x + static_cast<std::int32_t>(std::trunc(across * pixelsPerMetre)),
                         middle.y - static_cast<std::int32_t>(std::trunc(along * pixelsPerMetre)));
        anglePosition_ = kUnset;
    } else {
        target_ = kUnset;
        anglePosition_ = isNoValue(angle) ? kUnset : middle;
    }

    drawCentred(context, p + middle, icons::setoutCentre);
    if (target_ != kUnset) {
        const BitmapC& symbol = icons::setoutTarget;
        const int w = symbol.getSize().x;
        const int h = symbol.getSize().y;
        // A reflector beyond the picture is shown at its edge, on the side where it lies.
        const int x = std::clamp(target_.x - w / 2, 1, kAreaWidth - w);
        const int y = std::clamp(target_.y - h / 2, 1, kAreaHeight - h);
        // XOR keeps the centre mark recognisable where the two symbols overlap; the old mode must
        // return before the rows are drawn.
        const int oldMode = context->setDrawMode(DisplayContextC::kModeXor);
        context->drawBitmap(p.translated(x, y), symbol);
        context->setDrawMode(oldMode);
    } else if (anglePosition_ != kUnset && std::fabs(angle) > kPi * 1e-5) {
        static const BitmapC* const kLeft[] = {&icons::turnLeft1, &icons::turnLeft2, &icons::turnLeft3,
                                               &icons::turnLeft4, &icons::turnLeft5};
        static const BitmapC* const kRight[] = {&icons::turnRight1, &icons::turnRight2, &icons::turnRight3,
                                                &icons::turnRight4, &icons::turnRight5};
        const int size = turnSize(angle);
        if (angle < 0) {
            context->drawBitmap(p.translated(89, 13), *kLeft[size]);
        } else {
            context->drawBitmap(p.translated(1, 13), *kRight[size]);
        }
        const UIStringC first(static_cast<int>(kTurnLeftTextId));
        const UIStringC second(static_cast<int>(kTurnRightTextId));
        PointC firstCell;
        PointC secondCell;
        context->getMinCellSize(firstCell, first.getText());
        context->getMinCellSize(secondCell, second.getText());
        context->drawText(p.translated(11, 20), first.getText(), firstCell);
        context->drawText(p.translated(11, 21 + firstCell.y), second.getText(), secondCell);
    }

    struct RowT {
        const BitmapC* arrow;
        // Held by value, so that the text lives until the loop below has drawn it.
        UIStringC text;
    };
    RowT rows[3];
    // A null pointer reads as plus infinity, which is not below zero: the row then takes the
    // forward arrow, and fabs leaves the value as it is.
    rows[0] = {along < 0 ? &icons::rowAlongBack : &icons::rowAlongForward, adapter->formatDistance(std::fabs(along))};
    if (!isNoValue(across)) {
        rows[1] = {across < 0 ? &icons::rowAcrossLeft : &icons::rowAcrossRight,
                   adapter->formatDistance(std::fabs(across))};
    } else {
        // The arrow goes by where the turn ends on the circle: -1.5 pi ends where +0.5 pi does, so
        // both take the right arrow.
        const bool oneWay = (angle >= 0 && angle < kPi) || (angle >= -kTwoPi && angle < -kPi);
        rows[1] = {oneWay ? &icons::rowAcrossRight : &icons::rowAcrossLeft,
                   adapter->formatAngle(isNoValue(angle) ? angle : std::fabs(angle))};
    }
    rows[2] = {height < 0 ? &icons::rowHeightDown : &icons::rowHeightUp, adapter->formatDistance(std::fabs(height))};
    PointC cell;
    context->getMinCellSize(cell, u"0");
    for (int k = 0; k < 3; ++k) {
        // The height of a "0" sets the row pitch: with a 16-pixel cell the rows start at 80, 96
        // and 112 below the widget's top. Each text is still drawn in a cell measured for itself.
        const int y = kAreaHeight + 1 + k * cell.y;
        context->drawBitmap(p.translated(cell.x, y + 4), *rows[k].arrow);
        PointC textCell;
        context->getMinCellSize(textCell, rows[k].text.getText());
        context->drawText(p.translated(2 * cell.x, y), rows[k].text.getText(), textCell);
    }
}
