// Stand-in for the settings dialog; see the header.
#include "system/MnuS1DlgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

void MnuS1DlgC::handleEvent(EventC* event, CommandC** command)
{
    UserDialogAdgC::handleEvent(event, command);
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || *command != nullptr) {
        return;
    }
    if (key->getKeyCode() != ui_keys::kEsc && key->getKeyCode() != ui_keys::kEnter) {
        return;
    }
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    *command = leave;
}
