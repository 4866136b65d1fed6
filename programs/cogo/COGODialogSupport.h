#pragma once
// What the COGO dialogs share: the keys a menu or query refuses, answering a
// command slot (the command there is deleted first), and the routing of a
// key through the focused field to the dialog's own keys and commands.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventHandlerC.h"
#include "shell/TeskWrappers.h"

class AdgetC;
class DialogAdgC;

namespace cogo {
// The user keys, DIST, ALL and FNC: the keys a menu or query refuses.
inline bool isUserOrMeasuringKey(std::uint32_t code)
{
    return code >= ui_keys::kUser1 && code <= ui_keys::kFnc;
}

// A dialog command (id 0) that replaces the top dialog, pushes over it, or pops it.
void replaceDialogBy(CommandC** command, DialogAdgC* next);
void pushDialogBy(CommandC** command, DialogAdgC* next);
void popDialog(CommandC** command);
// The key is consumed: a no-operation.
void consumeKey(CommandC** command);
// The alarm, and the key consumed.
void refuseKey(CommandC** command);
// Whether the field of the dialog's shown page that has the focus is the adapter's widget.
bool hasFocus(const DialogAdgC& dialog, const AdgetC& field);

// A key goes to the focused field first, then to onKey (which sees what the
// field put into the slot); a command that results without a target is the
// dialog's and is handled at once. Other events go to onOther.
template <class Dialog, class OnKey, class OnOther>
void routeEvent(Dialog& dialog, EventC* event, CommandC** command, OnKey onKey, OnOther onOther)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        onOther();
        return;
    }
    if (EventHandlerC* next = dialog.getNextHandler()) {
        next->handleEvent(event, command);
    }
    onKey(key->getKeyCode());
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(&dialog);
        }
        dialog.handleCommand(command);
    }
}

} // namespace cogo
