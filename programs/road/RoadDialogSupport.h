#pragma once
// What the road stake-out dialogs share: handing the next dialog to the
// program in place of themselves and a consumed key.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventHandlerC.h"
#include "shell/TeskWrappers.h"

class DialogAdgC;

// The command slot becomes a dialog command that replaces the top dialog by the given one.
void replaceDialogBy(CommandC** command, DialogAdgC* next);
// The command slot becomes a dialog command that pushes the given dialog.
void pushDialogBy(CommandC** command, DialogAdgC* next);
// The command slot becomes a no-operation: the key was consumed.
void consumeKey(CommandC** command);
// The alarm, and the key consumed.
void refuseKey(CommandC** command);
// Hands a command without a target to the dialog, which handles it at once.
template <class Dialog> void handOver(Dialog& dialog, CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getTarget() == nullptr) {
        (*command)->setTarget(&dialog);
    }
    dialog.handleCommand(command);
}

// The events of a measuring dialog: every event goes to the focused field
// first; then a key to the dialog's own keys (onKey, which sees the command
// the field gave), a finished distance to the dialog's renewal
// (onMeasurement) and is consumed; a command without a target that results
// is the dialog's and is handled at once.
template <class Dialog, class OnKey, class OnMeasurement>
void routeMeasuringEvent(Dialog& dialog, EventC* event, CommandC** command, OnKey onKey,
                         OnMeasurement onMeasurement)
{
    *command = nullptr;
    if (EventHandlerC* next = dialog.getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (KeyEvtC* key = KeyEvtC::fromEvent(event)) {
        onKey(key->getKeyCode());
    } else if (event->getType() == EventC::Measurement) {
        onMeasurement();
        consumeKey(command);
        return;
    }
    handOver(dialog, command);
}
