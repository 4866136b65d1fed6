#pragma once
// The station of the height transfer, pushed over the measuring dialog
// before the first observation: station id and coordinates as the
// instrument holds them, and the instrument height, which the surveyor may
// change. OK writes the instrument height; both keys pop the dialog.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class HgtStationDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 5000;
    enum FieldT : std::int16_t {
        kStationId = 5001,
        kInstrumentHeight = 5002,
        kEast = 5003,
        kNorth = 5004,
        kHeight = 5005,
        kSoftkeys = 5006,
        kOkKey = 5007,
        kBackKey = 5008,
    };

    HgtStationDlgC();
    ~HgtStationDlgC() override;
    HgtStationDlgC(const HgtStationDlgC&) = delete;
    HgtStationDlgC& operator=(const HgtStationDlgC&) = delete;

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Reads the instrument's station and instrument height afresh.
    void onOpened() override;

    double getInstrumentHeight() const { return instrumentHeight_; }

private:
    UIStringC stationId_;
    double instrumentHeight_;
    double east_;
    double north_;
    double height_;
    UserCmdC sharedCommand_{CommandC::User, 0};
    PointNoAdgC stationIdField_;
    DistanceAdgC instrumentHeightField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    SoftkeysAdgC softkeys_;
};
