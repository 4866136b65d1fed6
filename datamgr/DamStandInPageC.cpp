#include "datamgr/DamStandInPageC.h"

#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/Lumo8C.h"
#include "shell/TeskWrappers.h"

void DamStandInPageC::handleEvent(EventC* event, CommandC** command)
{
    UserDialogAdgC::handleEvent(event, command);
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || *command != nullptr) {
        return;
    }
    if (key->getKeyCode() != ui_keys::kEsc && key->getKeyCode() != ui_keys::kEnter) {
        return;
    }
    auto* dataManager = dynamic_cast<DamApplC*>(Lumo8C::getInstance()->topApplication());
    if (dataManager == nullptr || dataManager->getMode() == getId()) {
        dam::replaceByApplicationRequest(command, ApplCmdC::Return);
    } else {
        dam::replaceTopDialog(command, new DamDMDlgC(dataManager));
    }
    (*command)->setTarget(this);
}
