#pragma once
// The adapter of a whole dialog: it builds the dialog's widget tree on open,
// deletes it on close and keeps the saved page and focus state in between.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/DialogIC.h"
#include "shell/EventC.h"
#include "ui/adapters/AdgetC.h"

class DialogWdgC;
class DialogWdgMementoC;
class LeafAdgC;

// The framework's dialog: the application's dialog stack and the main loop know it by DialogIC.
class DialogAdgC : public AdgetC, public DialogIC {
public:
    DialogAdgC(std::int16_t id, std::int16_t pageIndex);
    ~DialogAdgC() override;

    DialogAdgC* adapter() override { return this; }
    EventHandlerC& handler() override { return *this; }
    std::int16_t dialogId() const override { return getId(); }
    EventHandlerC* widgetHandler() const override { return getWidget(); }

    bool isValid() override;
    // 1 when the widget tree was built.
    int open() override;
    void close() override;
    // The application calls these when the dialog becomes the top one and before it is covered or removed.
    void onOpened() override {}
    void onClosing() override {}
    virtual bool getRestoreOnOpen() const { return restoreOnOpen_ != 0; }
    // The old value.
    virtual bool setRestoreOnOpen(bool restore);
    virtual void excludeFromFocus(LeafAdgC* field);
    virtual void includeInFocus(LeafAdgC* field);
    // True only for message boxes.
    bool isModalResultPending() override { return false; }

    bool focusField(LeafAdgC* field);
    bool focusFieldById(std::int16_t id);
    void showPage(std::int16_t index);
    std::int16_t getPageIndex() const { return pageIndex_; }
    DialogWdgC* getDialogWidget() const;
    const DialogWdgMementoC* getSavedState() const { return savedState_.get(); }

    // The saved state as text for a text setting: the dialog id as four
    // hexadecimal digits, then the memento's text; zero-terminated. False when
    // there is no state, it has no text form or the buffer is too small.
    bool writeStateText(char* out, std::size_t size) const;
    // Takes the state back from such a text, only for this dialog's id.
    bool readStateText(const char* text);

private:
    std::unique_ptr<DialogWdgMementoC> savedState_;
    std::uint8_t restoreOnOpen_ = 1;
    std::int16_t pageIndex_;
};

// The base of every program dialog.
class UserDialogAdgC : public DialogAdgC {
public:
    UserDialogAdgC(std::int16_t id, std::int16_t pageIndex) : DialogAdgC(id, pageIndex) {}
    void handleEvent(EventC* event, CommandC** command) override { DialogAdgC::handleEvent(event, command); }
    void handleCommand(CommandC** command) override { DialogAdgC::handleCommand(command); }
    bool isValid() override { return DialogAdgC::isValid(); }
    void onClosing() override { DialogAdgC::onClosing(); }

protected:
    // A key goes down the field chain first and then to the dialog's own keys; a
    // command that results without a target is this dialog's and is handled at
    // once. Any other event goes to the base.
    template <class OwnKeys>
    void routeKey(EventC* event, CommandC** command, OwnKeys ownKeys)
    {
        KeyEvtC* key = KeyEvtC::fromEvent(event);
        if (key == nullptr) {
            UserDialogAdgC::handleEvent(event, command);
            return;
        }
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        ownKeys(*key);
        if (*command != nullptr) {
            if ((*command)->getTarget() == nullptr) {
                (*command)->setTarget(this);
            }
            handleCommand(command);
        }
    }
};

// For dialogs drawn wholly from their layout: the dialog's layout, or
// an empty dialog widget when the language has none for it; always 1.
int openOrShowEmpty(DialogAdgC& dialog);
