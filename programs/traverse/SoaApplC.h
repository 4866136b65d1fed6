#pragma once
// The sets-of-angles program: from the begin panel to its sub menu, the
// tolerance limits, the station and target set-up, the measuring dialog and
// the export, one step at a time. Each step has its own dialog, made when the
// step is entered and deleted when it is left; a stopped program re-enters
// its last step with a new dialog at its next start. The model outlives it.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "jobdb/ProgramIds.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;
class SoaModelC;

class SoaApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kSetsOfAngles;
    static constexpr std::int16_t kBeginPanelId = 31600;
    static constexpr int kTitleTextId = 259;
    static constexpr std::int16_t kNameTextId = 2524;

    enum StepT : std::uint32_t {
        kNoStep = 0,
        kBeginPanel = 1,
        kSubMenu = 2,
        kLimits = 3,
        kStation = 4,
        kMeasuring = 5,
        kTargets = 6,
        kExport = 7,
        // The begin panel's dialog kept off the stack while a set-up program runs over this one.
        kSuspended = 8,
        kClosed = 9,
    };
    // The values of the dialogs' step commands.
    enum ResultT : std::uint32_t { kDone = 2, kChosen = 3, kBack = 5 };

    SoaApplC();
    ~SoaApplC() override;
    SoaApplC(const SoaApplC&) = delete;
    SoaApplC& operator=(const SoaApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;
    virtual bool hasDialog() const { return dialogCount() != 0; }

    SoaModelC& getModel() { return model_; }
    std::uint32_t getStep() const { return step_; }
    // Leaves the current step for the step; false when its dialog could not be made or opened.
    bool enterStep(std::uint32_t step);

private:
    DialogAdgC* createDialog(std::uint32_t step);
    void goBack(CommandC** command);
    void onDialogResult(const UserDlgCmdC& result, CommandC** command);
    void onApplicationCommand(CommandC** command);
    void onBeginPanelStart(CommandC** command);
    void onUserKey(std::uint32_t key, CommandC** command);
    void openFncMenu(CommandC** command);
    void absorb(CommandC** command);
    bool isFncOnTop() const;

    // Owned by the program, one per step; only the current one is on the stack.
    DialogAdgC* dialogs_[8] = {};
    DialogAdgC* current_ = nullptr;
    UserDlgCmdC absorbing_{kProgramId, 0};
    std::uint8_t started_ = 0;
    std::uint32_t step_ = kNoStep;
    std::uint32_t returnStep_ = kBeginPanel;
    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
    SoaModelC& model_;
};
