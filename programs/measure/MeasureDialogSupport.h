#pragma once
// What the dialogs of the measuring programs share: reading a measured value,
// the command slot, the program-level keys and the event routing of a
// measuring dialog (a key goes down the field chain first and then to the
// dialog's own keys; a measurement event goes down the chain, refreshes the
// dialog and is consumed; a command that results without a target is the
// dialog's and is handled at once).
#include <cmath>
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "platform/SightReduction.h"
#include "services/SPLMgr/SPLTypes.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"

namespace measure_keys = ui_keys;

// A measured value of the system pool; no value when it cannot be read.
inline double readMeasured(unsigned short id, VALUE_RELATION relation = kRelationCurrent)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return readMeasurementValue(id, relation, display, value) == 1 ? value : HUGE_VAL;
}

inline bool hasValue(double value) { return value != HUGE_VAL; }

// The horizontal distance between two points by their coordinate differences, on the ground and in the grid.
// Coordinates are grid coordinates, so their plan distance is the grid distance already; on the ground it is
// that without the sea-level and projection scale in force (system values 523 and 524). When the scale cannot
// be read, the plan distance stands for the ground and the grid distance has no value.
void planDistances(double eastDifferenceM, double northDifferenceM, double& groundM, double& gridM);

inline void consumeCommand(CommandC** command, EventHandlerC* target = nullptr)
{
    replaceCommand(command, new NopCmdC(0));
    if (target != nullptr) {
        (*command)->setTarget(target);
    }
}

// The program ends (return to its caller).
inline CommandC* newReturnCommand()
{
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    return leave;
}

inline CommandC* newCallCommand(ApplicationC* application)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    return call;
}

inline CommandC* newDialogCommand(DialogAdgC* dialog, std::uint32_t operation)
{
    auto* change = new DlgCmdC(0);
    change->setRequest(dialog, operation);
    return change;
}

// A step for the program, aimed at the dialog that asks for it.
inline CommandC* newStepCommand(DialogAdgC* dialog, std::uint32_t value)
{
    auto* step = new UserDlgCmdC(0, value);
    step->setTarget(dialog);
    return step;
}

// The FNC menu pushed over the dialog, built with the program number for both of its numbers.
CommandC* newFncMenuCommand(int programNumber);
// An FNC menu on top of a program's dialogs is popped and deleted.
void dropFncMenu(ApplicationC& application);
// Every dialog is popped; all but kept (which its owner deletes) are deleted.
void deleteDialogsExcept(ApplicationC& application, const DialogAdgC* kept);

// A program's own handling of a key: the top dialog first; a key it left
// without a command goes to ownKey; a resulting command without a target is
// the program's and is handled at once. Any other event goes to the base.
template <class Application, class OwnKey>
void routeProgramKey(Application& application, EventC* event, CommandC** command, OwnKey ownKey)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        application.UserApplicationC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = application.getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        ownKey(key->getKeyCode());
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(&application);
        }
        application.handleCommand(command);
    }
}

// A user key of a measuring dialog: the EDM target switch for the program,
// then onSwitch with the key consumed; any other function is run for it.
void runUserKey(std::uint32_t key, int programNumber, CommandC** command, void (*onSwitch)(void*), void* context);
template <class OnSwitch>
void runUserKey(std::uint32_t key, int programNumber, CommandC** command, OnSwitch onSwitch)
{
    runUserKey(key, programNumber, command, [](void* c) { (*static_cast<OnSwitch*>(c))(); }, &onSwitch);
}

// False, with nothing done, for any other event than a key or a measurement.
template <class OwnKey, class OnMeasurement>
bool routeMeasuringEvent(DialogAdgC& dialog, EventC* event, CommandC** command, OwnKey ownKey,
                         OnMeasurement onMeasurement)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    const bool measurement = event != nullptr && event->getType() == EventC::Measurement;
    if (key == nullptr && !measurement) {
        return false;
    }
    if (EventHandlerC* next = dialog.getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (key != nullptr) {
        if (*command == nullptr) {
            ownKey(*key);
        }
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

class FSFieldbookItemC;
class OSTCoordPointC;

// The instrument's station (system values 84 to 86) with its instrument height (88) as the fourth value;
// what cannot be read has no value, a station without height keeps none.
OSTCoordPointC readInstrumentStation();

// The date and time of the instrument, the program number (sub-id 0), the current job (system text 913), flag 0.
void stampResultRecord(FSFieldbookItemC& record, int programNumber);
// True when the recording target is the job (status 76 is 0).
bool resultGoesToJob();
// The notice that a program's result was not stored because records go to the interface.
void showResultNotStoredNotice();
