#pragma once
// An input method that records what the editors tell it, and a key helper.
#include <cstring>
#include <string>

#include "shell/EventC.h"
#include "shell/display/InputFocus.h"
#include "shell/resources/UIStringC.h"
#include "ui/input/InputMethodEditorC.h"

namespace edtest {

inline std::string narrow(const UIStringC& text)
{
    char buffer[64] = {};
    text.toAscii(buffer, sizeof buffer);
    return buffer;
}

class RecordingInputMethod : public InputMethodEditorC {
public:
    RecordingInputMethod() : InputMethodEditorC(kSoftkeys) {}
    ~RecordingInputMethod() override
    {
        if (getInputFocus() == this)
            setInputFocus(nullptr, nullptr);
    }
    InputFocusHolderI* yieldFocus(void*) override { return this; }
    void takeFocus() { setInputFocus(this, nullptr); }

    void setAllowedChars(const UIStringC& text) override { allowed = narrow(text); }
    void setOrigin(const PointC&) override {}
    void setCursorColumn(int column) override { cursorColumn = column; }
    void setCursorChar(char c) override { cursorChar = c; }
    char getCursorChar() const override { return cursorChar; }
    bool isValid() const override { return true; }
    bool isComposing() const override { return composing; }

    std::string allowed;
    int cursorColumn = -1;
    char cursorChar = ' ';
    bool composing = false;
};

} // namespace edtest
