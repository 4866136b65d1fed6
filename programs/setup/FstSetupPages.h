#pragma once
// The first two pages of the free-station program. The setup page shows the
// job and takes the new station's id and the instrument height; every entry
// starts a new free station from the instrument's current station, and going
// on clears all target measurements. The target page takes the next target:
// its id, target height and, when they are not to come from the job, its
// coordinates, or opens the point search. Both hand a step code back to the
// program in a UserDlgCmdC.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FreeStationModelC;
class MeasCtrlC;
class MeasMdlC;

class FstSetupDlgC : public LiteCodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 3730;
    static constexpr std::int16_t kCodingBaseId = 40;
    enum FieldT : std::int16_t { kJob = 3731, kStationId = 3732, kInstrumentHeight = 3733, kSoftkeys = 3734 };
    enum KeyT : std::int16_t { kBackKey = 3735, kExitKey = 3736, kContinueKey = 3737, kSecondPageKey = 3738,
                               kFirstPageKey = 3739 };
    enum StepT : std::uint32_t { kBack = 2, kContinue = 3, kLeave = 5 };

    explicit FstSetupDlgC(FreeStationModelC& model);
    ~FstSetupDlgC() override;
    FstSetupDlgC(const FstSetupDlgC&) = delete;
    FstSetupDlgC& operator=(const FstSetupDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override;

private:
    FreeStationModelC& model_;
    std::uint8_t entering_ = 0;
    UserDlgCmdC stepCommand_{kDialogId, kContinue};
    ApplCmdC returnCommand_{0};
    UserCmdC pageCommand_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    UserCmdC confirmCommand_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    StringAdgC jobField_;
    PointNoAdgC stationIdField_;
    DistanceAdgC instrumentHeightField_;
    SoftkeysAdgC softkeys_;
};

class FstTargetDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3600;
    enum FieldT : std::int16_t { kPointId = 3601, kTargetHeight = 3602, kEast = 3603, kNorth = 3604, kHeight = 3605,
                                 kSoftkeys = 3606 };
    enum KeyT : std::int16_t { kListKey = 3607, kSearchMethodKey = 3608, kSearchKey = 3609, kMeasureKey = 3610,
                               kAcceptKey = 3611, kBackKey = 3612 };
    enum StepT : std::uint32_t { kMeasure = 1, kBack = 2, kAccept = 3 };
    static constexpr std::int16_t kSearchMethodDialog = 8391;

    FstTargetDlgC(FreeStationModelC& model, MeasCtrlC& control);
    ~FstTargetDlgC() override;
    FstTargetDlgC(const FstTargetDlgC&) = delete;
    FstTargetDlgC& operator=(const FstTargetDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    double getTargetHeight() const { return targetHeight_; }

private:
    void startSearch(std::int16_t key, CommandC** command);

    UIStringC targetId_;
    double targetHeight_;
    double east_;
    double north_;
    double height_;
    FreeStationModelC& model_;
    MeasCtrlC& control_;
    MeasMdlC* measurementModel_;
    UserDlgCmdC stepCommand_{kDialogId, 0xFFFFFFFFu};
    UserCmdC prototype_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    std::uint8_t entering_ = 0;
    PointNoAdgC pointIdField_;
    DistanceAdgC targetHeightField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    SoftkeysAdgC softkeys_;
};
