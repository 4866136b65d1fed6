#pragma once
// The measuring dialog of height transfer: the target being measured with
// its coordinates, the current and the last measured values; the surveyor
// chooses or searches the target, measures it in one face or the other, and
// records the observation (into the job, or to the interface). The two faces
// are compared before anything is recorded; once a target is recorded the
// station height is computed and the result dialog takes this one's place.
#include <cstdint>

#include "appsvc/CodingDlgC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/AppCoordPointAdapterC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

class HeightTransferModelC;

class HgtTargetDlgC : public CodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 5020;
    static constexpr std::uint8_t kProgramId = program_id::kHeightTransfer;
    enum FieldT : std::int16_t {
        kSoftkeys = 5031,
        kPointId = 5049,
        kTargetHeight = 5050,
        kHorizDistLatched = 5051,
        kSlopeDistLatched = 5052,
        kHeightDiffLatched = 5053,
        kHorizDistCurrent = 5054,
        kSlopeDistCurrent = 5055,
        kHeightDiffCurrent = 5056,
        kV = 5057,
        kHz = 5058,
        kEast = 5059,
        kNorth = 5060,
        kHeight = 5061,
        kTargetNumber = 5062,
    };
    enum KeyT : std::int16_t {
        kListKey = 5063,
        kEdmKey = 5064,
        kAllKey = 5065,
        kNewPointKey = 5066,
        kDistKey = 5067,
        kSearchKey = 5068,
        kStationKey = 5069,
        kRecordKey = 5070,
        kViewKey = 5071,
    };

    HgtTargetDlgC();
    ~HgtTargetDlgC() override;
    HgtTargetDlgC(const HgtTargetDlgC&) = delete;
    HgtTargetDlgC& operator=(const HgtTargetDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;

    const UIStringC& getTargetId() const { return targetId_; }
    double getTargetNumber() const { return targetNumber_; }
    double getHeightShown() const { return height_; }

private:
    void onSoftkey(std::int16_t key, CommandC** command);
    void onFieldCommand(CommandC** command);
    void onMeasurement(CommandC** command);
    void clearTargetFields();
    void readCurrent();
    void readLatched();
    // Measures (or, for a record without a new measurement, takes the last
    // distance), keeps and records the observation, then computes.
    void measureAndRecord(bool measure, CommandC** command);
    bool keepObservation();
    bool recordObservation();
    void startSearch(CommandC** command, bool list);
    void refuseTarget();

    HeightTransferModelC* model_;
    UIStringC targetId_;
    double targetHeight_;
    double horizDistLatched_;
    double slopeDistLatched_;
    double heightDiffLatched_;
    double horizDistCurrent_;
    double slopeDistCurrent_;
    double heightDiffCurrent_;
    double v_;
    double hz_;
    double east_;
    double north_;
    double height_;
    double targetNumber_;
    AppCoordPointAdapterC targetPoint_;
    std::uint8_t firstEnter_ = 1;
    double projectionPpm_;
    double heightReductionPpm_;
    double refraction_;
    std::uint8_t remeasureExisting_ = 0;
    UserCmdC fieldCommand_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    PointNoAdgC pointIdField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC horizDistLatchedField_;
    DistanceAdgC slopeDistLatchedField_;
    DistanceAdgC heightDiffLatchedField_;
    DistanceAdgC horizDistCurrentField_;
    DistanceAdgC slopeDistCurrentField_;
    DistanceAdgC heightDiffCurrentField_;
    AngleAdgC vField_;
    AngleAdgC hzField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    NumericAdgC targetNumberField_;
};
