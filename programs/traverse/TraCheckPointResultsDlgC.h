#pragma once
// How well a check point agrees with its known coordinates: the job's newest
// check-point result (traverse name, station, check point, the angle
// difference and the East, North and height differences, each known minus
// measured), with a warning when East, North or angle exceed their tolerance.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TraToleranceSettingsC;

class TraCheckPointResultsDlgC : public CommonBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 17230;
    enum KeyT : std::int16_t { kIdleKey = 17238, kBackKey = 17239 };
    static constexpr std::uint32_t kBack = 3;

    TraCheckPointResultsDlgC();
    ~TraCheckPointResultsDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    const UIStringC& getTraverseName() const { return traverseName_; }
    const UIStringC& getStationId() const { return stationId_; }
    const UIStringC& getCheckPointId() const { return checkPointId_; }
    double getHeightDifference() const { return height_; }

    // East, North and the angle against their tolerances (the height is not tested); false with the check off.
    static bool isOutOfTolerance(const TraToleranceSettingsC& tolerances, double angle, double east, double north);

private:
    UIStringC traverseName_;
    UIStringC stationId_;
    UIStringC checkPointId_;
    double angle_;
    double east_;
    double north_;
    double height_;
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    StringAdgC nameField_;
    StringAdgC stationField_;
    PointNoAdgC checkPointField_;
    AngleDifferenceAdgC angleField_;
    DistanceAdgC eastField_;
    DistanceAdgC northField_;
    DistanceAdgC heightField_;
    SoftkeysAdgC softkeys_{17238};
};
