#pragma once
// The job selection's job entry: the name, the operator and two notes of a new
// job typed under the running clock; storing creates the job with a
// corrections record of the calling program, makes it current and ends the
// job selection; ESC or the back key returns to the job search.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class JseApplC;

class JseJobEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2920;
    static constexpr std::int16_t kNameFieldId = 2921;
    static constexpr std::int16_t kBarId = 2927;
    static constexpr std::int16_t kStoreKey = 2928;
    static constexpr std::int16_t kBackKey = 2929;
    static constexpr std::uint32_t kClockMs = 1000;

    explicit JseJobEntryDlgC(JseApplC* application);
    // The widgets go before the fields they are bound to.
    ~JseJobEntryDlgC() override { close(); }
    JseJobEntryDlgC(const JseJobEntryDlgC&) = delete;
    JseJobEntryDlgC& operator=(const JseJobEntryDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Empties the name and the operator (the notes stay), reads the clock and lets it run.
    void onOpened() override;

    UIStringC& getNameText() { return name_; }
    UIStringC& getOperatorText() { return operator_; }
    UIStringC& getNoteText(int index) { return index == 0 ? note1_ : note2_; }
    const DateTimeC& getCreationDate() const { return created_; }
    const TimerC& getClock() const { return clock_; }

private:
    void backToSearch(CommandC** command);
    void storeJob(CommandC** command);

    UIStringC name_;
    UIStringC operator_;
    UIStringC note1_;
    UIStringC note2_;
    DateTimeC created_;
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC nameField_;
    StringAdgC operatorField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    StringAdgC note1Field_;
    StringAdgC note2Field_;
    SoftkeysAdgC softkeys_{kBarId};
    JseApplC* application_;
    TimerC clock_{0};
};
