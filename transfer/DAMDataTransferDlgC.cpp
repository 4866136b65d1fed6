/*
 * Runs a menu of two entries, each of which can be chosen by its line or by its softkey;
 * handleCommand leads both ways to the same start method. A choice turns the pending command into
 * a push of the next dialog. Import also depends on the port found in onOpened and on free memory.
 */
#include "transfer/DAMDataTransferDlgC.h"

#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskWrappers.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DAMImportDataDlgC.h"

namespace {
// The instrument has a USB stick port.
constexpr int kUsbPortProperty = 5;

// The caller's command is deleted and its pointer set to the new push, so pointers to the old
// command are dead afterwards.
void pushDialog(CommandC** command, DialogAdgC* dialog, EventHandlerC* target)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(dialog, DlgCmdC::Push);
    push->setTarget(target);
    delete *command;
    *command = push;
}
} // namespace

DAMDataTransferDlgC::DAMDataTransferDlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), application_(application)
{
    softkeys_.addKey(kExportKey, &prototype_);
    softkeys_.addKey(kImportKey, &prototype_);
}

bool DAMDataTransferDlgC::isValid()
{
    return UserDialogAdgC::isValid() && exportLine_.isValid() && importLine_.isValid() && softkeys_.isValid();
}

void DAMDataTransferDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    importAvailable_ = teskHasProperty(kUsbPortProperty) ? 1 : 0;
    if (importAvailable_ == 0) {
        importLine_.setDisplayState(this, LeafAdgC::kHidden);
        softkeys_.setKeyState(kImportKey, LeafAdgC::kHidden);
    }
}

void DAMDataTransferDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void DAMDataTransferDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const CommandC* pending = *command;
    const bool fromBar = pending->getTarget() == &softkeys_;
    if (pending->getTarget() == &exportLine_ || (fromBar && softkeys_.getPressedKey() == kExportKey)) {
        startExport(command);
    } else if (pending->getTarget() == &importLine_ || (fromBar && softkeys_.getPressedKey() == kImportKey)) {
        // Without the port the command stays as it is and no dialog opens.
        if (importAvailable_ != 0) {
            startImport(command);
        }
    }
}

void DAMDataTransferDlgC::startExport(CommandC** command) { pushDialog(command, new DAMExportDataDlgC(1), this); }

void DAMDataTransferDlgC::startImport(CommandC** command)
{
    // The command is removed before the box is shown, so the choice is used up and nothing is
    // pushed.
    if (FSStorageManagerC::getInstance()->checkMemoryFull()) {
        delete *command;
        *command = nullptr;
        DamMemoryFullDlgC box;
        box.doModal();
        return;
    }
    pushDialog(command, new DAMImportDataDlgC(), this);
}
