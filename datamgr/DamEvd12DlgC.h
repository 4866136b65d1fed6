#pragma once
// The data manager's new job: the name, the operator and two notes typed
// while the date and time run; saving stores the job with a corrections
// record, makes it the current job and goes back to the job dialog. Leaving
// with something typed asks first.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamEvd12DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7120;
    static constexpr std::int16_t kNameFieldId = 7121;
    static constexpr std::int16_t kOperatorFieldId = 7122;
    static constexpr std::int16_t kNote1FieldId = 7123;
    static constexpr std::int16_t kNote2FieldId = 7124;
    static constexpr std::int16_t kBarId = 7127;
    static constexpr std::int16_t kBackKey = 7128;
    static constexpr std::int16_t kSaveKey = 7129;
    static constexpr std::int16_t kExitKey = 7130;
    static constexpr std::uint32_t kClockMs = 1000;

    explicit DamEvd12DlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamEvd12DlgC() override { close(); }
    DamEvd12DlgC(const DamEvd12DlgC&) = delete;
    DamEvd12DlgC& operator=(const DamEvd12DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Reads the clock and lets it run.
    void onOpened() override;
    void onClosing() override;

    // True when any of the four texts was typed; the date and time do not count.
    bool isChanged() const;
    UIStringC& getNameText() { return name_; }
    UIStringC& getOperatorText() { return operator_; }
    UIStringC& getNoteText(int index) { return index == 0 ? note1_ : note2_; }
    const DateTimeC& getCreationDate() const { return created_; }
    const TimerC& getClock() const { return clock_; }

private:
    // True when nothing was typed or the surveyor answered the question with 1; the answer in the other case.
    bool mayLeave(int* answer);
    void backToJobs(CommandC** command);
    void save(CommandC** command);

    UIStringC name_;
    UIStringC operator_;
    UIStringC note1_;
    UIStringC note2_;
    DateTimeC created_;
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC nameField_;
    StringAdgC operatorField_;
    StringAdgC note1Field_;
    StringAdgC note2Field_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    SoftkeysAdgC softkeys_{kBarId};
    // What was there when the dialog was built: nothing.
    UIStringC initialName_;
    UIStringC initialOperator_;
    UIStringC initialNote1_;
    UIStringC initialNote2_;
    DamApplC* application_;
    TimerC clock_{0};
};
