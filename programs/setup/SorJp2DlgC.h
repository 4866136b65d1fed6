#pragma once
// Orientation by a direction: the surveyor names a backsight without
// coordinates, gives its target height and the Hz direction it shall have,
// aims at it and sets, with a distance (ALL, key 2226) or with angles only
// (key 2227). The dialog writes a target point without coordinates, the
// measurement and an orientation result, and sets the instrument's Hz to the
// direction. Quick coding comes from the coding base. Exit codes for the
// program: 1 the orientation is set, 2 back to the method selection.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

class SOR_OrientationC;

class SorJp2DlgC : public LiteCodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 2210;
    enum FieldT : std::int16_t {
        kSoftkeys = 2221,
        kPointId = 2223,
        kTargetHeight = 2224,
        kHzDirection = 2225,
        kMeasureKey = 2226,
        kAnglesKey = 2227,
        kEdmKey = 2228,
        kHzZeroKey = 2229,
        kBackKey = 2230,
    };
    enum ExitT : std::int32_t { kNoExit = 0, kOrientationSet = 1, kBack = 2 };

    explicit SorJp2DlgC(SOR_OrientationC* orientation);
    ~SorJp2DlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;

    // DIST: the target height to the instrument and a distance measured.
    bool prepare();
    // ALL: prepare, then record and set.
    bool measureAndSet();
    bool setWithAngles();
    bool recordAndSet();

    UIStringC& getPointId() { return pointId_; }
    double getTargetHeight() const { return targetHeight_; }
    double getHzDirection() const { return hzDirection_; }
    std::int32_t getExitCode() const { return exitCode_; }

private:
    bool isComplete() const;
    void onSoftkey(CommandC** command);
    void leaveOnSuccess(bool set, CommandC** command);

    SOR_OrientationC* orientation_;
    UIStringC pointId_;
    double targetHeight_;
    double hzDirection_;
    std::int32_t exitCode_ = kNoExit;
    DlgCmdC popCommand_;
    PointNoAdgC pointIdField_;
    DistanceAdgC targetHeightField_;
    AngleAdgC hzDirectionField_;
};
