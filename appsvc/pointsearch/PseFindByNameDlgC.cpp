#include "appsvc/pointsearch/PseFindByNameDlgC.h"

#include "appsvc/pointsearch/PtSrchC.h"
#include "shell/CommandC.h"

PseFindByNameDlgC::PseFindByNameDlgC(PtSrchC* owner) : PointSearchDlgC(kDialogId, owner)
{
    pointId_ = owner->getRequestId();
    softkeys_.addKey(kBackKey, sharedCommand());
    softkeys_.addKey(kListKey, sharedCommand());
}

PseFindByNameDlgC::~PseFindByNameDlgC() { close(); }

bool PseFindByNameDlgC::refreshFields() { return pointIdField_.isValid() && softkeys_.isValid(); }

void PseFindByNameDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) != kBarId) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: replaceCommand(command, newReturn()); break;
    case kListKey: {
        getOwner()->setRequestId(pointId_);
        auto* list = new UserDlgCmdC(0, kListValue);
        list->setTarget(this);
        replaceCommand(command, list);
        break;
    }
    default: break;
    }
}
