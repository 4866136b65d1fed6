#pragma once
// The event routing of the reference-line measuring dialogs: a key goes down
// the field chain first and then to the dialog's own keys; a measurement event
// goes down the chain, refreshes the dialog and is consumed; a command that
// results without a target is the dialog's and is handled at once.
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "ui/adapters/DialogAdgC.h"

// False, with nothing done, for any other event.
template <class OwnKey, class OnMeasurement>
bool routeMeasuringEvent(DialogAdgC& dialog, EventC* event, CommandC** command, OwnKey ownKey,
                         OnMeasurement onMeasurement)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    const bool measurement = event != nullptr && event->getType() == EventC::Measurement;
    if (key == nullptr && !measurement) {
        return false;
    }
    *command = nullptr;
    if (EventHandlerC* next = dialog.getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (key != nullptr) {
        ownKey(*key);
    } else {
        onMeasurement();
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(&dialog);
        }
        dialog.handleCommand(command);
    }
    return true;
}
