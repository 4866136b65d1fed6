#pragma once
// A target given by a point id, a bearing and a horizontal distance from the
// station. Once bearing and distance are both there the program moves on to
// the stake-out of that target.
#include <cstdint>

#include "programs/stakeout/StoCmdC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StakeOutApplC;
class StakeoutCalcC;

class StoManualEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4200;
    static constexpr std::int16_t kPointIdId = 4201;
    static constexpr std::int16_t kBearingId = 4202;
    static constexpr std::int16_t kDistanceId = 4203;
    static constexpr std::int16_t kSoftkeysId = 4204;
    static constexpr std::int16_t kLeaveKey = 4205;
    static constexpr std::int16_t kStakeoutKey = 4206;

    // Starts with no point id, bearing or distance.
    explicit StoManualEntryDlgC(StakeOutApplC* program);
    ~StoManualEntryDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    virtual bool isPolarTargetValid();
    std::uint32_t getResult() const { return result_; }

private:
    // Bearing and distance given: the command goes up with result 2; otherwise it becomes a no-operation.
    void testCompletion(CommandC** command);

    StakeoutCalcC& record_;
    std::uint32_t result_ = 0;
    std::uint8_t entering_ = 0;
    StoCmdC command_{StoCmdC::kBearingEntry, static_cast<std::uint16_t>(kDialogId)};
    PointNoAdgC pointIdField_;
    AngleAdgC bearingField_;
    DistanceAdgC distanceField_;
    SoftkeysAdgC softkeys_{kSoftkeysId};
};
