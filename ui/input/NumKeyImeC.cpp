#include "ui/input/NumKeyImeC.h"

#include <cstring>

#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStringC.h"

NumKeyImeC::NumKeyImeC() : InputMethodEditorC(kMultiTap)
{
    setNextHandler(&view_);
    view_.setNextHandler(&controller_);
}

NumKeyImeC::~NumKeyImeC()
{
    if (getInputFocus() == this)
        setInputFocus(nullptr, nullptr);
}

NumKeyImeC& NumKeyImeC::getInstance()
{
    static NumKeyImeC instance;
    return instance;
}

NumKeyImeC* NumKeyImeC::acquire()
{
    NumKeyImeC& method = getInstance();
    return setInputFocus(&method, nullptr) == &method ? &method : nullptr;
}

void NumKeyImeC::setActive(bool active)
{
    InputMethodEditorC::setActive(active);
    if (active) {
        view_.updateCaptions();
    } else {
        view_.stopBlinking();
        controller_.endTap();
    }
}

void NumKeyImeC::setFlags(std::uint16_t bits)
{
    InputMethodEditorC::setFlags(bits);
    const std::uint16_t flags = getFlags();
    if ((flags & kNumericFlag) != 0)
        mode_ |= kFieldMode;
    if ((flags & kLetterFlag) != 0)
        mode_ |= kLetters | kFieldMode;
    if ((flags & kThirdModeFlag) != 0)
        mode_ |= kThirdMode;
}

void NumKeyImeC::clearFlags(std::uint16_t bits)
{
    InputMethodEditorC::clearFlags(bits);
    const std::uint16_t flags = getFlags();
    if ((flags & kNumericFlag) == 0)
        clearModeBits(kFieldMode);
    if ((flags & kLetterFlag) == 0)
        clearModeBits(kFieldMode | kLetters);
    if ((flags & kThirdModeFlag) == 0)
        clearModeBits(kThirdMode);
}

void NumKeyImeC::setCursorState(std::uint16_t state)
{
    InputMethodEditorC::setCursorState(state);
    constexpr std::uint16_t steady = kCursorAlwaysOn | kInverseCursorChar | kNoBar;
    if (!view_.isPlainCaptions() || state == 1 || state == 2)
        mode_ |= steady;
    else if (state == kBlinkingCursor)
        clearModeBits(steady);
}

void NumKeyImeC::setAllowedChars(const UIStringC& allowed)
{
    // A text that does not convert leaves what the conversion left.
    char narrow[UIStringC::kCapacity + 1] = {};
    allowed.toAscii(narrow, sizeof narrow);
    const std::size_t length = std::strlen(narrow) < static_cast<std::size_t>(kAllowedSize - 1)
                                   ? std::strlen(narrow)
                                   : static_cast<std::size_t>(kAllowedSize - 1);
    std::memcpy(allowed_, narrow, length);
    allowed_[length] = '\0';
    allowedSet_ = 1;
}

bool NumKeyImeC::isAllowed(char c) const { return c != '\0' && std::strchr(allowed_, c) != nullptr; }

void NumKeyImeC::setCursorColumn(int column)
{
    Orv12DcC* context = Orv12DcC::getInstance();
    FontC* font = context != nullptr ? context->getDefaultFont() : nullptr;
    const int width = font != nullptr ? font->getCellSize().x : 0;
    view_.setCursor(view_.getOrigin() + PointC(column * width, 0));
}

std::uint16_t NumKeyImeC::setModeBits(std::uint16_t bits)
{
    mode_ |= bits;
    return mode_;
}

bool NumKeyImeC::isValid() const
{
    return controller_.hasOwner() && view_.hasOwner() && controller_.getRow() < 13 && controller_.getColumn() < 12;
}
