#include "programs/setup/SorMessageBoxes.h"

#include "shell/ApplicationC.h"
#include "ui/adapters/DialogAdgC.h"

void makePopCommand(DlgCmdC& pop)
{
    // The request names no dialog: a command owns the dialog it names, and the
    // program pops this one itself once it has read the exit code.
    pop.setRequest(nullptr, DlgCmdC::Pop);
}

void replaceByPop(CommandC** command, const DlgCmdC& pop, DialogAdgC* dialog)
{
    replaceCommand(command, pop.clone(), dialog);
}

void replaceByNop(CommandC** command, DialogAdgC* dialog) { replaceCommand(command, new NopCmdC(0), dialog); }

void replaceByCall(CommandC** command, ApplicationC* application, DialogAdgC* dialog)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    replaceCommand(command, call, dialog);
}
