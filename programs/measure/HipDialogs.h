#pragma once
// The dialogs of the hidden point: the measuring of each prism, the notice of
// a spacing out of tolerance, the result with its recording, and the rod
// lengths.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "programs/measure/HipDataC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class HiddenPointApplC;

// One dialog for either prism: the first (farther from the tip) or the second.
class HipMeasDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kFirstDialogId = 3200;
    static constexpr std::int16_t kSecondDialogId = 3201;
    enum FieldT : std::int16_t {
        kLabel = 3202,
        kPointId = 3203,
        kHz = 3204,
        kV = 3205,
        kSlope = 3206,
        kSlopeHeld = 3207,
        kSlopeShown = 3208,
        kHorizontal = 3209,
        kHorizontalHeld = 3210,
        kHorizontalShown = 3211,
        kHeightDiff = 3212,
        kHeightDiffHeld = 3213,
        kHeightDiffShown = 3214,
        kEast = 3215,
        kEastHeld = 3216,
        kNorth = 3217,
        kNorthHeld = 3218,
        kHeight = 3219,
        kHeightHeld = 3220,
        kSoftkeys = 3221,
        kSettingsKey = 3222,
        kAllKey = 3223,
        kDistKey = 3224,
        kRecKey = 3225,
        kExitKey = 3226,
        kBottomLine = 3227,
    };
    static constexpr std::int16_t kBottomText = 3228;
    static constexpr std::int16_t kBottomTextFromOffset = 3229;

    HipMeasDlgC(std::int16_t dialogId, HiddenPointApplC* application);
    ~HipMeasDlgC() override;
    HipMeasDlgC(const HipMeasDlgC&) = delete;
    HipMeasDlgC& operator=(const HipMeasDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    void readHeldValues();
    void readMeasuredValues();
    // ALL: measured, taken and recorded; the program goes on.
    void measureAndRecord(CommandC** command);
    // DIST: measured and taken, not recorded.
    void measureOnly(CommandC** command);
    // REC: the distance held, taken and recorded.
    void recordHeld(CommandC** command);
    const UIStringC& getPointId() const { return pointId_; }
    bool isFirstReflector() const { return getId() == kFirstDialogId; }

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    void readAngles();
    // False when the second prism lies too close to the first (its box was shown).
    bool takeReflector(double east, double north, double height);
    void recordReflector();

    HiddenPointApplC* application_;
    HipEdmSettingsC instrumentEdm_;
    double savedTargetHeight_ = HUGE_VAL;
    short savedOffsetActive_ = 0;
    bool firstOpening_ = true;
    bool reloadSettings_ = false;
    UIStringC label_;
    UIStringC pointId_;
    UIStringC bottomLine_;
    double& value(std::int16_t field) { return values_[field - kHz]; }

    // The angles, distances and coordinates by field, from Hz on.
    double values_[kHeightHeld - kHz + 1];
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    PointNoAdgC* pointIdField_ = nullptr;
    SoftkeysAdgC* softkeys_ = nullptr;
    std::vector<std::unique_ptr<LeafAdgC>> fields_;
};

class HipOutOfToleranceDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3240;
    enum FieldT : std::int16_t {
        kTolerance = 3241,
        kDeviation = 3242,
        kSoftkeys = 3243,
        kAcceptKey = 3244,
        kAgainKey = 3245,
    };

    explicit HipOutOfToleranceDlgC(HiddenPointApplC* application);
    ~HipOutOfToleranceDlgC() override { close(); }
    HipOutOfToleranceDlgC(const HipOutOfToleranceDlgC&) = delete;
    HipOutOfToleranceDlgC& operator=(const HipOutOfToleranceDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

private:
    HiddenPointApplC* application_;
    double tolerance_ = HUGE_VAL;
    double deviation_ = HUGE_VAL;
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    DistanceAdgC toleranceField_;
    DistanceAdgC deviationField_;
    SoftkeysAdgC softkeys_;
};

class HipResultDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3230;
    enum FieldT : std::int16_t {
        kPointId = 3231,
        kText = 3232,
        kEast = 3233,
        kNorth = 3234,
        kHeight = 3235,
        kSoftkeys = 3236,
        kRecordAndEndKey = 3237,
        kRecordAndNextKey = 3238,
        kSpareKey = 3239,
        kBottomLine = 3261,
    };
    static constexpr std::int16_t kBottomText = 3263;
    static constexpr std::int16_t kBottomTextFromOffset = 3264;

    explicit HipResultDlgC(HiddenPointApplC* application);
    ~HipResultDlgC() override;
    HipResultDlgC(const HipResultDlgC&) = delete;
    HipResultDlgC& operator=(const HipResultDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    // True when stored, or when records go to the interface (nothing is then stored).
    bool recordResult();
    const UIStringC& getPointId() const { return pointId_; }

private:
    UIStringC pointId_;
    UIStringC text_;
    UIStringC bottomLine_;
    double east_;
    double north_;
    double height_;
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    PointNoAdgC pointIdField_;
    StringAdgC textField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
    StringAdgC bottomField_;
    SoftkeysAdgC softkeys_;
};

// The rod: its length from the tip to the first prism, the prism spacing and the tolerance.
class HipSetRodDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3270;
    enum FieldT : std::int16_t {
        kEdmMode = 3271,
        kReflector = 3272,
        kPrismConstant = 3273,
        kRodLength = 3274,
        kSpacing = 3275,
        kTolerance = 3276,
        kSoftkeys = 3277,
        kOkKey = 3278,
    };
    // The reflectors with a constant of the user's.
    static constexpr std::int16_t kFirstUserReflectorText = 10;
    static constexpr std::int16_t kSecondUserReflectorText = 11;

    HipSetRodDlgC();
    ~HipSetRodDlgC() override { close(); }
    HipSetRodDlgC(const HipSetRodDlgC&) = delete;
    HipSetRodDlgC& operator=(const HipSetRodDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    // False, with the warning shown and the stored value back in the field, for a value out of its range.
    bool acceptLength(std::int16_t field);
    void save(CommandC** command);
    const HipRodSettingsT& getRod() const { return rod_; }
    const HipEdmSettingsC& getEdm() const { return edm_; }
    double getPrismConstantMm() const { return prismConstantMm_; }
    SelectionListAdgC& getModeList() { return modeList_; }
    SelectionListAdgC& getReflectorList() { return reflectorList_; }

    // The list position of an EDM mode, -1 for a mode the list has no place for.
    static int positionOfMode(int mode);
    static std::int16_t modeOfText(std::int16_t text);

private:
    void refreshLists();
    void onEdmModeChosen();
    void onReflectorChosen();
    void onPrismConstantEntered();
    bool userReflectorChosen() const;

    HipRodSettingsT rod_;
    HipEdmSettingsC edm_;
    HipEdmSettingsC instrumentEdm_;
    bool reflectorlessAvailable_ = false;
    bool modeFixed_ = false;
    double prismConstantMm_ = 0.0;
    double rodLength_;
    double spacing_;
    double tolerance_;
    UserCmdC confirm_{CommandC::User, 0};
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    SelectionListAdgC modeList_{kEdmMode};
    SelectionListAdgC reflectorList_{kReflector};
    NumericAdgC prismConstantField_;
    DistanceAdgC rodLengthField_;
    DistanceAdgC spacingField_;
    DistanceAdgC toleranceField_;
    SoftkeysAdgC softkeys_;
};
