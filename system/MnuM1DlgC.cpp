/*
 * Runs the main menu, in which a numbered line and its soft key lead to the same entry.
 * handleCommand takes the sender's id, or the pressed key's id when the sender is the bar, and
 * entryOf turns either into the line id that runEntry switches on. The tools key has no line and
 * goes to openToolsMenu before that. An entry that runs sets the menu application's flags and
 * leaves an application call or a dialog replacement in *command; otherwise a no-op is left there.
 */
#include "system/MnuM1DlgC.h"

#include "datamgr/DamApplC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "system/CalApplC.h"
#include "system/FWUploadApplC.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuToolsDlgC.h"
#include "system/ProgDlgC.h"
#include "system/TacApplC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr int kFirmwareProperty = 5;
constexpr std::int16_t kTacFullDialogId = 2600;
constexpr std::int32_t kDataManagerId = 7880;

// Lines in the order they are created, then the firmware line; each line's key is at the same index.
constexpr std::int16_t kLineIds[MnuM1DlgC::kMaxEntries] = {803, 804, 805, 806, 801, 802, 816};
constexpr std::int16_t kKeyIds[MnuM1DlgC::kMaxEntries] = {810, 811, 812, 813, 808, 809, 817};

// Returns 0 for a missing command or a target that is no adapter; 0 is in neither table, so
// runEntry answers it with a no-op.
std::int16_t sourceId(const CommandC* command)
{
    const AdgetC* adapter = command != nullptr ? AdgetC::castFromHandler(command->getTarget()) : nullptr;
    return adapter != nullptr ? adapter->getId() : 0;
}

// The entry a line or a key stands for, as its line id; 0 for neither.
std::int16_t entryOf(std::int16_t id)
{
    for (int i = 0; i < MnuM1DlgC::kMaxEntries; ++i) {
        if (kLineIds[i] == id || kKeyIds[i] == id) {
            return kLineIds[i];
        }
    }
    return 0;
}

void callApplication(CommandC** command, ApplicationC* application)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    replaceCommand(command, call);
}

} // namespace

MnuM1DlgC::MnuM1DlgC(bool withFirmware, MenuApplC* menu)
    : UserDialogAdgC(kDialogId, 0), withFirmware_(withFirmware ? 1 : 0),
      menu_(menu != nullptr ? menu : MenuApplC::topMenu())
{
    // Seven entries or six. An element of lines_ from lineCount_ on stays empty, so loops over the
    // lines must stop there and not at kMaxEntries.
    lineCount_ = withFirmware ? kMaxEntries : kMaxEntries - 1;
    for (int i = 0; i < lineCount_; ++i) {
        lines_[i].emplace(kLineIds[i], &prototype_);
    }
    for (int i = 0; i < lineCount_; ++i) {
        softkeys_.addKey(kKeyIds[i], &prototype_);
    }
    softkeys_.addKey(kToolsKey, &prototype_);
}

// The widgets go before the fields they are bound to.
MnuM1DlgC::~MnuM1DlgC() { close(); }

DialogAdgC* MnuM1DlgC::createForInstrument(MenuApplC* menu)
{
    if (teskHasProperty(kFirmwareProperty)) {
        return new MnuM1DlgC(menu);
    }
    return new MnuM1ProDlgC(menu);
}

// The pointer leads into this dialog's own lines_ and is valid only as long as the dialog lives.
AutoNumTextAdgC* MnuM1DlgC::findLine(std::int16_t id)
{
    for (int i = 0; i < lineCount_; ++i) {
        if (kLineIds[i] == id) {
            return &*lines_[i];
        }
    }
    return nullptr;
}

bool MnuM1DlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuM1DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}

void MnuM1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    std::int16_t id = sourceId(*command);
    // The bar sends under its own id, so the key has to be asked for; a numbered line sends under
    // the line's id.
    if (id == kBarId) {
        id = softkeys_.getPressedKey();
    }
    if (id == kToolsKey) {
        openToolsMenu(command);
        return;
    }
    runEntry(entryOf(id), command);
}

void MnuM1DlgC::openToolsMenu(CommandC** command)
{
    if (menu_ != nullptr) {
        menu_->setProgramsMenuOpen(false);
        menu_->setToolsMenuOpen(true);
    }
    auto* replace = new DlgCmdC(0);
    replace->setRequest(new MnuToolsDlgC(menu_), DlgCmdC::Replace);
    replaceCommand(command, replace);
}

void MnuM1DlgC::runEntry(std::int16_t line, CommandC** command)
{
    auto leaveFlags = [this](bool programs) {
        if (menu_ != nullptr) {
            menu_->setProgramsMenuOpen(programs);
            menu_->setSettingsMenuOpen(false);
        }
    };
    switch (line) {
    case 801:
        leaveFlags(false);
        callApplication(command, new TacApplC(kTacFullDialogId, true));
        return;
    case 802:
        leaveFlags(false);
        callApplication(command, new StakeOutApplC());
        return;
    case 803: {
        short destination = 0;
        teskGetStatus(status::recordTarget, destination);
        // With a nonzero record target the programs menu is not opened: the box is shown instead,
        // and the flags keep their values because leaveFlags comes only after this check.
        if (destination != 0) {
            InfoRs232DlgC box;
            box.doModal();
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        leaveFlags(true);
        auto* replace = new DlgCmdC(0);
        replace->setRequest(new ProgDlgC(menu_), DlgCmdC::Replace);
        replaceCommand(command, replace);
        return;
    }
    case 804:
        leaveFlags(false);
        callApplication(command, new DamApplC(kDataManagerId));
        return;
    case 805: {
        leaveFlags(false);
        auto* replace = new DlgCmdC(0);
        replace->setRequest(new MnuConfg1DlgC(menu_), DlgCmdC::Replace);
        replaceCommand(command, replace);
        return;
    }
    case 806:
        leaveFlags(false);
        callApplication(command, new CalApplC());
        return;
    case 816:
        // entryOf searches the full tables in both variants and can yield 816 in either, so this
        // check is what stops the entry in the variant without firmware upload.
        if (withFirmware_ != 0) {
            leaveFlags(false);
            callApplication(command, new FWUploadApplC());
            return;
        }
        break;
    default: break;
    }
    // Reached by unknown ids and by a barred firmware entry; the command is used up without
    // effect.
    replaceCommand(command, new NopCmdC(0));
}
