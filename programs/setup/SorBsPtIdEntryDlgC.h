#pragma once
// The backsight step of set orientation: the surveyor names the next
// backsight point and its target height, and finds it in the current job
// (key 2108), opens one of the point searches (keys 2104 to 2106) or goes to
// the manual orientation (key 2107). A point found once becomes the current
// point of the orientation and the program goes on to measuring; a point
// found more than once opens the point search. The program reads the exit
// code when the dialog's pop command or the search call reaches it:
// 1 search by coordinates, 2 manual orientation, 3 search by id (also for an
// id found more than once), 4 list of all points, 5 point found, 6 back.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SOR_OrientationC;

class SorBsPtIdEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2100;
    enum FieldT : std::int16_t {
        kPointId = 2101,
        kTargetHeight = 2102,
        kSoftkeys = 2103,
        kSearchKey = 2104,
        kListKey = 2105,
        kCoordinateSearchKey = 2106,
        kManualKey = 2107,
        kFindKey = 2108,
    };
    enum ExitT : std::int32_t {
        kNoExit = 0,
        kCoordinateSearch = 1,
        kManualOrientation = 2,
        kIdSearch = 3,
        kPointList = 4,
        kPointFound = 5,
        kBack = 6,
    };
    // The first dialogs of the point search for each key.
    static constexpr std::int16_t kSeveralPointsPrompt = 8300;
    static constexpr std::int16_t kCoordinateSearchStart = 8315;
    static constexpr std::int16_t kIdSearchStart = 8391;

    explicit SorBsPtIdEntryDlgC(SOR_OrientationC* orientation);
    ~SorBsPtIdEntryDlgC() override;
    SorBsPtIdEntryDlgC(const SorBsPtIdEntryDlgC&) = delete;
    SorBsPtIdEntryDlgC& operator=(const SorBsPtIdEntryDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // The target height comes from the instrument each time the dialog is shown.
    void onOpened() override;

    UIStringC& getPointId() { return pointId_; }
    void setPointId(const UIStringC& pointId) { pointId_ = pointId; }
    std::int32_t getExitCode() const { return exitCode_; }

private:
    void onSoftkey(CommandC** command);
    void startPointSearch(CommandC** command, std::int16_t startId);
    void findPoint(CommandC** command);

    SOR_OrientationC* orientation_;
    double spareTargetHeight_;
    UIStringC pointId_;
    std::int32_t exitCode_ = kNoExit;
    UserCmdC userCommand_;
    DlgCmdC popCommand_;
    PointNoAdgC pointIdField_;
    DistanceAdgC targetHeightField_;
    SoftkeysAdgC softkeys_;
};
