#pragma once
// The hidden point: a rod carrying two prisms stands with its tip on a point
// no prism can occupy. The prism farther from the tip and then the nearer one
// are measured, the line through them is extended to the tip, the measured
// spacing is checked against the rod's, and the tip is recorded as a target.
// One dialog is shown at a time, by step; the first prism's dialog is kept
// while the rod settings are shown.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/HipDataC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"

class DialogAdgC;

class HiddenPointApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kNameTextId = 4028;
    // The program number of the measurements and of the stored target.
    static constexpr int kProgramId = program_id::kHiddenPoint;
    // The caller number the offset program sets before it calls this program.
    static constexpr std::uint8_t kOffsetCaller = program_id::kOffsetMeasurement;
    // The application id of a target stored when called from the offset program.
    static constexpr int kOffsetProgramId = program_id::kOffsetMethods;
    enum StepT : int {
        kNoStep = 0,
        kFirstReflector = 1,
        kSecondReflector = 2,
        kOutOfTolerance = 3,
        kResult = 4,
        kRodSettings = 5,
        kEnded = 6,
    };

    HiddenPointApplC();
    ~HiddenPointApplC() override;
    HiddenPointApplC(const HiddenPointApplC&) = delete;
    HiddenPointApplC& operator=(const HiddenPointApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return UserApplicationC::resume(); }

    // Who called the program; 98 once it stops, is destroyed or handled an ESC.
    static std::uint8_t callerNumber;
    static bool calledFromOffset() { return callerNumber == kOffsetCaller; }
    // The program number of measurements and the application id of the target.
    static int measurementProgram() { return calledFromOffset() ? kOffsetCaller : kProgramId; }
    static int targetApplicationId() { return calledFromOffset() ? kOffsetProgramId : kProgramId; }

    bool showStep(int step);
    // ask: the question before a result is lost.
    void quit(CommandC** command, bool ask);
    void resetData();

    HipDataC& getData() { return data_; }
    int getStep() const { return step_; }

private:
    void onDialogCommand(CommandC** command);

    HipDataC data_;
    int step_ = kNoStep;
    DialogAdgC* currentDialog_ = nullptr;
    DialogAdgC* keptFirstDialog_ = nullptr;
    int stepAfterRod_ = kFirstReflector;
};

// The second prism lies 3 cm or less from the first.
class HipSamePointDlgC : public SurveyBoxT<3250, 3251, 3252, kNone, true, 800> {};
class HipRecResultC : public SurveyBoxT<3255, kNone, kNone, kNone, false, 800> {};
class HipRodInputWarningDlgC : public SurveyBoxT<3265, kNone, kNone, kNone, true, 1600> {};
