#include "datamgr/JseApplC.h"

#include "datamgr/JseJobSrchDlgC.h"
#include "ui/adapters/DialogAdgC.h"

void JseApplC::handleEvent(EventC* event, CommandC** command) { UserApplicationC::handleEvent(event, command); }

void JseApplC::handleCommand(CommandC** command)
{
    if (*command != nullptr) {
        UserApplicationC::handleCommand(command);
    }
}

bool JseApplC::start()
{
    auto* search = new JseJobSrchDlgC(this);
    if (!pushDialog(search)) {
        delete search;
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (ApplicationC::start()) {
        return topDialog() != nullptr;
    }
    delete popDialog();
    return false;
}

bool JseApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

bool JseApplC::resume() { return ApplicationC::resume(); }
