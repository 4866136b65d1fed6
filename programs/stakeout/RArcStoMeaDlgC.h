#pragma once
// Staking out a point of the reference arc that a setting dialog chose by
// its arc length from the start point and its offset towards the centre. The
// target is fixed when the dialog is built; each measurement gives the
// offset, along and height differences, the angle still to turn and the
// distance to go. A recording stores the stake record of the method, the
// measurement and a result record.
#include <cstdint>

#include "programs/stakeout/RefStakeGuidanceC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineApplC;
class RefLineModelC;

class RArcStoMeaDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 12790;
    enum FieldT : std::int16_t {
        kPointId = 12791,
        kReflectorHeight = 12792,
        kAngleLabel = 12793,
        kAngle = 12794,
        kDistance = 12795,
        kHeight = 12796,
        kAlong = 12797,
        kOffset = 12798,
        kDistanceLabel = 12799,
        kHeightLabel = 12800,
        kAlongLabel = 12801,
        kOffsetLabel = 12802,
        kSoftkeys = 12803,
    };
    enum KeyT : std::int16_t {
        kMeasureKey = 12804,
        kRecordKey = 12805,
        kMeasureAndRecordKey = 12806,
        kEdmKey = 12807,
        kBackKey = 12808,
        kPage1Key = 12811,
        kEdmTargetKey = 12812,
        kPage0Key = 12813,
    };

    // The program answers the back and record keys itself.
    explicit RArcStoMeaDlgC(RefLineApplC* program);
    ~RArcStoMeaDlgC() override { close(); }
    RArcStoMeaDlgC(const RArcStoMeaDlgC&) = delete;
    RArcStoMeaDlgC& operator=(const RArcStoMeaDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    void updateDifferences();
    void measureOnly();
    void measureAndRecord();
    // False when nothing was recorded.
    bool recordPoint();

    const UIStringC& getPointId() const { return pointId_; }
    const RefStakeGuidanceC& getGuidance() const { return guidance_; }

private:
    // The stake record of the current method; false when it could not be stored.
    bool storeStakeRecord();

    RefLineModelC& model_;
    UIStringC pointId_;
    double reflectorHeight_;
    RefStakeGuidanceC guidance_;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorHeightField_;
    DistanceAdgC heightField_;
    StringAdgC angleLabelField_;
    AngleDifferenceAdgC angleField_;
    DistanceAdgC distanceField_;
    DistanceAdgC alongField_;
    DistanceAdgC offsetField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    StringAdgC distanceLabelField_;
    StringAdgC alongLabelField_;
    StringAdgC offsetLabelField_;
    StringAdgC heightLabelField_;
};
