#include "shell/EventC.h"

#include <cstring>

KeyEvtC& KeyEvtC::operator=(const KeyEvtC& other)
{
    keyCode_ = other.keyCode_;
    character_ = other.character_;
    return *this;
}

KeyEvtC* KeyEvtC::fromEvent(EventC* event)
{
    return event != nullptr && event->getType() == Key ? static_cast<KeyEvtC*>(event) : nullptr;
}

TimerEvtC* TimerEvtC::fromEvent(EventC* event)
{
    return event != nullptr && event->getType() == Timer ? static_cast<TimerEvtC*>(event) : nullptr;
}

SerialIOEvtC::SerialIOEvtC(const char* line) : EventC(SerialIO)
{
    if (line != nullptr) {
        std::strncpy(line_, line, kLineBytes - 1);
    }
}
