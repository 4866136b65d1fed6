#pragma once
// Multi-tap entry on a numeric keypad: the input method, then its view, then
// its controller in one handler chain.
#include <cstdint>

#include "ui/input/ChoiceCtrlC.h"
#include "ui/input/ImeViewC.h"
#include "ui/input/InputMethodEditorC.h"

class NumKeyImeC : public InputMethodEditorC {
public:
    // Mode word bits.
    static constexpr std::uint16_t kCursorAlwaysOn = 0x001;
    static constexpr std::uint16_t kInverseCursorChar = 0x002;
    static constexpr std::uint16_t kNoUnderline = 0x004;
    static constexpr std::uint16_t kNoBar = 0x008;
    static constexpr std::uint16_t kBeepOnTimeout = 0x010;
    static constexpr std::uint16_t kTimeoutTakes = 0x020;
    static constexpr std::uint16_t kThirdMode = 0x040;
    static constexpr std::uint16_t kFieldMode = 0x400;
    static constexpr std::uint16_t kLetters = 0x800;
    static constexpr int kAllowedSize = 57;

    NumKeyImeC();
    ~NumKeyImeC() override;

    static NumKeyImeC& getInstance();
    static NumKeyImeC* acquire();

    InputFocusHolderI* yieldFocus(void*) override { return this; }
    void setActive(bool active) override;
    void setFlags(std::uint16_t bits) override;
    void clearFlags(std::uint16_t bits) override;
    bool isComposing() const override { return controller_.isPending(); }
    void setCursorState(std::uint16_t state) override;
    void setAllowedChars(const UIStringC& allowed) override;
    void setOrigin(const PointC& origin) override { view_.setOrigin(origin); }
    void setCursorColumn(int column) override;
    void setCursorChar(char c) override { controller_.setPendingChar(c); }
    char getCursorChar() const override { return controller_.getPendingChar(); }
    std::uint16_t setModeBits(std::uint16_t bits) override;
    std::uint16_t getModeBits() const override { return mode_; }
    bool isValid() const override;

    bool isAllowed(char c) const;
    // The mode word as a whole, for the editors that need another than the built-in one.
    void setModeWord(std::uint16_t mode) { mode_ = mode; }
    void clearModeBits(std::uint16_t bits) { mode_ = static_cast<std::uint16_t>(mode_ & ~bits); }
    ChoiceCtrlC& getController() { return controller_; }
    ImeViewC& getView() { return view_; }

private:
    char allowed_[kAllowedSize] = {};
    std::uint8_t allowedSet_ = 1;
    ChoiceCtrlC controller_{this};
    ImeViewC view_{this};
    std::uint16_t mode_ = 0xFFFF;
};
