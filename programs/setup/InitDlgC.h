#pragma once
// The begin panel that a survey program shows before its measurement: whether
// a usable job, a station and an orientation (and for some programs a
// tolerance set) are set, the steps that call the programs which set them,
// and the start, which completes whatever is still missing and hands the
// program's start command on to the program.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FSItemC;
class FSTolTraverseC;

class InitDlgC : public UserDialogAdgC {
public:
    // Every program opens the panel under this id, with this start key.
    static constexpr std::int16_t kDialogId = 2400;
    static constexpr std::int16_t kStartKeyId = 2413;

    enum FieldIdT : std::int16_t {
        kTitleId = 2401,
        kJobStateId = 2402,
        kStationStateId = 2403,
        kOrientationStateId = 2404,
        kJobNameId = 2405,
        kStationPointId = 2406,
        kBacksightPointId = 2407,
        kToleranceStateId = 2408,
        kSoftkeysId = 2409,
    };
    enum StepKeyT : std::int16_t {
        kJobKey = 2410,
        kStationKey = 2411,
        kOrientationKey = 2412,
        kIdleKey = 2414,
        kToleranceKey = 2415,
    };
    enum StepLineT : std::int16_t {
        kJobLine = 2416,
        kStationLine = 2417,
        kOrientationLine = 2418,
        kStartLine = 2419,
        kToleranceLine = 2420,
    };
    // Bits of the status word.
    enum StatusBitT : std::uint32_t {
        kJobSet = 0x01,
        kStationSet = 0x02,
        kOrientationSet = 0x04,
        kStartChosen = 0x08,
        kRecordingToJob = 0x10,
        kToleranceSet = 0x20,
        kToleranceSetWithoutFeature = 0x40,
    };
    // Language texts of a step's state.
    static constexpr int kSetTextId = 44;
    static constexpr int kNotSetTextId = 45;

    // The start command is the program's prototype: the program keeps it for
    // the life of the panel, which binds it to the start key and line.
    InitDlgC(std::int16_t dialogId, const UIStringC& title, std::int16_t startKeyId, CommandC* startCommand,
             std::uint8_t programId);
    ~InitDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override { return refresh(); }
    // Halts the EDM and re-checks every step, so that a returning step program is seen.
    void onOpened() override;
    void onClosing() override {}

    // True when the dialog base, its soft keys and its three state fields are valid.
    virtual bool refresh();
    virtual void handlePanelKeys(EventC* event, CommandC** command);
    // Sets the status word from the last check; true when job, station and
    // orientation are set and recording goes to the job.
    virtual bool computeStatus();
    // Each answers 1 when the step is set (completing the ones it needs first).
    virtual int ensureJobState();
    virtual int ensureJobForStep();
    virtual int ensureStationState();
    // 1 when the step was completed.
    virtual int ensureJob();
    virtual int ensureStation();
    virtual void startToleranceStep(CommandC** command);
    virtual void startJobStep(CommandC** command);
    virtual void startStationStep(CommandC** command);
    virtual void startOrientationStep(CommandC** command);
    virtual void start(CommandC** command);

    // What a program does when the panel's start command reaches it: by the status
    // word the start left, the missing steps are completed, and a station or an
    // orientation taken as it stood is told with the default-station notice. With
    // needsRecordingToJob, a start while records go to the interface completes
    // nothing and shows that notice instead: false then.
    bool completeMissingSteps(bool needsRecordingToJob);
    // Completing missing steps, also called by the programs; true when all succeeded.
    bool ensureOrientation();
    bool ensureStationAndOrientation();
    bool ensureJobStationAndOrientation();
    // Reads the job, station, orientation and tolerance states from the job database.
    void updateStates();

    std::uint32_t getStatusWord() const { return status_; }
    std::uint8_t getProgramId() const { return programId_; }
    bool isStepStarted() const { return stepStarted_ != 0; }
    bool isJobOk() const { return jobOk_ != 0; }
    bool isStationOk() const { return stationOk_ != 0; }
    bool isOrientationOk() const { return orientationOk_ != 0; }
    bool isToleranceOk() const { return toleranceOk_ != 0; }

protected:
    // Makes the slot's command call the application from this panel; 0 deletes it and leaves a no-op.
    void callStepApplication(CommandC** command, ApplicationC* application);
    static void replaceByNop(CommandC** command);
    // The alarm beep and a no-op: what a step does while the system's starts are not handed in.
    static void refuse(CommandC** command);

private:
    // Which step key or line issued the panel command; 0 for none.
    std::int16_t stepOfCommand(const CommandC* command) const;
    bool isStartCommand(const CommandC* command) const;
    void setStateText(UIStringC& text, bool set);

    ApplCmdC panelCommand_{0};
    UIStringC jobStateText_;
    UIStringC stationStateText_;
    UIStringC orientationStateText_;
    UIStringC jobNameText_;
    UIStringC stationIdText_;
    UIStringC backsightIdText_;
    UIStringC toleranceStateText_;
    UIStringC titleText_;
    StringAdgC title_;
    StringAdgC jobState_;
    StringAdgC stationState_;
    StringAdgC orientationState_;
    StringAdgC jobName_;
    PointNoAdgC stationId_;
    PointNoAdgC backsightId_;
    StringAdgC toleranceState_;
    SoftkeysAdgC softkeys_;
    AutoNumTextAdgC jobLine_;
    AutoNumTextAdgC stationLine_;
    AutoNumTextAdgC orientationLine_;
    AutoNumTextAdgC toleranceLine_;
    AutoNumTextAdgC startLine_;
    std::uint32_t status_ = 0;
    std::uint8_t stepStarted_ = 0;
    std::uint8_t programId_;
    std::uint8_t jobOk_ = 0;
    std::uint8_t stationOk_ = 0;
    std::uint8_t orientationOk_ = 0;
    std::uint8_t toleranceOk_ = 0;
    std::int16_t startKeyId_;
};

// The checks of the panel, used by programs of other subsystems as well.
// The current job (system text 913) is readable, not empty, without "*", and exists.
bool isCurrentJobValid();
// The newest station record of the current job matches the instrument's station.
bool isCurrentStationValid();
// The newest orientation of the current job matches the station, backsight and orientation in force.
bool isCurrentOrientationValid();
// The current job's newest tolerance set agrees with the tolerance store.
bool isCurrentToleranceValid();
// With a record asked for, the matching record is created by its key into it.
bool isStationCurrent(const char* jobName, const char* stationId, std::unique_ptr<FSItemC>* record);
bool isOrientationCurrent(const char* jobName, const char* stationId, const char* backsightId,
                          std::unique_ptr<FSItemC>* record);
// The job's newest traverse tolerance set; false when it has none.
bool getJobToleranceSet(const char* jobName, FSTolTraverseC& set);
// "Uploaded", or the last set of that name in the tolerance store agrees with it.
bool isToleranceSetCurrent(const FSTolTraverseC& set);
// System text 913 (the current job) and 72 (the backsight point); false when unreadable.
bool getCurrentJobName(UIStringC& name);
bool getPointIdSysText(UIStringC& pointId);
