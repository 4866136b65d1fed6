#pragma once
// Measuring points against the reference line: for each point the offset
// across the line, the distance along it, the height differences to base
// point 1, to base point 2 and to the inclined line through them, the same
// along and height values measured along and across the inclined line, and
// where the line of sight from the station crosses the reference line. A
// recorded point is stored twice: as a measurement and as a line result.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class RefLineModelC;

// Where the line of sight from the station through the measured point crosses
// the reference line: its plan distance from the point and the point's height
// above the line there (as a size, with the side in the height text). Text ids
// 0 leave the texts as they were.
struct RefLineSightCrossingT {
    double distance;
    double height;
    int whereTextId;
    int heightTextId;
};
RefLineSightCrossingT computeRefLineSightCrossing(double stationOffset, double pointOffset,
                                                  double horizontalDistance, double hz, double lineDirection,
                                                  double grade, double measuredHeight, double heightToLine);

class RLiRefMeaDlgC : public LiteCodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 5650;
    enum FieldT : std::int16_t {
        kPointId = 5663,
        kReflectorHeight = 5664,
        kOffset = 5665,
        kAlong = 5666,
        kHeight = 5667,
        kMeasuredNorth = 5668,
        kMeasuredEast = 5669,
        kMeasuredHeight = 5670,
        kHz = 5671,
        kV = 5672,
        kBasePoint1Height = 5673,
        kBasePoint2Height = 5674,
        kCrossingWhere = 5675,
        kCrossingHeightText = 5676,
        kCrossingDistance = 5677,
        kCrossingHeight = 5678,
        kAlongLabel = 5679,
        kHeightLabel = 5689,
    };
    enum KeyT : std::int16_t {
        kDistanceKey = 5680,
        kRecordKey = 5681,
        kTargetHeightKey = 5682,
        kEdmKey = 5683,
        kEdmTargetKey = 5684,
        kBackPageKey = 5685,
        kCrossingKey = 5686,
        kSwapKey = 5687,
        kInclinedKey = 5688,
    };
    static constexpr int kCrossingPage = 7;
    static constexpr std::uint32_t kBackValue = 5;

    RLiRefMeaDlgC();
    ~RLiRefMeaDlgC() override;
    RLiRefMeaDlgC(const RLiRefMeaDlgC&) = delete;
    RLiRefMeaDlgC& operator=(const RLiRefMeaDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override;

    void computeFromMeasurement();
    void toggleInclined();
    void measureOnly();
    void recordPoint();
    void measureAndRecord();
    void swapBasePoints();

    const UIStringC& getPointId() const { return pointId_; }
    double getOffset() const { return offset_; }
    double getShownAlong() const { return shownAlong_; }
    double getShownHeight() const { return shownHeight_; }
    double getHeightToBasePoint1() const { return heightToBasePoint1_; }
    double getHeightToBasePoint2() const { return heightToBasePoint2_; }
    double getCrossingDistance() const { return crossingDistance_; }
    double getCrossingHeight() const { return crossingHeight_; }
    const UIStringC& getCrossingWhereText() const { return crossingWhereText_; }
    const UIStringC& getCrossingHeightText() const { return crossingHeightText_; }

private:
    void computeSightCrossing();
    void readAngles();
    // True when the key was the dialog's.
    bool handleKey(std::uint32_t key, CommandC** command);
    void handleUserCommand(CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    void showMainPage(std::int16_t page);

    RefLineModelC& model_;
    UIStringC pointId_;
    double reflectorHeight_;
    double offset_;
    double shownAlong_;
    double shownHeight_;
    double along_;
    double slopeAlong_;
    double heightDifference_;
    // Against the height that the line definition chose: the level display's height.
    double chosenHeightDifference_;
    double slopeOffset_;
    double measuredEast_;
    double measuredNorth_;
    double measuredHeight_;
    double hz_;
    double v_;
    double heightToBasePoint1_;
    double heightToBasePoint2_;
    double crossingDistance_;
    double crossingHeight_;
    UIStringC crossingWhereText_;
    UIStringC crossingHeightText_;
    UIStringC alongLabel_;
    UIStringC heightLabel_;
    bool distanceMeasured_ = false;
    bool recorded_ = false;
    bool inclinedDisplay_ = false;
    std::int16_t savedPage_ = 0;
    std::int16_t mainPage_ = 0;
    UserCmdC prototype_{CommandC::User, 0};

    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorHeightField_;
    DistanceAdgC offsetField_;
    DistanceAdgC alongField_;
    DistanceAdgC heightField_;
    CoordinateAdgC measuredNorthField_;
    CoordinateAdgC measuredEastField_;
    CoordinateAdgC measuredHeightField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC heightToBasePoint1Field_;
    DistanceAdgC heightToBasePoint2Field_;
    StringAdgC crossingWhereField_;
    StringAdgC crossingHeightTextField_;
    DistanceAdgC crossingDistanceField_;
    DistanceAdgC crossingHeightField_;
    StringAdgC alongLabelField_;
    StringAdgC heightLabelField_;
};
