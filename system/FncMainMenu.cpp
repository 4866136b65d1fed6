// The quick functions that lead to the main menu: its settings mode and the
// way back to the basic survey screen.
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/Orv12C.h"
#include "system/shared/FncMessageBoxes.h"
#include "system/MenuApplC.h"
#include "system/MnuM1DlgC.h"
#include "system/shared/UserKeyFunctions.h"

namespace {

// The main-menu page of this instrument itself, recognised by its type: the
// variant with the firmware entry only on an instrument with property 5.
bool isMainMenuPage(const DialogAdgC* dialog)
{
    if (teskHasProperty(5)) {
        return dynamic_cast<const MnuM1DlgC*>(dialog) != nullptr && dynamic_cast<const MnuM1ProDlgC*>(dialog) == nullptr;
    }
    return dynamic_cast<const MnuM1ProDlgC*>(dialog) != nullptr;
}

} // namespace

void fncMainMenuProgram(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new MenuApplC(1), ApplCmdC::Call);
    replaceCommand(command, call);
}

void fncExitToMainMenu(CommandC** command)
{
    Orv12C* root = Orv12C::getRoot();
    ApplicationC* top = root != nullptr ? root->topApplication() : nullptr;
    if (dynamic_cast<MenuApplC*>(top) != nullptr && isMainMenuPage(top->topDialog())) {
        teskBeepAlarm();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    FncExitToMainMenuConfirmationDlgC box;
    if (box.doModal() != 1) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    auto* back = new ApplCmdC(0);
    back->setRequest(nullptr, ApplCmdC::ReturnToBottom);
    replaceCommand(command, back);
}
