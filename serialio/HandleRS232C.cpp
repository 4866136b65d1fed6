#include "serialio/HandleRS232C.h"

#include "appsvc/RememberedValues.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "shell/Orv12C.h"

HandleRS232C::HandleRS232C()
    : savedInterfaceOwned_(readStatus(status::interfaceOwned, 0)),
      savedCompensatorOn_(readStatus(status::compensatorOn, 1)),
      savedHzCounterClockwise_(readStatus(status::hzCounterClockwise, 0))
{
    // The usage lock: the compensator switch is noted to be written back. The horizontal direction, which
    // the job writers turn record by record, is noted too, so that a power loss during the transfer leaves
    // the surveyor's own to the next start.
    rememberStatusValue(status::compensatorOn, savedCompensatorOn_);
    rememberStatusValue(status::hzCounterClockwise, savedHzCounterClockwise_);
    disableRedraw();
}

HandleRS232C::~HandleRS232C()
{
    teskSetStatus(status::interfaceOwned, savedInterfaceOwned_);
    teskSetStatus(status::compensatorOn, savedCompensatorOn_);
    teskSetStatus(status::hzCounterClockwise, savedHzCounterClockwise_);
    forgetStatusValue(status::compensatorOn);
    forgetStatusValue(status::hzCounterClockwise);
    enableRedraw();
}

void HandleRS232C::setTransferMode(int mode)
{
    teskSetStatus(status::interfaceOwned, mode == 1 ? 1 : 0);
    teskSetStatus(status::compensatorOn, mode == 1 ? 0 : 1);
}

void HandleRS232C::enableRedraw()
{
    if (Orv12C* root = Orv12C::getRoot()) {
        root->setRedraw(true);
    }
}

void HandleRS232C::disableRedraw()
{
    if (Orv12C* root = Orv12C::getRoot()) {
        root->setRedraw(false);
    }
}

void HandleRS232C::redrawNow()
{
    if (Orv12C* root = Orv12C::getRoot()) {
        root->redrawNow();
    }
}
