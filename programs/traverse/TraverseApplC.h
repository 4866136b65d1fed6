#pragma once
// The traverse program: a traverse measured station by station in sets to the
// backsight and the foresight, closed on known points and adjusted. A state
// machine of 25 states opens one dialog at a time; the dialogs report their
// outcome as values, and ESC leads back by the state.
#include <cstdint>

#include "programs/traverse/TraProgramDataC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class TraverseApplC : public UserApplicationC {
public:
    static constexpr std::int32_t kProgramNumber = 12;
    static constexpr int kTitleTextId = 97;
    // Launch modes: the begin panel (0 and 4) or the definition of the next station (1).
    enum LaunchModeT : std::int32_t { kFromBeginPanel = 0, kAtNextStation = 1, kFromBeginPanelToo = 4 };
    enum StateT : std::int32_t {
        kBeginPanel = 1,
        kConfiguration = 2,
        kDefineStartStation = 3,
        kDefineBacksight = 4,
        kDefineClosingPointThenAzimuth = 5,
        kDefineClosingPoint = 6,
        kDefineClosingAzimuthPoint = 7,
        kDefineNextStation = 8,
        kDefineCheckPoint = 9,
        kTraverseStart = 10,
        kMeasureBacksight = 11,
        kMeasureForesight = 12,
        kMeasureClosingForesight = 13,
        kMeasureCheckPoint = 14,
        kMeasurePointsToMain = 15,
        kMeasurePointsToResults = 16,
        kCheckPointResults = 17,
        kDecision = 18,
        kMain = 19,
        kClose = 20,
        kResults = 21,
        kAdjustment = 22,
        kProcessing = 23,
        kTolerances = 24,
        kContinueMeasuring = 25,
    };
    enum OpenTraverseAnswerT : int { kNewTraverse, kContinue, kCancel, kAskAgain, kNoOpenTraverse };
    static constexpr std::int16_t kFncDialogId = 4000;

    // The launching application keeps the mode word.
    explicit TraverseApplC(std::int32_t& launchMode);
    ~TraverseApplC() override;
    TraverseApplC(const TraverseApplC&) = delete;
    TraverseApplC& operator=(const TraverseApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    TraProgramDataC& getProgramData() { return data_; }
    const TraProgramDataC& getProgramData() const { return data_; }
    std::int32_t getState() const { return data_.getState(); }

    void goToState(std::int32_t state);
    void onDialogResult(CommandC** command);
    void onEscape(CommandC** command);
    void onStartCommand(CommandC** command);
    int askOpenTraverse();
    bool checkFreeStorage();
    // The same for a free part of the job storage in percent: below 2 the surveyor decides.
    static bool checkFreeStorage(double freePercent);
    // The station's sets reduced, its foresight point computed and its record stored.
    void storeStation();
    // The dialog that a state opens; null for state 25.
    DialogAdgC* createDialog(std::int32_t state);

private:
    std::int32_t resolveContinueState() const;
    void prepareResults();
    void onRecordedMeasurement();
    void onEscapeWhileMeasuring();
    void resumeAtLastStation();
    void closeWith(std::int32_t mask, bool foresight);
    // Pops the dialogs down to the flow dialog; the flow dialog itself too when asked, kept by the program.
    void popToFlowDialog(bool includingFlow);
    void popFncMenu();
    void storeStationOrGoOn();

    DialogAdgC* flowDialog_ = nullptr;
    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
    TraProgramDataC data_;
    std::int32_t& launchMode_;
};
