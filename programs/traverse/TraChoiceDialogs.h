#pragma once
// The traverse dialogs that are a soft-key bar only: how the traverse starts
// (with or without a backsight), what follows a finished station, how the
// traverse is closed, and what to do after ESC while a station is measured.
// Each reports the surveyor's choice to the program as a value.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// A dialog of one soft-key bar whose keys give the values in their order.
class TraChoiceDlgC : public CommonBaseDlgC {
public:
    TraChoiceDlgC(std::int16_t dialogId, std::int16_t barId, std::initializer_list<std::int16_t> keys);
    ~TraChoiceDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override { return CommonBaseDlgC::isValid() && softkeys_.isValid(); }
    void onOpened() override { CommonBaseDlgC::onOpened(); }
    void onClosing() override {}

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    // The key pressed on the bar; the slot holds its command. The base sends the key's place as the value.
    virtual void onKey(std::int16_t key, int place, CommandC** command);

private:
    UserCmdC command_;
    SoftkeysAdgC softkeys_;
    std::int16_t keys_[4] = {0, 0, 0, 0};
};

// Without backsight (0) or with one (1).
class TraTraverseStartDlgC : public TraChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 17070;
    enum ValueT : std::uint32_t { kWithoutBacksight = 0, kWithBacksight = 1 };
    TraTraverseStartDlgC() : TraChoiceDlgC(kDialogId, 17071, {17072, 17073}) {}
};

// Further points (3), the next station (2), a check point (1); ESC asks whether to measure the
// station again or to quit.
class TraMainDlgC : public TraChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 17080;
    enum KeyT : std::int16_t { kFurtherPointsKey = 17082, kNextStationKey = 17083, kCheckPointKey = 17084, kIdleKey = 17085 };
    enum ValueT : std::uint32_t { kRedoStation = 0, kCheckPoint = 1, kNextStation = 2, kFurtherPoints = 3 };
    TraMainDlgC() : TraChoiceDlgC(kDialogId, 17081, {kFurtherPointsKey, kNextStationKey, kCheckPointKey, kIdleKey}) {}

    void handleEvent(EventC* event, CommandC** command) override;

protected:
    void onKey(std::int16_t key, int place, CommandC** command) override;

private:
    void onEscape(CommandC** command);
};

// Closing point with closing azimuth (0), closing azimuth only (1), closing point only (2), no closing (3).
class TraCloseDlgC : public TraChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 17190;
    TraCloseDlgC() : TraChoiceDlgC(kDialogId, 17191, {17192, 17193, 17194, 17195}) {}
};

// Step back one measurement (0), restart the station (1), quit (no value), go on (3); ESC does nothing.
class TraDecisionDlgC : public TraChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 17090;
    enum KeyT : std::int16_t { kStepBackKey = 17092, kRestartKey = 17093, kQuitKey = 17094, kContinueKey = 17095 };
    TraDecisionDlgC() : TraChoiceDlgC(kDialogId, 17091, {kStepBackKey, kRestartKey, kQuitKey, kContinueKey}) {}

    void handleEvent(EventC* event, CommandC** command) override;

protected:
    void onKey(std::int16_t key, int place, CommandC** command) override;
};

// The slot's command becomes the program's end (return from the application).
void endTraverseProgram(CommandC** command, EventHandlerC* target);
