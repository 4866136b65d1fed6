#pragma once
// Stand-in for the settings dialog until it is built: it shows its title and
// a line saying that it is not available; ESC or ENTER leaves the main-menu
// application that opened it.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

class UserSettingsC;

class MnuS1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1250;
    // The record to edit; null for the one of UserSettingsC::getInstance.
    MnuS1DlgC(std::int16_t dialogId, UserSettingsC* settings) : UserDialogAdgC(dialogId, 0), settings_(settings) {}
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    UserSettingsC* getSettings() const { return settings_; }

private:
    UserSettingsC* settings_;
};
