#include "programs/road/RoadDialogSupport.h"

#include "shell/TeskWrappers.h"

namespace {
void replaceBy(CommandC** command, CommandC* replacement)
{
    delete *command;
    *command = replacement;
}
} // namespace

void replaceDialogBy(CommandC** command, DialogAdgC* next)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(next, DlgCmdC::Replace);
    replaceBy(command, replace);
}

void pushDialogBy(CommandC** command, DialogAdgC* next)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(next, DlgCmdC::Push);
    replaceBy(command, push);
}

void consumeKey(CommandC** command)
{
    replaceBy(command, new NopCmdC(0));
}

void refuseKey(CommandC** command)
{
    teskBeepAlarm();
    consumeKey(command);
}
