/*
 * Routes the events of the point-search dialogs and builds the commands with which they leave or
 * change. A key event first clears the pending command, so that what is there afterwards stems
 * from this key, and then goes through routeKey to onKey. User commands end in onUserCommand, all
 * others in the base class.
 */
#include "appsvc/pointsearch/PointSearchDlgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "ui/adapters/AdgetC.h"

PointSearchDlgC::PointSearchDlgC(std::int16_t dialogId, PtSrchC* owner) : UserDialogAdgC(dialogId, 0), owner_(owner)
{
}

PointSearchDlgC::~PointSearchDlgC() = default;

UserCmdC* PointSearchDlgC::sharedCommand()
{
    // Static, because the soft keys are bound to its address and need it for as long as they
    // exist.
    static UserCmdC prototype(CommandC::User, 0);
    return &prototype;
}

std::int16_t PointSearchDlgC::targetId(const CommandC* command)
{
    // The cast gives null for a target that is no adapter, which then counts as id 0.
    const AdgetC* adapter = command != nullptr ? dynamic_cast<const AdgetC*>(command->getTarget()) : nullptr;
    return adapter != nullptr ? adapter->getId() : 0;
}

ApplCmdC* PointSearchDlgC::newReturn()
{
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    return leave;
}

DlgCmdC* PointSearchDlgC::newDialogCommand(DialogAdgC* dialog, std::uint32_t operation)
{
    auto* change = new DlgCmdC(0);
    change->setRequest(dialog, operation);
    return change;
}

void PointSearchDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (KeyEvtC::fromEvent(event) != nullptr) {
        *command = nullptr;
    }
    routeKey(event, command, [&](KeyEvtC& key) { onKey(key.getKeyCode(), command); });
}

void PointSearchDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onUserCommand(command);
        return;
    }
    DialogAdgC::handleCommand(command);
}

bool PointSearchDlgC::refresh() { return DialogAdgC::isValid() && refreshFields() && getKind() == kDialogKind; }

void PointSearchDlgC::onKey(std::uint32_t, CommandC**) {}

void PointSearchDlgC::onUserCommand(CommandC**) {}
