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
