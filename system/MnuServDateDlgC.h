#pragma once
// The service-date page (1075): the service reminder on or off and the date
// from which the basic survey program reminds the user of the service. Its
// store key writes the reminder state and the date; a date before today is
// refused.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/display/DateTimeC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MnuServDateDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1075;
    static constexpr std::int16_t kDateField = 1076;
    static constexpr std::int16_t kReminderField = 1077;
    static constexpr std::int16_t kBarId = 1078;
    static constexpr std::int16_t kStoreKey = 1079;
    static constexpr std::int16_t kBackKey = 1081;

    MnuServDateDlgC();
    ~MnuServDateDlgC() override;
    MnuServDateDlgC(const MnuServDateDlgC&) = delete;
    MnuServDateDlgC& operator=(const MnuServDateDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    DateTimeC& getServiceDate() { return serviceDate_; }
    std::int16_t getReminderState() const { return reminderState_; }

private:
    void fillServiceDate();
    void storeServiceDate(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC reminderField_{kReminderField};
    DateTimeC serviceDate_;
    DateAdgC dateField_{kDateField, &serviceDate_, nullptr};
    SoftkeysAdgC softkeys_{kBarId};
    DateTimeC today_;
    std::int16_t reminderState_;
};
