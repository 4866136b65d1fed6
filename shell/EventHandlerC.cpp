#include "shell/EventHandlerC.h"

void EventHandlerC::handleEvent(EventC* event, CommandC** command)
{
    if (next_ == nullptr) {
        *command = nullptr;
        return;
    }
    next_->handleEvent(event, command);
    handleCommand(command);
}

void EventHandlerC::draw(Orv12DcC* context, CommandC** command)
{
    if (next_ == nullptr) {
        *command = nullptr;
        return;
    }
    next_->draw(context, command);
    handleCommand(command);
}

void EventHandlerC::handleCommand(CommandC**) {}
