#pragma once
// The main menu (dialog 800): numbered lines and soft keys of the same effect
// that call the survey programs, the data manager and the calibration, or
// replace the menu by the programs menu or the settings menu. MnuM1DlgC has a
// seventh entry, the firmware upload, for instruments with property 5;
// MnuM1ProDlgC is the variant without it. A soft key of both opens the tools menu.
#include <cstdint>
#include <optional>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MenuApplC;

class MnuM1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 800;
    static constexpr std::int16_t kBarId = 807;
    static constexpr int kMaxEntries = 7;
    // The one way into the tools menu, on both variants.
    static constexpr std::int16_t kToolsKey = 818;

    // The menu application is the shell's top application when none is given.
    explicit MnuM1DlgC(MenuApplC* menu = nullptr) : MnuM1DlgC(true, menu) {}
    ~MnuM1DlgC() override;
    MnuM1DlgC(const MnuM1DlgC&) = delete;
    MnuM1DlgC& operator=(const MnuM1DlgC&) = delete;

    // A language without the menu's layout still gives a dialog that ESC leaves.
    int open() override { return openOrShowEmpty(*this); }
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    // The numbered line with the id, null when the menu has none.
    AutoNumTextAdgC* findLine(std::int16_t id);

    // The main menu of this instrument: MnuM1DlgC with property 5, else MnuM1ProDlgC.
    static DialogAdgC* createForInstrument(MenuApplC* menu = nullptr);

protected:
    MnuM1DlgC(bool withFirmware, MenuApplC* menu);

private:
    void runEntry(std::int16_t id, CommandC** command);
    void openToolsMenu(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    // In the dialog itself, not each on the heap: the main menu is built and
    // deleted every time it is opened and left.
    std::optional<AutoNumTextAdgC> lines_[kMaxEntries];
    int lineCount_ = 0;
    std::uint8_t withFirmware_;
    MenuApplC* menu_;
};

class MnuM1ProDlgC : public MnuM1DlgC {
public:
    explicit MnuM1ProDlgC(MenuApplC* menu = nullptr) : MnuM1DlgC(false, menu) {}
};
