#pragma once
// The measuring screen of a traverse station's sets: which set and face is
// due, the station and the target with its height, the angles, distances and
// coordinates of the measurement, and the keys to measure and record. The
// first backsight of a station orients the instrument on the backsight point.
// The dialog's id is its field base: 17380 backsight, 17420 foresight, 17500
// foresight while the traverse closes. Its keys sit on the coding base's bar.
#include <cstdint>

#include "programs/traverse/CommonBaseMeasDlgC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class TraPointC;

class TraMeasureDlgC : public CommonBaseMeasDlgC {
public:
    static constexpr std::int16_t kBacksightId = 17380;
    static constexpr std::int16_t kForesightId = 17420;
    static constexpr std::int16_t kClosingForesightId = 17500;
    // Offsets of the fields and keys from the dialog's id.
    enum OffsetT : std::int16_t {
        kSetFaceOffset = 13,
        kStationOffset = 14,
        kTargetOffset = 15,
        kTargetHeightOffset = 16,
        kHzOffset = 17,
        kVOffset = 18,
        kHorizontalOffset = 19,
        kSlopeOffset = 20,
        kHeightDifferenceOffset = 21,
        kEastOffset = 22,
        kNorthOffset = 23,
        kHeightOffset = 24,
        kAllKeyOffset = 25,
        kDistKeyOffset = 26,
        kRecordKeyOffset = 27,
        kEdmKeyOffset = 28,
        kCloseKeyOffset = 29,
    };
    enum ValueT : std::uint32_t { kRecordedWithAll = 0, kRecorded = 1, kClose = 2 };

    explicit TraMeasureDlgC(std::int16_t dialogId);
    ~TraMeasureDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override;
    void afterTargetSwitch() override;

    const UIStringC& getStationId() const { return stationId_; }
    // The measurement index of the current set; 0 without station sets.
    int currentIndex() const;
    bool isBacksight() const { return currentIndex() < 2; }
    bool isFirstBacksight() const;

private:
    std::int16_t key(OffsetT offset) const { return static_cast<std::int16_t>(getId() + offset); }
    void onKey(std::uint32_t uiKey, CommandC** command);
    void onSoftkey(CommandC** command);
    // False (with the change-face box) when the telescope is in the other face than the measurement asks.
    bool checkFace();
    // The entered target and height into the working point, the measurement's purpose into the temporary
    // pool, and the station record when the job has none for the instrument station.
    void prepareRecording();
    void record(CommandC** command);
    void measureAllAndRecord(CommandC** command);
    // The first backsight: the instrument oriented on the backsight, the orientation and the
    // measurement stored in one transaction; true when recorded.
    bool recordOrientation();
    TraPointC* currentTarget();
    void pushFncMenu(CommandC** command);

    UIStringC setFaceText_;
    UIStringC stationId_;
    UserCmdC command_;
    UserCmdC fieldCommand_;
    StringAdgC setFaceField_;
    PointNoAdgC stationField_;
    PointNoAdgC targetField_;
    DistanceAdgC targetHeightField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC slopeField_;
    DistanceAdgC heightDifferenceField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    std::uint8_t pointIdLocked_ = 0;
};
