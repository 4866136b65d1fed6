#pragma once
// Measuring points against the reference arc, or taking stored points from
// the job: how far each lies from the arc (offset from the circle, positive
// towards the centre), its arc length from the start point clockwise, and its
// height above the centre. A recording stores the measurement and an arc
// result; a stored point stores the result alone.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineApplC;
class RefLineModelC;

class RarcMeaDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11960;
    enum FieldT : std::int16_t {
        kPointId = 11961,
        kReflectorHeight = 11962,
        kOffset = 11963,
        kAlong = 11964,
        kHeightDifference = 11965,
        kSoftkeys = 11966,
    };
    enum KeyT : std::int16_t {
        kMeasureKey = 11967,
        kRecordKey = 11968,
        kEdmKey = 11970,
        kPage1Key = 11971,
        kPage0Key = 11972,
        kSearchKey = 11977,
    };

    explicit RarcMeaDlgC(RefLineApplC* program);
    ~RarcMeaDlgC() override { close(); }
    RarcMeaDlgC(const RarcMeaDlgC&) = delete;
    RarcMeaDlgC& operator=(const RarcMeaDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    void updateResults();
    bool takeStoredPoint(const FSRecordKeyT& key, int itemType);
    void measureOnly();
    void measureAndRecord();
    void recordPoint();

    const UIStringC& getPointId() const { return pointId_; }
    double getOffset() const { return offset_; }
    double getAlong() const { return along_; }
    double getHeightDifference() const { return heightDifference_; }
    bool isSearchStarted() const { return searchStarted_; }
    PointSearchRequestC& getPointSearch() { return pointSearch_; }

private:
    void startPointSearch(CommandC** command);

    RefLineModelC& model_;
    double reflectorHeight_;
    double offset_;
    double along_;
    double heightDifference_;
    double east_;
    double north_;
    double height_;
    UIStringC pointId_;
    PointSearchRequestC pointSearch_;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorHeightField_;
    DistanceAdgC offsetField_;
    DistanceAdgC alongField_;
    DistanceAdgC heightDifferenceField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    bool distanceMeasured_ = false;
    bool recorded_ = false;
    bool pointFromJob_ = false;
    bool searchStarted_ = false;
};
