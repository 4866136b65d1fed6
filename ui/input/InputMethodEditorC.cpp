#include "ui/input/InputMethodEditorC.h"

InputMethodEditorC* getFocusedInputMethod() { return dynamic_cast<InputMethodEditorC*>(getInputFocus()); }

std::uint16_t toEditorChar(std::uint16_t c)
{
    if (c == '/')
        return '#';
    if (c == '%')
        return '&';
    return c;
}

// Stand-in until the input methods exist: the method that already holds the focus.
InputMethodEditorC* selectInputMethod() { return getFocusedInputMethod(); }
