#pragma once
// What the road design program's dialogs share: a key goes to the focused
// field first, then to the dialog's own keys (ESC reports step code 2 unless
// the dialog takes it); a soft key comes to the dialog's onSoftKey, a
// confirmed field is consumed. A dialog ends its step by reporting a step code
// to the program in a user dialog command targeted at itself.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class J9RoadApplC;
class RoadDesignDataC;

class J9RoadDlgBaseC : public UserDialogAdgC {
public:
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override { return UserDialogAdgC::isValid() && softkeys_.isValid(); }
    // Builds the widgets on the page the dialog is turned to.
    int open() override;

    // The selection a menu leaves for the program with its step code 3.
    std::int32_t getSelection() const { return selection_; }

protected:
    J9RoadDlgBaseC(std::int16_t dialogId, std::int16_t barId, J9RoadApplC& program);

    // Binds the function keys of the bar to the dialog.
    void addKeys(std::initializer_list<std::int16_t> keys);
    // Numbered menu lines from the first line id on, each choosing as the key of its place from the first key.
    void addLines(std::int16_t firstLine, std::int16_t firstKey, int count);
    // The slot becomes the step report of this dialog.
    void report(CommandC** command, std::uint32_t code);
    // Shows the page now, or when the dialog opens.
    void turnTo(std::int16_t page);
    std::int16_t getPage() const { return page_; }
    // A key after the fields had it (the command they gave, if any, in the slot); true when the dialog
    // consumed or reported it. The base reports ESC as step code 2 when no field took it.
    virtual bool onKey(std::uint32_t keyCode, CommandC** command);
    virtual void onSoftKey(std::int16_t key, CommandC** command) = 0;

    J9RoadApplC& program_;
    RoadDesignDataC& data_;
    UserCmdC confirm_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;
    std::int32_t selection_ = 0;

private:
    std::int16_t page_ = 0;
    struct LineT {
        std::unique_ptr<AutoNumTextAdgC> line;
        std::int16_t key;
    };
    std::vector<LineT> lines_;
};

// The finest angle display (tenths of a second, or the finest mil) for as long as a dialog that shows directions exists.
class AngleResolutionGuardC {
public:
    AngleResolutionGuardC();
    ~AngleResolutionGuardC();
    AngleResolutionGuardC(const AngleResolutionGuardC&) = delete;
    AngleResolutionGuardC& operator=(const AngleResolutionGuardC&) = delete;

private:
    short saved_ = 0;
    bool read_ = false;
};
