// Stand-in for the system PIN lock and its dialogs; see the headers.
#include "system/PinLock.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuToolsDlgC.h"

bool isPinLockOn() { return false; }
bool isPukNeeded() { return false; }
bool setPinLockOn(bool) { return false; }
bool storePinCode(const char*) { return false; }
double getPinCode() { return 0.0; }
bool checkPinCode(const char*) { return true; }
bool isValidPuk(const UIStringC&) { return false; }

void StandInLockDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || event->getType() != EventC::Key) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (reportMode_ == 0) {
        auto* report = new UserDlgCmdC(0, successValue_);
        report->setTarget(this);
        *command = report;
        return;
    }
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    *command = pop;
}

void MnuPinDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || event->getType() != EventC::Key) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    cancel();
    auto* back = new DlgCmdC(0);
    back->setRequest(createReturnPage(), DlgCmdC::Replace);
    back->setTarget(this);
    *command = back;
}

DialogAdgC* MnuSystemPinDlgC::createReturnPage() { return new MnuToolsDlgC(); }

DialogAdgC* MnuUgtTolerancePinDlgC::createReturnPage() { return new MnuConfg1DlgC(); }
