/*
 * Lets the user pick one of two methods and opens the first measuring dialog for it. A list line
 * and a soft key both send a user command built on the same prototype, so handleCommand tells them
 * apart by target and, for the soft key bar, by pressed key.
 */
#include "programs/measure/MlnSelectDlgC.h"

#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/MlnDataC.h"
#include "programs/measure/MlnMeasDialogs.h"

MlnSelectDlgC::MlnSelectDlgC(MlnDataC* data)
    : UserDialogAdgC(kDialogId, 0),
      data_(data),
      polygonalLine_(kPolygonalLine, &prototype_),
      radialLine_(kRadialLine, &prototype_),
      softkeys_(kSoftkeys)
{
    // The id of each line serves as its text id as well.
    polygonalLine_.setText(kPolygonalLine);
    radialLine_.setText(kRadialLine);
    softkeys_.addKey(kPolygonalKey, &prototype_);
    softkeys_.addKey(kRadialKey, &prototype_);
}

bool MlnSelectDlgC::isValid()
{
    return UserDialogAdgC::isValid() && polygonalLine_.isValid() && radialLine_.isValid() && softkeys_.isValid();
}

void MlnSelectDlgC::handleEvent(EventC* event, CommandC** command)
{
    // The empty handler means that this dialog adds no key handling of its own to routeKey().
    routeKey(event, command, [](const KeyEvtC&) {});
}

void MlnSelectDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* target = (*command)->getTarget();
    const bool polygonal =
        target == &polygonalLine_ || (target == &softkeys_ && softkeys_.getPressedKey() == kPolygonalKey);
    const bool radial = target == &radialLine_ || (target == &softkeys_ && softkeys_.getPressedKey() == kRadialKey);
    if (!polygonal && !radial) {
        // A user command that matches neither choice ends here and leaves the data untouched.
        consumeCommand(command);
        return;
    }
    // Data from an earlier line is reset before the method is set and the measuring dialog
    // receives the object.
    data_->reset();
    data_->setMethod(polygonal ? MlnDataC::kPolygonal : MlnDataC::kRadial);
    DialogAdgC* first = polygonal ? static_cast<DialogAdgC*>(new MlnMeasPolygonal1DlgC(data_))
                                  : new MlnMeasRadial1DlgC(data_);
    replaceCommand(command, newDialogCommand(first, DlgCmdC::Replace));
}
