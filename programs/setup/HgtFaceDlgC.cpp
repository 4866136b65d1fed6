/*
 * Holds the program between the two faces of one target until the reported face differs from
 * remeasureFace. The result dialog sets that value before it opens this dialog, and the measuring
 * dialog replaces this one once the face has changed.
 */
#include "programs/setup/HgtFaceDlgC.h"

#include "appsvc/SurveyMessageBoxes.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtTargetDlgC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

HgtFaceDlgC::HgtFaceDlgC() : UserDialogAdgC(kDialogId, 0), model_(topHeightTransferModel()) {}

void HgtFaceDlgC::onOpened()
{
    if (teskMeasAngle() != 0) {
        teskMeasAngle();
    }
    UserDialogAdgC::onOpened();
}

void HgtFaceDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || event->getType() != EventC::Measurement) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The next handler sees the event first, but handleMeasurementEvent deletes any command it
    // leaves, so the face check alone decides what follows.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleMeasurementEvent(command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void HgtFaceDlgC::handleMeasurementEvent(CommandC** command)
{
    delete *command;
    *command = nullptr;
    const short face = readStatus(status::lastMeasurementFace, 0);
    // With remeasureFace 0, a status of 0 keeps waiting and a status of 1 goes on. Without a model
    // the dialog also just waits.
    if (model_ == nullptr || face == static_cast<short>(model_->remeasureFace)) {
        // Still the face of the first observation: the dialog keeps waiting.
        double display = 0.0;
        double hz = 0.0;
        readMeasurementValue(systemValue::horizontalAngle, kRelationCurrent, display, hz);
        *command = new NopCmdC(0);
        return;
    }
    // The coming observation belongs to the current target, so it must not count as a new one and
    // raise targetCount.
    model_->existingTarget = 1;
    model_->newTargetPending = 0;
    auto* replace = new DlgCmdC(0);
    replace->setRequest(new HgtTargetDlgC(), DlgCmdC::Replace);
    *command = replace;
}

bool HgtFaceDlgC::isValid() { return UserDialogAdgC::isValid() && getKind() == kDialogKind; }
