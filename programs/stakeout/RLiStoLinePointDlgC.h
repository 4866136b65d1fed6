#pragma once
// What the segment and the grid stake-out dialogs share: stepping through
// points that lie on or beside the reference line, the differences between
// the measured point and the current point (angle to turn, distance to go,
// along, across and height) with their direction labels, and the recording
// of a point as a target-point record, the measurement and a result record.
// The two differ in the ids (the grid's are 40 lower), the two values that
// place the point, how the keys step and the label and values of the target.
#include <cstdint>

#include "programs/stakeout/RefLineStakeSteps.h"
#include "programs/stakeout/RefStakeGuidanceC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FSRefLineTargetPointC;
class RefLineModelC;

class RLiStoLinePointDlgC : public UserDialogAdgC {
public:
    // Field and key ids are the dialog id plus these.
    enum OffsetT : std::int16_t {
        kPointIdOffset = 1,
        kReflectorHeightOffset = 2,
        kFirstListOffset = 3,
        kSecondListOffset = 4,
        kAngleLabelOffset = 5,
        kAngleOffset = 6,
        kDistanceLabelOffset = 7,
        kDistanceOffset = 8,
        kHeightLabelOffset = 9,
        kHeightOffset = 10,
        kAlongLabelOffset = 11,
        kAlongOffset = 12,
        kAcrossLabelOffset = 13,
        kAcrossOffset = 14,
        kSoftkeysOffset = 15,
        kMeasureAndRecordKeyOffset = 16,
        kMeasureKeyOffset = 17,
        kRecordKeyOffset = 18,
        kEdmKeyOffset = 19,
    };
    ~RLiStoLinePointDlgC() override { close(); }
    RLiStoLinePointDlgC(const RLiStoLinePointDlgC&) = delete;
    RLiStoLinePointDlgC& operator=(const RLiStoLinePointDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    void updateDifferences();
    // False when nothing was recorded; a refused target leaves the point id and the distance for a retry.
    bool recordPoint();
    void measureOnly();
    void measureAndRecord();

    const UIStringC& getPointId() const { return pointId_; }
    const RefStakeGuidanceC& getGuidance() const { return guidance_; }
    const UIStringC& getFirstText() const { return firstText_; }
    const UIStringC& getSecondText() const { return secondText_; }

protected:
    explicit RLiStoLinePointDlgC(std::int16_t dialogId);
    std::int16_t fieldId(std::int16_t offset) const { return static_cast<std::int16_t>(getId() + offset); }

    // The target at the point's line values: the target's coordinates and bearing from the station.
    void setTarget(double offset, double chainage);
    // The point's offset from the line and chainage; no value where the point has none.
    virtual double targetOffset() const = 0;
    virtual double targetChainage() const = 0;
    // Keys 21 and 22: the step, after the key went to the focused field.
    virtual void stepPoint(bool forward, const CommandC* command) = 0;
    // The target-point record's label and values; false when the label does not fit.
    virtual bool fillTarget(FSRefLineTargetPointC& record) = 0;

    bool isFromList(const CommandC* command) const;
    bool isFromFirstList(const CommandC* command) const
    {
        return command != nullptr && command->getTarget() == &firstList_;
    }
    void markTargetChanged() { guidance_.targetChanged = true; }

    RefLineModelC& model_;
    UIStringC firstText_;
    UIStringC secondText_;

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);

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
    DistanceAdgC acrossField_;
    SoftkeysAdgC softkeys_;
    StringAdgC distanceLabelField_;
    StringAdgC alongLabelField_;
    StringAdgC acrossLabelField_;
    StringAdgC heightLabelField_;
    SelectionListAdgC firstList_;
    SelectionListAdgC secondList_;
};
