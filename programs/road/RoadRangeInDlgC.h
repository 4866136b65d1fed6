#pragma once
// The question when more than 10000 intervals lie between the first stake
// chainage and the element's end: stake out all the same (stepping ends at
// 10000 steps), or go back to the stake-out entry with the interval cleared.
// Only its soft keys leave it.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RoadApplC;

class RoadRangeInDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 16410;
    static constexpr std::int16_t kSoftkeys = 16411;
    static constexpr std::int16_t kStakeKey = 16412;
    static constexpr std::int16_t kBackKey = 16413;

    explicit RoadRangeInDlgC(RoadApplC& program);
    ~RoadRangeInDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    RoadApplC& program_;
    UserCmdC choose_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
