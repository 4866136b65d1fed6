#pragma once
// An application of the handler chain: it owns a stack of dialogs, and its next
// handler is the widget of the top dialog.
#include "shell/BoundedStackC.h"
#include "shell/DialogIC.h"
#include "shell/EventHandlerC.h"

class DialogAdgC;

class ApplicationC : public EventHandlerC {
public:
    static constexpr int kMaxDialogs = 13;

    ApplicationC() = default;
    ~ApplicationC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    // Claims dialog commands as their executor.
    void handleCommand(CommandC** command) override;

    // True when there is no dialog or the top dialog has a widget.
    virtual bool start();
    virtual bool stop();
    virtual bool resume();

    // The dialogs come back as the toolkit's adapters, which is what the code above works with.
    DialogAdgC* topDialog() const { return adapterOf(dialogs_.top()); }
    // The same for the framework, which knows a dialog only by its interface.
    DialogIC* topEntry() const { return dialogs_.top(); }
    int dialogCount() const { return dialogs_.count(); }
    // True when the dialog is on the stack, at any place.
    bool holdsDialog(const DialogIC* dialog) const;
    // False when refused; a refused dialog stays with the caller. A dialog that is already on the
    // stack is refused (with a debug-log line): one object twice on the stack would be deleted twice.
    bool pushDialog(DialogIC* dialog);
    // The removed dialog, which the caller deletes; null when there is none.
    DialogAdgC* popDialog() { return adapterOf(popEntry()); }
    DialogIC* popEntry();
    // Pops (returning the popped dialog to the caller), then pushes the given one unless it is null.
    // The top dialog may replace itself (it is opened again); a dialog further down the stack is
    // refused with a debug-log line, nothing is popped and the result is null.
    DialogAdgC* replaceDialog(DialogIC* dialog) { return adapterOf(replaceEntry(dialog)); }
    DialogIC* replaceEntry(DialogIC* dialog);
    // Pops and deletes every dialog.
    void deleteAllDialogs();

protected:
    void claimDialogCommand(CommandC* command);

private:
    // True (and logged) when the dialog may not go on the stack: it is there below the top, or at the
    // top unless the top may replace itself.
    bool refusesSecondCopy(const DialogIC* dialog, const char* request, bool topReplacesItself) const;
    static DialogAdgC* adapterOf(DialogIC* dialog) { return dialog != nullptr ? dialog->adapter() : nullptr; }

    BoundedStackC<DialogIC, kMaxDialogs> dialogs_;
};

// The base of every program's application.
class UserApplicationC : public ApplicationC {
public:
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // Stops a running distance measurement first.
    bool stop() override;
};
