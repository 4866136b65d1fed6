#pragma once
// The common base of the input methods: what turns keys into characters for
// the focused field's editor. Each method exists once; one holds the input focus.
#include <cstdint>

#include "shell/EventHandlerC.h"
#include "shell/display/InputFocus.h"
#include "shell/display/PointC.h"

class UIStringC;

class InputMethodEditorC : public EventHandlerC, public InputFocusHolderI {
public:
    enum KindT : std::uint16_t { kMultiTap = 2, kSoftkeys = 3, kWideSoftkeys = 4 };
    // Field flags the editors set, one entry mode at a time.
    static constexpr std::uint16_t kNumericFlag = 2;
    static constexpr std::uint16_t kLetterFlag = 4;
    static constexpr std::uint16_t kThirdModeFlag = 8;
    // Cursor states: 1 and 2 no blinking cursor, 3 a blinking insert cursor.
    static constexpr std::uint16_t kBlinkingCursor = 3;

    explicit InputMethodEditorC(std::uint16_t kind) : kind_(kind) {}

    std::uint16_t getKind() const { return kind_; }
    virtual void setActive(bool active) { active_ = active ? 1 : 0; }
    virtual bool isActive() const { return active_ != 0; }
    virtual void setFlags(std::uint16_t bits) { fieldFlags_ = static_cast<std::uint16_t>(fieldFlags_ | bits); }
    virtual void clearFlags(std::uint16_t bits) { fieldFlags_ = static_cast<std::uint16_t>(fieldFlags_ & ~bits); }
    std::uint16_t getFlags() const { return fieldFlags_; }
    // Whether a character is under way (a multi-tap cycle).
    virtual bool isComposing() const { return false; }
    virtual void setCursorState(std::uint16_t state) { cursorState_ = state; }
    virtual std::uint16_t getCursorState() const { return cursorState_; }
    virtual void setAllowedChars(const UIStringC& allowed) = 0;
    virtual void setOrigin(const PointC& origin) = 0;
    // Whether the method wants a text area of its own, and where it puts one of the size.
    virtual bool wantsArea() const { return false; }
    virtual PointC placeArea(const PointC&) { return PointC(-1, -1); }
    virtual void setCursorColumn(int column) = 0;
    virtual void setCursorChar(char c) = 0;
    virtual char getCursorChar() const = 0;
    virtual std::uint16_t setModeBits(std::uint16_t bits) { return bits; }
    virtual std::uint16_t getModeBits() const { return 0; }
    virtual bool isValid() const = 0;

    // The editors write it directly: 0 digit keys type their own character, 1 multi-tap.
    bool isMultiTapEnabled() const { return multiTapEnabled_ != 0; }
    void setMultiTapEnabled(bool enabled) { multiTapEnabled_ = enabled ? 1 : 0; }

private:
    std::uint16_t kind_;
    std::uint8_t active_ = 0;
    std::uint16_t cursorState_ = 1;
    std::uint8_t multiTapEnabled_ = 1;
    std::uint16_t fieldFlags_ = 0xFFFF;
};

// The input method that holds the input focus, null when none does or the holder is another kind.
InputMethodEditorC* getFocusedInputMethod();
// The character as the editors take it: "/" passes as "#" and "%" as "&".
std::uint16_t toEditorChar(std::uint16_t c);
// Gives the input focus to the instrument's input method (multi-tap with a
// numeric keypad, else soft keys); null when the holder refused.
InputMethodEditorC* selectInputMethod();
