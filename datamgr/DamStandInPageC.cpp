#include "datamgr/DamStandInPageC.h"

#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "shell/CommandC.h"
#include "shell/Lumo8C.h"

CommandC* DamStandInPageC::leaveCommand()
{
    auto* dataManager = dynamic_cast<DamApplC*>(Lumo8C::getInstance()->topApplication());
    if (dataManager == nullptr || dataManager->getMode() == getId()) {
        return StandInPageC::leaveCommand();
    }
    auto* replace = new DlgCmdC(0);
    replace->setRequest(new DamDMDlgC(dataManager), DlgCmdC::Replace);
    replace->setTarget(this);
    return replace;
}
