#pragma once
// Widgets whose text comes from the language by text id rather than from an
// adapter's value: the title line, static and numbered labels, buttons with a
// caption or an icon, and the plain text field ("TXTID<id>" stands in for a
// text the language does not have).
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/widgets/DrawnPagesC.h"
#include "ui/widgets/FieldValueWidgets.h"
#include "ui/widgets/LeafWdgC.h"

class BitmapC;

// A field that shows its adapter's text, padded or cut to the layout's width.
class StringWdgC : public WidthValueWdgC {
public:
    static constexpr int kKind = 6;
    explicit StringWdgC(std::int16_t width = -1) : WidthValueWdgC(kKind, width) {}
};

// A static label, drawn once until invalidated.
class TextWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 9;

    explicit TextWdgC(int kind) : LeafWdgC(kind, -1) {}
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    void draw(Orv12DcC* context, CommandC** command) override;
    void invalidate() override;
    const UIStringC* getText() override { return &getLabelText(); }

    // Fills the text to draw and returns it.
    virtual const UIStringC& getLabelText();

    std::int16_t getTextId() const { return textId_; }
    void setTextId(std::int16_t id) { textId_ = id; }
    bool isDrawn() const { return drawn_ != 0; }

protected:
    bool readTextId(UIiStreamC& in);
    void writeTextId(UIoStreamC& out) const;
    void setDrawn(bool drawn) { drawn_ = drawn ? 1 : 0; }
    // The text of the text id, else "TXTID<id>".
    UIStringC textOfId() const;
    UIStringC& label() { return label_; }

private:
    std::int16_t textId_ = -1;
    UIStringC label_;
    std::uint8_t drawn_ = 0;
};

// The dialog's title: an inverse bar across the line with the title on it,
// drawn on every draw; the text is loaded on the first.
class TitleWdgC : public TextWdgC {
public:
    static constexpr int kKind = 34;
    // The bar is this many blanks of the title's cell.
    static constexpr int kBarCharacters = 25;
    TitleWdgC() : TextWdgC(kKind) {}
    void draw(Orv12DcC* context, CommandC** command) override;
    // Whether the last draw painted the bar anew, over whatever stood on it.
    bool paintedOnLastDraw() const { return painted_ != 0; }
    // Takes the bar's rows as they are now as the bar drawn, so that the fields
    // drawn on it afterwards do not make the next draw paint it again.
    void keepShown(const Orv12DcC& context);

private:
    // The inverse bar across the line: 25 blanks in the title's cell.
    static void drawTitleBar(Orv12DcC* context, int y, const PointC& cell);
    // The rows below the bar that the title's draw may touch.
    int bottomRow(const PointC& cell) const;

    std::uint8_t loaded_ = 0;
    std::uint8_t painted_ = 0;
    // Where the last draw put the bar and what it left there.
    PointC drawnAt_;
    PointC drawnCell_;
    DrawnPagesC drawn_;
};

// A caption from the language, an adapter's caption over a "$$$" placeholder,
// or an icon that its adapter sets.
class ButtonWdgC : public TextWdgC {
public:
    static constexpr int kKind = 10;

    explicit ButtonWdgC(int kind) : TextWdgC(kind) {}
    bool readLayout(UIiStreamC& in) override;
    void draw(Orv12DcC* context, CommandC** command) override;

    // Not owned; null draws the caption. A new icon is drawn on the next draw.
    void setIcon(const BitmapC* icon)
    {
        icon_ = icon;
        setDrawn(false);
    }
    const BitmapC* getIcon() const { return icon_; }

private:
    const BitmapC* icon_ = nullptr;
};

// A label or button that the number keys select; the number is shown beside
// it when the instrument has a numeric keypad.
template <int Kind, class Base>
class NumberedWdgT : public Base {
public:
    static constexpr int kKind = Kind;

    NumberedWdgT();
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    std::int8_t getNumber() const { return number_; }
    void setNumber(std::int8_t number) { number_ = number; }
    bool showsNumber() const { return showNumber_ != 0; }

private:
    std::int8_t number_ = 0;
    std::uint8_t showNumber_ = 0;
};

class AutoNumButtonWdgC : public NumberedWdgT<37, ButtonWdgC> {
public:
    void draw(Orv12DcC* context, CommandC** command) override;
    // The label under the icon for this number, caption and keypad.
    UIStringC numberLabel(const UIStringC& caption) const;
};

class AutoNumTextWdgC : public NumberedWdgT<51, TextWdgC> {
public:
    // The number stands at this column, over whatever the line's text draws there.
    static constexpr std::int32_t kNumberColumn = 128;

    void draw(Orv12DcC* context, CommandC** command) override;
    // The text of a numbered menu line adapter when it has one.
    const UIStringC& getLabelText() override;
};
