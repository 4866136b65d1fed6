#pragma once
// Manual orientation: the surveyor aims at the backsight, types its bearing
// (or sets it to zero) and sets it. The dialog keeps the difference between
// the Hz reading and the typed bearing, so that the bearing shown follows the
// telescope; setting writes the bearing to the instrument as the new Hz and
// records the backsight and the result in the job. Exit codes for the
// program: 1 the orientation is set, 2 back to the backsight entry.
#include <cstdint>

#include "programs/setup/MeasureDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SOR_OrientationC;

class SorManualDlgC : public MeasureDlgC {
public:
    static constexpr std::int16_t kDialogId = 2120;
    enum FieldT : std::int16_t {
        kBearing = 2121,
        kDifference = 2122,
        kSoftkeys = 2123,
        kHzZeroKey = 2124,
        kBackKey = 2125,
        kSetKey = 2126,
    };
    enum ExitT : std::int32_t { kNoExit = 0, kOrientationSet = 1, kBack = 2 };
    // The coding fields would take the ids of the fields above after the dialog id: they go after 2271.
    static constexpr std::int16_t kCodingBaseId = 2271;

    explicit SorManualDlgC(SOR_OrientationC* orientation);
    ~SorManualDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;

    // The bearing becomes v at the telescope's present direction.
    void setDirection(double v);
    // The bearing shown follows the telescope.
    void follow();
    // Sets the instrument and writes the records; false when the compensator
    // is out of range or a record could not be stored.
    bool set();

    double getBearing() const { return bearing_; }
    double getDifference() const { return difference_; }
    std::int32_t getExitCode() const { return exitCode_; }

private:
    void onSoftkey(CommandC** command);
    void setHzZero();
    bool storeBacksightRecords(const char* id, const char* code);

    SOR_OrientationC* orientation_;
    UIStringC pointId_;
    UIStringC code_;
    double bearing_;
    double difference_;
    std::int32_t exitCode_ = kNoExit;
    DlgCmdC popCommand_;
    AngleAdgC bearingField_;
    AngleDifferenceAdgC differenceField_;
    SoftkeysAdgC softkeys_;
};
