#pragma once
// The commands that the service pages and programs answer with: each helper
// deletes the command that resulted so far and puts its own in its place.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TimerC.h"
#include "ui/adapters/AdgetC.h"
#include "ui/adapters/DialogAdgC.h"

class ApplicationC;
class DialogAdgC;

namespace service_commands {

inline void answerNothing(CommandC** command, EventHandlerC* target = nullptr)
{
    replaceCommand(command, new NopCmdC(0));
    (*command)->setTarget(target);
}

// A dialog command of the operation (replace, push or pop) for the dialog's application.
inline void answerDialog(CommandC** command, DialogAdgC* dialog, DlgCmdC::OperationT operation,
                         EventHandlerC* target = nullptr)
{
    auto* next = new DlgCmdC(0);
    next->setRequest(dialog, operation);
    next->setTarget(target);
    replaceCommand(command, next);
}

// An application command of the operation (replace, call, return or return to the bottom) for the root.
inline void answerApplication(CommandC** command, ApplicationC* application, ApplCmdC::OperationT operation)
{
    auto* next = new ApplCmdC(0);
    next->setRequest(application, operation);
    replaceCommand(command, next);
}

// The id of the adapter that issued the command, 0 when none did.
inline std::int16_t sourceId(const CommandC* command)
{
    const AdgetC* adapter = command != nullptr ? AdgetC::castFromHandler(command->getTarget()) : nullptr;
    return adapter != nullptr ? adapter->getId() : 0;
}

// True for an expiry of the running timer.
inline bool isExpiryOf(EventC* event, const TimerC& timer)
{
    const TimerEvtC* expiry = TimerEvtC::fromEvent(event);
    return expiry != nullptr && timer.isRunning() && expiry->getTimerId() == timer.getId();
}

// A timer event of a refreshing page: it goes down the chain first; an expiry
// of the page's own timer that made no command refreshes the page and is
// consumed. False for any other event, which the page handles itself.
template <class Refresh>
bool handleRefreshTick(UserDialogAdgC& page, EventC* event, CommandC** command, const TimerC& timer, Refresh refresh)
{
    if (event->getType() != EventC::Timer) {
        return false;
    }
    page.UserDialogAdgC::handleEvent(event, command);
    if (*command == nullptr && isExpiryOf(event, timer)) {
        refresh();
        answerNothing(command, &page);
    }
    return true;
}

} // namespace service_commands
