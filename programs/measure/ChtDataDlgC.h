/*
 * Declares a dialog of display fields and a key bar whose values come from the application given
 * to the constructor; a forward declaration of that class is enough, since only a pointer to it
 * appears here.
 */
#pragma once
// The check tie's values: bearing, horizontal, reduced and slope distance,
// the coordinate differences, both point ids and the grade; its one key ends
// the program.
#include <cstdint>
#include <initializer_list>

#include "shell/CommandC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CheckTieApplC;

class ChtDataDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 8200;
    enum FieldT : std::int16_t {
        kBearing = 8201,
        kHorizontalDistance = 8202,
        kReducedDistance = 8203,
        kSlopeDistance = 8204,
        kEastDifference = 8205,
        kNorthDifference = 8206,
        kHeightDifference = 8207,
        kLaterPoint = 8208,
        kEarlierPoint = 8209,
        kGrade = 8210,
        kSoftkeys = 8211,
        kEndKey = 8212,
    };

    explicit ChtDataDlgC(CheckTieApplC* application);
    // The close has to happen at this level, while the fields and softkeys are still alive; they
    // are gone once the base destructor starts.
    ~ChtDataDlgC() override { close(); }
    ChtDataDlgC(const ChtDataDlgC&) = delete;
    ChtDataDlgC& operator=(const ChtDataDlgC&) = delete;

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

private:
    // Stands before softkeys_, which is given its address, so it is constructed earlier and
    // destroyed later than the key bar.
    UserCmdC prototype_{CommandC::User, 0};
    AngleAdgC bearingField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC reducedField_;
    DistanceAdgC slopeField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
    PointNoAdgC laterField_;
    PointNoAdgC earlierField_;
    StringAdgC gradeField_;
    SoftkeysAdgC softkeys_;
};
