#include "system/ConfigPageC.h"

#include "appsvc/UserSettings.h"
#include "instrument/SystemMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/DialogWdgC.h"

ConfigPageC::ConfigPageC(std::int16_t dialogId, KeysT keys, EscapeT escape, bool loadsRecord, bool arrowPaging)
    : SettingsPageC(dialogId, nullptr), softkeys_(keys.bar), keys_(keys), escape_(escape), arrowPaging_(arrowPaging)
{
    if (loadsRecord && getSettings() != nullptr) {
        getSettings()->load();
    }
}

ConfigPageC::~ConfigPageC() { close(); }

void ConfigPageC::addKeys(std::initializer_list<std::int16_t> order)
{
    for (std::int16_t key : order) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool ConfigPageC::isValid() { return SettingsPageC::isValid() && softkeys_.isValid(); }

void ConfigPageC::onOpened()
{
    SettingsPageC::onOpened();
    if (arrowPaging_) {
        if (DialogWdgC* widget = getDialogWidget()) {
            widget->setPageByArrows(true);
        }
    }
    showFields();
}

void ConfigPageC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && stepLevel(code)) {
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        if (code != ui_keys::kEsc || *command != nullptr) {
            return;
        }
        if (escape_ == EscapeT::kQuit) {
            quit(command);
        } else {
            replaceBySettingsMenu(command);
        }
    });
}

void ConfigPageC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        SettingsPageC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    if (source == &softkeys_) {
        const std::int16_t key = softkeys_.getPressedKey();
        if (key == keys_.save && key != kNoKey) {
            saveRecord();
            replaceBySettingsMenu(command);
        } else if (key == keys_.quit && key != kNoKey) {
            quit(command);
        } else if (key == keys_.reset && key != kNoKey) {
            reset(command);
        } else {
            replaceCommand(command, new NopCmdC(0));
        }
        return;
    }
    SettingT setting = SettingT::kContrast;
    if (settingOfCommand(*command, setting)) {
        changeSetting(setting);
    }
    replaceCommand(command, new NopCmdC(0));
}

void ConfigPageC::quit(CommandC** command)
{
    if (!confirmDiscard()) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (UserSettingsC* record = getSettings()) {
        record->changesDiscarded = 1;
    }
    replaceBySettingsMenu(command);
}

void ConfigPageC::reset(CommandC** command)
{
    MnuResetValueDlgC question;
    UserSettingsC* record = getSettings();
    if (question.doModal() != 1 || record == nullptr) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // The reset is written even when the record held the defaults already.
    record->saveForced = 1;
    record->resetToDefaults();
    record->saveForced = 0;
    replaceBySettingsMenu(command);
}
