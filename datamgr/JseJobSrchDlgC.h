#pragma once
// The job selection's job search: one job at a time, from the current job,
// with its operator, notes, creation stamp and place among the jobs; the
// previous and next keys on the name step through the jobs (wrapping), ENTER
// or the set key makes the job shown the current job and ends the job
// selection, the new-job key opens the job entry.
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

class FSJobC;
class JseApplC;

class JseJobSrchDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2900;
    static constexpr std::int16_t kJobFieldId = 2901;
    static constexpr std::int16_t kBarId = 2908;
    static constexpr std::int16_t kNewJobKey = 2909;
    static constexpr std::int16_t kSetJobKey = 2910;
    // No further job is started from here once this many exist.
    static constexpr std::int32_t kMaxJobs = 25;

    explicit JseJobSrchDlgC(JseApplC* application);
    // The widgets go before the fields they are bound to.
    ~JseJobSrchDlgC() override { close(); }
    JseJobSrchDlgC(const JseJobSrchDlgC&) = delete;
    JseJobSrchDlgC& operator=(const JseJobSrchDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Reads the current job again at every opening.
    void onOpened() override;

    const UIStringC& getJobNameText() const { return jobName_; }
    const UIStringC& getOperatorText() const { return operator_; }
    const UIStringC& getCounterText() const { return counter_; }
    const UIStringC& getNoteText(int index) const { return index == 0 ? note1_ : note2_; }
    const DateTimeC& getCreationDate() const { return created_; }

private:
    void showJob(const FSJobC& job);
    void showDefaultJob();
    void stepJob(std::uint32_t key);
    void setJob(CommandC** command);
    // Makes the job shown current when it is not yet, creating the default job where that is the one shown;
    // false, with the current job as it was, when there is no such job and none could be made.
    bool makeShownJobCurrent(const char* shown, bool hasRecord);
    void startNewJob(CommandC** command);

    UIStringC jobName_;
    UIStringC operator_;
    UIStringC counter_;
    UIStringC note1_;
    UIStringC note2_;
    DateTimeC created_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC jobField_{kJobFieldId};
    StringAdgC operatorField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    StringAdgC counterField_;
    StringAdgC note1Field_;
    StringAdgC note2Field_;
    SoftkeysAdgC softkeys_{kBarId};
    JseApplC* application_;
    FSJobIteratorC jobCursor_;
};
