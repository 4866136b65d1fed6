#include "shell/display/InputFocus.h"

namespace {
InputFocusHolderI* focusHolder = nullptr;
} // namespace

InputFocusHolderI* setInputFocus(InputFocusHolderI* holder, void* argument)
{
    if (holder == focusHolder) {
        return holder;
    }
    if (focusHolder != nullptr && focusHolder->yieldFocus(argument) != focusHolder) {
        return nullptr;
    }
    focusHolder = holder;
    return holder;
}

InputFocusHolderI* getInputFocus()
{
    return focusHolder;
}
