#pragma once
// The dialogs that decide which point of the reference arc is staked out
// next: the choice of method, a point by arc length and offset, and the
// division of the arc into equal steps by arc length, chord or central angle
// with the remainder placed by a choice. Each hands its target to the model
// as an arc length clockwise from the start point and an offset towards the
// centre, and goes on to the arc stake-out measurement.
#include <cstdint>

#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/RefLineStakeSteps.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineApplC;

class RefStakeChDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 12707;
    static constexpr std::int16_t kSoftkeys = 12708;
    enum KeyT : std::int16_t { kPointKey = 12709, kArcLengthKey = 12710, kChordKey = 12711, kAngleKey = 12712 };
    enum LineT : std::int16_t { kPointLine = 12713, kArcLengthLine = 12714, kChordLine = 12715, kAngleLine = 12716 };

    explicit RefStakeChDlgC(RefLineApplC* program);
    ~RefStakeChDlgC() override { close(); }
    RefStakeChDlgC(const RefStakeChDlgC&) = delete;
    RefStakeChDlgC& operator=(const RefStakeChDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    RefLineModelC& model_;
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeys};
    AutoNumTextAdgC lines_[4];
    RefLineApplC* program_;
};

class RefArcStakePTDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 12720;
    enum FieldT : std::int16_t { kPointId = 12721, kOffset = 12722, kAlong = 12723, kReflectorHeight = 12724 };
    static constexpr std::int16_t kSoftkeys = 12725;
    enum KeyT : std::int16_t { kClearKey = 12726, kContinueKey = 12727 };

    explicit RefArcStakePTDlgC(RefLineApplC* program);
    // The along and offset go to the model however the dialog is left.
    ~RefArcStakePTDlgC() override;
    RefArcStakePTDlgC(const RefArcStakePTDlgC&) = delete;
    RefArcStakePTDlgC& operator=(const RefArcStakePTDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    double getAlong() const { return along_; }
    double getOffset() const { return offset_; }

private:
    void refuse();

    UIStringC pointId_;
    double along_;
    double offset_;
    double reflectorHeight_;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    DistanceAdgC alongField_;
    DistanceAdgC offsetField_;
    DistanceAdgC reflectorHeightField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    RefLineApplC* program_;
    RefLineModelC& model_;
};

// The three increment dialogs; ids are the dialog id plus the offsets.
class RefArcStakeIncrementDlgC : public UserDialogAdgC {
public:
    enum OffsetT : std::int16_t {
        kPointIdOffset = 1,
        kDistributionOffset = 2,
        kIncrementOffset = 3,
        kOffsetOffset = 4,
        kAlongOffset = 5,
        kSoftkeysOffset = 6,
        kClearKeyOffset = 7,
        kPreviousKeyOffset = 8,
        kNextKeyOffset = 9,
        kContinueKeyOffset = 10,
    };

    ~RefArcStakeIncrementDlgC() override { close(); }
    RefArcStakeIncrementDlgC(const RefArcStakeIncrementDlgC&) = delete;
    RefArcStakeIncrementDlgC& operator=(const RefArcStakeIncrementDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // Accepting the increment: the division of the arc, the first point; false (and the error box) when refused.
    bool acceptIncrement();
    void stepChoice(bool forward);
    void previousPoint();
    void nextPoint();

    double getAlong() const { return along_; }
    double getIncrement() const { return increment_; }
    int getChoice() const { return choice_; }
    const UIStringC& getDistributionText() const { return distributionText_; }
    std::int32_t getStepCount() const { return stepCount_; }

protected:
    RefArcStakeIncrementDlgC(std::int16_t dialogId, RefArcIncrementKindT kind, RefLineApplC* program);
    std::int16_t fieldId(std::int16_t offset) const { return static_cast<std::int16_t>(getId() + offset); }
    // The model's member that keeps this dialog's increment.
    double& keptIncrement() const;
    double* incrementValue() { return &increment_; }
    UserCmdC* fieldCommand() { return &prototype_; }
    // The derived dialog's own increment field, constructed after this base.
    void setIncrementField(LeafAdgC* field) { incrementField_ = field; }

private:
    RefArcStepsT steps() const;
    void continueToMeasuring(CommandC** command);
    void clearValues();

    RefArcIncrementKindT kind_;
    RefLineModelC& model_;
    UIStringC pointId_;
    double along_;
    double offset_;
    double increment_;
    UIStringC distributionText_;
    int choice_;
    double remainder_ = 0.0;
    std::int32_t stepCount_;
    UserCmdC prototype_{CommandC::User, 0};
    StoREFCmdC choiceCommand_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    SelectionListAdgC distributionField_;
    LeafAdgC* incrementField_ = nullptr;
    DistanceAdgC offsetField_;
    DistanceAdgC alongField_;
    SoftkeysAdgC softkeys_;
    RefLineApplC* program_;
};

class RefArcStakeANGLEDlgC : public RefArcStakeIncrementDlgC {
public:
    static constexpr std::int16_t kDialogId = 12770;
    explicit RefArcStakeANGLEDlgC(RefLineApplC* program);
    ~RefArcStakeANGLEDlgC() override { close(); }

private:
    AngleAdgC field_;
};

class RefArcStakeCHORDDlgC : public RefArcStakeIncrementDlgC {
public:
    static constexpr std::int16_t kDialogId = 12750;
    explicit RefArcStakeCHORDDlgC(RefLineApplC* program);
    ~RefArcStakeCHORDDlgC() override { close(); }

private:
    DistanceAdgC field_;
};

class RefArcStakeARCDlgC : public RefArcStakeIncrementDlgC {
public:
    static constexpr std::int16_t kDialogId = 12730;
    explicit RefArcStakeARCDlgC(RefLineApplC* program);
    ~RefArcStakeARCDlgC() override { close(); }

private:
    DistanceAdgC field_;
};
