#pragma once
// The station typed in directly from the measuring screen: station id, code,
// instrument height and the station's East, North and height. Setting writes
// them to the instrument and stores a station record in the current job,
// with the job's corrections record first when the job has none.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// The station as the instrument holds it, with the copy taken when it was loaded.
class StationInputDataC {
public:
    StationInputDataC();

    // Reads the station texts and values of the instrument, then copies them into the loaded copies.
    void load();
    // The id or code differs from the loaded one, or any of the four values.
    bool isChanged() const;

    UIStringC stationId;
    UIStringC code;
    double instrumentHeight;
    double east;
    double north;
    double height;

private:
    UIStringC loadedId_;
    UIStringC loadedCode_;
    double loadedInstrumentHeight_;
    double loadedEast_;
    double loadedNorth_;
    double loadedHeight_;
};

class StationInputDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 700;
    enum FieldT : std::int16_t {
        kStationId = 701,
        kCode = 702,
        kInstrumentHeight = 703,
        kEast = 704,
        kNorth = 705,
        kHeight = 706,
        kSoftkeys = 707,
        kLeaveKey = 708,
        kSetKey = 709,
    };

    StationInputDlgC();
    ~StationInputDlgC() override;
    StationInputDlgC(const StationInputDlgC&) = delete;
    StationInputDlgC& operator=(const StationInputDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    // Writes and stores the station; false when the dialog has to stay open.
    bool setStation();
    StationInputDataC& getData() { return data_; }

private:
    void replaceByPop(CommandC** command);

    StationInputDataC data_;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC stationIdField_;
    StringAdgC codeField_;
    DistanceAdgC instrumentHeightField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    SoftkeysAdgC softkeys_;
};
