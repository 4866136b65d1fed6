#pragma once
// The coordinate views of the set-up programs: a read-only view of one point
// (id, code, East, North, Height, date and time of its record) with one soft
// key that closes it, pushed over the free-station measuring dialog
// (FstCoordViewDlgC) or the height-transfer measuring dialog
// (HgtCoordViewDlgC). ESC and ENTER close it too. Field ids are the view's
// dialog id plus the offsets below.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FreeStationModelC;
class HeightTransferModelC;

// sqrt(a·a + b·b).
double vectorLength(double a, double b);

class CoordViewDlgC : public UserDialogAdgC {
public:
    enum OffsetT : std::int16_t {
        kPointIdOffset = 1,
        kCodeOffset = 2,
        kEastOffset = 3,
        kNorthOffset = 4,
        kHeightOffset = 5,
        kDateOffset = 6,
        kTimeOffset = 7,
        kSoftkeysOffset = 8,
        kCloseKeyOffset = 9,
    };
    // The value the close command carries.
    static constexpr std::uint32_t kCloseValue = 0xFFFFFFFFu;

    ~CoordViewDlgC() override;
    CoordViewDlgC(const CoordViewDlgC&) = delete;
    CoordViewDlgC& operator=(const CoordViewDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

protected:
    // The fields are bound to the values the derived view keeps or shows.
    CoordViewDlgC(std::int16_t dialogId, UIStringC* pointId, UIStringC* code, double* east, double* north,
                  double* height, DateTimeC* dateTime);

private:
    std::int16_t id(OffsetT offset) const { return static_cast<std::int16_t>(getId() + offset); }
    CommandC* newPopCommand();

    UserDlgCmdC closeCommand_;
    PointNoAdgC pointIdField_;
    StringAdgC codeField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    SoftkeysAdgC softkeys_;
};

// The free-station program's current target point, shown live.
class FstCoordViewDlgC : public CoordViewDlgC {
public:
    static constexpr std::int16_t kDialogId = 3540;
    explicit FstCoordViewDlgC(FreeStationModelC& model);
};

// The point the height-transfer program's last point search found, when it
// is the requested one; copied when the view becomes the top dialog.
class HgtCoordViewDlgC : public CoordViewDlgC {
public:
    static constexpr std::int16_t kDialogId = 5075;
    HgtCoordViewDlgC(const UIStringC& pointId, HeightTransferModelC* model);

    void onOpened() override;

private:
    HeightTransferModelC* model_;
    UIStringC requestedId_;
    UIStringC pointId_;
    UIStringC code_;
    double east_;
    double north_;
    double height_;
    DateTimeC dateTime_;
};
