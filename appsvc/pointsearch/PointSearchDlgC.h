#pragma once
// The common frame of the point-search dialogs: keys go to the focused field
// first and then to the dialog's own key reaction; every soft key and numbered
// line issues the shared user command, which comes back with the field or the
// bar as its target and is answered by the dialog's command reaction.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

class ApplCmdC;
class CommandC;
class DlgCmdC;
class PtSrchC;
class UserCmdC;

class PointSearchDlgC : public UserDialogAdgC {
public:
    PointSearchDlgC(std::int16_t dialogId, PtSrchC* owner);
    ~PointSearchDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // True only when the base, every field and the dialog kind are in order.
    virtual bool refresh();

    PtSrchC* getOwner() const { return owner_; }

    // The prototype that every soft key and line of these dialogs is bound to (type 1000, id 0).
    static UserCmdC* sharedCommand();
    // The adapter id of the command's target, 0 without an adapter target.
    static std::int16_t targetId(const CommandC* command);
    // Leaves the point search.
    static ApplCmdC* newReturn();
    // Replaces, pushes or pops this dialog.
    static DlgCmdC* newDialogCommand(DialogAdgC* dialog, std::uint32_t operation);

protected:
    // The dialog's reaction to a key the focused field has seen; nothing by default.
    virtual void onKey(std::uint32_t keyCode, CommandC** command);
    // The reaction to the shared user command; nothing by default.
    virtual void onUserCommand(CommandC** command);
    // The fields' refresh, for refresh.
    virtual bool refreshFields() { return true; }

private:
    PtSrchC* owner_;
};
