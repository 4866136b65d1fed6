#pragma once
// The base of every field widget: the text drawn last, the focus, the two
// focus orders of the layout and the width in characters.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/widgets/WidgetC.h"

class CommandC;
class LeafAdgC;
class Orv12DcC;

class LeafWdgC : public WidgetC {
public:
    enum OrderT { kEnterOrder = 0, kArrowOrder = 1 };

    LeafWdgC(int kind, std::int16_t width);

    void draw(Orv12DcC* context, CommandC** command) override;
    void setAdapter(AdgetC* adapter) override;
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;

    // Empties the cached text so that the next draw repaints.
    virtual void invalidate();
    // The adapter's text to show; null without adapter or when there is nothing to show.
    virtual const UIStringC* getText();

    bool isFocused() const { return focused_ != 0; }
    void setFocused(bool focused) { focused_ = focused ? 1 : 0; }
    bool keepsFocus() const { return keepsFocus_ != 0; }
    void setKeepsFocus(bool keeps) { keepsFocus_ = keeps ? 1 : 0; }
    // 0 the enter order, 1 the arrow order; -1 for any other order kind.
    int getOrder(int order) const;
    void setOrder(int order, std::int8_t value);
    std::int16_t getWidth() const { return width_; }
    void setWidth(std::int16_t width) { width_ = width; }
    // The adapter as a leaf adapter; null when there is none or it is another kind.
    LeafAdgC* getLeafAdapter() const { return leafAdapter_; }
    // A field on the title's dark bar is drawn light on dark; its page says so.
    void setOnTitleBar(bool on) { onTitleBar_ = on ? 1 : 0; }
    bool isOnTitleBar() const { return onTitleBar_ != 0; }

protected:
    bool acceptsAdapter(const AdgetC* adapter) const override;

private:
    UIStringC cachedText_;
    // The adapter's leaf cast, made once when it is bound: the drawing and the
    // focus search ask for it on every draw and key. acceptsAdapter keeps the
    // cast it made for the setAdapter that follows it when a layout is read.
    LeafAdgC* leafAdapter_ = nullptr;
    mutable const AdgetC* acceptedAdapter_ = nullptr;
    mutable LeafAdgC* acceptedLeaf_ = nullptr;
    std::uint8_t focused_ = 0;
    std::uint8_t keepsFocus_ = 0;
    std::uint8_t onTitleBar_ = 0;
    std::int8_t enterOrder_ = -1;
    std::int8_t arrowOrder_ = -1;
    std::int16_t width_;
};
