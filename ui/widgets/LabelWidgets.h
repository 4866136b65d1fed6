#pragma once
// Stand-in for the title, label, button and value widgets until they are built: their kinds, layout fields and a plain draw.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/widgets/LeafWdgC.h"

// A field that shows its adapter's text.
class StringWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 6;
    StringWdgC() : LeafWdgC(kKind, -1) {}
};

// A widget whose text comes from the language by text id ("TXTID<id>" when the language has none).
class TextWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 9;

    explicit TextWdgC(int kind) : LeafWdgC(kind, -1) {}
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    const UIStringC* getText() override;

    std::int16_t getTextId() const { return textId_; }
    void setTextId(std::int16_t id) { textId_ = id; }

protected:
    bool readExtra(UIiStreamC& in);
    void writeExtra(UIoStreamC& out) const;
    const UIStringC& loadLabel();

private:
    std::int16_t textId_ = -1;
    UIStringC label_;
};

class TitleWdgC : public TextWdgC {
public:
    static constexpr int kKind = 34;
    TitleWdgC() : TextWdgC(kKind) {}
    // An inverse bar across the line with the title on it.
    void draw(Orv12DcC* context, CommandC** command) override;
};

class ButtonWdgC : public TextWdgC {
public:
    static constexpr int kKind = 10;
    explicit ButtonWdgC(int kind) : TextWdgC(kind) {}
};

// A label or button that the number keys select.
template <int Kind, class Base>
class NumberedWdgT : public Base {
public:
    static constexpr int kKind = Kind;

    NumberedWdgT() : Base(Kind) {}
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    std::int8_t getNumber() const { return number_; }
    void setNumber(std::int8_t number) { number_ = number; }

private:
    std::int8_t number_ = 0;
};

class AutoNumButtonWdgC : public NumberedWdgT<37, ButtonWdgC> {};
class AutoNumTextWdgC : public NumberedWdgT<51, TextWdgC> {};
