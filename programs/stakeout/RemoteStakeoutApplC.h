#pragma once
// Remote stake-out: a PC or data collector on the serial line sends the
// target (a point id, coordinates, or a bearing and horizontal distance, with
// or without a height) as remote data lines; the program shows what arrived
// and the stake-out differences, and the surveyor measures and sends the
// measurement back over the interface. The root starts it for the first
// remote event of the remote data mode; it ends itself when the mode ends, and
// its end closes the mode.
#include <cstdint>

#include "programs/stakeout/StakeoutCalcC.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"

class DialogAdgC;
class RemoteEvtC;

class RemoteStakeoutApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kRemoteStakeOut;
    static constexpr std::int16_t kFncDialogId = 4000;

    enum StateT : std::int32_t {
        kNew = 0,
        kReset = 1,
        kReceiving = 3,
        kCoordinateStakeout = 4,
        kGeometryStakeout = 5,
        kEnded = 6,
    };
    // The remote data codes of the shell.
    enum RemoteCodeT : std::uint32_t {
        kPointId = 1,
        kEastNorth = 2,
        kBearingDistance = 3,
        kHeight = 4,
        kEastNorthHeight = 5,
        kBearingDistanceHeight = 6,
        kStation = 7,
        kOrientation = 8,
        kScale = 9,
        kReflectorHeight = 10,
        kDataSet = 11,
        kModeReset = 12,
        kInvalidLine = 13,
        kModeEnded = 14,
    };

    // The state it resumes in follows the code of the creating event.
    explicit RemoteStakeoutApplC(const RemoteEvtC& event);
    RemoteStakeoutApplC();
    // Ends the remote data mode.
    ~RemoteStakeoutApplC() override;
    RemoteStakeoutApplC(const RemoteStakeoutApplC&) = delete;
    RemoteStakeoutApplC& operator=(const RemoteStakeoutApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    StakeoutCalcC& getStakeoutRecord() { return record_; }
    // The record's point id becomes the current point id, moved on to the next free one of the job.
    bool advancePointId();
    // True when the dialog stack ended in the expected shape.
    bool setState(std::int32_t state);

    std::int32_t getState() const { return state_; }
    std::int32_t getResumeState() const { return resumeState_; }
    DialogAdgC* getCurrentDialog() const { return currentDialog_; }
    // The state in which a code of the creating event starts the program.
    static std::int32_t resumeStateOfCode(std::uint32_t code);

private:
    explicit RemoteStakeoutApplC(std::uint32_t code);
    DialogAdgC*& dialogOfState(std::int32_t state);
    void onRemoteCode(std::uint32_t code, CommandC** command);
    void showInvalidDataBox(CommandC** command);
    void openFncMenu(CommandC** command);
    void setReturn(CommandC** command);
    void setConsumed(CommandC** command);
    // The state, with the return command for the ended state and the consumed command otherwise.
    void switchTo(std::int32_t state, CommandC** command);

    ApplCmdC returnCommand_{0};
    UserCmdC consumedCommand_{CommandC::User, 0};
    std::uint8_t started_ = 0;
    std::int32_t state_ = kNew;
    std::int32_t resumeState_ = kReceiving;
    // The dialogs are the program's own; the current one is on top of the stack or under the FNC menu.
    DialogAdgC* currentDialog_ = nullptr;
    DialogAdgC* receiveDialog_ = nullptr;
    DialogAdgC* coordinateDialog_ = nullptr;
    DialogAdgC* geometryDialog_ = nullptr;
    DialogAdgC* fncDialog_ = nullptr;
    StakeoutCalcC record_;
    // Another state's dialog pointer never names this one.
    DialogAdgC* noDialog_ = nullptr;
};
