#pragma once
// After two or more backsights: the results of the orientation (the number
// of points, the station, the orientation correction and its standard
// deviation), from which the surveyor sets the orientation (exit code 3),
// measures another point (1) or looks at the residuals (2); ESC leaves the
// program (4), after asking unless the orientation is set already. The
// residuals show point by point the Hz, distance, lateral and height
// residuals; the step keys choose the point, key 2270 goes back to the
// results (2) and ESC leaves the program (5).
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SOR_OrientationC;

// The leave query of both dialogs: true to leave.
bool askToLeaveOrientation(const SOR_OrientationC* orientation);

class SorResultsDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2245;
    enum FieldT : std::int16_t {
        kPointCount = 2246,
        kStationId = 2247,
        kCorrection = 2248,
        kDeviation = 2249,
        kSoftkeys = 2250,
        kResidualsKey = 2251,
        kMeasureKey = 2252,
        kSetKey = 2253,
    };
    enum ExitT : std::int32_t { kNoExit = 0, kMeasureAnother = 1, kShowResiduals = 2, kOrientationSet = 3, kLeave = 4 };

    explicit SorResultsDlgC(SOR_OrientationC* orientation);
    ~SorResultsDlgC() override;
    SorResultsDlgC(const SorResultsDlgC&) = delete;
    SorResultsDlgC& operator=(const SorResultsDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    std::int32_t getExitCode() const { return exitCode_; }
    const UIStringC& getPointCountText() const { return pointCount_; }

private:
    void onSoftkey(CommandC** command);

    SOR_OrientationC* orientation_;
    double spare_[2];
    UIStringC pointCount_;
    UIStringC stationId_;
    std::int32_t exitCode_ = kNoExit;
    DlgCmdC popCommand_;
    StringAdgC pointCountField_;
    PointNoAdgC stationIdField_;
    AngleAdgC correctionField_;
    AngleDifferenceAdgC deviationField_;
    SoftkeysAdgC softkeys_;
};

class SorResidualsDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2260;
    enum FieldT : std::int16_t {
        kCounter = 2261,
        kPoint = 2262,
        kCode = 2263,
        kHzResidual = 2264,
        kDistanceResidual = 2265,
        kLateralDeviation = 2266,
        kHeightResidual = 2267,
        kCorrection = 2268,
        kSoftkeys = 2269,
        kResultsKey = 2270,
    };
    enum ExitT : std::int32_t { kNoExit = 0, kBackToResults = 2, kLeave = 5 };

    explicit SorResidualsDlgC(SOR_OrientationC* orientation);
    ~SorResidualsDlgC() override;
    SorResidualsDlgC(const SorResidualsDlgC&) = delete;
    SorResidualsDlgC& operator=(const SorResidualsDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The point before or after the current one among the completed points, wrapping round.
    void stepPoint(bool next);
    std::int32_t getExitCode() const { return exitCode_; }
    const UIStringC& getCounterText() const { return counter_; }
    const UIStringC& getPointText() const { return pointText_; }
    double getResidual(FieldT field) const;

private:
    void refreshResiduals();

    SOR_OrientationC* orientation_;
    double spare_ = 0.0;
    UIStringC counter_;
    UIStringC pointText_;
    UIStringC code_;
    double residuals_[4];
    std::int32_t exitCode_ = kNoExit;
    DlgCmdC popCommand_;
    UserCmdC stepCommand_;
    StringAdgC counterField_;
    SelectionListAdgC pointField_;
    StringAdgC codeField_;
    AngleDifferenceAdgC hzResidualField_;
    DistanceAdgC distanceResidualField_;
    DistanceAdgC lateralDeviationField_;
    DistanceAdgC heightResidualField_;
    AngleAdgC correctionField_;
    SoftkeysAdgC softkeys_;
};
