// The pages of the settings menu: which settings each shows and how it is left.
#include "programs/setup/ShortcutDlgC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg10DlgC.h"
#include "system/MnuM1DlgC.h"
#include "system/MnuOtherConfigDlg.h"
#include "system/MnuStartTypeSettingDlg.h"
#include "system/MnuSurveryConfigDlg.h"
#include "system/MnuUnitConfig.h"
#include "ui/widgets/DialogWdgC.h"

MnuUnitConfig::MnuUnitConfig()
    : ConfigPageC(kDialogId, {22426, kSaveKey, kQuitKey, kNoKey}, EscapeT::kQuit, true, false)
{
    addSetting(SettingT::kAngleUnit, 22421);
    addSetting(SettingT::kDistanceUnit, 22424);
    addSetting(SettingT::kTemperatureUnit, 22422);
    addSetting(SettingT::kPressureUnit, 22423);
    addSetting(SettingT::kAngleResolution, 22425);
    addSetting(SettingT::kPageDistanceDecimals, 22431);
    addKeys({kQuitKey, kSaveKey});
}

MnuSurveryConfigDlg::MnuSurveryConfigDlg()
    : ConfigPageC(kDialogId, {22040, kSaveKey, kNoKey, kNoKey}, EscapeT::kQuit, true, true)
{
    addSetting(SettingT::kCompensator, 1206);
    addSetting(SettingT::kCorrections, 1207);
    addSetting(SettingT::kVMode, 1212);
    addSetting(SettingT::kHzDirection, 1213);
    addSetting(SettingT::kAllAsDistance, 1238);
    addKeys({kSaveKey});
}

MnuOtherConfigDlg::MnuOtherConfigDlg()
    : ConfigPageC(kDialogId, {22055, kSaveKey, kNoKey, kResetKey}, EscapeT::kLeave, false, false)
{
    addSetting(SettingT::kAutoOff, 1221);
    addSetting(SettingT::kContrast, 1201);
    addSetting(SettingT::kPageSecondIllumination, 1208);
    addSetting(SettingT::kPageIllumination, 1247);
    addSetting(SettingT::kSectorBeep, 1210);
    addSetting(SettingT::kBeeper, 1211);
    addKeys({kResetKey, kSaveKey});
}

MnuStartTypeSettingDlg::MnuStartTypeSettingDlg()
    : ConfigPageC(kDialogId, {22071, kSaveKey, kQuitKey, kNoKey}, EscapeT::kQuit, false, false)
{
    addSetting(SettingT::kStartType, 22074);
    addSetting(SettingT::kAutoOff, 22075);
    addKeys({kSaveKey, kQuitKey});
}

MnuConfg10DlgC::MnuConfg10DlgC() : UserDialogAdgC(kDialogId, 0)
{
    softkeys_.addKey(kFirstShortcutKey, &prototype_);
    softkeys_.addKey(kSecondShortcutKey, &prototype_);
}

MnuConfg10DlgC::~MnuConfg10DlgC() { close(); }

bool MnuConfg10DlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuConfg10DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}

void MnuConfg10DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() != ui_keys::kEsc || *command != nullptr) {
            return;
        }
        MenuApplC* menu = MenuApplC::topMenu();
        if (menu != nullptr) {
            menu->setProgramsMenuOpen(false);
            menu->setSettingsMenuOpen(false);
        }
        auto* replace = new DlgCmdC(0);
        replace->setRequest(new MnuM1DlgC(menu), DlgCmdC::Replace);
        replace->setTarget(this);
        *command = replace;
    });
}

void MnuConfg10DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The numbered lines only name the keys.
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    const std::int16_t key = source == &softkeys_ ? softkeys_.getPressedKey() : 0;
    CommandC* replacement = nullptr;
    if (key == kFirstShortcutKey || key == kSecondShortcutKey) {
        auto* replace = new DlgCmdC(0);
        replace->setRequest(new ShortcutDlgC(key == kFirstShortcutKey ? 1 : 2), DlgCmdC::Replace);
        replace->setTarget(this);
        replacement = replace;
    } else {
        replacement = new NopCmdC(0);
    }
    delete *command;
    *command = replacement;
}
