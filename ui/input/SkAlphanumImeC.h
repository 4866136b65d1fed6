#pragma once
// The soft-key character selection of the wide screen: a page chooser shows
// all pages at once and a soft key picks one.
#include "ui/input/SoftkeysImeC.h"

class SkAlphanumImeC : public SoftkeysImeC {
public:
    static constexpr std::int16_t kBase = 33;
    static constexpr int kTitleTextId = 32;
    static constexpr int kPanelWidth = 288;

    SkAlphanumImeC();

    static SkAlphanumImeC& getInstance();
    static SkAlphanumImeC* acquire();

    void draw(Orv12DcC* context, CommandC** command) override;
    void setActive(bool active) override;
    // The numeric flag does not change this layout.
    void setFlags(std::uint16_t bits) override { InputMethodEditorC::setFlags(bits); }
    void clearFlags(std::uint16_t bits) override { InputMethodEditorC::clearFlags(bits); }
    bool wantsArea() const override { return true; }
    PointC placeArea(const PointC& size) override;

    bool isChooserOn() const { return chooser_ != 0; }

protected:
    bool loadBuiltInPage(int textId) override;
    bool handleKey(KeyEvtC& key, CommandC** command) override;

private:
    std::uint8_t chooser_ = 1;
    UIStringC title_;
    PointC areaSize_;
    PointC areaPosition_;
};
