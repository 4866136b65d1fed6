#pragma once
// The instrument information page (950): type and number, EDM type, the next
// service date, date and time, battery and internal temperature, refreshed
// three times a second; its keys lead to the version, clock, date and
// service-date pages and reset all user and EDM settings.
#include <cstdint>

#include "instrument/EdmSettingsC.h"
#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MnuInfoDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 950;
    static constexpr std::int16_t kBarId = 963;
    static constexpr std::int16_t kVersionKey = 964;
    static constexpr std::int16_t kSettingsKey = 965;
    static constexpr std::int16_t kClockKey = 966;
    static constexpr std::int16_t kDateKey = 967;
    static constexpr std::int16_t kServiceDateKey = 968;
    static constexpr std::int16_t kResetAllKey = 969;
    static constexpr std::uint32_t kRefreshMs = 300;

    MnuInfoDlgC();
    // The widgets go before the fields they are bound to.
    ~MnuInfoDlgC() override;
    MnuInfoDlgC(const MnuInfoDlgC&) = delete;
    MnuInfoDlgC& operator=(const MnuInfoDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void onClosing() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    // The text of field 955 for the instrument's EDM.
    static std::int16_t edmTypeTextId(bool reflectorlessAvailable, short edmType, bool hasProperty11);
    // The next service date: none while the reminder is off, a year from today without a stored date.
    static DateTimeC nextServiceDate(const DateTimeC& today);

    const UIStringC& fieldText(std::int16_t fieldId) const;
    const DateTimeC& getServiceDate() const { return serviceDate_; }
    const DateTimeC& getNow() const { return now_; }
    const TimerC& getTimer() const { return timer_; }
    EdmSettingsC& getEdmSettings() { return edmSettings_; }

private:
    void fillFields();
    void refreshLiveFields();
    void resetAll();

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC texts_[12];
    DateTimeC serviceDate_;
    DateTimeC now_;
    StringAdgC type_;
    StringAdgC number_;
    StringAdgC instrumentText_;
    StringAdgC empty954_;
    StringAdgC edmType_;
    DateAdgC serviceDateField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    StringAdgC battery_;
    StringAdgC empty960_;
    StringAdgC temperature_;
    StringAdgC note_;
    SoftkeysAdgC softkeys_{kBarId};
    TimerC timer_{kRefreshMs};
    EdmSettingsC edmSettings_;
};
