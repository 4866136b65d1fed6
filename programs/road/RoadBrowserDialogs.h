#pragma once
// The element browser that shows the stored horizontal elements one at a
// time, from the start point to the last element, and hands the shown one to
// the element dialogs for editing; and the chainage search that finds an
// element, or a vertical point, by its chainage.
#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadDesignDataC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"

class J9RodLevelEditDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22250;
    enum IdT : std::int16_t {
        kStartChainageField = 22251,
        kNorthField = 22252,
        kEastField = 22253,
        kDirectionField = 22254,
        kBar = 22255,
        kEditKey = 22256,
        kFirstKey = 22257,
        kLastKey = 22258,
        kSearchKey = 22259,
        kStraightLengthField = 22260,
        kArcRadiusField = 22261,
        kArcLengthField = 22262,
        kSpiralLengthField = 22263,
        kSpiralStartRadiusField = 22264,
        kSpiralEndRadiusField = 22265,
    };
    // 1 the start point is shown, 2 the first element, 3 the last, 0 any other.
    enum PositionT : int { kOther = 0, kAtStart = 1, kAtFirst = 2, kAtLast = 3 };
    explicit J9RodLevelEditDlgC(J9RoadApplC& program);
    ~J9RodLevelEditDlgC() override { close(); }
    bool isValid() override;

    int getPosition() const { return position_; }
    double getShownChainage() const { return shownChainage_; }

protected:
    bool onKey(std::uint32_t keyCode, CommandC** command) override;
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    void showStartPoint();
    void showElement(double at, int mode);
    void showCurrentElement();
    void updatePosition();

    AngleResolutionGuardC resolution_;
    int position_ = kAtStart;
    double shownChainage_ = roaddesign::kNoValue;
    double firstChainage_ = roaddesign::kNoValue;
    double lastChainage_ = roaddesign::kNoValue;
    double east_ = roaddesign::kNoValue;
    double north_ = roaddesign::kNoValue;
    double startChainage_ = roaddesign::kNoValue;
    double direction_ = roaddesign::kNoValue;
    double straightLength_ = roaddesign::kNoValue;
    double arcRadius_ = roaddesign::kNoValue;
    double arcLength_ = roaddesign::kNoValue;
    double spiralLength_ = roaddesign::kNoValue;
    double spiralStartRadius_ = roaddesign::kNoValue;
    double spiralEndRadius_ = roaddesign::kNoValue;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC startChainageField_;
    AngleAdgC directionField_;
    DistanceAdgC straightLengthField_;
    CoordinateAdgC arcRadiusField_;
    DistanceAdgC arcLengthField_;
    DistanceAdgC spiralLengthField_;
    CoordinateAdgC spiralStartRadiusField_;
    CoordinateAdgC spiralEndRadiusField_;
};

class J9RodLevelSearchDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22240;
    enum IdT : std::int16_t { kChainageField = 22241, kBar = 22242, kBackKey = 22243, kSearchKey = 22244 };
    explicit J9RodLevelSearchDlgC(J9RoadApplC& program);
    ~J9RodLevelSearchDlgC() override { close(); }
    bool isValid() override { return J9RoadDlgBaseC::isValid() && chainageField_.isValid(); }

    // 1 when an element (from the browser) or a vertical point has exactly this chainage.
    int findByChainage();
    double chainage = roaddesign::kNoValue;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    CoordinateAdgC chainageField_;
};
