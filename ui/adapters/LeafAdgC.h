#pragma once
// The adapter of one field: its text, width, display state and the command
// that the field issues.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/AdgetC.h"

class CommandC;
class DialogAdgC;
class LeafWdgC;

class LeafAdgC : public AdgetC {
public:
    static constexpr std::uint32_t kMaxWidth = 56;
    enum DisplayStateT : std::uint32_t { kNormal = 0, kInactive = 1, kHidden = 2 };

    LeafAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width);

    bool isValid() override;
    virtual bool isValueValid() { return true; }
    // The text the widget shows; null when there is nothing to show.
    virtual const UIStringC* getText(LeafWdgC* widget);
    // The widget gained (focus true) or lost the focus; unlinks the next handler.
    virtual void setWidget(bool focus, LeafWdgC* widget);
    using AdgetC::setWidget;

    const UIStringC& getUIText() const { return uiText_; }
    void setUIText(const UIStringC& text) { uiText_ = text; }
    std::uint32_t getWidth() const { return width_; }
    void setWidth(std::uint32_t width) { width_ = width; }
    // The prototype of the command the field issues; not owned, null when none.
    CommandC* getCommand() const { return command_; }
    void setCommand(CommandC* prototype) { command_ = prototype; }
    LeafWdgC* getLeafWidget() const;
    std::int32_t getWidgetWidth() const;
    bool hasFocus() const;
    std::uint32_t getDisplayState() const { return displayState_; }
    bool isOutOfFocusOrder() const { return focusState_ != 0; }
    // A state other than normal takes the field out of the focus order.
    void setDisplayState(DialogAdgC* dialog, std::uint32_t state);

private:
    void setFocusOrderState(DialogAdgC* dialog, bool out);

    UIStringC uiText_;
    std::uint32_t width_;
    // The widget as a leaf widget, cast once for the widget set: a field asks for
    // its width on every draw. A widget that is no leaf is cast again each time.
    mutable LeafWdgC* leafWidget_ = nullptr;
    mutable std::uint32_t leafWidgetChanges_ = 0;
    CommandC* command_ = nullptr;
    std::uint32_t focusState_ = 0;
    std::uint32_t displayState_ = kNormal;
};
