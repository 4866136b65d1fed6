#include "shell/ApplicationC.h"

#include "services/StatusIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/BusyAnimation.h"

ApplicationC::~ApplicationC() { deleteAllDialogs(); }

void ApplicationC::handleEvent(EventC* event, CommandC** command) { EventHandlerC::handleEvent(event, command); }

void ApplicationC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Dlg) {
        claimDialogCommand(*command);
        return;
    }
    EventHandlerC::handleCommand(command);
}

void ApplicationC::claimDialogCommand(CommandC* command) { static_cast<DlgCmdC*>(command)->setApplication(this); }

bool ApplicationC::start()
{
    DialogAdgC* top = topDialog();
    return top == nullptr || top->getWidget() != nullptr;
}

bool ApplicationC::stop()
{
    if (DialogAdgC* top = topDialog()) {
        top->setNextHandler(nullptr);
    }
    return true;
}

bool ApplicationC::resume()
{
    DialogAdgC* top = topDialog();
    return top == nullptr || top->isValid();
}

bool ApplicationC::holdsDialog(const DialogAdgC* dialog) const
{
    if (dialog == nullptr) {
        return false;
    }
    for (int place = 0; place < dialogs_.count(); ++place) {
        if (dialogs_.at(place) == dialog) {
            return true;
        }
    }
    return false;
}

bool ApplicationC::refusesSecondCopy(const DialogAdgC* dialog, const char* request, bool topReplacesItself) const
{
    if (!holdsDialog(dialog) || (topReplacesItself && dialog == topDialog())) {
        return false;
    }
    teskDbgLogPrintf("NAVIGATION", "", "%s of dialog %d refused: it is on the stack already\n", request,
                     dialog->getId());
    return true;
}

bool ApplicationC::pushDialog(DialogAdgC* dialog)
{
    if (dialog == nullptr || dialogs_.isFull() || refusesSecondCopy(dialog, "push", false)) {
        return false;
    }
    forceStop(getBusyAnimation());
    const bool box = dialog->isModalResultPending();
    DialogAdgC* top = topDialog();
    if (top != nullptr) {
        const bool topIsBox = top->isModalResultPending();
        if (!box && topIsBox) {
            return false;
        }
        top->onClosing();
        // A box leaves the dialog under it open.
        if (!box) {
            top->close();
        }
    }
    if (dialog->open() == 1) {
        dialogs_.push(dialog);
        setNextHandler(dialog->getWidget());
        dialog->onOpened();
        return true;
    }
    if (top != nullptr) {
        if (box) {
            Orv12DcC::getInstance()->setRedrawAll();
        } else {
            top->open();
        }
        setNextHandler(top->getWidget());
        top->onOpened();
    }
    return false;
}

DialogAdgC* ApplicationC::popDialog()
{
    DialogAdgC* popped = topDialog();
    if (popped == nullptr) {
        return nullptr;
    }
    const bool box = popped->isModalResultPending();
    popped->onClosing();
    dialogs_.pop();
    popped->close();
    DialogAdgC* top = topDialog();
    if (top == nullptr) {
        setNextHandler(nullptr);
        return popped;
    }
    if (box) {
        Orv12DcC::getInstance()->setRedrawAll();
    } else {
        top->open();
    }
    setNextHandler(top->getWidget());
    top->onOpened();
    return popped;
}

DialogAdgC* ApplicationC::replaceDialog(DialogAdgC* dialog)
{
    if (refusesSecondCopy(dialog, "replace", true)) {
        return nullptr;
    }
    DialogAdgC* popped = popDialog();
    if (dialog != nullptr) {
        pushDialog(dialog);
    }
    return popped;
}

void ApplicationC::deleteAllDialogs()
{
    while (DialogAdgC* dialog = dialogs_.pop()) {
        delete dialog;
    }
    setNextHandler(nullptr);
}

void UserApplicationC::handleEvent(EventC* event, CommandC** command) { ApplicationC::handleEvent(event, command); }

void UserApplicationC::handleCommand(CommandC** command) { ApplicationC::handleCommand(command); }

bool UserApplicationC::stop()
{
    short measuring = 0;
    if (teskGetStatus(status::measurementState, measuring) == 0 && measuring != 0) {
        teskMeasDist(0, true);
    }
    return ApplicationC::stop();
}
