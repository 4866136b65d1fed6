#pragma once
// The stake-out of a computed COGO point: how far to turn, how much nearer
// or farther to go and how much higher or lower the target is, renewed after
// every measurement; ALL measures and records the stake-out, REC records it.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class COGOApplC;

class COGOStoDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11345;
    enum IdT : std::int16_t {
        kPointList = 11346,
        kTargetHeightField = 11347,
        kPointHeightField = 11348,
        kSoftkeys = 11355,
        kAllKey = 11356,
        kEdmKey = 11357,
        kBackKey = 11358,
        kDistKey = 11359,
        kRecordKey = 11360,
    };

    explicit COGOStoDlgC(COGOApplC& program);
    ~COGOStoDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // Recomputes the differences from the station, the target and the last measurement.
    void update();
    // True when stored or nothing had to be stored.
    bool recordStakeOut();
    // The angle to turn from the angle to the azimuth, in (−π, π]; no value when either is missing.
    static double angleDifference(double angle, double azimuth);

    double getTurnAngle() const { return turnAngle_; }
    double getDistanceDifference() const { return distanceDifference_; }
    double getHeightDifference() const { return heightDifference_; }

private:
    void handleKey(std::uint32_t code, CommandC** command);
    void handleUserKey(std::uint32_t code, CommandC** command);
    void onUserCommand(CommandC** command);
    void readStation();
    void readMeasurement();
    void computeStakeOut();
    void measureDistanceOnly();
    void measureAndRecord();
    void openEdmSettings(CommandC** command);
    void backToResult(CommandC** command);

    COGOApplC& program_;
    UserCmdC confirm_{CommandC::User, 0};
    UIStringC title_;
    double targetHeight_ = HUGE_VAL;
    double pointHeight_ = 0.0;
    double targetEast_ = HUGE_VAL;
    double targetNorth_ = HUGE_VAL;
    double stationEast_ = HUGE_VAL;
    double stationNorth_ = HUGE_VAL;
    double measuredHz_ = HUGE_VAL;
    double measuredV_ = HUGE_VAL;
    double measuredDistance_ = HUGE_VAL;
    double measuredHeight_ = HUGE_VAL;
    double seaLevelPpm_ = HUGE_VAL;
    double projectionPpm_ = HUGE_VAL;
    double azimuthToTarget_ = HUGE_VAL;
    double reducedDistance_ = HUGE_VAL;
    double stationToTarget_ = HUGE_VAL;
    double turnAngle_ = HUGE_VAL;
    double distanceDifference_ = HUGE_VAL;
    double heightDifference_ = HUGE_VAL;
    UIStringC turnText_;
    UIStringC distanceText_;
    UIStringC heightText_;
    std::uint8_t face_ = 1;
    std::uint8_t noDistanceYet_ = 1;

    SelectionListAdgC pointList_{kPointList};
    DistanceAdgC targetHeightField_;
    CoordinateAdgC pointHeightField_;
    AngleDifferenceAdgC turnField_;
    DistanceAdgC distanceField_;
    DistanceAdgC heightField_;
    StringAdgC turnTextField_;
    StringAdgC distanceTextField_;
    StringAdgC heightTextField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
