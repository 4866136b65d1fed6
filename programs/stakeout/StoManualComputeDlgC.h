#pragma once
// The stake-out of a bearing-and-distance target: the angle to turn and the
// distance still to go while the reflector is moved; distances, recording,
// and the ways back to the entry or out.
#include <cstdint>

#include "programs/stakeout/StoCmdC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StakeOutApplC;
class StakeoutCalcC;

class StoManualComputeDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4220;
    static constexpr std::int16_t kReflectorHeightId = 4222;
    static constexpr std::int16_t kSoftkeysId = 4227;
    static constexpr std::int16_t kBackKey = 4228;
    static constexpr std::int16_t kLeaveKey = 4229;
    static constexpr std::int16_t kDistKey = 4230;
    static constexpr std::int16_t kRecordKey = 4231;
    static constexpr std::int16_t kAllKey = 4232;

    explicit StoManualComputeDlgC(StakeOutApplC* program);
    ~StoManualComputeDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    virtual bool isPolarTargetValid();
    virtual bool recordPoint();

    std::uint32_t getResult() const { return result_; }
    double getShownDistance() const { return shownDistance_; }
    const UIStringC& getDirectionText() const { return directionText_; }
    const UIStringC& getDistanceText() const { return distanceText_; }

private:
    void refreshDisplay();
    void measure();
    void measureAndRecord();

    StakeOutApplC* program_;
    StakeoutCalcC& record_;
    std::uint32_t result_ = 0;
    std::uint8_t noDistanceYet_ = 1;
    std::uint8_t entering_ = 0;
    StoCmdC command_{StoCmdC::kBearingStakeout, static_cast<std::uint16_t>(kDialogId)};
    UIStringC directionText_;
    UIStringC distanceText_;
    double shownDistance_;
    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorField_;
    AngleDifferenceAdgC directionField_;
    DistanceAdgC distanceField_;
    AngleAdgC bearingField_;
    DistanceAdgC polarDistanceField_;
    SoftkeysAdgC softkeys_{kSoftkeysId};
    StringAdgC directionTextField_;
    StringAdgC distanceTextField_;
};
