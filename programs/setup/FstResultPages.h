#pragma once
// The pages of the free-station program after a computation: the standard
// deviations of the computed station (or, when the free-station tolerances
// are switched on and exceeded, the tolerance-exceeded page instead), the
// station's coordinates and instrument height, and the store page, which
// writes station and orientation to the instrument at once and stores the
// set-up's records in the job a moment later, which ends the program. Each
// hands step codes back to the program in a UserDlgCmdC.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FreeStationApplC;
class FreeStationModelC;

// The family of the three result pages: the station id, the two counts and a
// key bar whose keys map to steps; the derived page adds its value fields.
class FstResultPageC : public UserDialogAdgC {
public:
    ~FstResultPageC() override;
    FstResultPageC(const FstResultPageC&) = delete;
    FstResultPageC& operator=(const FstResultPageC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

protected:
    // fieldBase + 1 is the station id, + 6 and + 7 the counts, + 8 the key bar.
    FstResultPageC(std::int16_t dialogId, std::int16_t fieldBase, FreeStationModelC& model, bool askOnEscape);
    // The step of a key of the bar; false when the key gives none (the command is then the page's).
    virtual bool stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command) = 0;
    // The enter key's step, where the page has one.
    virtual bool enterStep(std::uint32_t&) { return false; }
    void addKey(std::int16_t key) { softkeys_.addKey(key, &stepCommand_); }
    void addValueField(LeafAdgC& field);

    FreeStationModelC& model_;

private:
    UIStringC countText_;
    UIStringC zeroText_;
    std::uint8_t entering_ = 0;
    bool askOnEscape_;
    UserDlgCmdC stepCommand_;
    PointNoAdgC stationIdField_;
    StringAdgC countField_;
    StringAdgC zeroField_;
    SoftkeysAdgC softkeys_;
    LeafAdgC* valueFields_[6] = {};
    int valueFieldCount_ = 0;
};

class FstDeviationDlgC : public FstResultPageC {
public:
    static constexpr std::int16_t kDialogId = 3620;
    enum KeyT : std::int16_t { kResultsKey = 3629, kResidualsKey = 3630, kAnotherTargetKey = 3631 };
    explicit FstDeviationDlgC(FreeStationModelC& model);
    ~FstDeviationDlgC() override;

protected:
    bool stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command) override;

private:
    DistanceAdgC sigmaEastField_;
    DistanceAdgC sigmaNorthField_;
    DistanceAdgC sigmaHeightField_;
    AngleDifferenceAdgC sigmaOrientationField_;
};

// Shown in place of the deviations when a deviation exceeds its tolerance;
// the page keeps the deviations it was built with.
class FstExceedToleranceDlgC : public FstResultPageC {
public:
    static constexpr std::int16_t kDialogId = 3520;
    enum KeyT : std::int16_t { kExitKey = 3529, kResultsKey = 3530 };
    explicit FstExceedToleranceDlgC(FreeStationModelC& model);
    ~FstExceedToleranceDlgC() override;

protected:
    bool stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command) override;

private:
    double sigmaEast_;
    double sigmaNorth_;
    double sigmaHeight_;
    double sigmaOrientation_;
    DistanceAdgC sigmaEastField_;
    DistanceAdgC sigmaNorthField_;
    DistanceAdgC sigmaHeightField_;
    AngleDifferenceAdgC sigmaOrientationField_;
};

class FstResultsDlgC : public FstResultPageC {
public:
    static constexpr std::int16_t kDialogId = 3800;
    enum KeyT : std::int16_t { kResidualsKey = 3809, kBeginPanelKey = 3810, kDeviationsKey = 3811, kStoreKey = 3812 };
    explicit FstResultsDlgC(FreeStationModelC& model);
    ~FstResultsDlgC() override;

protected:
    bool stepOfKey(std::int16_t key, std::uint32_t& step, CommandC** command) override;
    bool enterStep(std::uint32_t& step) override;

private:
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
    DistanceAdgC instrumentHeightField_;
};

class FstStoreDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3880;
    enum FieldT : std::int16_t { kSoftkeys = 3881 };
    enum KeyT : std::int16_t { kEndKey = 3882, kBackKey = 3883 };
    enum StepT : std::uint32_t { kEnd = 3, kBack = 5 };

    FstStoreDlgC(FreeStationApplC& application, std::uint32_t periodMs);
    ~FstStoreDlgC() override;
    FstStoreDlgC(const FstStoreDlgC&) = delete;
    FstStoreDlgC& operator=(const FstStoreDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    const TimerC& getTimer() const { return timer_; }
    // The set-up's records, all of them tried; true when every one was stored.
    bool storeRecords();

private:
    FreeStationModelC& model_;
    FreeStationApplC& application_;
    std::uint8_t entering_ = 0;
    std::uint8_t written_ = 0;
    TimerC timer_;
    std::uint32_t periodMs_;
    UserDlgCmdC stepCommand_{kDialogId, 0xFFFFFFFFu};
    SoftkeysAdgC softkeys_;
};
