#pragma once
// The target of the stake-out as it stands: point id, where it came from,
// coordinates and the date and time of its record. It only shows the target;
// ESC, ENTER and its one soft key lead back to the measuring dialog.
#include <cstdint>

#include "programs/stakeout/StoCmdC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StakeOutApplC;
class StakeoutCalcC;

class StoCoordViewDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4400;
    static constexpr std::int16_t kSoftkeysId = 4408;
    static constexpr std::int16_t kBackKey = 4409;

    explicit StoCoordViewDlgC(StakeOutApplC* program);
    ~StoCoordViewDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    std::uint32_t getResult() const { return result_; }

private:
    StakeoutCalcC& record_;
    StoCmdC command_{StoCmdC::kTargetView, static_cast<std::uint16_t>(kDialogId)};
    std::uint32_t result_ = 0;
    PointNoAdgC pointIdField_;
    StringAdgC sourceField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    SoftkeysAdgC softkeys_{kSoftkeysId};
};
