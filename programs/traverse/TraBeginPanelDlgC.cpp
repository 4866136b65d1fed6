/*
 * Builds the begin panel on InitDlgC and answers its extra step with a command that pushes the
 * tolerance dialog.
 */
#include "programs/traverse/TraBeginPanelDlgC.h"

#include "programs/traverse/TraTolerancesDlgC.h"
#include "programs/traverse/TraverseApplC.h"
#include "programs/traverse/TraverseJob.h"
#include "shell/Orv12C.h"

TraBeginPanelDlgC::TraBeginPanelDlgC(const UIStringC& title, CommandC* startCommand)
    : InitDlgC(kDialogId, title, kStartKeyId, startCommand, traverse::kProgramId)
{
}

void TraBeginPanelDlgC::startToleranceStep(CommandC** command)
{
    auto* tolerances = new TraTolerancesDlgC(false);
    tolerances->setApplication(dynamic_cast<TraverseApplC*>(Orv12C::getRoot()->topApplication()));
    auto* push = new DlgCmdC(0);
    push->setRequest(tolerances, DlgCmdC::Push);
    push->setTarget(this);
    // The slot owns its command, so the old one is deleted before the pointer is overwritten.
    delete *command;
    *command = push;
}
