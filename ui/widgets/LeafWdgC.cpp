/*
 * Gives a text field its layout bytes, its adapter binding and its drawing. Binding can run in two
 * steps: acceptsAdapter keeps the leaf cast it made, and the setAdapter that follows takes it
 * over. Drawing compares the adapter's text with the text drawn last and paints on a difference or
 * while the field has the focus, so invalidate is what brings an unchanged text back onto a
 * cleared display.
 */
#include "ui/widgets/LeafWdgC.h"

#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/editors/EditorIC.h"

LeafWdgC::LeafWdgC(int kind, std::int16_t width) : WidgetC(kind), width_(width) {}

bool LeafWdgC::readLayout(UIiStreamC& in)
{
    if (!WidgetC::readLayout(in)) {
        return false;
    }
    // The three bytes are read before the state is tested, so a short stream leaves the orders and
    // the focus flag as they were. A byte of 255 becomes the order -1.
    const int enter = in.getByte();
    const int arrow = in.getByte();
    const int keeps = in.getByte();
    if (in.getState() == 0) {
        return false;
    }
    enterOrder_ = static_cast<std::int8_t>(enter);
    arrowOrder_ = static_cast<std::int8_t>(arrow);
    keepsFocus_ = keeps != 0 ? 1 : 0;
    return true;
}

bool LeafWdgC::writeLayout(UIoStreamC& out) const
{
    WidgetC::writeLayout(out);
    out.writeByte(static_cast<std::uint8_t>(enterOrder_));
    out.writeByte(static_cast<std::uint8_t>(arrowOrder_));
    out.writeByte(keepsFocus_);
    return static_cast<bool>(out);
}

bool LeafWdgC::acceptsAdapter(const AdgetC* adapter) const
{
    acceptedAdapter_ = adapter;
    acceptedLeaf_ = dynamic_cast<LeafAdgC*>(const_cast<AdgetC*>(adapter));
    return acceptedLeaf_ != nullptr;
}

void LeafWdgC::setAdapter(AdgetC* adapter)
{
    WidgetC::setAdapter(adapter);
    if (adapter == nullptr) {
        leafAdapter_ = nullptr;
    } else if (adapter == acceptedAdapter_) {
        leafAdapter_ = acceptedLeaf_;
    } else {
        leafAdapter_ = dynamic_cast<LeafAdgC*>(adapter);
    }
    // The kept cast is dropped after one binding, so that a later adapter at the same address is
    // cast afresh.
    acceptedAdapter_ = nullptr;
    acceptedLeaf_ = nullptr;
}

void LeafWdgC::invalidate() { cachedText_ = UIStringC(); }

const UIStringC* LeafWdgC::getText()
{
    return leafAdapter_ != nullptr ? leafAdapter_->getText(this) : nullptr;
}

int LeafWdgC::getOrder(int order) const
{
    switch (order) {
    case kEnterOrder: return enterOrder_;
    case kArrowOrder: return arrowOrder_;
    default: return -1;
    }
}

void LeafWdgC::setOrder(int order, std::int8_t value)
{
    if (order == kEnterOrder) {
        enterOrder_ = value;
    } else if (order == kArrowOrder) {
        arrowOrder_ = value;
    }
}

void LeafWdgC::draw(Orv12DcC* context, CommandC** command)
{
    LeafAdgC* leafAdapter = leafAdapter_;
    int mode = onTitleBar_ != 0 ? DisplayContextC::kModeInverted : DisplayContextC::kModeCopy;
    if (leafAdapter != nullptr) {
        if (leafAdapter->getDisplayState() == LeafAdgC::kHidden) {
            *command = nullptr;
            return;
        }
        if (leafAdapter->getDisplayState() == LeafAdgC::kInactive) {
            mode = DisplayContextC::kModeDimmed;
        }
    }
    const UIStringC* text = getText();
    if (text != nullptr && context != nullptr && (isFocused() || *text != cachedText_)) {
        cachedText_ = *text;
        if (isFocused()) {
            // Focus overrides the dimmed and title bar modes: inverted while no editor is open,
            // plain while one is.
            mode = getCurrentEditor() == nullptr ? DisplayContextC::kModeInverted : DisplayContextC::kModeCopy;
        }
        const int oldMode = context->setDrawMode(mode);
        PointC cell;
        context->getMinCellSize(cell, cachedText_.getText());
        context->drawText(getPosition(), cachedText_.getText(), cell);
        std::int32_t column = 0;
        if (getColonColumn(column)) {
            context->drawText(PointC(column, getPosition().y), u":", cell);
        }
        context->setDrawMode(oldMode);
    }
    // Without a text the event handler base is not asked for a command.
    if (text == nullptr) {
        *command = nullptr;
        return;
    }
    EventHandlerC::draw(context, command);
}
