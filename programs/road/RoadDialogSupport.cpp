/*
 * Fills the caller's command slot with a freshly made command, so that a dialog can answer a key
 * by replacing itself, pushing another dialog or doing nothing more.
 */
#include "programs/road/RoadDialogSupport.h"

#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"

void replaceDialogBy(CommandC** command, DialogAdgC* next)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(next, DlgCmdC::Replace);
    replaceCommand(command, replace);
}

void pushDialogBy(CommandC** command, DialogAdgC* next)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(next, DlgCmdC::Push);
    replaceCommand(command, push);
}

void consumeKey(CommandC** command)
{
    replaceCommand(command, new NopCmdC(0));
}

void refuseKey(CommandC** command)
{
    teskBeepAlarm();
    consumeKey(command);
}
