#include "system/MnuServDateDlgC.h"

#include "appsvc/InstrumentSettings.h"
#include "instrument/ServiceCommands.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/MnuInfoDlgC.h"
#include "system/MnuToolsDlgC.h"

using namespace service_commands;

namespace {

constexpr std::int16_t kOnItem = 211;
constexpr std::int16_t kOffItem = 212;
// The text is read into a zeroed buffer of 18 characters and its end.
constexpr std::size_t kDateTextBytes = 64;
constexpr std::size_t kDateTextChars = 18;
constexpr std::uint32_t kShown = 0;
constexpr std::uint32_t kInactive = 1;

bool sameDay(const DateTimeC& a, const DateTimeC& b)
{
    return a.getYear() == b.getYear() && a.getMonth() == b.getMonth() && a.getDay() == b.getDay();
}

} // namespace

MnuServDateDlgC::MnuServDateDlgC()
    : UserDialogAdgC(kDialogId, 0), today_(getInstrumentDateTime()),
      reminderState_(readStatus(status::serviceReminderOff, 0))
{
    reminderField_.addItemById(kOnItem, &prototype_);
    reminderField_.addItemById(kOffItem, &prototype_);
    softkeys_.addKey(kStoreKey, &prototype_);
    softkeys_.addKey(kBackKey, &prototype_);
}

MnuServDateDlgC::~MnuServDateDlgC() { close(); }

bool MnuServDateDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuServDateDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    fillServiceDate();
}

void MnuServDateDlgC::fillServiceDate()
{
    if (reminderState_ == 0) {
        reminderField_.select(0);
        char text[kDateTextBytes] = {};
        if (teskGetSysAscii(systemText::serviceDate, text) != 0) {
            text[0] = '\0';
        }
        text[kDateTextChars] = '\0';
        if (text[0] == '\0') {
            serviceDate_ = today_;
            serviceDate_.addYears(1);
        } else {
            DateTimeC parsed = serviceDate_;
            if (parseDateText(parsed, text) == 0 && parsed.isValid()) {
                serviceDate_ = parsed;
            }
        }
        dateField_.setDisplayState(this, kShown);
    } else {
        reminderField_.select(1);
        serviceDate_ = DateTimeC();
        dateField_.setDisplayState(this, kInactive);
    }
}

void MnuServDateDlgC::storeServiceDate(CommandC** command)
{
    teskSetStatus(status::serviceReminderOff, reminderState_);
    if (reminderState_ == 0) {
        // An unset date counts as before today.
        if (!serviceDate_.isValid() ||
            (serviceDate_.getValue() < today_.getValue() && !sameDay(serviceDate_, today_))) {
            InvServiceDateDlgC box;
            box.doModal();
            answerNothing(command, this);
            return;
        }
        char text[16] = {};
        formatDateDDMMYYYY(serviceDate_.getValue(), text, sizeof text);
        if (teskSetSysAscii(systemText::serviceDate, text) == 0) {
            teskSetSysValue(systemValue::serviceReminderCounter, 0.0, false);
        }
    }
    answerDialog(command, new MnuToolsDlgC(), DlgCmdC::Replace, this);
}

void MnuServDateDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            answerDialog(command, new MnuInfoDlgC(), DlgCmdC::Replace, this);
        }
    });
}

void MnuServDateDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t source = sourceId(*command);
    if (source == kReminderField) {
        reminderState_ = reminderField_.getSelectedTextId() == kOffItem ? 1 : 0;
        fillServiceDate();
        answerNothing(command, this);
        return;
    }
    if (source == kBarId && softkeys_.getPressedKey() == kStoreKey) {
        storeServiceDate(command);
        return;
    }
    if (source == kBarId && softkeys_.getPressedKey() == kBackKey) {
        answerDialog(command, new MnuInfoDlgC(), DlgCmdC::Replace, this);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
