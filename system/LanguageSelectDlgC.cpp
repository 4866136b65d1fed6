// Stand-in for the language selection dialog; see the header.
#include "system/LanguageSelectDlgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"

void LanguageSelectDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || event->getType() != EventC::Key) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    // The basic survey program pops the dialog on this command and goes on with its start-up.
    *command = nullptr;
    auto* closed = new UserDlgCmdC(0, kClosedValue);
    closed->setTarget(this);
    *command = closed;
}
