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

bool ApplicationC::pushDialog(DialogAdgC* dialog)
{
    if (dialog == nullptr || dialogs_.isFull()) {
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
