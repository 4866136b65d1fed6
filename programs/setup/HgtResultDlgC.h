#pragma once
// The result of the height transfer after each target: the target's
// measurement in the face it was taken, the station height computed so far
// with its deviation and the target's residual. Its keys lead to the next
// target, the other face, a new measurement of the same target, or setting
// the station height (also ENTER); ESC asks whether to leave the program.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class HeightTransferModelC;

class HgtResultDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 5100;
    enum FieldT : std::int16_t {
        kStationId = 5101,
        kTargetId = 5102,
        kTargetHeight = 5103,
        kInstrumentHeight = 5104,
        kHz = 5105,
        kV = 5106,
        kSlopeDistance = 5107,
        kHeightAboveTarget = 5108,
        kResidual = 5109,
        kSigma = 5110,
        kStationEast = 5111,
        kStationNorth = 5112,
        kStationHeight = 5113,
        kTargetCount = 5114,
        kSoftkeys = 5115,
        kNextTargetKey = 5116,
        kOtherFaceKey = 5117,
        kMeasureAgainKey = 5118,
        kSetHeightKey = 5119,
    };
    static constexpr std::uint16_t kMaxTargets = 5;

    // The model of the height-transfer program on top.
    HgtResultDlgC();
    ~HgtResultDlgC() override;
    HgtResultDlgC(const HgtResultDlgC&) = delete;
    HgtResultDlgC& operator=(const HgtResultDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Fills every field from the program's data and the current face.
    void onOpened() override;

    // Stores the program's records and sets the station height, or asks
    // first when the instrument already holds one.
    void setStationHeight(CommandC** command);

    double getValue(FieldT field) const;
    const UIStringC& getTargetId() const { return targetId_; }

private:
    void onKey(std::int16_t key, CommandC** command);
    void askToLeave(CommandC** command);

    HeightTransferModelC* model_;
    UIStringC stationId_;
    UIStringC targetId_;
    double values_[kStationHeight - kTargetHeight + 1];
    double targetCount_ = 0.0;
    UserCmdC sharedCommand_{CommandC::User, 0};
    PointNoAdgC stationIdField_;
    PointNoAdgC targetIdField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC instrumentHeightField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC slopeDistanceField_;
    DistanceAdgC heightAboveTargetField_;
    DistanceAdgC residualField_;
    DistanceAdgC sigmaField_;
    CoordinateAdgC stationEastField_;
    CoordinateAdgC stationNorthField_;
    DistanceAdgC stationHeightField_;
    NumericAdgC targetCountField_;
    SoftkeysAdgC softkeys_;
};

// The station height is written to the instrument (system text 912 the
// station id, value 86 the height), a station record stored for program 123,
// the notice shown when the program came from the quick-function menu, and
// temporary entry 1010 set for set station.
void applyStationHeight(const HeightTransferModelC& model, const UIStringC& stationId, double height);
