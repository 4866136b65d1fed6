#pragma once
// A caption (or an icon, drawn by its widget) that issues its command on ENTER.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafAdgC.h"

class BitmapC;

class ButtonAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 10;
    // A second button kind served by the same widget.
    static constexpr std::uint32_t kSecondKind = 37;

    // The command stays the caller's; the button issues copies of it.
    ButtonAdgC(std::int16_t id, CommandC* command);
    ~ButtonAdgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;
    bool isValueValid() override { return true; }
    // Null: the widget draws the caption.
    const UIStringC* getText(LeafWdgC*) override { return nullptr; }
    using LeafAdgC::getText;
    virtual void onKey(std::uint32_t key, CommandC** command);

    void setCaptionById(int textId);
    void setCaption(const UIStringC* caption);
    const UIStringC& getCaption() const { return caption_; }
    // Hands the bitmap (not owned) to the button widget, which draws it in place
    // of the caption; nothing without a widget.
    void setIcon(const BitmapC* icon);

private:
    UIStringC caption_;
};
