#pragma once
// What the framework needs of a dialog: the dialog stack opens, covers, closes and deletes it, the
// main loop draws it and a stop unlinks it. The toolkit's dialog adapter is the one implementation;
// the framework names that adapter only as the type it hands back to the code above.
#include <cstdint>

class DialogAdgC;
class EventHandlerC;

class DialogIC {
public:
    virtual ~DialogIC() = default;
    // The dialog as the toolkit's adapter.
    virtual DialogAdgC* adapter() = 0;
    // The dialog as a handler of the chain.
    virtual EventHandlerC& handler() = 0;
    virtual std::int16_t dialogId() const = 0;
    // The head of the dialog's widget tree; null while it is closed.
    virtual EventHandlerC* widgetHandler() const = 0;
    // 1 when the widget tree was built.
    virtual int open() = 0;
    virtual void close() = 0;
    // Called when the dialog becomes the top one and before it is covered or removed.
    virtual void onOpened() = 0;
    virtual void onClosing() = 0;
    virtual bool isValid() = 0;
    // True only for message boxes.
    virtual bool isModalResultPending() = 0;
};
