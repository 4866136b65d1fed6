#pragma once
// Staking out the target that the line stake-out definition gave by its line
// values. The target's coordinates are fixed once, when the dialog is built;
// from then on it works as a coordinate stake-out through its own stake-out
// record: the angle still to turn, the distance and height differences, the
// offsets along and across the line of sight and the measured coordinates,
// each with its direction word. A recording stores the target's line values,
// the measurement and the stake-out differences.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "programs/stakeout/StakeoutCalcC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class RefLineModelC;

class RLiStoMeaDlgC : public LiteCodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 5740;
    enum FieldT : std::int16_t {
        kPointId = 5753,
        kReflectorHeight = 5754,
        kDirectionText = 5755,
        kDirection = 5756,
        kDistance = 5757,
        kHeight = 5758,
        kAlong = 5759,
        kAcross = 5760,
        kDistanceText = 5761,
        kHeightText = 5762,
        kAlongText = 5763,
        kAcrossText = 5764,
        kMeasuredEast = 5765,
        kMeasuredNorth = 5766,
        kMeasuredHeight = 5767,
        kHz = 5768,
        kV = 5769,
    };
    enum KeyT : std::int16_t {
        kDistanceKey = 5770,
        kRecordKey = 5771,
        kEdmKey = 5772,
        kTargetHeightKey = 5773,
        kEdmTargetKey = 5775,
        kStakeoutPageKey = 5776,
        kBackPageKey = 5777,
    };
    static constexpr std::int16_t kStakeoutPage = 3;
    static constexpr std::uint32_t kBackValue = 5;

    RLiStoMeaDlgC();
    ~RLiStoMeaDlgC() override;
    RLiStoMeaDlgC(const RLiStoMeaDlgC&) = delete;
    RLiStoMeaDlgC& operator=(const RLiStoMeaDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override;

    void updateFromMeasurement();
    void measureOnly();
    // False when nothing was recorded.
    bool recordPoint();
    void measureAndRecord();

    const StakeoutCalcC& getStakeout() const { return stakeout_; }
    const UIStringC& getPointId() const { return pointId_; }
    double getDistanceDifference() const { return distanceDifference_; }
    double getHeightDifference() const { return heightDifference_; }
    double getAlongOffset() const { return alongOffset_; }
    double getAcrossOffset() const { return acrossOffset_; }
    const UIStringC& getDirectionText() const { return directionText_; }
    const UIStringC& getDistanceText() const { return distanceText_; }
    const UIStringC& getHeightText() const { return heightText_; }
    const UIStringC& getAlongText() const { return alongText_; }
    const UIStringC& getAcrossText() const { return acrossText_; }

private:
    // True when the key was the dialog's.
    bool handleKey(std::uint32_t key, CommandC** command);
    void handleEscape(CommandC** command);
    void handleUserCommand(CommandC** command);
    void showStakeoutPage();

    RefLineModelC& model_;
    UIStringC pointId_;
    double reflectorHeight_;
    double acrossOffset_;
    double alongOffset_;
    double heightDifference_;
    double directionDifference_;
    double distanceDifference_;
    UIStringC directionText_;
    UIStringC distanceText_;
    UIStringC alongText_;
    UIStringC acrossText_;
    UIStringC heightText_;
    double hz_;
    double v_;
    double measuredEast_;
    double measuredNorth_;
    double measuredHeight_;
    bool noDistanceYet_ = true;
    bool distanceMeasured_ = false;
    bool recorded_ = false;
    std::int16_t savedPage_ = 0;
    StakeoutCalcC stakeout_;
    UserCmdC prototype_{CommandC::User, 0};

    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorHeightField_;
    StringAdgC directionTextField_;
    AngleDifferenceAdgC directionField_;
    DistanceAdgC distanceField_;
    DistanceAdgC heightField_;
    DistanceAdgC alongField_;
    DistanceAdgC acrossField_;
    StringAdgC distanceTextField_;
    StringAdgC heightTextField_;
    StringAdgC alongTextField_;
    StringAdgC acrossTextField_;
    CoordinateAdgC measuredEastField_;
    CoordinateAdgC measuredNorthField_;
    CoordinateAdgC measuredHeightField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
};
