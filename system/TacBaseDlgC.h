#pragma once
// The measuring screen of the basic survey program: angles, distances,
// coordinates and EDM settings, measuring and recording by soft keys and
// keys, and the way into the instrument's setting dialogs. The full dialog
// (2600) follows the begin panel; the quick screen (2700) is the bottom
// program's, with the two shortcut keys. Field, key and text ids are the
// dialog id plus the offsets below.
#include <cstdint>

#include "appsvc/CodingDlgC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class ApplicationC;
class PointSearchRequestC;
class TacApplC;

class TacBaseDlgC : public CodingDlgC {
public:
    static constexpr std::int16_t kFullDialogId = 2600;
    static constexpr std::int16_t kQuickDialogId = 2700;

    // Offsets from the dialog id.
    enum FieldT : std::int16_t {
        kSoftkeys = 11,
        kPointId = 29,
        kHz = 30,
        kV = 31,
        kSlopeLatched = 32,
        kSlopeCurrent = 33,
        kSlopeKept = 34,
        kHorizontalLatched = 35,
        kHorizontalKept = 36,
        kHeightLatched = 37,
        kHeightCurrent = 38,
        kHeightKept = 39,
        kEastCurrent = 40,
        kNorthCurrent = 41,
        kElevationCurrent = 42,
        kEastLatched = 43,
        kNorthLatched = 44,
        kElevationLatched = 45,
        kEastKept = 46,
        kNorthKept = 47,
        kElevationKept = 48,
        kTargetHeight = 49,
        kReflector = 50,
        kPrismConstant = 51,
        kPpm = 52,
        kHzDirection = 53,
        kPointIdLabel = 63,
    };
    // Soft-key functions (offsets from the dialog id).
    enum FunctionT : std::int16_t {
        kAll = 54,
        kRec = 55,
        kDist = 56,
        kEdmTarget = 57,
        kCompensator = 58,
        kEdmSettings = 59,
        kHzZero = 60,
        kOffsetProgram = 61,
        kPointSeries = 62,
        kDataManager = 64,
        kRecThousand = 65,
        kStationInput = 66,
        kHzDirectionBoxes = 67,
        kSetHz = 68,
        kLockHz = 69,
        kHzRepetition = 70,
        kSlopeMode = 71,
        kVerticalMode = 72,
        kDistanceUnit = 73,
        kStakeOut = 74,
        kTargetHeightInput = 75,
        kInstrumentHeight = 76,
        kHzDirectionQuiet = 77,
        kPointSearch = 78,
        kDropA = 79,
        kRecPageZero = 80,
        kDropB = 81,
        kDistResultPage = 82,
        kPage3 = 83,
        kPage1 = 84,
        kPage2 = 85,
        kQuickCode = 12,
    };
    static constexpr int kSoftkeyCount = 33;
    static constexpr std::uint32_t kShortcutPeriodMs = 300;
    static constexpr std::uint16_t kHeldTicks = 6;

