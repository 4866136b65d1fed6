#pragma once
// The event routing of the reference-line measuring dialogs: a key goes down
// the field chain first and then to the dialog's own keys; a measurement event
// goes down the chain, refreshes the dialog and is consumed; a command that
// results without a target is the dialog's and is handled at once.
#include <cmath>

#include "appsvc/SurveyMessageBoxes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "ui/adapters/DialogAdgC.h"

// A measurement value of the system pool; no value when it cannot be read.
inline double readRefLineValue(unsigned short id, VALUE_RELATION relation = kRelationCurrent)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return readMeasurementValue(id, relation, display, value) == 1 ? value : HUGE_VAL;
}

// Target minus measured; no value when either has none.
inline double refLineDifference(double target, double measured)
{
    return target != HUGE_VAL && measured != HUGE_VAL ? target - measured : HUGE_VAL;
}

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
