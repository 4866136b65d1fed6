#pragma once
// The traverse adjustment program: its menu leads to the adjustment of a
// traverse measured with the sets-of-angles program (first station, last
// station, the results and the adjusted points) and to the export of the
// stored adjustment. One dialog is on the stack at a time; every step
// replaces it by a new one, while the model keeps what was entered until the
// program ends.
#include <cstdint>
#include <string>

#include "jobdb/FSJobIteratorC.h"
#include "programs/traverse/TrvAdjustModelC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TrvApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = TrvAdjustModelC::kProgramId;
    static constexpr std::int16_t kNameTextId = 2523;

    TrvApplC();
    ~TrvApplC() override;
    TrvApplC(const TrvApplC&) = delete;
    TrvApplC& operator=(const TrvApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    TrvAdjustModelC& getModel() { return model_; }

private:
    DialogAdgC* heldBack_ = nullptr;
    TrvAdjustModelC model_;
};

// The keys every dialog of the program shares: a user key switches the EDM
// target between prism and reflectorless when its function is that switch
// and beeps otherwise; key 27 toggles the laser pointer where the dialog
// takes it. True when the key was one of them; the command slot then holds
// what consumes the key.
bool handleTrvCommonKey(std::uint32_t key, bool laserPointer, CommandC** command);
// The command slot's command replaced by a replacement of the top dialog by the new dialog.
void replaceTrvDialog(CommandC** command, DialogAdgC* dialog);

// The job fields of the program's dialogs over the job list: whether a job
// record of the name is stored; the list moved to the job of the name (false
// when it holds none); from the list's position on, the first job with a
// record (empty when none has); and the next (or previous) job, empty after
// the alarm beep when it has no record and empty without one when the list
// holds a single job.
bool hasTrvJobRecord(const char* name);
bool moveTrvJobsTo(FSJobIteratorC& jobs, const char* name);
std::string firstTrvJobWithRecord(FSJobIteratorC& jobs);
std::string stepTrvJob(FSJobIteratorC& jobs, bool forward);

// The program's menu: adjust a traverse, or export an adjusted one.
class TrvMenuDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31000;
    static constexpr std::int16_t kAdjustLine = 31001;
    static constexpr std::int16_t kExportLine = 31002;
    static constexpr std::int16_t kBarId = 31003;
    static constexpr std::int16_t kAdjustKey = 31004;
    static constexpr std::int16_t kExportKey = 31005;

    explicit TrvMenuDlgC(TrvApplC* program);
    ~TrvMenuDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    TrvApplC* program_;
    UserCmdC command_{CommandC::User, 0};
    AutoNumTextAdgC adjustLine_{kAdjustLine, &command_};
    AutoNumTextAdgC exportLine_{kExportLine, &command_};
    SoftkeysAdgC softkeys_{kBarId};
};
