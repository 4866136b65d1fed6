#pragma once
// The measuring dialog of the area program: each corner is measured and
// recorded, recorded from the distance held, or found in the job, and added
// to the polygon; the dialog shows the measured values, the count and the
// running results with a drawing of the polygon, and leads to the results,
// the volume and the plane. Pages 0 and 1 measure; page 2 takes a point id to
// search, page 3 the reflector height.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/widgets/PolygonalWdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class AreaDataC;
class LeafAdgC;

class Area1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4800;
    enum FieldT : std::int16_t {
        kPointCount = 4801,
        kPointId = 4802,
        kHz = 4803,
        kV = 4804,
        // 4805 to 4820: the distances and coordinates (relation 23, 22, copy) and the reflector height.
        kFirstValue = 4805,
        kSlopeAtDistance = 4805,
        kSlope = 4806,
        kHorizontalAtDistance = 4808,
        kHeightDifferenceAtDistance = 4811,
        kReflectorHeight = 4814,
        kEastAtDistance = 4815,
        kEast = 4816,
        kNorthAtDistance = 4817,
        kNorth = 4818,
        kHeightAtDistance = 4819,
        kHeight = 4820,
        kLastValue = 4820,
        kPerimeter = 4821,
        kArea1 = 4822,
        kArea2 = 4823,
        kArea3 = 4824,
        kSoftkeys = 4825,
        kPolygon = 4835,
        kVolume = 4836,
        kAreaOnPlane = 4838,
        kPerimeterText = 4840,
        kVolumeOnPlane = 4846,
    };
    enum KeyT : std::int16_t {
        kSearchAllKey = 4826,
        kSearchKey = 4827,
        kSearchListKey = 4828,
        kResultKey = 4829,
        kEdmKey = 4830,
        kMeasureAndRecordKey = 4831,
        kMeasureKey = 4832,
        kRecordKey = 4833,
        kRemoveLastKey = 4834,
        kVolumeKey = 4837,
        kPlaneKey = 4839,
        kIdPageKey = 4841,
        kBackKey = 4842,
        kOkKey = 4843,
        kReflectorPageKey = 4844,
        kFirstPageKey = 4845,
    };
    static constexpr std::int16_t kIdPage = 2;
    static constexpr std::int16_t kReflectorPage = 3;

    Area1DlgC(AreaDataC* data, int* pageFlag);
    ~Area1DlgC() override;
    Area1DlgC(const Area1DlgC&) = delete;
    Area1DlgC& operator=(const Area1DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Every opening: the page, the next free id, a pending search's point, the values.
    void onOpened() override;
    void onClosing() override {}

    void readMeasuredValues();
    void readCurrentValues();
    void updateResults();
    void measureAndRecord(CommandC** command);
    void measureOnly(CommandC** command);
    void recordCurrent(CommandC** command);
    void finishArea(CommandC** command);
    // True when stored, or when nothing was to be stored (records go to the interface).
    bool recordResult();

    double getValue(std::int16_t id) const { return values_[id - kFirstValue]; }
    const UIStringC& getPointId() const { return pointId_; }
    const UIStringC& getText(std::int16_t id) const;

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    void startPointSearch(bool listFlag, bool allPoints, CommandC** command);
    void takeSearchResult();
    void addCorner(double east, double north, double height);
    bool refuseWhenFull();
    double& value(std::int16_t id) { return values_[id - kFirstValue]; }

    AreaDataC* data_;
    int* pageFlag_;
    PointSearchRequestC pointSearch_;
    std::uint8_t searchPending_ = 0;
    UIStringC pointId_;
    UIStringC countText_;
    UIStringC areaTexts_[3];
    UIStringC volumeText_;
    UIStringC areaOnPlaneText_;
    UIStringC perimeterText_;
    UIStringC volumeOnPlaneText_;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double values_[kLastValue - kFirstValue + 1];
    double perimeter_ = HUGE_VAL;
    // The polygon as the drawing takes it: North and East of each corner.
    PolygonalWdgC::PointT outline_[50];
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    PolygonalAdgC polygonField_;
    SoftkeysAdgC softkeys_;
    std::vector<std::unique_ptr<LeafAdgC>> fields_;
    LeafAdgC* reflectorHeightField_ = nullptr;
};
