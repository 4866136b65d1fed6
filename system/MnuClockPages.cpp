#include "system/MnuClockPages.h"

#include "appsvc/InstrumentSettings.h"
#include "instrument/ServiceCommands.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/CalApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuInfoDlgC.h"

using namespace service_commands;

namespace {

constexpr std::int16_t kTwentyFourHourItem = 1457;
constexpr std::int16_t kFirstDateOrderItem = 1441;
constexpr std::uint32_t kPageDownKey = ui_keys::kDown;

bool sameDay(const DateTimeC& a, const DateTimeC& b)
{
    return a.getYear() == b.getYear() && a.getMonth() == b.getMonth() && a.getDay() == b.getDay();
}

bool sameTime(const DateTimeC& a, const DateTimeC& b)
{
    return a.getHour() == b.getHour() && a.getMinute() == b.getMinute() && a.getSecond() == b.getSecond();
}

bool writeDate(const DateTimeC& dateTime)
{
    const double monthAndDay = dateTime.getMonth() + dateTime.getDay() / 100.0;
    return teskSetSysValue(systemValue::clockDate, monthAndDay, false) == 0;
}

bool writeYear(const DateTimeC& dateTime)
{
    return teskSetSysValue(systemValue::clockYear, dateTime.getYear(), false) == 0;
}

// The date format of the status, 0 for a value outside the three formats.
std::int16_t dateOrderOf(short value) { return value >= 0 && value <= 2 ? value : 0; }

void selectDateOrder(SelectionListAdgC& field, std::int16_t format) { field.select(dateOrderOf(format)); }

// The new value of a format from the item chosen; false when the status is fixed (the box was shown).
bool takeFormat(SelectionListAdgC& field, unsigned short statusId, std::int16_t firstItem, std::int16_t& format)
{
    if (isStatusFixed(statusId)) {
        InfoFixDlgC box;
        box.doModal();
        return false;
    }
    format = static_cast<std::int16_t>(field.getSelectedTextId() - firstItem);
    teskSetStatus(statusId, format);
    return true;
}

} // namespace

bool writeInstrumentClock(const DateTimeC& dateTime)
{
    if (!dateTime.isValid()) {
        return false;
    }
    bool written = true;
    if (!sameDay(dateTime, getInstrumentDateTime())) {
        // The year first, unless the clock's day does not exist in it (29 February); then the day first.
        if (writeYear(dateTime)) {
            written = writeDate(dateTime);
        } else {
            written = writeDate(dateTime) && writeYear(dateTime);
        }
    }
    if (written && !sameTime(dateTime, getInstrumentDateTime())) {
        const double time = dateTime.getHour() + dateTime.getMinute() / 100.0 + dateTime.getSecond() / 10000.0;
        written = teskSetSysValue(systemValue::clockTime, time, false) == 0;
    }
    return written;
}

// ---- Clock page ----

MnuCl1DlgC::MnuCl1DlgC(CalApplC* calibration) : UserDialogAdgC(kDialogId, 0), calibration_(calibration)
{
    softkeys_.addKey(kAcceptKey, &prototype_);
    softkeys_.addKey(kUndoKey, &prototype_);
    for (std::int16_t item : {1457, 1458}) {
        timeFormatField_.addItemById(item, &prototype_);
    }
    for (std::int16_t item : {1441, 1442, 1443}) {
        dateFormatField_.addItemById(item, &prototype_);
    }
    undo_ = getInstrumentDateTime();
}

MnuCl1DlgC::~MnuCl1DlgC() { close(); }

bool MnuCl1DlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuCl1DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    timer_.start();
    timeFormat_ = readStatus(status::twelveHourClock, 0);
    openingTimeFormat_ = timeFormat_;
    timeFormatField_.select(timeFormat_ == 1 ? 1 : 0);
    dateFormat_ = readStatus(status::dateOrder, 0);
    openingDateFormat_ = dateFormat_;
    readClock();
}

void MnuCl1DlgC::onClosing()
{
    timer_.stop();
    UserDialogAdgC::onClosing();
}

void MnuCl1DlgC::readClock()
{
    working_ = getInstrumentDateTime();
    if (timeChanged_ == 0) {
        undo_ = working_;
    }
    selectDateOrder(dateFormatField_, dateFormat_);
}

bool MnuCl1DlgC::dateDiffers() const
{
    return !sameDay(undo_, getInstrumentDateTime()) || dateFormat_ != openingDateFormat_;
}

void MnuCl1DlgC::undoChanges()
{
    if (timeChanged_ != 0) {
        writeInstrumentClock(undo_);
    }
    if (timeFormatChanged_ != 0) {
        teskSetStatus(status::twelveHourClock, openingTimeFormat_);
    }
    if (dateDiffers()) {
        writeInstrumentClock(undo_);
    }
    if (dateFormatChanged_ != 0) {
        teskSetStatus(status::dateOrder, openingDateFormat_);
    }
}

