#pragma once
// Measures points from the current traverse station: a check point, whose
// differences to its known coordinates are stored at once (mode 0), or
// further points, recorded one after the other (mode 1). Its keys sit on the
// coding base's bar.
#include <cstdint>

#include "programs/traverse/CommonBaseMeasDlgC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class TraMeasPointDlgC : public CommonBaseMeasDlgC {
public:
    static constexpr std::int16_t kDialogId = 17460;
    enum ModeT : int { kCheckPoint = 0, kFurtherPoints = 1 };
    enum KeyT : std::int16_t {
        kAllKey = 17485,
        kDistKey = 17486,
        kRecordKey = 17487,
        kEdmKey = 17488,
        kDoneKey = 17489,
    };
    enum ValueT : std::uint32_t { kDone = 3, kLeft = 5 };

    explicit TraMeasPointDlgC(int mode);
    ~TraMeasPointDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void afterTargetSwitch() override;

    int getMode() const { return mode_; }
    const UIStringC& getStationId() const { return stationId_; }
    // The check point against the job's newest measurement, stored as a check-point result.
    void storeCheckPointResult();

private:
    void onSoftkey(CommandC** command);
    void setMeasurementPurpose();
    void afterRecording(bool recorded, CommandC** command);

    int mode_;
    UIStringC heading_;
    UIStringC stationId_;
    UIStringC rememberedPointId_;
    std::uint8_t remembered_ = 0;
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kAllKey)};
    UserCmdC fieldCommand_{CommandC::User, static_cast<std::uint16_t>(17475)};
    StringAdgC headingField_;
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
};
