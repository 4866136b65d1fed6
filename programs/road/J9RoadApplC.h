#pragma once
// The road design program: the surveyor defines the current job's road (its
// horizontal alignment by elements or by intersection points, its vertical
// alignment and its pile spacing), browses and edits what is stored, computes
// the road points, stakes them out by chainage and offset or as the road
// points, lists them and the results, deletes definitions and sends and
// receives road files. A state machine of dialogs: each state owns one
// dialog, which reports a step code (2 back, 3 continue; the stake-out dialog
// 4 for its result list and 5 on ESC, the file transfer 5 for its leave key)
// and is then replaced by the dialog of the next state. The program owns the
// road design data and the stake-out computation record for its life.
#include <cstdint>
#include <memory>

#include "programs/road/RoadDesignDataC.h"
#include "programs/stakeout/StakeoutCalcC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class J9RoadApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = 9;
    static constexpr std::int16_t kNameTextId = 2525;
    static constexpr int kTitleTextId = 252;
    enum StepCodeT : std::uint32_t { kBack = 2, kContinue = 3 };
    enum StateT : std::int32_t {
        kNoState = 0,
        kFreshStart = 1,
        kBeginPanel = 2,
        kMainMenu = 3,
        kLineMenu = 4,
        kDefinitionMenu = 5,
        kStartPoint = 7,
        kStraight = 8,
        kArc = 9,
        kSpiral = 10,
        kElementMenu = 11,
        kCentreSideMenu = 12,
        kPileSpacing = 15,
        kElementBrowser = 16,
        kChainageSearch = 17,
        kVerticalEntry = 18,
        kVerticalEditor = 20,
        kLayoutTypeMenu = 21,
        kLayoutParameters = 22,
        kLayoutOffsets = 23,
        kLayout = 25,
        kCrossStart = 27,
        kCrossEntry = 28,
        kCrossEditor = 29,
        kRoadPointList = 30,
        kTransfer = 31,
        kStakeResultList = 32,
        kStopped = 33,
        kStateCount = 34,
    };
    enum SearchOriginT : std::int32_t { kFromBrowser = 1, kFromVerticalEditor = 2 };

    J9RoadApplC();
    ~J9RoadApplC() override;
    J9RoadApplC(const J9RoadApplC&) = delete;
    J9RoadApplC& operator=(const J9RoadApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    // Leaves the current state and enters the new one; 1 when its dialog was made and pushed.
    int switchState(std::int32_t state);

    std::int32_t getState() const { return state_; }
    RoadDesignDataC& getData() { return data_; }
    StakeoutCalcC& getStakeoutCalc() { return stakeoutCalc_; }

    // Element kind to edit (0 start point to 3 spiral), written by the element browser.
    std::int32_t elementKindToEdit = 0;
    // 1 while the element browser and the element dialogs it opens change stored elements.
    std::uint8_t editing = 0;
    std::int32_t searchOrigin = kFromBrowser;
    // Set by the browser's search key: its step code 3 opens the chainage search.
    std::uint8_t searchRequested = 0;
    // The search was started from the browser (else it looks for a vertical point).
    std::uint8_t searchFromBrowser = 0;
    // Set by the stake-out type menu: 1 by chainage and offset, 0 the road points.
    std::int32_t stakeoutKind = 0;

private:
    DialogAdgC* createDialog(std::int32_t state);
    void startFromBeginPanel(CommandC** command);
    void handleStepReport(std::uint32_t code, CommandC** command);
    std::int32_t nextState(std::uint32_t code);
    bool isFncOnTop() const;

    std::unique_ptr<DialogAdgC> dialogs_[kStateCount];
    DialogAdgC* current_ = nullptr;
    std::uint8_t started_ = 0;
    std::int32_t state_ = kNoState;
    std::int32_t resumeState_ = kBeginPanel;
    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
    RoadDesignDataC data_;
    StakeoutCalcC stakeoutCalc_;
};
