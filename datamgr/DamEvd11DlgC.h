#pragma once
// The data manager's job dialog: one job at a time, from the current job, with
// its place among the jobs, operator, notes and creation stamp; the previous
// and next keys on the name step through the jobs (wrapping), and the soft
// keys start a new job, delete the one shown or make it the current job.
#include <cstdint>

#include "jobdb/FSJobIteratorC.h"
#include "shell/CommandC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;
class FSJobC;

class DamEvd11DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7100;
    static constexpr std::int16_t kNameFieldId = 7101;
    static constexpr std::int16_t kBarId = 7108;
    static constexpr std::int16_t kNewJobKey = 7109;
    static constexpr std::int16_t kDeleteJobKey = 7110;
    static constexpr std::int16_t kSetJobKey = 7111;
    // No further job is started once this many exist.
    static constexpr std::int32_t kMaxJobs = 25;

    explicit DamEvd11DlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamEvd11DlgC() override { close(); }
    DamEvd11DlgC(const DamEvd11DlgC&) = delete;
    DamEvd11DlgC& operator=(const DamEvd11DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Fills the dialog once, with the current job or the first job that loads.
    void onOpened() override;

    const UIStringC& getJobNameText() const { return jobName_; }
    const UIStringC& getCounterText() const { return counter_; }
    const UIStringC& getOperatorText() const { return operator_; }
    const UIStringC& getNoteText(int index) const { return index == 0 ? note1_ : note2_; }
    const DateTimeC& getCreationDate() const { return created_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    void showJob(const FSJobC& job);
    void showNoJob();
    void stepJob(std::uint32_t key);
    void startNewJob(CommandC** command);
    void deleteShownJob(CommandC** command);
    void setShownJobCurrent(CommandC** command);

    UIStringC jobName_;
    UIStringC counter_;
    UIStringC operator_;
    UIStringC note1_;
    UIStringC note2_;
    DateTimeC created_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC nameField_{kNameFieldId};
    StringAdgC counterField_;
    StringAdgC operatorField_;
    StringAdgC note1Field_;
    StringAdgC note2Field_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    SoftkeysAdgC softkeys_{kBarId};
    DamApplC* application_;
    FSJobIteratorC jobCursor_;
    std::uint8_t filled_ = 0;
};
