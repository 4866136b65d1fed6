#pragma once
// The event routing of the reference-line measuring dialogs: a key goes down
// the field chain first and then to the dialog's own keys; a measurement event
// goes down the chain, refreshes the dialog and is consumed; a command that
// results without a target is the dialog's and is handled at once.
#include <cmath>

#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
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

// The EDM's tracking modes, with a prism and without: a measurement there brings a new distance too.
inline bool edmIsTracking()
{
    constexpr short kTrackingMode = 5;
    constexpr short kReflectorlessTrackingMode = 9;
    const short mode = readStatus(status::edmMode, 0);
    return mode == kTrackingMode || mode == kReflectorlessTrackingMode;
}

// The routing of the arc measuring dialogs: DIST measures and ALL measures and records, each consumed
// when the fields made no command; a measurement refreshes the results, once more while the EDM tracks.
template <class Measure, class MeasureAndRecord, class Refresh>
bool routeArcMeasuringEvent(DialogAdgC& dialog, EventC* event, CommandC** command, Measure measure,
                            MeasureAndRecord measureAndRecord, Refresh refresh)
{
    const auto ownKey = [&](const KeyEvtC& key) {
        if (*command != nullptr) {
            return;
        }
        if (key.getKeyCode() == ui_keys::kDistance) {
            measure();
            *command = new NopCmdC(0);
        } else if (key.getKeyCode() == ui_keys::kAll) {
            measureAndRecord();
            *command = new NopCmdC(0);
        }
    };
    const auto onMeasurement = [&] {
        refresh();
        if (edmIsTracking()) {
            refresh();
        }
    };
    return routeMeasuringEvent(dialog, event, command, ownKey, onMeasurement);
}

// A command of the point id's field checks the id for a double; one of the reflector height's field sets
// the target height and refreshes the results. False for a command of any other target.
template <class Refresh>
bool takeArcFieldCommand(const CommandC& command, const EventHandlerC& pointIdField, UIStringC& pointId,
                         const EventHandlerC& heightField, double height, Refresh refresh)
{
    if (command.getTarget() == &pointIdField) {
        checkDoublePointId(pointId, 0, true, true);
        return true;
    }
    if (command.getTarget() == &heightField) {
        teskSetSysValue(systemValue::targetHeight, height, false);
        refresh();
        return true;
    }
    return false;
}
