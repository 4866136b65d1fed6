/*
 * Connects a field to the widget that displays it and keeps its place in the focus order in step
 * with its display state. The widget queries go through getLeafWidget and cope with a field that
 * has none.
 */
#include "ui/adapters/LeafAdgC.h"

#include "shell/display/Orv12DcC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

LeafAdgC::LeafAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width) : AdgetC(kind, id), width_(width) {}

bool LeafAdgC::isValid() { return AdgetC::isValid() && width_ <= kMaxWidth; }

const UIStringC* LeafAdgC::getText(LeafWdgC*) { return nullptr; }

// The focus flag is ignored here; overrides such as GradeAdgC::setWidget act on it.
void LeafAdgC::setWidget(bool, LeafWdgC* widget)
{
    AdgetC::setWidget(widget);
    setNextHandler(nullptr);
}

LeafWdgC* LeafAdgC::getLeafWidget() const
{
    // The cached cast holds only while the widget change count is unchanged. A null result is not
    // reused, so the cast is then tried again.
    if (leafWidget_ != nullptr && leafWidgetChanges_ == getWidgetChanges()) {
        return leafWidget_;
    }
    leafWidget_ = dynamic_cast<LeafWdgC*>(getWidget());
    leafWidgetChanges_ = getWidgetChanges();
    return leafWidget_;
}

std::int32_t LeafAdgC::getWidgetWidth() const
{
    LeafWdgC* widget = getLeafWidget();
    return widget != nullptr ? widget->getWidth() : 0;
}

bool LeafAdgC::hasFocus() const
{
    LeafWdgC* widget = getLeafWidget();
    return widget != nullptr && widget->isFocused();
}

void LeafAdgC::setDisplayState(DialogAdgC* dialog, std::uint32_t state)
{
    displayState_ = state;
    LeafWdgC* widget = getLeafWidget();
    if (widget == nullptr) {
        return;
    }
    DialogWdgC* dialogWidget = dialog != nullptr ? dialog->getDialogWidget() : nullptr;
    PageWdgC* page = dialogWidget != nullptr ? dialogWidget->getCurrentPage() : nullptr;
    if (state != kNormal) {
        // Read before the field leaves the focus order, so that the answer does not depend on what
        // the exclusion does to the focus.
        const bool focused = widget->isFocused();
        setFocusOrderState(dialog, true);
        if (focused && page != nullptr) {
            page->setFocus(-1);
        }
        return;
    }
    setFocusOrderState(dialog, false);
    // Focus moves only if no field has it, so a field returning to normal does not take it from
    // another.
    if (page != nullptr && page->getFocusedField() == nullptr) {
        page->moveFocus(LeafWdgC::kEnterOrder, 0);
    }
}

void LeafAdgC::setFocusOrderState(DialogAdgC* dialog, bool out)
{
    focusState_ = out ? 1 : 0;
    LeafWdgC* widget = getLeafWidget();
    Orv12DcC* context = Orv12DcC::getInstance();
    // A widget with both orders below 1 takes no part in focus movement, so only the state is
    // recorded and a redraw requested.
    if (widget == nullptr || (widget->getOrder(LeafWdgC::kEnterOrder) < 1 &&
                              widget->getOrder(LeafWdgC::kArrowOrder) < 1)) {
        context->setRedrawAll();
        return;
    }
    if (dialog != nullptr) {
        if (out) {
            dialog->excludeFromFocus(this);
        } else {
            dialog->includeInFocus(this);
        }
    }
    context->setRedrawAll();
}
