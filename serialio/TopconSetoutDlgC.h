#pragma once
// The set-out dialog: while a data collector drives the set-out, it shows the
// point id, the angles, the horizontal distance and what remains of it to the
// offset the collector sent, and the target height. Pool changes from the
// collector send records or move the instrument; the surveyor may measure and
// record by keys. The units-failed box tells that the set-out units did not take.
#include <cmath>
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

class PoolDataEvtC;

class TopconSetoutDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 8520;
    static constexpr std::int16_t kPointId = 8521;
    static constexpr std::int16_t kHz = 8522;
    static constexpr std::int16_t kV = 8523;
    static constexpr std::int16_t kHorizontalDistance = 8524;
    static constexpr std::int16_t kRemainingDistance = 8525;
    static constexpr std::int16_t kTargetHeight = 8526;

    TopconSetoutDlgC();
    // The widgets go before the fields they show; the set-out requests are cleared.
    ~TopconSetoutDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    double getOffset() const { return offset_; }
    const UIStringC& getPointId() const { return pointId_; }

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onPoolData(const PoolDataEvtC& event, CommandC** command);
    void readAngles();
    void refreshDistances();
    // The angle a collector sent (temporary entry 24) when it is a valid one.
    void takeReceivedHorizontalAngle();
    void setHorizontalAngle(double angleRad);
    void requestPop(CommandC** command);

    UIStringC pointId_;
    PointNoAdgC pointIdField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC remainingField_;
    DistanceAdgC targetHeightField_;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double remaining_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double offset_ = HUGE_VAL;
    double targetHeight_ = HUGE_VAL;
    UserCmdC confirm_{CommandC::User, 0};
};

// The angle and distance units of set-out could not be set.
class TopconSetoutUnitsFailDlgC : public SurveyBoxT<8530, 8531, 8532, kNone, true, 0> {};

// A horizontal angle as DDD.MMSS with degrees 0 to 359, minutes and seconds 0 to 59.
bool isValidSetoutAngle(double dms);
