#pragma once
// The free-station program: the surveyor sets up anywhere, names the station,
// measures up to five known targets in one or both faces, with or without
// distance, and the program computes the station's position, height and
// orientation, shows their standard deviations and each target's residuals,
// checks them against the free-station tolerances and finally writes station
// and orientation to the instrument and stores the set-up in the job. It is a
// page sequencer: each page hands back a step code and the program decides
// which page follows; it also accepts a typed target (from the job, or
// through the point search) and runs the computation.
#include <cstdint>
#include <memory>

#include "jobdb/FSRecordKeyT.h"
#include "programs/setup/FreeStationModelC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class FreeStationApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = FreeStationModelC::kProgramId;
    static constexpr int kTitleTextId = 87;
    static constexpr std::int16_t kBeginPanelId = 3720;
    enum StateT : int {
        kNotStarted = 0,
        kRefreshed = 1,
        kSuspended = 2,
        kBeginPanel = 3,
        kSetup = 4,
        kTarget = 5,
        kMeasuring = 6,
        kResults = 7,
        kDeviations = 8,
        kResiduals = 9,
        kStore = 10,
        kToleranceExceeded = 11,
        kClosed = 12,
    };
    // The period between the store page's opening and the records stored.
    static constexpr std::uint32_t kStoreDelayMs = 800;

    FreeStationApplC();
    ~FreeStationApplC() override;
    FreeStationApplC(const FreeStationApplC&) = delete;
    FreeStationApplC& operator=(const FreeStationApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return true; }

    // Leaves the current state and enters the new one; true when every step succeeded.
    bool setState(int state);
    // The typed target of the model into the target list (from the job when it
    // has no coordinates); the command receives the point search when one is
    // needed, null where none can be handed back.
    void acceptTarget(CommandC** command);
    // Plan position, orientation and height, then the deviations or the tolerance-exceeded page.
    void compute(CommandC** command);
    // True when nothing changed or the surveyor confirms leaving.
    bool confirmExit();

    FreeStationModelC& getModel() { return model_; }
    int getState() const { return state_; }
    int getPreviousState() const { return previousState_; }
    DialogAdgC* getCurrentPage() const { return currentPage_; }

private:
    void reopen();
    void takePointSearchResult();
    DialogAdgC* buildPage(int state);
    std::unique_ptr<DialogAdgC>& slotOf(int state) { return pages_[state - kBeginPanel]; }
    int stateOfPage(const EventHandlerC* page) const;
    void dispatchStep(int state, std::uint32_t step, CommandC** command);
    void onEscape(CommandC** command);
    void onUserKey(std::uint32_t key, CommandC** command);
    void onBeginPanelStart(CommandC** command);
    void onApplicationCommand(CommandC** command);
    void rereadMeasurementModel();
    void resetTypedTarget();
    void clearTypedCoordinates();
    void addTarget(const AppCoordPointAdapterC& point);
    bool isToleranceExceeded(bool heightComputed) const;
    // Replaces the command by a clone of the prototype, targeted at this program.
    void replaceByCloneOf(CommandC** command, const CommandC& prototype);
    bool ownsPage(const DialogAdgC* dialog) const;
    // Deletes the dialogs that stand over the uppermost page: the FNC menu, a view, the tolerances.
    void popDialogsOverPages();

    UIStringC title_;
    UserDlgCmdC consumedCommand_{kProgramId, 0};
    UserCmdC startCommand_{CommandC::User, 0};
    ApplCmdC returnCommand_{0};
    std::uint8_t running_ = 0;
    int state_ = kNotStarted;
    int previousState_ = kBeginPanel;
    // The page of the current state; owned by its slot below.
    DialogAdgC* currentPage_ = nullptr;
    // One page per state 3 to 11; the stack only ever borrows them.
    std::unique_ptr<DialogAdgC> pages_[kToleranceExceeded - kBeginPanel + 1];
    FreeStationModelC model_;
};

// The model of the free-station program on top of the root's stack; null when another program is on top.
FreeStationModelC* topFreeStationModel();

// What the count walk of target acceptance found in the job for one id.
struct TargetRecordCountT {
    int fixedPoints = 0;
    // Measurements of other programs with a position, and station records that load.
    int measurements = 0;
    // The record counted last of each kind.
    FSRecordKeyT fixedKey;
    FSRecordKeyT measurementKey;
};

// Counts the fixed points and the usable measurement and station records of
// the job that carry exactly the id, remembering a key of each kind.
void countTargetRecords(const char* jobName, const char* pointId, TargetRecordCountT& count);
