#pragma once
// Assigns a program to one of the two shortcut keys: the instrument's program
// list on seven soft keys (the seventh clears the key), the chosen program's
// number stored as the key's setting. Opened by a held shortcut key on the
// quick measuring screen, where it only ever pops itself, or from the
// shortcut settings page of the main menu, which it leaves.
#include <cstdint>
#include <memory>
#include <vector>

#include "instrument/ProgramListC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class ApplicationC;

class ShortcutDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 25000;
    static constexpr std::int16_t kSoftkeys = 25009;
    static constexpr std::int16_t kFirstKey = 25010;
    static constexpr std::int16_t kNoProgramKey = 25016;
    // The lines that name the programs of the first six keys.
    static constexpr std::int16_t kFirstLine = 25001;
    static constexpr int kProgramKeys = 6;

    explicit ShortcutDlgC(int shortcutNumber);
    ~ShortcutDlgC() override;
    ShortcutDlgC(const ShortcutDlgC&) = delete;
    ShortcutDlgC& operator=(const ShortcutDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    int getShortcutNumber() const { return shortcutNumber_; }
    // Set by the measuring dialog that opens it for a held shortcut key.
    void setOpenedByHeldKey(bool held) { openedByHeldKey_ = held; }
    bool isOpenedByHeldKey() const { return openedByHeldKey_; }

private:
    void choose(std::int16_t key, CommandC** command);
    void leave(CommandC** command);

    std::int32_t shortcutNumber_;
    ApplicationC* application_;
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;
    ProgramListC programs_;
    UIStringC lineTexts_[kProgramKeys];
    std::vector<std::unique_ptr<StringAdgC>> lines_;
    bool openedByHeldKey_ = false;
};