void MnuCl1DlgC::leave(CommandC** command)
{
    DialogAdgC* next = nullptr;
    if (calibration_ != nullptr) {
        next = new CalMainDlgC(calibration_);
    } else {
        next = new MnuInfoDlgC();
    }
    answerDialog(command, next, DlgCmdC::Replace, this);
}

void MnuCl1DlgC::handleEvent(EventC* event, CommandC** command)
{
    if (handleRefreshTick(*this, event, command, timer_, [this] { readClock(); })) {
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == kPageDownKey) {
            replaceCommand(command, nullptr);
        } else if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            undoChanges();
            leave(command);
        }
    });
}

void MnuCl1DlgC::confirmClock()
{
    // A refused write is not a change: the page shows the clock as it is.
    if (writeInstrumentClock(working_)) {
        timeChanged_ = 1;
    } else {
        teskBeepAlarm();
    }
    readClock();
}

void MnuCl1DlgC::chooseFormat(SelectionListAdgC& field, unsigned short statusId, std::int16_t firstItem,
                              std::int16_t& format, std::uint8_t& changed)
{
    if (takeFormat(field, statusId, firstItem, format)) {
        changed = 1;
        readClock();
    }
}

void MnuCl1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (sourceId(*command)) {
    case kTimeField:
    case kDateField: confirmClock(); break;
    case kTimeFormatField:
        chooseFormat(timeFormatField_, status::twelveHourClock, kTwentyFourHourItem, timeFormat_, timeFormatChanged_);
        break;
    case kDateFormatField:
        chooseFormat(dateFormatField_, status::dateOrder, kFirstDateOrderItem, dateFormat_, dateFormatChanged_);
        break;
    case kBarId:
        if (softkeys_.getPressedKey() == kAcceptKey) {
            timeFormat_ = readStatus(status::twelveHourClock, timeFormat_);
            leave(command);
            return;
        }
        if (softkeys_.getPressedKey() == kUndoKey) {
            undoChanges();
            leave(command);
            return;
        }
        break;
    default: UserDialogAdgC::handleCommand(command); return;
    }
    answerNothing(command, this);
}

// ---- Date page ----

MnuCl2DlgC::MnuCl2DlgC() : UserDialogAdgC(kDialogId, 0)
{
    softkeys_.addKey(kAcceptKey, &prototype_);
    softkeys_.addKey(kUndoKey, &prototype_);
    for (std::int16_t item : {1441, 1442, 1443}) {
        dateFormatField_.addItemById(item, &prototype_);
    }
    undo_ = getInstrumentDateTime();
    dateFormat_ = readStatus(status::dateOrder, 0);
    openingDateFormat_ = dateFormat_;
}

MnuCl2DlgC::~MnuCl2DlgC() { close(); }

bool MnuCl2DlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuCl2DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    timer_.start();
    readClock();
}

void MnuCl2DlgC::onClosing()
{
    timer_.stop();
    UserDialogAdgC::onClosing();
}

void MnuCl2DlgC::readClock()
{
    working_ = getInstrumentDateTime();
    selectDateOrder(dateFormatField_, dateFormat_);
}

bool MnuCl2DlgC::dateDiffers() const
{
    return !sameDay(undo_, getInstrumentDateTime()) || dateFormat_ != openingDateFormat_;
}

void MnuCl2DlgC::undoDate()
{
    if (dateDiffers()) {
        writeInstrumentClock(undo_);
        teskSetStatus(status::dateOrder, openingDateFormat_);
    }
}

void MnuCl2DlgC::leaveToSettings(CommandC** command)
{
    if (dateDiffers()) {
        SureToTermDataLostDlgC box;
        if (box.doModal() == 0) {
            answerNothing(command, this);
            return;
        }
    }
    undoDate();
    answerDialog(command, new MnuConfg1DlgC(), DlgCmdC::Replace, this);
}

void MnuCl2DlgC::handleEvent(EventC* event, CommandC** command)
{
    if (handleRefreshTick(*this, event, command, timer_, [this] { readClock(); })) {
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            leaveToSettings(command);
        }
    });
}

void MnuCl2DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (sourceId(*command)) {
    case kDateField:
        if (!writeInstrumentClock(working_)) {
            teskBeepAlarm();
        }
        readClock();
        break;
    case kDateFormatField:
        if (takeFormat(dateFormatField_, status::dateOrder, kFirstDateOrderItem, dateFormat_)) {
            readClock();
        }
        break;
    case kBarId:
        if (softkeys_.getPressedKey() == kAcceptKey) {
            answerDialog(command, new MnuInfoDlgC(), DlgCmdC::Replace, this);
            return;
        }
        if (softkeys_.getPressedKey() == kUndoKey) {
            undoDate();
            answerDialog(command, new MnuInfoDlgC(), DlgCmdC::Replace, this);
            return;
        }
        break;
    default: UserDialogAdgC::handleCommand(command); return;
    }
    answerNothing(command, this);
}
