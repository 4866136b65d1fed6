#pragma once
// The two COGO queries: after a result, a new calculation of the same kind or
// back to the result; before a stake-out, whether to record the result first.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class COGOApplC;

class AskTerminalDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11381;
    static constexpr std::int16_t kSoftkeys = 11382;
    static constexpr std::int16_t kResultKey = 11383;
    static constexpr std::int16_t kNewKey = 11384;

    explicit AskTerminalDlgC(COGOApplC& program);
    ~AskTerminalDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    COGOApplC& program_;
    UserCmdC choose_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeys};
    UIStringC title_;
};

class AskRecordDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11365;
    static constexpr std::int16_t kSoftkeys = 11366;
    static constexpr std::int16_t kNoKey = 11367;
    static constexpr std::int16_t kYesKey = 11368;

    explicit AskRecordDlgC(COGOApplC& program);
    ~AskRecordDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Records the input and the result of the current calculation.
    bool recordAll();

private:
    COGOApplC& program_;
    UserCmdC choose_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
