/*
 * Draws the adapter's selected entry as a fixed-width field with two arrows behind it. Each draw
 * blanks the field, writes as many whole characters as fit against its right edge, adds the arrows
 * and then records everything that shaped the picture. The next draw compares that record with the
 * present state and returns early when nothing differs and the pages still hold the result. An
 * input that newly affects the picture must therefore join both the comparison and the record.
 */
#include "ui/widgets/SelectionListWdgC.h"

#include <algorithm>

#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/Icons.h"

namespace {

// A character without a glyph counts as one cell wide, so the cut and the alignment still have a
// width to add up.
int glyphWidth(Orv12DcC* context, char16_t character, const PointC& cell)
{
    const BitmapC* glyph = context->getGlyph(character, cell);
    return glyph != nullptr ? glyph->getSize().x : cell.x;
}

} // namespace

bool SelectionListWdgC::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in)) {
        return false;
    }
    std::uint16_t width = 0;
    if (!in.readUInt16(width)) {
        return false;
    }
    // Read unsigned but kept signed: the default width -1 is written as 65535 and comes back as
    // -1.
    setWidth(static_cast<std::int16_t>(width));
    if (AdgetC* adapter = getAdapter()) {
        adapter->setWidget(static_cast<EventHandlerC*>(this));
    }
    return true;
}

bool SelectionListWdgC::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    out.writeUInt16(static_cast<std::uint16_t>(getWidth()));
    return static_cast<bool>(out);
}

void SelectionListWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    auto* adapter = dynamic_cast<SelectionListAdgC*>(getAdapter());
    if (context == nullptr || adapter == nullptr || context->getFontCount() == 0 ||
        adapter->getDisplayState() == LeafAdgC::kHidden) {
        return;
    }
    int mode = DisplayContextC::kModeCopy;
    // Focus wins over the inactive state: a field that is both is drawn inverted, not dimmed.
    if (isFocused()) {
        mode = DisplayContextC::kModeInverted;
    } else if (adapter->getDisplayState() == LeafAdgC::kInactive) {
        mode = DisplayContextC::kModeDimmed;
    }
    // The mode found on entry draws the arrows and is set again before them, so the caller gets
    // its context back in the same mode.
    const int arrowMode = context->getDrawMode();
    const int width = getWidth() > 0 ? getWidth() : 0;
    const PointC p = getPosition();
    UIStringC blanks("                              ");
    PointC cell;
    context->getMinCellSize(cell, blanks.getText());
    const UIStringC* selected = adapter->getSelectedText();
    const bool withText = selected != nullptr && selected->getLength() > 0;

    // In the modes that set the pixels they cover (all but XOR and the two OR modes, which only the
    // arrows could be drawn in) the same field at the same place paints the same bytes again: it is
    // left out while its pages hold what it left there.
    const bool overwrites = arrowMode != DisplayContextC::kModeXor && arrowMode != DisplayContextC::kModeOr &&
                            arrowMode != DisplayContextC::kModeOrInverted;
    const int top = p.y;
    const int bottom = p.y + std::max(cell.y, 24) + 1;
    if (overwrites && drawnAt_ == p && drawnCell_ == cell && drawnWidth_ == width && drawnMode_ == mode &&
        drawnArrowMode_ == arrowMode && drawnWithText_ == withText && (!withText || drawnText_ == *selected) &&
        drawn_.stillShown(*context, top, bottom)) {
        return;
    }

    context->setDrawMode(mode);
    UIStringC field;
    for (int i = 0; i < width && i < static_cast<int>(blanks.getLength()); ++i) {
        field += ' ';
    }
    context->drawText(p, field.getText(), cell);

    // An entry without text leaves the blanked field empty: no placeholder reaches the screen.
    const int fieldPixels = width * cell.x;
    if (withText) {
        // Whole characters only: the entry is cut where the next glyph would overrun the field.
        UIStringC shown;
        int pixels = 0;
        for (std::uint32_t i = 0; i < selected->getLength(); ++i) {
            const char16_t character = selected->getText()[i];
            const int next = glyphWidth(context, character, cell);
            // A width of 3 with cells 8 pixels wide gives 24 pixels: after glyphs of 8, 8 and 6
            // the sum is 22, and a further glyph of 4 would make 26, so the text ends there.
            if (pixels + next > fieldPixels) {
                break;
            }
            pixels += next;
            shown += UIStringC(character);
        }
        // The unused pixels go to the left: with 22 of 24 taken, the text starts 2 pixels inside
        // the field.
        context->drawText(PointC(p.x + fieldPixels - pixels, p.y), shown.getText(), cell);
    }
    context->setDrawMode(arrowMode);
    const bool large = cell.y == 24;
    const BitmapC& left = large ? icons::choiceArrowLeftLarge : icons::choiceArrowLeftSmall;
    const BitmapC& right = large ? icons::choiceArrowRightLarge : icons::choiceArrowRightSmall;
    const int arrowsX = p.x + fieldPixels + 1;
    context->drawBitmap(PointC(arrowsX, p.y), left);
    context->drawBitmap(PointC(arrowsX + left.getSize().x, p.y), right);

    drawnAt_ = p;
    drawnCell_ = cell;
    drawnWidth_ = width;
    drawnMode_ = mode;
    drawnArrowMode_ = arrowMode;
    drawnWithText_ = withText;
    drawnText_ = withText ? *selected : UIStringC();
    if (overwrites) {
        drawn_.keep(*context, top, bottom);
    } else {
        // What XOR and OR leave depends on the pixels that were there before, so the next draw
        // must not be skipped on the strength of this one.
        drawn_.forget();
    }
}
