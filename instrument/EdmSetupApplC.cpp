/*
 * Runs the settings program around one shared record: start loads it and pushes the first page,
 * the pages edit it in place, and leaving either saves or drops it. An application command
 * reaching handleCommand triggers the save before the base class acts on it. ESC takes the same
 * way out but marks itself first, so that the save is skipped.
 */
#include "instrument/EdmSetupApplC.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EsuBoxes.h"
#include "instrument/EsuSetDlgC.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"

EdmSetupApplC::EdmSetupApplC()
{
    int dialogId = -1;
    if (Orv12C* root = Orv12C::getRoot()) {
        if (ApplicationC* top = root->topApplication(); top != nullptr && top->topDialog() != nullptr) {
            dialogId = top->topDialog()->getId();
        }
    }
    settings_.programNumber = static_cast<std::uint8_t>(getApplicationIdOfDialog(dialogId));
}

EdmSetupApplC::~EdmSetupApplC() { deleteAllDialogs(); }

bool EdmSetupApplC::start()
{
    resetDistance();
    settings_.load();
    auto* page = new EsuSetDlgC(&settings_);
    // A page that was not accepted still belongs to this method and is deleted here; the empty
    // dialog stack then makes start fail.
    if (!pushDialog(page)) {
        delete page;
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return true;
}

bool EdmSetupApplC::stop()
{
    UserApplicationC::stop();
    deleteAllDialogs();
    return true;
}

void EdmSetupApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    // The pages see the key first; ESC leaves the program only when none of them answered it with
    // a command.
    if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc) {
        leaveOnEscape(command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void EdmSetupApplC::leaveOnEscape(CommandC** command)
{
    if (settings_.isChanged()) {
        EsuTermDlgC box;
        // Any answer but 1 stays in the program, and the empty command marks the key as dealt
        // with.
        if (box.doModal() != 1) {
            *command = new NopCmdC(0);
            return;
        }
    }
    if (settings_.laserPointer != settings_.loaded.laserPointer) {
        teskSetStatus(status::laserPointerOn, settings_.loaded.laserPointer);
    }
    // Has to be set before the command below reaches handleCommand, or saveOnLeave would store the
    // changes just given up.
    closingByEscape_ = 1;
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    *command = leave;
}

void EdmSetupApplC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Appl) {
        saveOnLeave();
    }
    UserApplicationC::handleCommand(command);
}

void EdmSetupApplC::saveOnLeave()
{
    if (!settings_.isChanged() || closingByEscape_ != 0) {
        return;
    }
    // A refused write is not reported as saved, and no corrections record tells of values not in force.
    if (!settings_.store()) {
        teskBeepAlarm();
        return;
    }
    EsuSaveDlgC box;
    showOnceSaved(box);
    settings_.storeCorrections();
}
