#pragma once
// The common part of the area program's plane and height dialogs: one point
// measured and recorded, recorded from the distance held, or found in the
// job, with the measured values shown; what the point is used for is the
// member's.
#include <cmath>
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class AreaDataC;

class AreaPointDlgC : public UserDialogAdgC {
public:
    enum FieldT : std::int16_t {
        kPointId = 4802,
        kHz = 4803,
        kV = 4804,
        kSlope = 4806,
        kHorizontal = 4809,
        kHeightDifference = 4811,
        kReflectorHeight = 4814,
        kEast = 4816,
        kNorth = 4818,
        kHeight = 4820,
        kSoftkeys = 4825,
        kSearchAllKey = 4826,
        kSearchKey = 4827,
        kSearchListKey = 4828,
        kEdmKey = 4830,
        kMeasureAndRecordKey = 4831,
        kMeasureKey = 4832,
        kRecordKey = 4833,
    };

    AreaPointDlgC(std::int16_t dialogId, AreaDataC* data);
    ~AreaPointDlgC() override;
    AreaPointDlgC(const AreaPointDlgC&) = delete;
    AreaPointDlgC& operator=(const AreaPointDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    // The six distance and coordinate fields: the current values, then those of the last distance.
    void readValues();
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const UIStringC& getPointId() const { return pointId_; }

protected:
    // The mode of the point search.
    virtual int searchMode() const = 0;
    // Before a pending search result is taken.
    virtual void beforeSearchResult() {}
    // The record found by the point search; true when it was taken (the notice follows).
    virtual bool takeFoundPoint(bool read, double east, double north, double height) = 0;
    // The point just recorded (its values in the fields); the command the dialog gives.
    virtual void takeRecordedPoint(CommandC** command) = 0;

    AreaDataC* data_;
    UIStringC pointId_;
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    void takeSearchResult();
    void startPointSearch(bool listFlag, bool allPoints, CommandC** command);
    void measureAndRecord(CommandC** command);
    void recordCurrent(CommandC** command);
    // After a measurement was recorded.
    void afterRecording(CommandC** command);
    void readAgain(CommandC** command);

    PointSearchRequestC pointSearch_;
    std::uint8_t searchPending_ = 0;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double heightDifference_ = HUGE_VAL;
    double reflectorHeight_ = HUGE_VAL;
    double fieldEast_ = HUGE_VAL;
    double fieldNorth_ = HUGE_VAL;
    double fieldHeight_ = HUGE_VAL;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC slopeField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC heightDifferenceField_;
    DistanceAdgC reflectorHeightField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
    SoftkeysAdgC softkeys_;
};
