#pragma once
// A link of the handler chain. An event travels down the chain first; on the
// way back each handler may claim or replace the command that came back.
class CommandC;
class EventC;
class Orv12DcC;

class EventHandlerC {
public:
    EventHandlerC() = default;
    virtual ~EventHandlerC() = default;
    EventHandlerC(const EventHandlerC&) = delete;
    EventHandlerC& operator=(const EventHandlerC&) = delete;

    // The command reference points at the command pointer that handlers may
    // create, replace or delete; events stay with the loop.
    virtual void handleEvent(EventC* event, CommandC** command);
    virtual void draw(Orv12DcC* context, CommandC** command);
    virtual void handleCommand(CommandC** command);

    EventHandlerC* getNextHandler() const { return next_; }
    void setNextHandler(EventHandlerC* next) { next_ = next; }

private:
    EventHandlerC* next_ = nullptr;
};
