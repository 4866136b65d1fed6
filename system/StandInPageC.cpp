/*
 * The base dialog handles each event first, and only a key press it left without a command can
 * become the leave command.
 */
#include "system/StandInPageC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

void StandInPageC::handleEvent(EventC* event, CommandC** command)
{
    UserDialogAdgC::handleEvent(event, command);
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || *command != nullptr) {
        return;
    }
    if (key->getKeyCode() == ui_keys::kEsc || key->getKeyCode() == ui_keys::kEnter) {
        *command = leaveCommand();
    }
}

CommandC* StandInPageC::leaveCommand()
{
    if (leave_ == kReturnFromProgram) {
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        return leave;
    }
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    // The pop names this page as its target, while the return above needs none.
    pop->setTarget(this);
    return pop;
}
