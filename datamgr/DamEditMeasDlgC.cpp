#include "datamgr/DamEditMeasDlgC.h"

#include "datamgr/DamEvd34DlgC.h"
#include "shell/CommandC.h"

CommandC* DamEditMeasDlgC::leaveCommand()
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(new DamEvd34DlgC(application_), DlgCmdC::Replace);
    replace->setTarget(this);
    return replace;
}
