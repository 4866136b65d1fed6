#include "system/MenuStandInPageC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuToolsDlgC.h"

void MenuStandInPageC::handleEvent(EventC* event, CommandC** command)
{
    UserDialogAdgC::handleEvent(event, command);
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || *command != nullptr) {
        return;
    }
    if (key->getKeyCode() != ui_keys::kEsc && key->getKeyCode() != ui_keys::kEnter) {
        return;
    }
    MenuApplC* menu = MenuApplC::topMenu();
    if (menu == nullptr) {
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        *command = leave;
        return;
    }
    DialogAdgC* back = nullptr;
    if (menu->isToolsMenuOpen()) {
        back = new MnuToolsDlgC(menu);
    } else {
        back = new MnuConfg1DlgC(menu);
    }
    auto* replace = new DlgCmdC(0);
    replace->setRequest(back, DlgCmdC::Replace);
    replace->setTarget(this);
    *command = replace;
}
