#pragma once
// The dialogs of the offset program's angle, single-distance and cylinder
// methods.
#include <cmath>
#include <cstdint>

#include "programs/measure/OffsetDialogC.h"
#include "jobdb/ProgramIds.h"
#include "shell/UiKeys.h"

// The angle offset: the distance to a point beside the target is measured
// and recorded, then the telescope turns onto the target, whose coordinates
// follow live, and the target sight is recorded with the computed distance.
class AngleOffsetMeasDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kDialogId = 31510;
    enum FieldT : std::int16_t {
        kPointIdField = 31511,
        kHz = 31512,
        kV = 31513,
        kSlope = 31514,
        kSlopeCopy = 31516,
        kHorizontal = 31517,
        kHorizontalCopy = 31519,
        kTargetHeight = 31520,
        kNorth = 31521,
        kEast = 31523,
        kHeight = 31525,
        kSoftkeys = 31527,
        kMeasureKey = 31528,
        kRecordKey = 31529,
        kExitKey = 31530,
        kTargetHeightKey = 31531,
        kEdmTargetKey = 31532,
        kBackKey = 31533,
        kNextKey = 31534,
        kHint = 31535,
        kHzCaption = 31536,
        kHeightDiff = 31537,
        kHeightDiffCopy = 31539,
    };
    static constexpr std::int16_t kMeasureHint = 13727;
    static constexpr std::int16_t kTurnHint = 13728;
    // The EDM target switch is made for the basic survey's offset number.
    static constexpr int kTargetSwitchProgram = program_id::kStakeOut;
    static constexpr int kRecordApplicationId = program_id::kOffsetMethods;

    explicit AngleOffsetMeasDlgC(ChineseOffsetMeasureApplC* application);
    ~AngleOffsetMeasDlgC() override;

    void onOpened() override;
    void onClosing() override;
    int getPageState() const;

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onAngles() override;
    void back(CommandC** command);
    void next(CommandC** command);
    void measureFirstPoint();
    void readMeasuredAgain();
    bool recordFirstPoint();
    // True when the target sight was stored (or went to the interface).
    bool recordTarget(CommandC** command);
    bool storeTargetSight();
    void setPageState(int state, bool frozen, int page, std::int16_t hint);

    UIStringC hint_;
    UIStringC caption_;
    bool frozen_ = false;
    bool measured_ = false;
    double keptTargetHeight_ = HUGE_VAL;
    short keptOffsetActive_ = 0;
};

// The single-distance offset: a point is measured, the target lies at the
// entered distance from it, the entered angle off the line back to the
// instrument.
class SingleDisOffsetMeasDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kDialogId = 31540;
    enum FieldT : std::int16_t {
        kPointIdField = 31541,
        kHz = 31542,
        kV = 31543,
        kSlope = 31544,
        kOffsetAngle = 31547,
        kOffsetDistance = 31548,
        kCode = 31549,
        kNorth = 31550,
        kEast = 31552,
        kSoftkeys = 31554,
        kAllKey = 31555,
        kDistKey = 31556,
        kRecordKey = 31557,
        kBackKey = 31558,
        kSign = 31559,
    };
    static constexpr std::uint32_t kMinusKey = ui_keys::kMinus;
    static constexpr int kRecordApplicationId = program_id::kOffsetMethods;

    explicit SingleDisOffsetMeasDlgC(ChineseOffsetMeasureApplC* application);

    void onOpened() override;
    const UIStringC& getSign() const { return sign_; }

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onAngles() override;
    void onOwnKey(std::uint32_t key, CommandC** command) override;
    void onFirstOpening() override;
    // Measured and computed; true when a result follows. A refused point id stops it when asked.
    bool measure(bool stopOnRefusedId);
    RecordT storeResult();

    UIStringC code_;
    UIStringC sign_;
};

// The cylinder offset of the offset program: both edges taken by their Hz,
// the telescope turned onto the centre direction, the distance to the face
// measured; the centre and the radius are recorded as a point.
class ChineseCylinderOffsetMeasDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kDialogId = 31560;
    enum FieldT : std::int16_t {
        kPointIdField = 31561,
        kLeftHz = 31562,
        kRightHz = 31563,
        kV = 31564,
        kSlope = 31565,
        kTurnDifference = 31568,
        kCode = 31569,
        kNorth = 31570,
        kEast = 31572,
        kHeight = 31574,
        kRadius = 31576,
        kSoftkeys = 31577,
        kLeftKey = 31578,
        kRightKey = 31579,
        kCentreKey = 31580,
        kExitKey = 31581,
        kRecordKey = 31582,
        kSurfaceDistance = 31583,
    };
    static constexpr int kRecordApplicationId = program_id::kOffsetMethods;
    // The telescope counts as on the centre direction within this turn (radians).
    static constexpr double kAimTolerance = 0.0001;

    explicit ChineseCylinderOffsetMeasDlgC(ChineseOffsetMeasureApplC* application);

    void onOpened() override;
    bool edgesTaken() const { return leftTaken_ && rightTaken_; }

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onAngles() override;
    void onFirstOpening() override;
    void takeEdge(bool left);
    void measureCentre();
    // The current Hz less the centre direction, within half a turn; no value until both edges are there.
    double turnDifference() const;
    RecordT storeResult();

    UIStringC code_;
    double currentHz_ = HUGE_VAL;
    bool leftTaken_ = false;
    bool rightTaken_ = false;
};
