#pragma once
// The cylinder offset, called from the 3D offset's entry: the measuring
// dialog takes the two edges and the distance on the aim direction between
// them, the results dialog shows the centre and records it as a point. ESC
// in the results goes back to measuring, in the measuring dialog it ends the
// program. While another program runs on top the current dialog is kept.
#include <cstdint>

#include "programs/measure/OstDataC.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"

class DialogAdgC;

class OffsetMeasureApplC : public UserApplicationC {
public:
    // The program number handed to the shared services and stored with the centre.
    static constexpr int kProgramId = program_id::kOffsetMethods;
    enum StateT : int { kNoState = 0, kMeasuring = 1, kResults = 2 };

    OffsetMeasureApplC();
    ~OffsetMeasureApplC() override;
    OffsetMeasureApplC(const OffsetMeasureApplC&) = delete;
    OffsetMeasureApplC& operator=(const OffsetMeasureApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    // The dialog of the state replaces the one shown.
    void showState(int state);
    int getState() const { return state_; }
    OstDataC& getData() { return data_; }

private:
    OstDataC data_;
    int state_ = kNoState;
    // The dialog of the state, owned; on the stack except while the program is covered.
    DialogAdgC* currentDialog_ = nullptr;
};
