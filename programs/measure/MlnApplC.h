#pragma once
// The missing line: after the begin panel and the choice of method the
// surveyor takes a start and an end point (measured, from the distance held,
// or found in the job) and the line between them is shown and stored.
// Polygonal: each line starts at the last end; radial: every line starts at
// the first point. The dialogs replace one another; while another program
// runs on top the top dialog is kept, and a point search's choice is taken
// when the program starts again.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/MlnDataC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class MlnApplC : public UserApplicationC {
public:
    static constexpr int kProgramId = program_id::kMissingLine;
    static constexpr std::int16_t kTitleTextId = 85;

    MlnApplC();
    ~MlnApplC() override;
    MlnApplC(const MlnApplC&) = delete;
    MlnApplC& operator=(const MlnApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override { return ApplicationC::resume(); }
    bool hasDialog() const { return topDialog() != nullptr; }

    MlnDataC& getData() { return data_; }
    // The begin panel of the program.
    DialogAdgC* newBeginPanel();

private:
    void onBeginPanelCommand(CommandC** command);
    void takeSearchResult();

    // The top dialog taken off while the program was covered, owned until it is pushed again.
    DialogAdgC* keptDialog_ = nullptr;
    MlnDataC data_;
    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
};

// The line was stored; closes by itself.
class MlnDataSavedDlgC : public SurveyBoxT<4770, kNone, kNone, kNone, false, 800> {};
