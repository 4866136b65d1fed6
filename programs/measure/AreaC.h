#pragma once
// The area and volume program: after the begin panel the measuring dialog
// builds the polygon, from which the results, the volume with its two height
// dialogs and the plane dialog are reached. One dialog is open at a time: the
// program keeps a state and replaces the dialog when the state changes; the
// dialogs ask for a step with a small value. While another program runs on
// top (point search, EDM settings, a quick function) the dialog is kept.
#include <cstdint>

#include "programs/measure/AreaDataC.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class AreaC : public UserApplicationC {
public:
    static constexpr int kProgramId = program_id::kArea;
    static constexpr std::int16_t kTitleTextId = 86;
    enum StateT : int {
        kNoState = 0,
        kBeginPanel = 1,
        kMeasuring = 2,
        kResults = 3,
        kVolume = 4,
        kFirstHeight = 5,
        kSecondHeight = 6,
        kPlane = 7,
    };

    AreaC();
    ~AreaC() override;
    AreaC(const AreaC&) = delete;
    AreaC& operator=(const AreaC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return ApplicationC::resume(); }

    void showState(int state);
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    AreaDataC& getData() { return data_; }

private:
    void onEscape(CommandC** command);
    void onBeginPanelCommand(CommandC** command);
    void onDialogCommand(CommandC** command);
    // The list and what came with it go; the answer of the question when asked.
    void clearAndLeave();

    int state_ = kNoState;
    // The dialog of the state, owned; on the stack except while the program is covered.
    DialogAdgC* currentDialog_ = nullptr;
    AreaDataC data_;
    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
    int pageFlag_ = 0;
};
