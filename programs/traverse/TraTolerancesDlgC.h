#pragma once
// The tolerances of the closure: the check switch and the angular, linear,
// East, North and height misclosure. From the begin panel they are edited and
// stored; from the results they are only shown.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "programs/traverse/TraToleranceSettingsC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TraTolerancesDlgC : public CommonBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 17010;
    enum KeyT : std::int16_t { kConfirmKey = 17023, kDefaultsKey = 17024 };
    // Accepted inputs: up to 10 gon and up to 99 m.
    static constexpr double kMaxAngleTolerance = 0.157079633;
    static constexpr double kMaxDistanceTolerance = 99.0;
    static constexpr std::uint32_t kBack = 3;
    enum DistanceT : int { kLinear = 0, kEast, kNorth, kHeight, kDistanceCount };

    // View only when opened from the results.
    explicit TraTolerancesDlgC(bool viewOnly);
    ~TraTolerancesDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    const TraToleranceSettingsC& getTolerances() const { return tolerances_; }
    SelectionListAdgC& getCheckList() { return checkList_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    double getAngle() const { return angle_; }
    double getDistance(int which) const { return distances_[which]; }
    void setDistance(int which, double value) { distances_[which] = value; }

    static bool isAngleAccepted(double value) { return value >= 0.0 && value <= kMaxAngleTolerance; }
    static bool isDistanceAccepted(double value) { return value >= 0.0 && value <= kMaxDistanceTolerance; }

private:
    void showTolerances();
    void applyCheckState();
    void confirmAngle();
    void confirmDistance(int which);
    void popSelf(CommandC** command);

    TraToleranceSettingsC tolerances_;
    std::uint8_t viewOnly_;
    double angle_;
    double distances_[kDistanceCount];
    // The focus field of the view-only mode; nothing fills it.
    double focusValue_;
    UIStringC labels_[5];
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    SelectionListAdgC checkList_{17011};
    StringAdgC angleLabel_;
    AngleAdgC angleField_;
    StringAdgC linearLabel_;
    DistanceAdgC linearField_;
    StringAdgC eastLabel_;
    DistanceAdgC eastField_;
    StringAdgC northLabel_;
    DistanceAdgC northField_;
    StringAdgC heightLabel_;
    DistanceAdgC heightField_;
    DistanceAdgC focusField_;
    SoftkeysAdgC softkeys_{17022};
};
