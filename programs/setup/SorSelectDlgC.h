#pragma once
// The first step of set orientation: orient on backsight points with
// coordinates (key 2207, exit code 1) or by a direction typed for a
// backsight without coordinates (key 2208, exit code 2). Both keys hand the
// dialog's pop command on to the program; ESC is the program's.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SorSelectDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2205;
    enum FieldT : std::int16_t { kSoftkeys = 2206, kBacksightKey = 2207, kDirectionKey = 2208 };
    enum ExitT : std::int32_t { kNoExit = 0, kBacksightPoints = 1, kDirectionEntry = 2 };

    SorSelectDlgC();
    ~SorSelectDlgC() override;
    SorSelectDlgC(const SorSelectDlgC&) = delete;
    SorSelectDlgC& operator=(const SorSelectDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    std::int32_t getExitCode() const { return exitCode_; }

private:
    std::int32_t exitCode_ = kNoExit;
    DlgCmdC popCommand_;
    SoftkeysAdgC softkeys_;
};
