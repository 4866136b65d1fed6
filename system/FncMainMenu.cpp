// The quick functions that lead to the main menu: its settings mode and the
// way back to the basic survey screen.
#include "shell/CommandC.h"
#include "shell/Lumo8C.h"
#include "shell/TeskWrappers.h"
#include "system/FncMessageBoxes.h"
#include "system/MenuApplC.h"
#include "system/UserKeyFunctions.h"

namespace {

constexpr std::int16_t kMainMenuPageId = 800;

void replaceCommand(CommandC** command, CommandC* replacement)
{
    delete *command;
    *command = replacement;
}

// The main-menu page itself, as opposed to a submenu or a settings page of the menu application.
bool isMainMenuPage(const DialogAdgC* dialog) { return dialog != nullptr && dialog->getId() == kMainMenuPageId; }

} // namespace

void fncMainMenuProgram(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new MenuApplC(1), ApplCmdC::Call);
    replaceCommand(command, call);
}

void fncExitToMainMenu(CommandC** command)
{
    Lumo8C* root = Lumo8C::getInstance();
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
