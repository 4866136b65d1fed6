#pragma once
// The one program-wide holder of the input focus, used by the input methods.

// What can hold the input focus: asked to give it away, a holder answers
// itself to agree and anything else to refuse.
class InputFocusHolderI {
public:
    virtual ~InputFocusHolderI() = default;
    virtual InputFocusHolderI* yieldFocus(void* argument) = 0;
};

// Gives the focus to holder; returns it, or null when the current holder refused.
InputFocusHolderI* setInputFocus(InputFocusHolderI* holder, void* argument);
InputFocusHolderI* getInputFocus();
