/*
 * Builds the settings menu and turns its soft keys into commands that bring up the next page. The
 * constructor gives the lines and the keys the same prototype command, so handleCommand tells them
 * apart by the sender's id and passes a pressed key on to runKey. runKey and the ESC branch of
 * handleEvent set the open-menu flags where needed and leave a dialog or application command in
 * *command; nothing is opened here directly.
 */
#include "system/MnuConfg1DlgC.h"

#include "instrument/EdmSetupApplC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg10DlgC.h"
#include "system/MnuInfoDlgC.h"
#include "system/MnuM1DlgC.h"
#include "system/MnuOtherConfigDlg.h"
#include "system/MnuStartTypeSettingDlg.h"
#include "system/MnuSurveryConfigDlg.h"
#include "system/MnuUnitConfig.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr std::int16_t kFirstLineId = 22007;
// The bar gets its keys in this order, which is not the numeric one: 22018 comes third, before
// 22015.
constexpr std::int16_t kKeyOrder[] = {22013, 22014, 22018, 22015, 22016, 22017, 22019};

// Gives the id of the adapter that sent the command, or 0 when there is no command or its target
// is no adapter. 0 is not kBarId, so handleCommand turns such a command into a no-op.
std::int16_t sourceId(const CommandC* command)
{
    const AdgetC* adapter = command != nullptr ? AdgetC::castFromHandler(command->getTarget()) : nullptr;
    return adapter != nullptr ? adapter->getId() : 0;
}

void replaceDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(dialog, DlgCmdC::Replace);
    replaceCommand(command, replace);
}

} // namespace

// menu_ can still be null after the fallback, so a call through it needs a check first.
MnuConfg1DlgC::MnuConfg1DlgC(MenuApplC* menu)
    : UserDialogAdgC(kDialogId, 0), menu_(menu != nullptr ? menu : MenuApplC::topMenu())
{
    for (int i = 0; i < kLineCount; ++i) {
        // The ids run from 22007 to 22011; the bar's own id 22012 follows directly, so a sixth
        // line would collide with it.
        lines_[i] = std::make_unique<AutoNumTextAdgC>(static_cast<std::int16_t>(kFirstLineId + i), &prototype_);
    }
    for (std::int16_t key : kKeyOrder) {
        softkeys_.addKey(key, &prototype_);
    }
}

// The widgets go before the fields they are bound to.
MnuConfg1DlgC::~MnuConfg1DlgC() { close(); }

bool MnuConfg1DlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuConfg1DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}

void MnuConfg1DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // ESC counts only while *command is empty, so a command already waiting there is not
        // overwritten.
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            if (menu_ != nullptr) {
                menu_->setProgramsMenuOpen(false);
                menu_->setSettingsMenuOpen(false);
            }
            // Always the variant with the firmware entry, whatever the instrument.
            replaceDialog(command, new MnuM1DlgC(menu_));
        }
    });
}

void MnuConfg1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The numbered lines trigger nothing; only the soft keys act.
    if (sourceId(*command) != kBarId) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    runKey(softkeys_.getPressedKey(), command);
}

void MnuConfg1DlgC::runKey(std::int16_t id, CommandC** command)
{
    auto setFlags = [this](bool settings) {
        if (menu_ != nullptr) {
            menu_->setProgramsMenuOpen(false);
            menu_->setSettingsMenuOpen(settings);
        }
    };
    switch (id) {
    case 22013:
        setFlags(true);
        replaceDialog(command, new MnuUnitConfig());
        return;
    case 22014:
        setFlags(true);
        replaceDialog(command, new MnuSurveryConfigDlg());
        return;
    case 22015:
        setFlags(true);
        replaceDialog(command, new MnuStartTypeSettingDlg());
        return;
    case 22016: replaceDialog(command, new MnuConfg10DlgC()); return;
    case 22017:
        if (menu_ != nullptr) {
            menu_->setProgramsMenuOpen(false);
        }
        replaceDialog(command, new MnuOtherConfigDlg());
        return;
    case 22018: {
        setFlags(true);
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    case 22019:
        setFlags(true);
        replaceDialog(command, new MnuInfoDlgC());
        return;
    // An id without a page still uses up the command, and the menu stays open.
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}
