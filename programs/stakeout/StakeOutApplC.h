#pragma once
// The point stake-out program: from the begin panel to a target (a point of
// the job, typed coordinates, or a bearing and distance from the station),
// the differences while the reflector is moved, and the records of the staked
// point. It owns the stake-out record, which its dialogs bind to, and moves
// between its dialogs as the stake-out commands they send up say.
#include <cstdint>

#include "programs/stakeout/StakeoutCalcC.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;
class StoCmdC;

// The staked point that a dialog hands to the recording: 8-bit texts of at most 17 characters.
struct StoGivenPointC {
    static constexpr std::size_t kTextSize = 18;

    // Copies at most 17 characters and always terminates; null leaves the id as it was.
    void setPointId(const char* text);

    char pointId[kTextSize] = {};
    char code[kTextSize] = {};
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

// The point id of the measurement of a staked point: the given id with the
// point-id affix before (mode 1) or after (mode 2) it, the id losing
// characters from its start so that both fit in 16; never longer than 16.
// The buffer takes at least 17 bytes.
void buildStakeoutPointId(const char* givenId, int affixMode, const char* affix, char* out, std::size_t size);

class StakeOutApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kStakeOut;
    static constexpr int kTitleTextId = 83;

    enum StateT : std::uint32_t {
        kBeginPanel = 1,
        kTargetView = 2,
        kCoordinateEntry = 3,
        kMeasuring = 4,
        kBearingEntry = 5,
        kBearingStakeout = 6,
        kEnded = 7,
    };

    // From the menus: the begin panel first.
    StakeOutApplC();
    // With the flag the program starts in the bearing-and-distance entry and ends from it.
    explicit StakeOutApplC(bool bearingMode);
    ~StakeOutApplC() override;
    StakeOutApplC(const StakeOutApplC&) = delete;
    StakeOutApplC& operator=(const StakeOutApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    StakeoutCalcC& getStakeoutRecord() { return record_; }
    // Builds the dialog of the state; false (old state and dialog kept) when it cannot be built.
    bool setState(std::uint32_t state);
    // The target, the measurement and the result of a staked point into the current job.
    bool recordStakeout(const StoGivenPointC& point);
    // The current measurement to the interface under the point id.
    bool outputMeasurement(const UIStringC& pointId);
    // After a record: the distance cleared and the differences computed again.
    void refreshAfterRecord();

    std::uint32_t getState() const { return record_.programState; }
    bool isBearingMode() const { return bearingMode_ != 0; }
    // The dialog id of a state; 0 for the ended state.
    static std::int16_t dialogIdOfState(std::uint32_t state);

private:
    DialogAdgC* createStateDialog(std::uint32_t state);
    // The state's dialog in place of the top dialog, with a no-operation command in the slot.
    void goToState(std::uint32_t state, CommandC** command);
    void endProgram(CommandC** command);
    void onEscape(CommandC** command);
    void onUserKey(std::uint32_t key, CommandC** command);
    void openFncMenu(CommandC** command);
    void onStakeoutCommand(const StoCmdC& command, CommandC** slot);
    void startFromBeginPanel(CommandC** command);
    // Pops and deletes the dialogs over the state dialog; the state dialog is popped too but kept.
    void popToStateDialog();
    bool isOnStack(const DialogAdgC* dialog) const;

    std::uint8_t started_ = 0;
    // Owned by the program; on the dialog stack while the program runs.
    DialogAdgC* stateDialog_ = nullptr;
    UserCmdC continueCommand_{CommandC::User, 0};
    StakeoutCalcC record_;
    UIStringC title_;
    std::uint32_t bearingMode_ = 0;
};
