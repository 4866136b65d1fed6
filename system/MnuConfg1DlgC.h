#pragma once
// The settings menu (dialog 22006): five inert numbered lines and seven soft
// keys that open the settings pages, the EDM settings program and the
// information page. ESC goes back to the main menu.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MenuApplC;

class MnuConfg1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 22006;
    static constexpr std::int16_t kBarId = 22012;
    static constexpr int kLineCount = 5;

    // The menu application is the shell's top application when none is given.
    explicit MnuConfg1DlgC(MenuApplC* menu = nullptr);
    ~MnuConfg1DlgC() override;
    MnuConfg1DlgC(const MnuConfg1DlgC&) = delete;
    MnuConfg1DlgC& operator=(const MnuConfg1DlgC&) = delete;

    // A language without the menu's layout still gives a dialog that ESC leaves.
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    void runKey(std::int16_t id, CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    std::unique_ptr<AutoNumTextAdgC> lines_[kLineCount];
    MenuApplC* menu_;
};
