#pragma once
// The traverse program's questions and warnings, each run modally by the
// caller. Four of them cannot be left with ESC and take no other keys than
// their own; the others end with result 0 on ESC.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/StringAdgC.h"

// A box that takes only its own keys: ESC and every other key do nothing, without a beep.
class TraGuardedMsgBoxC : public SurveyMsgBoxC {
public:
    using SurveyMsgBoxC::SurveyMsgBoxC;
    void handleEvent(EventC* event, CommandC** command) override;
};

// A recording needs a distance: OK (1).
class TraNoDistMsgC : public SurveyBoxT<17160, 17161, 17162, kNone, false, 0> {};

// Quit the program: yes (2), no (3).
class TraSureToQuitDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17170;
    enum ResultT : std::int32_t { kQuit = 2, kStay = 3 };
    TraSureToQuitDlgC() : SurveyMsgBoxC(17170, 17171, kNone, kNone, false, 0, 17172, 17173) {}
};

// After a station: back (0), measure the station again (2), quit (3).
class TraReDoLastStationDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17180;
    enum ResultT : std::int32_t { kBack = 0, kRedo = 2, kQuit = 3 };
    TraReDoLastStationDlgC() : SurveyMsgBoxC(17180, 17181, kNone, 17184, false, 0, 17182, 17183) {}
};

// A check point out of tolerance; closes itself after a second.
class TraCheckPntTolExceededMsgC : public SurveyBoxT<17245, kNone, kNone, kNone, true, 1000> {};

// The face spread of a set exceeds the set tolerance: remeasure the last (0), restart the set (2), accept (3).
class TraSetTolExceededMsgC : public TraGuardedMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17280;
    enum ResultT : std::int32_t { kRemeasureLast = 0, kRestartSet = 2, kAccept = 3 };
    TraSetTolExceededMsgC(double tolerance, double spread);
    ~TraSetTolExceededMsgC() override { close(); }

private:
    double tolerance_;
    double spread_;
    AngleAdgC toleranceField_;
    AngleDifferenceAdgC spreadField_;
};

// The point lacks its id or coordinates: OK (1).
class TraNoPointSelectedDlgC : public SurveyBoxT<17290, 17291, 17292, kNone, false, 0> {};

// The job holds a traverse not closed yet: continue (1), cancel (2), new traverse (3).
class TraOpenTraverseReminderMsgC : public TraGuardedMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17300;
    enum ResultT : std::int32_t { kContinue = 1, kCancel = 2, kNewTraverse = 3 };
    TraOpenTraverseReminderMsgC() : TraGuardedMsgBoxC(17300, 17301, 17304, kNone, false, 0, 17302, 17303) {}
};

// The traverse data of the job are deleted for a new one: yes (1), no (0).
class TraNewTravConfirmationMsgC : public SurveyBoxT<17310, 17311, 17312, 17313, false, 0> {};

// The first station has no backsight point: use its orientation as start azimuth, yes (1), no (0).
class TraUseStartAzimuthMsgC : public TraGuardedMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17315;
    TraUseStartAzimuthMsgC() : TraGuardedMsgBoxC(17315, 17316, 17317, 17318, false, 0) {}
};

// The job holds a closed traverse and takes no new one: OK (1).
class TraCannotUseCurJobMsgC : public TraGuardedMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17360;
    TraCannotUseCurJobMsgC() : TraGuardedMsgBoxC(17360, 17361, 17362, kNone, true, 0) {}
};

// Little job storage left, the free percentage in field 17371: go on (1), stop (0).
class TraFreeMemoryMsgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 17370;
    explicit TraFreeMemoryMsgC(int percent);
    ~TraFreeMemoryMsgC() override { close(); }

private:
    StringAdgC field_{17371, &fieldText_, nullptr};
};
