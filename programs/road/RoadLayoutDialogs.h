#pragma once
// Staking out the road of the road design program: the parameters (the first
// chainage, the interval, the target height), the offsets (from the centre
// line, and the height difference that gives the cross-fall), and the
// stake-out dialog, which shows the design point, steps to the next or
// previous chainage or road point, measures, shows the differences between
// design and measurement on seven pages and records the measured point as a
// stake-out result of its chainage and offset.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadDesignDataC.h"
#include "programs/road/RoadDesignTypes.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"

class StakeoutCalcC;

// The entered stake-out values, shared by every instance of the dialogs for the life of the library.
struct RoadLayoutValuesT {
    double chainage = roaddesign::kNoValue;
    double interval = roaddesign::kNoValue;
    double targetHeight = roaddesign::kNoValue;
    double offset = roaddesign::kNoValue;
    double heightDifference = roaddesign::kNoValue;
    // The page the stake-out dialog comes back on from the record list.
    std::int16_t page = 0;

    static RoadLayoutValuesT& instance();
};

class J9RodLayoutParaDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 23010;
    enum IdT : std::int16_t {
        kChainageField = 23011,
        kIntervalField = 23012,
        kTargetHeightField = 23013,
        kBar = 23014,
        kBackKey = 23015,
        kAcceptKey = 23016,
    };
    explicit J9RodLayoutParaDlgC(J9RoadApplC& program);
    ~J9RodLayoutParaDlgC() override { close(); }
    bool isValid() override;
    void handleCommand(CommandC** command) override;

    // The chainage and the interval set and not below 0.
    static bool checkStakeParameters(const RoadLayoutValuesT& values);

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    // A chainage outside the road becomes its start chainage.
    void checkChainage();

    CoordinateAdgC chainageField_;
    DistanceAdgC intervalField_;
    DistanceAdgC targetHeightField_;
};

class J9RodLayoutOffsetDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22360;
    enum IdT : std::int16_t {
        kOffsetField = 22361,
        kHeightDifferenceField = 22362,
        kBar = 22363,
        kBackKey = 22364,
        kAcceptKey = 22365,
    };
    explicit J9RodLayoutOffsetDlgC(J9RoadApplC& program);
    ~J9RodLayoutOffsetDlgC() override { close(); }
    bool isValid() override;

    // The design point of the chainage and offset becomes the target, with
    // its height from the vertical alignment and the cross-fall.
    void computeStakeTarget();

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    DistanceAdgC offsetField_;
    DistanceAdgC heightDifferenceField_;
};

class J9RodLayoutDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22340;
    enum IdT : std::int16_t {
        kChainageList = 22341,
        kDirectionDifferenceField = 22342,
        kDistanceDifferenceField = 22343,
        kHeightDifferenceField = 22344,
        kBar = 22345,
        kBackKey = 22346,
        kMeasureKey = 22347,
        kRecordKey = 22348,
        kTargetPageKey = 22349,
        kChainageDifferenceField = 22350,
        kMeasuredOffsetField = 22351,
        kNorthDifferenceField = 22352,
        kEastDifferenceField = 22353,
        kTargetNorthField = 22354,
        kTargetEastField = 22355,
        kTargetHeightField = 22356,
        kRecordListKey = 22357,
        kNextPageKey = 22358,
        kPreviousPageKey = 22359,
    };
    // The step codes beyond back: the record list, and ESC back to the stake-out type menu.
    enum StepT : std::uint32_t { kToRecordList = 4, kToTypeMenu = 5 };
    static constexpr std::int16_t kPageCount = 7;
    static constexpr std::int16_t kTargetPage = 6;

    explicit J9RodLayoutDlgC(J9RoadApplC& program);
    ~J9RodLayoutDlgC() override { close(); }
    bool isValid() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;

    void nextStakeChainage() { stepChainage(true); }
    void previousStakeChainage() { stepChainage(false); }
    void nextRoadPointTarget() { stepRoadPoint(RoadDesignDataC::kNext); }
    void previousRoadPointTarget() { stepRoadPoint(RoadDesignDataC::kPrevious); }
    void measureStakePoint();
    void recordStakePoint();
    void updateStakeDifferences();

    double getChainage() const { return chainage_; }
    double getTargetEast() const { return targetEast_; }
    double getTargetNorth() const { return targetNorth_; }
    double getTargetHeight() const { return targetHeight_; }
    double getDistanceDifference() const { return distanceDifference_; }
    double getHeightDifference() const { return heightDifference_; }
    double getChainageDifference() const { return chainageDifference_; }
    double getMeasuredOffset() const { return measuredOffset_; }
    bool isMeasured() const { return measured_ != 0; }
    std::int16_t getCurrentPage() const { return getPage(); }

protected:
    bool onKey(std::uint32_t keyCode, CommandC** command) override;
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    void stepChainage(bool forward);
    void stepRoadPoint(int mode);
    void setChainage(double chainage);
    void setTarget(double east, double north, double height);
    // The key of the stored result of this chainage and offset text, unset when there is none.
    FSRecordKeyT findStakeRecord(const char* idText, const char* offsetText) const;

    StakeoutCalcC& calc_;
    double chainage_ = roaddesign::kNoValue;
    UIStringC chainageText_;
    double targetEast_ = roaddesign::kNoValue;
    double targetNorth_ = roaddesign::kNoValue;
    double targetHeight_ = roaddesign::kNoValue;
    double distanceDifference_ = roaddesign::kNoValue;
    double heightDifference_ = roaddesign::kNoValue;
    double chainageDifference_ = roaddesign::kNoValue;
    double measuredOffset_ = roaddesign::kNoValue;
    double measuredY_ = roaddesign::kNoValue;
    double measuredX_ = roaddesign::kNoValue;
    double measuredHeight_ = roaddesign::kNoValue;
    std::uint8_t targetChanged_ = 1;
    std::uint8_t measured_ = 0;
    std::int16_t rememberedPage_ = 0;

    SelectionListAdgC chainageList_{kChainageList};
    CoordinateAdgC targetEastField_;
    CoordinateAdgC targetNorthField_;
    DistanceAdgC targetHeightField_;
    AngleDifferenceAdgC directionDifferenceField_;
    DistanceAdgC distanceDifferenceField_;
    DistanceAdgC heightDifferenceField_;
    DistanceAdgC northDifferenceField_;
    DistanceAdgC eastDifferenceField_;
    DistanceAdgC chainageDifferenceField_;
    DistanceAdgC measuredOffsetField_;
};
