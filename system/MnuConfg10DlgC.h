#pragma once
// The shortcut-key page of the settings menu: two lines that name the
// shortcut keys and a soft key for each that opens its shortcut dialog. ESC
// goes back to the main menu.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MnuConfg10DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 25100;
    static constexpr std::int16_t kBarId = 25103;
    static constexpr std::int16_t kFirstShortcutKey = 25104;
    static constexpr std::int16_t kSecondShortcutKey = 25105;

    MnuConfg10DlgC();
    // The widgets go before the fields they are bound to.
    ~MnuConfg10DlgC() override;
    MnuConfg10DlgC(const MnuConfg10DlgC&) = delete;
    MnuConfg10DlgC& operator=(const MnuConfg10DlgC&) = delete;

    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    UserCmdC prototype_{CommandC::User, 0};
    AutoNumTextAdgC first_{25101, &prototype_};
    AutoNumTextAdgC second_{25102, &prototype_};
    SoftkeysAdgC softkeys_{kBarId};
};
