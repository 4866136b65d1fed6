#pragma once
// The remote stake-out while it waits for a target: no values, no measuring
// and no FNC menu; ESC or its key end the program.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RemoteStakeoutApplC;
class StakeoutCalcC;

class RsoReceiveDataDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 10000;
    static constexpr std::int16_t kSoftkeysId = 10001;
    static constexpr std::int16_t kEndKey = 10002;

    explicit RsoReceiveDataDlgC(RemoteStakeoutApplC* program);
    ~RsoReceiveDataDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

private:
    RemoteStakeoutApplC* program_;
    StakeoutCalcC* record_;
    std::uint8_t inOpen_ = 0;
    ApplCmdC endCommand_{0};
    UserCmdC consumedCommand_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeysId};
};
