#include "shell/ApplicationC.h"

#include "platform/Check.h"
#include "services/StatusIds.h"
#include "shell/BusyIndicator.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"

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
    DialogIC* top = topEntry();
    return top == nullptr || top->widgetHandler() != nullptr;
}

bool ApplicationC::stop()
{
    if (DialogIC* top = topEntry()) {
        top->handler().setNextHandler(nullptr);
    }
    return true;
}

bool ApplicationC::resume()
{
    DialogIC* top = topEntry();
    return top == nullptr || top->isValid();
}

bool ApplicationC::holdsDialog(const DialogIC* dialog) const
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

bool ApplicationC::refusesSecondCopy(const DialogIC* dialog, const char* request, bool topReplacesItself) const
{
    if (!holdsDialog(dialog) || (topReplacesItself && dialog == topEntry())) {
        return false;
    }
    teskDbgLogPrintf("NAVIGATION", "", "%s of dialog %d refused: it is on the stack already\n", request,
                     dialog->dialogId());
    return true;
}

bool ApplicationC::pushDialog(DialogIC* dialog)
{
    if (dialog == nullptr || dialogs_.isFull() || refusesSecondCopy(dialog, "push", false)) {
        return false;
    }
    stopBusyIndicator();
    const bool box = dialog->isModalResultPending();
    DialogIC* top = topEntry();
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
        // An open that answered 1 has built the widget tree the chain links to.
        STATION_CHECK(topEntry() == dialog && dialog->widgetHandler() != nullptr);
        setNextHandler(dialog->widgetHandler());
        dialog->onOpened();
        return true;
    }
    if (top != nullptr) {
        if (box) {
            Orv12DcC::getInstance()->setRedrawAll();
        } else {
            top->open();
        }
        setNextHandler(top->widgetHandler());
        top->onOpened();
    }
    return false;
}

DialogIC* ApplicationC::popEntry()
{
    DialogIC* popped = topEntry();
    if (popped == nullptr) {
        return nullptr;
    }
    const bool box = popped->isModalResultPending();
    popped->onClosing();
    dialogs_.pop();
    popped->close();
    DialogIC* top = topEntry();
    if (top == nullptr) {
        setNextHandler(nullptr);
        return popped;
    }
    if (box) {
        Orv12DcC::getInstance()->setRedrawAll();
    } else {
        top->open();
    }
    setNextHandler(top->widgetHandler());
    top->onOpened();
    return popped;
}

DialogIC* ApplicationC::replaceEntry(DialogIC* dialog)
{
    if (refusesSecondCopy(dialog, "replace", true)) {
        return nullptr;
    }
    DialogIC* popped = popEntry();
    if (dialog != nullptr) {
        pushDialog(dialog);
    }
    return popped;
}

void ApplicationC::deleteAllDialogs()
{
    while (DialogIC* dialog = dialogs_.pop()) {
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