    TacBaseDlgC(std::int16_t dialogId, TacApplC* application);
    ~TacBaseDlgC() override;
    TacBaseDlgC(const TacBaseDlgC&) = delete;
    TacBaseDlgC& operator=(const TacBaseDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    // The bottom program must always have its screen: without a layout the dialog opens empty.
    int open() override { return openOrShowEmpty(*this); }
    // Entering and leaving the top of the stack.
    void onOpened() override;
    void onClosing() override;

    // The shortcut program of key 21 (status 204) or 22 (status 229) as a call in the slot.
    static void launchShortcutProgram(int shortcutKey, CommandC** command);

    bool isQuick() const { return dialogId_ == kQuickDialogId; }
    TacApplC* getApplication() const { return application_; }
    void detachApplication() { application_ = nullptr; }
    const UIStringC& getPointId() const { return pointId_; }
    void setPointId(const UIStringC& pointId) { pointId_ = pointId; }
    bool isResultPage() const { return resultPage_; }
    std::uint16_t getPendingShortcut() const { return pendingShortcut_; }
    const TimerC& getShortcutTimer() const { return shortcutTimer_; }
    double getValue(FieldT field) const;
    SoftkeysAdgC& softkeys() { return getSoftkeys(); }

    // The functions of the dialog, also reached by keys.
    void measure();
    void record(int count);
    void measureAndRecord();
    void setHzToZero();
    void refreshLatched(bool keep);
    void refreshCurrent();
    void refreshAll();
    // Reads the current fields without asking for a repaint; true when one changed.
    bool readCurrent();

protected:
    void passDown(EventC* event, CommandC** command);
    void dispatchFunction(CommandC** command);
    void handleKeys(EventC* event, CommandC** command);
    void onShortcutKey(std::uint16_t key);
    void onShortcutTimer(CommandC** command);
    void onPoolData(EventC* event, CommandC** command);
    void updatePointIdLabel(bool nextFreeId);
    void stepPointIdAfterRecord(bool checkSeries1, const UIStringC& keptId);
    void setDistanceValid(bool valid);
    bool isDistanceValid() const;
    void showPageOrNop(std::int16_t page, CommandC** command);
    bool isAnyEditCursorShown();
    bool isAnyFieldEditing();
    void takeArrowKeyBack(EventC* event, CommandC** command);
    void toggleHzDirection(bool withBoxes);
    void setVerticalKeyState();

private:
    double& value(FieldT field);
    std::int16_t id(int offset) const { return static_cast<std::int16_t>(dialogId_ + offset); }

    TacApplC* application_;
    PointSearchRequestC* pointSearch_;
    std::int16_t dialogId_;
    std::uint16_t pendingShortcut_ = 0;
    std::uint16_t presses_[2] = {};
    std::uint16_t lastSeen_[2] = {};
    TimerC shortcutTimer_{kShortcutPeriodMs};
    bool shortcutsActive_;
    bool resultPage_ = false;
    bool pageToggle_ = false;
    // The services' pool change count when a measurement event last asked for a repaint or found none needed.
    std::uint64_t poolChangesSeen_ = 0;

    UserCmdC prototype_{CommandC::User, 0};
    double values_[kPointIdLabel + 1] = {};
    UIStringC pointId_;
    UIStringC pointIdLabel_;
    UIStringC reflectorText_;
    UIStringC prismText_;
    UIStringC ppmText_;
    UIStringC hzDirectionText_;

    PointNoAdgC pointIdField_;
    StringAdgC pointIdLabelField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC slopeLatched_;
    DistanceAdgC slopeCurrent_;
    DistanceAdgC slopeKept_;
    DistanceAdgC horizontalLatched_;
    DistanceAdgC horizontalKept_;
    DistanceAdgC heightLatched_;
    DistanceAdgC heightCurrent_;
    DistanceAdgC heightKept_;
    CoordinateAdgC eastCurrent_;
    CoordinateAdgC northCurrent_;
    DistanceAdgC elevationCurrent_;
    CoordinateAdgC eastLatched_;
    CoordinateAdgC northLatched_;
    DistanceAdgC elevationLatched_;
    CoordinateAdgC eastKept_;
    CoordinateAdgC northKept_;
    DistanceAdgC elevationKept_;
    DistanceAdgC targetHeightField_;
    StringAdgC reflectorField_;
    StringAdgC prismField_;
    StringAdgC ppmField_;
    StringAdgC hzDirectionField_;
};

// The full measuring dialog after the begin panel.
class TacDlgC : public TacBaseDlgC {
public:
    explicit TacDlgC(TacApplC* application) : TacBaseDlgC(kFullDialogId, application) {}
    bool refresh() override { return TacBaseDlgC::refresh(); }
};

// The quick screen of the bottom program. The shell pushes one when the bottom
// program has lost its dialog; any other application than the basic survey
// program gives a dialog that belongs to none.
class TacQuickDlgC : public TacBaseDlgC {
public:
    explicit TacQuickDlgC(ApplicationC* application = nullptr);
    bool refresh() override { return TacBaseDlgC::refresh(); }
};

// The quick screen under its earlier name.
class TacMainDlgC : public TacQuickDlgC {
public:
    TacMainDlgC() : TacQuickDlgC(nullptr) {}
};

// Hz set to zero; closes after 800 ms.
class InfoHz0DlgC : public SurveyBoxT<6505, kNone, kNone, kNone, false, 800> {};
