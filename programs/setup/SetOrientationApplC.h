#pragma once
// Orients the instrument on its known station: the surveyor chooses the
// method, gives the backsight (a point of the job, by id, by a search or
// from the list, or a typed direction), measures it and looks at the results
// and residuals before the orientation is confirmed. A machine of numbered
// states over the set-orientation dialogs, which share the program's one
// orientation object; the dialogs compute, store and set the orientation,
// the program orders the steps and checks the backsight point.
#include <cstdint>
#include <memory>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/SOR_OrientationC.h"
#include "shell/ApplicationC.h"

class DialogAdgC;

// The orientation is set; closes after 800 ms.
class SorConfirmMsgBoxC : public SurveyBoxT<2170, kNone, kNone, kNone, false, 800> {};
// The backsight stands on the station's position; closes after 800 ms.
class SorStaOriSameCoordsMsgBoxC : public SurveyBoxT<2175, kNone, kNone, kNone, false, 800> {};

class SetOrientationApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kSetOrientation;
    // The begin panel's orientation line names the program.
    static constexpr std::int16_t kNameTextId = 2418;
    enum StateT : std::int16_t {
        kReset = 0,
        kSelect = 1,
        kDirection = 2,
        kBacksight = 3,
        kManual = 4,
        kMeasure = 5,
        kResults = 6,
        kResiduals = 7,
        kConfirmation = 8,
        kEnded = 9,
    };

    explicit SetOrientationApplC(std::uint8_t callerProgram);
    ~SetOrientationApplC() override;
    SetOrientationApplC(const SetOrientationApplC&) = delete;
    SetOrientationApplC& operator=(const SetOrientationApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    std::uint8_t getCallerProgram() const { return callerProgram_; }
    // 1 when the begin panel of the calling program started it.
    void setBeginPanelFlag(std::uint8_t flag) { beginPanel_ = flag; }
    std::uint8_t getBeginPanelFlag() const { return static_cast<std::uint8_t>(beginPanel_); }
    std::int16_t getState() const { return state_; }
    DialogAdgC* getCurrentDialog() const { return currentDialog_; }
    SOR_OrientationC& getOrientation() { return orientation_; }

    // Leaves the current state for the requested one (which the backsight checks may change) and enters it.
    void gotoState(std::int16_t next);

private:
    void resetOrientation();
    // Leaving: the state's dialog popped and deleted; leaving the backsight entry takes its point over.
    void leaveState(std::int16_t& next);
    void takeBacksight(std::int16_t& next);
    // Measuring follows for a point with a plan position away from the station; false after a box.
    bool checkBacksight(const SOR_CoordPointC& point);
    void enterState(std::int16_t next);
    DialogAdgC* buildDialog(std::int16_t state);
    std::int32_t exitCodeOfCurrent() const;
    void dispatch(CommandC** command);
    void leaveProgram(CommandC** command);
    void onProgramKey(std::uint32_t key, CommandC** command);
    bool isOwnResult(const CommandC& command) const;

    std::int16_t state_ = kReset;
    std::int16_t beginPanel_ = 0;
    std::uint8_t running_ = 0;
    // The dialog of the current state; owned by its slot below.
    DialogAdgC* currentDialog_ = nullptr;
    // One dialog per state 1 to 8; the stack only ever borrows them.
    std::unique_ptr<DialogAdgC> dialogs_[kEnded];
    SOR_OrientationC orientation_;
    // The backsight entry's id, for the entry built again after a search or a refused point.
    UIStringC backsightId_;
    std::uint8_t callerProgram_;
};
