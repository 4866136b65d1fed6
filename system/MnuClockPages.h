#pragma once
// The clock pages. The clock page (850) of the calibration program sets the
// time, the date and both display formats; the date page (870) of the
// information page sets the date and the date format. Both write a confirmed
// change to the instrument at once, show the running clock once a second and
// keep what they need to undo their changes.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/display/DateTimeC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CalApplC;

// Writes the date and time to the instrument's clock, the date only when it
// differs from the clock's and the time only when it does; false when a write
// was refused.
bool writeInstrumentClock(const DateTimeC& dateTime);

class MnuCl1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 850;
    static constexpr std::int16_t kTimeField = 852;
    static constexpr std::int16_t kBarId = 853;
    static constexpr std::int16_t kAcceptKey = 854;
    static constexpr std::int16_t kUndoKey = 855;
    static constexpr std::int16_t kTimeFormatField = 856;
    static constexpr std::int16_t kDateField = 872;
    static constexpr std::int16_t kDateFormatField = 876;
    static constexpr std::uint32_t kRefreshMs = 1000;

    // Without a calibration program (opened from the information page) both
    // keys leave to the information page.
    explicit MnuCl1DlgC(CalApplC* calibration = nullptr);
    ~MnuCl1DlgC() override;
    MnuCl1DlgC(const MnuCl1DlgC&) = delete;
    MnuCl1DlgC& operator=(const MnuCl1DlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void onClosing() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    void setCalibration(CalApplC* calibration) { calibration_ = calibration; }
    CalApplC* getCalibration() const { return calibration_; }
    DateTimeC& getWorking() { return working_; }
    bool isTimeChanged() const { return timeChanged_ != 0; }
    TimeAdgC& getTimeField() { return timeField_; }
    SelectionListAdgC& getTimeFormatField() { return timeFormatField_; }

private:
    void readClock();
    bool dateDiffers() const;
    void undoChanges();
    void confirmClock();
    void chooseFormat(SelectionListAdgC& field, unsigned short statusId, std::int16_t firstItem, std::int16_t& format,
                      std::uint8_t& changed);
    void leave(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    DateTimeC working_;
    DateTimeC undo_;
    TimeAdgC clockField_{851, &working_, nullptr};
    TimeAdgC timeField_{kTimeField, &working_, &prototype_};
    SoftkeysAdgC softkeys_{kBarId};
    SelectionListAdgC timeFormatField_{kTimeFormatField};
    DateAdgC dateField_{kDateField, &working_, &prototype_};
    SelectionListAdgC dateFormatField_{kDateFormatField};
    std::int16_t timeFormat_ = 0;
    std::int16_t openingTimeFormat_ = 0;
    std::int16_t dateFormat_ = 0;
    std::int16_t openingDateFormat_ = 0;
    TimerC timer_{kRefreshMs};
    std::uint8_t timeChanged_ = 0;
    std::uint8_t timeFormatChanged_ = 0;
    std::uint8_t dateFormatChanged_ = 0;
    CalApplC* calibration_;
};

class MnuCl2DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 870;
    static constexpr std::int16_t kDateField = 872;
    static constexpr std::int16_t kBarId = 873;
    static constexpr std::int16_t kAcceptKey = 874;
    static constexpr std::int16_t kUndoKey = 875;
    static constexpr std::int16_t kDateFormatField = 876;
    static constexpr std::uint32_t kRefreshMs = 1000;

    MnuCl2DlgC();
    ~MnuCl2DlgC() override;
    MnuCl2DlgC(const MnuCl2DlgC&) = delete;
    MnuCl2DlgC& operator=(const MnuCl2DlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void onClosing() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    DateTimeC& getWorking() { return working_; }
    const TimerC& getTimer() const { return timer_; }
    DateAdgC& getDateField() { return dateField_; }

private:
    void readClock();
    bool dateDiffers() const;
    void undoDate();
    void leaveToSettings(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    DateTimeC working_;
    DateTimeC undo_;
    DateAdgC clockField_{871, &working_, nullptr};
    DateAdgC dateField_{kDateField, &working_, &prototype_};
    SoftkeysAdgC softkeys_{kBarId};
    SelectionListAdgC dateFormatField_{kDateFormatField};
    std::int16_t dateFormat_ = 0;
    std::int16_t openingDateFormat_ = 0;
    TimerC timer_{kRefreshMs};
};
