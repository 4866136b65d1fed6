#pragma once
// The point that the last point search found, shown over a measuring dialog:
// id, code, coordinates and the date and time of its record. A found record
// of another id shows the requested id without values. ESC, ENTER and its
// soft key close it.
#include <cmath>
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/CommandC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RoaCoordViewDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 16340;
    enum IdT : std::int16_t {
        kIdField = 16341,
        kCodeField = 16342,
        kEastField = 16343,
        kNorthField = 16344,
        kHeightField = 16345,
        kDateField = 16346,
        kTimeField = 16347,
        kSoftkeys = 16348,
        kCloseKey = 16349,
    };

    RoaCoordViewDlgC(const UIStringC& pointId, std::int32_t keyWord, std::int8_t keyType, bool searchFound);
    ~RoaCoordViewDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Reads the found record when it is the requested point.
    void onOpened() override;

    double getEast() const { return east_; }
    const UIStringC& getShownId() const { return shownId_; }

private:
    UIStringC requestedId_;
    FSRecordKeyT key_;
    bool searchFound_;
    UIStringC shownId_;
    UIStringC code_;
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    DateTimeC stamp_;
    UserDlgCmdC close_{0, static_cast<std::uint32_t>(-1)};
    PointNoAdgC idField_;
    StringAdgC codeField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
