#pragma once
// The construction layout program: the instrument is set up anywhere, a base
// line is defined by measuring its start and end point (either may carry
// typed coordinates), and the station and orientation follow from those two
// measurements. The instrument is then switched into the base-line system,
// where design points are laid out by along, offset and height difference,
// built points are checked against the line and the line can be shifted. One
// dialog per state; the values live in the construction data.
#include <cstdint>

#include "programs/cogo/CnsDataC.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"

class DialogAdgC;

class ConstructionApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kNameTextId = 2509;
    static constexpr std::uint8_t kProgramId = program_id::kConstruction;
    // Sub-ids of the station and orientation written at start when the job lacks them.
    static constexpr int kStartStationSubId = 102;
    static constexpr int kStartOrientationSubId = 103;

    enum StateT : std::int32_t {
        kBuilding = 0,
        kCreated = 1,
        kStartMenu = 2,
        kMeasureStart = 3,
        kMeasureEnd = 4,
        kEnterStart = 5,
        kEnterEnd = 6,
        kPlausibility = 7,
        kAsBuilt = 8,
        kShiftLine = 9,
        kLayout = 10,
        kTerminated = 11,
    };

    ConstructionApplC();
    ~ConstructionApplC() override;
    ConstructionApplC(const ConstructionApplC&) = delete;
    ConstructionApplC& operator=(const ConstructionApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    CnsDataC* getData() { return &data_; }
    // Stores the state and makes its dialog when the current one is another.
    bool setState(std::int32_t state);
    // The dialog id of a state; 0 for the states without a dialog.
    static std::int16_t dialogIdOf(std::int32_t state);

    // The start-up checks of the job, station and orientation, run when the program starts.
    static bool isCurrentJobUsable();
    static bool jobHasCorrections(const char* jobName);
    static bool isStationRecorded();
    static bool matchesLastStation(const char* jobName, const char* stationId);
    static bool isOrientationRecorded();
    static bool matchesLastOrientation(const char* jobName, const char* stationId, const char* backsightId);
    // Within 0.00002 rad, the difference taken across a full turn.
    static bool orientationMatches(double recorded, double current);

private:
    DialogAdgC* newDialogFor(std::int32_t state);
    void runStartupChecks();
    void handleKey(std::uint32_t key, CommandC** command);
    void handleEscape(CommandC** command);
    void handleUserKey(std::uint32_t key, CommandC** command);
    void openFunctionMenu(CommandC** command);
    void checkFace();
    void startSubApplication(CommandC* command);
    void claimDialog(CommandC* command);
    void leave(CommandC** command);
    // Back to the job system, with its station and orientation recorded.
    void restoreJobSystem();
    void goBackTo(std::int32_t state, CommandC** command);
    void writeStamp();

    bool started_ = false;
    // The dialog of the current state; on the stack while the program runs, owned here while it is covered.
    DialogAdgC* current_ = nullptr;
    bool currentKept_ = false;
    UserCmdC prototype_{1000, 0};
    CnsDataC data_;
};
