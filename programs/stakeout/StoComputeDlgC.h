#pragma once
// The stake-out measuring dialog of a coordinate target: the target, the
// angle to turn, the distance and height differences, the offsets along and
// across the line of sight and the East and North differences while the
// reflector is moved; distances, recording, stepping through the job's
// points and the ways to the point search, the target view, the coordinate
// entry and the bearing-and-distance entry. The pages group the values (see
// the layout); the values live in the program's stake-out record.
#include <cstdint>

#include "programs/stakeout/StoCmdC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StakeOutApplC;
class StakeoutCalcC;

class StoComputeDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4100;

    enum FieldT : std::int16_t {
        kSearchPattern = 4101,
        kTarget = 4102,
        kReflectorHeight = 4103,
        kDirectionText = 4104,
        kDirection = 4105,
        kDistance = 4106,
        kHeight = 4107,
        kAlong = 4108,
        kAcross = 4109,
        kEastDifference = 4110,
        kNorthDifference = 4111,
        kDistanceText = 4112,
        kHeightText = 4113,
        kAlongText = 4114,
        kAcrossText = 4115,
        kSoftkeys = 4116,
        kTargetSource = 4125,
        kAzimuth = 4135,
        kTargetDistance = 4136,
        kTargetNorth = 4137,
        kTargetEast = 4138,
        kTargetHeight = 4139,
        kFirstLabel = 4140,
        kSecondLabel = 4141,
        kTargetIdCopy = 4142,
        kMeasuredNorth = 4145,
        kMeasuredEast = 4146,
        kMeasuredHeight = 4147,
    };
    enum KeyT : std::int16_t {
        kDistKey = 4117,
        kPage0Key = 4118,
        kPage2Key = 4119,
        kPage1Key = 4120,
        kNextPointSearchKey = 4121,
        kBearingEntryKey = 4122,
        kCoordinateEntryKey = 4123,
        kPointSearchKey = 4124,
        kTargetViewKey = 4126,
        kTargetHeightKey = 4127,
        kPage6Key = 4128,
        kPage2OtherKey = 4129,
        kPage7Key = 4130,
        kPage3Key = 4131,
        kPage5Key = 4132,
        kNextPointKey = 4133,
        kEdmKey = 4134,
        // Records the measured distance: the keypad has no measure-and-record key.
        kRecordKey = 4143,
    };
    // What the dialog was left for, as the program reads it.
    enum ResultT : std::uint32_t {
        kToCoordinateEntry = 1,
        kToBearingEntry = 2,
        kNextPointSearchStarted = 3,
        kToTargetView = 4,
        kPointSearchStarted = 5,
    };

    explicit StoComputeDlgC(StakeOutApplC* program);
    ~StoComputeDlgC() override;
    StoComputeDlgC(const StoComputeDlgC&) = delete;
    StoComputeDlgC& operator=(const StoComputeDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    virtual bool isTargetValid();
    // Records the staked point (or sends it to the interface); true when it went out.
    virtual bool recordPoint();

    std::uint32_t getResult() const { return result_; }
    bool isDistancePending() const { return noDistanceYet_ != 0; }
    bool isSearchPending() const { return searchPending_ != 0; }
    const UIStringC& getDirectionText() const { return directionText_; }
    const UIStringC& getDistanceText() const { return distanceText_; }
    const UIStringC& getAcrossText() const { return acrossText_; }
    const UIStringC& getHeightText() const { return heightText_; }
    const UIStringC& getFirstLabel() const { return firstLabel_; }
    double getShownDistance() const { return shownDistance_; }
    double getShownHeight() const { return shownHeight_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

    // One step through the job's points, as the step keys and the next-point key do.
    void stepTarget(bool forward);

private:
    void handleKey(std::uint32_t key, CommandC** command);
    void onSoftkey(CommandC** command);
    void measure();
    void measureAndRecord();
    void startPointSearch(CommandC** command, bool nextPoint);
    void takeOverSearch();
    void loadAndCompute();
    void refreshDisplay();
    void refreshTargetList();
    void showPageAndNop(std::int16_t page, CommandC** command);

    StakeOutApplC* program_;
    StakeoutCalcC& record_;
    std::uint32_t result_ = 0;
    std::uint8_t entering_ = 0;
    std::uint8_t noDistanceYet_ = 1;
    std::uint8_t searchPending_ = 0;
    std::uint8_t offsetActiveAtOpen_ = 0;
    StoCmdC command_{StoCmdC::kMeasuring, static_cast<std::uint16_t>(kDialogId)};
    ApplCmdC searchCommand_{0};

    UIStringC directionText_;
    UIStringC distanceText_;
    UIStringC alongText_;
    UIStringC acrossText_;
    UIStringC heightText_;
    UIStringC firstLabel_;
    UIStringC secondLabel_;
    double shownDistance_;
    double shownHeight_;
    UIStringC targetIdCopy_;

    PointNoAdgC searchField_;
    SelectionListAdgC targetList_{kTarget};
    StringAdgC sourceField_;
    DistanceAdgC reflectorField_;
    StringAdgC directionTextField_;
    StringAdgC distanceTextField_;
    StringAdgC alongTextField_;
    StringAdgC acrossTextField_;
    StringAdgC heightTextField_;
    AngleDifferenceAdgC directionField_;
    DistanceAdgC distanceField_;
    DistanceAdgC heightField_;
    DistanceAdgC alongField_;
    DistanceAdgC acrossField_;
    DistanceAdgC eastDifferenceField_;
    DistanceAdgC northDifferenceField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    AngleAdgC azimuthField_;
    StringAdgC firstLabelField_;
    DistanceAdgC targetDistanceField_;
    CoordinateAdgC targetEastField_;
    CoordinateAdgC targetNorthField_;
    DistanceAdgC targetHeightField_;
    CoordinateAdgC measuredEastField_;
    CoordinateAdgC measuredNorthField_;
    DistanceAdgC measuredHeightField_;
    StringAdgC secondLabelField_;
    StringAdgC targetIdField_;
};
