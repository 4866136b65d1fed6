#pragma once
// The measuring step of set orientation: the surveyor sights the current
// backsight in one or both faces, measures a distance if wanted (DIST, a
// preview that records nothing) and records (REC, or ALL with its checks).
// The dialog shows the angle still to turn to the point, the distance and
// height differences against its coordinates, and a counter of the points
// with the faces measured. After recording, one usable backsight sets the
// instrument at once (exit code 4); more show the results (exit code 3).
// Leaving gives exit code 5. The soft keys carry the dialog's pop command.
#include <cstdint>

#include "programs/setup/MeasureDlgC.h"
#include "programs/setup/SOR_OrientationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class SorMeasureDlgC : public MeasureDlgC {
public:
    static constexpr std::int16_t kDialogId = 2130;
    enum FieldT : std::int16_t {
        kSoftkeys = 2141,
        kDistanceDifference = 2143,
        kTurnAngle = 2144,
        kCorrection = 2145,
        kBearing = 2146,
        kCounter = 2147,
        kPointId = 2148,
        kRecordCheckedKey = 2150,
        kMeasureDistanceKey = 2151,
        kRecordKey = 2152,
        kEdmKey = 2153,
        kHzZeroKey = 2154,
        kLeaveKey = 2155,
        kHeightDifference = 2156,
    };
    enum ExitT : std::int32_t { kNoExit = 0, kShowResults = 3, kOrientationSet = 4, kBack = 5 };

    explicit SorMeasureDlgC(SOR_OrientationC* orientation);
    ~SorMeasureDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    // Shows the current point of the orientation.
    void onOpened() override;

    std::int32_t getExitCode() const { return exitCode_; }
    const UIStringC& getCounterText() const { return counter_; }
    double getTurnAngle() const { return turnAngle_; }
    double getCorrectionShown() const { return correctionShown_; }

private:
    void onSoftkey(std::int16_t key, CommandC** command);
    void refreshPoint();
    void computeDisplayValues();
    void writeCounter();
    bool checkTarget();
    void measureDistancePreview();
    void record(CommandC** command);
    void recordWithChecks(CommandC** command);
    bool accept();
    void computeAndContinue(CommandC** command);
    void setHzZero();
    void leave(CommandC** command);
    void readPointHeight();

    SOR_OrientationC* orientation_;
    std::uint8_t opening_ = 0;
    SOR_CoordPointC pointShown_;
    UIStringC pointId_;
    UIStringC counter_;
    double coordinateBearing_;
    double coordinateDistance_;
    double coordinateHeightDifference_;
    double measuredPointHeight_;
    double turnAngle_;
    double correctionShown_;
    double bearingShown_;
    double distanceDifference_;
    double heightDifferenceShown_;
    std::int32_t exitCode_ = kNoExit;
    DlgCmdC popCommand_;
    AngleDifferenceAdgC turnAngleField_;
    AngleDifferenceAdgC correctionField_;
    AngleAdgC bearingField_;
    DistanceAdgC distanceDifferenceField_;
    DistanceAdgC heightDifferenceField_;
    StringAdgC counterField_;
    PointNoAdgC pointIdField_;
};
