#pragma once
// The definition of a road's horizontal alignment by intersection points:
// the start point with its chainage, the intersection points of the tangents
// one after another (each with the radius of its curve and the clothoid
// parameters of its spirals) with the road's pile spacing, and the editor that
// steps through the stored points and changes one.
#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadDesignDataC.h"
#include "ui/adapters/DistanceAdgC.h"

class J9RodLevelCrossStartPDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22450;
    enum IdT : std::int16_t {
        kChainageField = 22451,
        kNorthField = 22452,
        kEastField = 22453,
        kBar = 22454,
        kLeaveKey = 22455,
        kStoreKey = 22456,
    };
    explicit J9RodLevelCrossStartPDlgC(J9RoadApplC& program);
    ~J9RodLevelCrossStartPDlgC() override { close(); }
    bool isValid() override;

    bool isCrossStartValid() const;
    double east = roaddesign::kNoValue;
    double north = roaddesign::kNoValue;
    double chainage = roaddesign::kNoValue;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC chainageField_;
};

class J9RodLevelCrossDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22460;
    enum IdT : std::int16_t {
        kNorthField = 22461,
        kEastField = 22462,
        kRadiusField = 22463,
        kEntryParameterField = 22464,
        kExitParameterField = 22465,
        kBar = 22466,
        kLeaveKey = 22467,
        kFinishKey = 22468,
        kNextKey = 22469,
        kSpacingPageKey = 22470,
        kPointPageKey = 22471,
        kSpacingField = 22472,
        kSpiralPageKey = 22473,
        kStoreSpacingKey = 22474,
    };
    explicit J9RodLevelCrossDlgC(J9RoadApplC& program);
    ~J9RodLevelCrossDlgC() override { close(); }
    bool isValid() override;

    bool isIntersectionValid() const;
    double east = roaddesign::kNoValue;
    double north = roaddesign::kNoValue;
    double radius = roaddesign::kNoValue;
    double entryParameter = roaddesign::kNoValue;
    double exitParameter = roaddesign::kNoValue;
    double spacing = roaddesign::kNoValue;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    // Stores the point when it passes its check (else the box, when asked); the fields empty afterwards.
    void storeIntersection(bool withBox);
    void storeCrossPileSpacing();

    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC radiusField_;
    DistanceAdgC entryParameterField_;
    DistanceAdgC exitParameterField_;
    DistanceAdgC spacingField_;
};

class J9RodLevelCrossEditDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22480;
    enum IdT : std::int16_t {
        kChainageField = 22481,
        kNorthField = 22482,
        kEastField = 22483,
        kBar = 22484,
        kEditKey = 22485,
        kFirstKey = 22486,
        kLastKey = 22487,
        kRadiusField = 22488,
        kEntryParameterField = 22489,
        kExitParameterField = 22490,
        kEndEditKey = 22491,
        kStoreKey = 22492,
    };
    // Pages: the start point and an intersection point, shown and edited.
    enum PageT : std::int16_t { kShowStart = 0, kShowPoint = 1, kEditStart = 2, kEditPoint = 3 };
    explicit J9RodLevelCrossEditDlgC(J9RoadApplC& program);
    ~J9RodLevelCrossEditDlgC() override { close(); }
    bool isValid() override;

    bool isCrossEditValid() const;
    double east = roaddesign::kNoValue;
    double north = roaddesign::kNoValue;
    double chainage = roaddesign::kNoValue;
    double radius = roaddesign::kNoValue;
    double entryParameter = roaddesign::kNoValue;
    double exitParameter = roaddesign::kNoValue;

protected:
    bool onKey(std::uint32_t keyCode, CommandC** command) override;
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    void browseCrossRecord(int mode);
    void replaceCrossRecord();
    // The page that shows the current record.
    std::int16_t viewingPage() const;

    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC chainageField_;
    CoordinateAdgC radiusField_;
    DistanceAdgC entryParameterField_;
    DistanceAdgC exitParameterField_;
    bool atStart_ = true;
};
