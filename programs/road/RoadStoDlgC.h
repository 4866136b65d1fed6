#pragma once
// Staking the element at regular chainages: the chainage to stake (stepped
// with the arrow keys) and its side, the stake point's id, the target height,
// and after each measurement the angle to turn, the distance, the height and
// the offsets along and across with their direction words. It records the
// measurement, the stake point as a fixed point and the stake-out result.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RoadApplC;
class RoadStoDataC;

class RoadStoDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 16270;
    enum IdT : std::int16_t {
        kStakePointIdField = 16271,
        kTargetHeightField = 16272,
        kChainageList = 16273,
        kSideList = 16274,
        kTurnLabel = 16275,
        kTurnField = 16276,
        kDistanceLabel = 16277,
        kDistanceField = 16278,
        kHeightLabel = 16279,
        kHeightField = 16280,
        kAcrossLabel = 16281,
        kAcrossField = 16282,
        kAlongLabel = 16283,
        kAlongField = 16284,
        kSoftkeys = 16285,
        kMeasureRecordKey = 16286,
        kRecordKey = 16287,
        kEntryKey = 16288,
        kDistKey = 16289,
        kEdmKey = 16290,
    };
    // The items of the side list.
    static constexpr std::int16_t kLeftText = 12800;
    static constexpr std::int16_t kCentreText = 12801;
    static constexpr std::int16_t kRightText = 12802;

    explicit RoadStoDlgC(RoadApplC& program);
    // The stake point's id becomes the program's current point id.
    ~RoadStoDlgC() override;
    RoadStoDlgC(const RoadStoDlgC&) = delete;
    RoadStoDlgC& operator=(const RoadStoDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The measurement under the stake point's id and the stake result; true when both went out.
    bool record();
    // The stake point as a fixed point and the stake-out result record; true when the result was stored.
    bool recordStakeResult();

    SelectionListAdgC& getSideList() { return sideList_; }

private:
    void handleKey(std::uint32_t key, CommandC** command);
    void handleUserCommand(CommandC** command);
    void stepChainage(bool forward);
    // The stake point of the chainage and side, and the differences of the last measurement to it.
    void computeStakePoint();
    void measureAndRecord();
    // The side of the selected item of the side list.
    std::int32_t selectedSide() const;

    RoadApplC& program_;
    RoadStoDataC& data_;
    UserCmdC confirm_{CommandC::User, 0};
    PointNoAdgC stakePointIdField_;
    DistanceAdgC targetHeightField_;
    SelectionListAdgC chainageList_{kChainageList};
    SelectionListAdgC sideList_{kSideList};
    StringAdgC turnLabel_;
    AngleDifferenceAdgC turnField_;
    StringAdgC distanceLabel_;
    DistanceAdgC distanceField_;
    StringAdgC heightLabel_;
    DistanceAdgC heightField_;
    StringAdgC acrossLabel_;
    DistanceAdgC acrossField_;
    StringAdgC alongLabel_;
    DistanceAdgC alongField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
