#pragma once
// The COGO measure dialog: measures the input point whose field had the
// focus, may record the measurement under a point id, and hands the measured
// coordinates to the work area; then it closes and the input dialog moves
// its focus on. ESC closes it without taking anything.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class COGOApplC;

class COGOMeaDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11048;
    enum IdT : std::int16_t {
        kPointIdField = 11049,
        kTargetHeightField = 11050,
        kSoftkeys = 11063,
        kMeasureTakeKey = 11064,
        kEdmKey = 11065,
        kTakeKey = 11066,
        kDistKey = 11067,
        kRecordTakeKey = 11068,
    };

    explicit COGOMeaDlgC(COGOApplC& program);
    ~COGOMeaDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    const UIStringC& getPointId() const { return pointId_; }

private:
    void fillFields();
    void readAnglesAndCoordinates();
    void readDistance(bool onOpening);
    void handleKey(std::uint32_t code, CommandC** command);
    void handleUserKey(std::uint32_t code, CommandC** command);
    void onUserCommand(CommandC** command);
    void measureAndAccept(CommandC** command);
    void measureDist();
    void acceptMeasuredPoint(CommandC** command);
    void recordAndAccept(CommandC** command);
    void callEdmSettings(CommandC** command);
    // The measured point into the work area; the dialog closes when it was taken.
    void handOver(CommandC** command);
    void writeTargetHeight();

    COGOApplC& program_;
    UserCmdC confirm_{CommandC::User, 0};
    double targetHeight_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double hz_ = HUGE_VAL;
    double horizontalDistance_ = HUGE_VAL;
    double keptDistance_ = HUGE_VAL;
    double liveEast_ = HUGE_VAL;
    double liveNorth_ = HUGE_VAL;
    double heldEast_ = HUGE_VAL;
    double heldNorth_ = HUGE_VAL;
    UIStringC pointId_;
    UIStringC atmosphericPpmText_;
    UIStringC reflectorText_;
    UIStringC prismConstantText_;
    UIStringC projectionPpmText_;

    PointNoAdgC pointIdField_;
    DistanceAdgC targetHeightField_;
    AngleAdgC vField_;
    AngleAdgC hzField_;
    DistanceAdgC distanceField_;
    DistanceAdgC keptDistanceField_;
    CoordinateAdgC liveEastField_;
    CoordinateAdgC liveNorthField_;
    CoordinateAdgC heldEastField_;
    CoordinateAdgC heldNorthField_;
    StringAdgC atmosphericPpmField_;
    StringAdgC reflectorField_;
    StringAdgC prismConstantField_;
    StringAdgC projectionPpmField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
