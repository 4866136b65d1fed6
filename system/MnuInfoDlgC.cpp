/*
 * Fills the information page from the instrument's status values and system texts and leads on to
 * the pages behind its soft keys. The fields are bound to texts_, serviceDate_ and now_, so new
 * content is written to those members. onOpened fills everything once through fillFields; after
 * that a timer tick runs only refreshLiveFields, for battery, clock and temperature, until
 * onClosing stops the timer. A pressed key either replaces the page by another dialog or, for the
 * reset, runs resetAll and stays here.
 */
#include "system/MnuInfoDlgC.h"

#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/UserSettings.h"
#include "appsvc/ValueFormatting.h"
#include "instrument/ServiceCommands.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/MnuClockPages.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuServDateDlgC.h"
#include "system/MnuVersionPages.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/DialogWdgC.h"

using namespace service_commands;

namespace {

constexpr std::int16_t kFirstFieldId = 951;
constexpr int kFroskProperty = 12;
constexpr int kEdmType11Property = 11;
constexpr std::int16_t kNoteText = 226;
constexpr std::int16_t kBusyIndicatorId = 21;
// Room for any system text the services hand out (17 characters and the end).
constexpr std::size_t kSysTextBytes = 64;

std::int16_t fieldId(int index) { return static_cast<std::int16_t>(kFirstFieldId + index); }

// A text of the instrument's information block up to its first byte that is
// no character: an erased block reads as bytes of 0xFF.
UIStringC deviceText(unsigned short id)
{
    char text[kSysTextBytes] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return UIStringC();
    }
    // Ends the buffer by force, so the text stays bounded even if all 64 bytes were filled.
    text[sizeof text - 1] = '\0';
    for (char& c : text) {
        // Compared as unsigned, since a signed char would make bytes from 0x80 up negative and cut
        // the text at the first of them. The bytes 41 42 FF become "AB".
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0xFF) {
            c = '\0';
            break;
        }
    }
    return UIStringC(text);
}

} // namespace

// Fields 951 to 962 take the text at their own index, except 956 to 958, which show dates and the
// time; 957 and 958 share now_. texts_[5] to texts_[7] therefore stay empty.
MnuInfoDlgC::MnuInfoDlgC()
    : UserDialogAdgC(kDialogId, 0), type_(fieldId(0), &texts_[0], nullptr), number_(fieldId(1), &texts_[1], nullptr),
      instrumentText_(fieldId(2), &texts_[2], nullptr), empty954_(fieldId(3), &texts_[3], nullptr),
      edmType_(fieldId(4), &texts_[4], nullptr), serviceDateField_(fieldId(5), &serviceDate_, nullptr),
      dateField_(fieldId(6), &now_, nullptr), timeField_(fieldId(7), &now_, nullptr),
      battery_(fieldId(8), &texts_[8], nullptr), empty960_(fieldId(9), &texts_[9], nullptr),
      temperature_(fieldId(10), &texts_[10], nullptr), note_(fieldId(11), &texts_[11], nullptr)
{
    for (std::int16_t key = kVersionKey; key <= kResetAllKey; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
    softkeys_.setKeyLongPress(kServiceDateKey, true);
    if (UserSettingsC* settings = UserSettingsC::getInstance()) {
        settings->load();
    }
    edmSettings_.load();
}

MnuInfoDlgC::~MnuInfoDlgC() { close(); }

bool MnuInfoDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

// An id outside the page's fields gets the shared empty text, which is static so that the returned
// reference stays valid. Id 955 gives index 4, the EDM type.
const UIStringC& MnuInfoDlgC::fieldText(std::int16_t id) const
{
    static const UIStringC none;
    const int index = id - kFirstFieldId;
    return index >= 0 && index < 12 ? texts_[index] : none;
}

// Without a reflectorless EDM the type is not looked at and the answer is 1011. Type 11 gives 81
// with property 11 and otherwise shares 1015 with type 9; unlisted types give 1017.
std::int16_t MnuInfoDlgC::edmTypeTextId(bool reflectorlessAvailable, short edmType, bool hasProperty11)
{
    if (!reflectorlessAvailable) {
        return 1011;
    }
    switch (edmType) {
    case 0:
    case 1:
    case 3: return 1011;
    case 2:
    case 4: return 1012;
    case 5:
    case 6: return 1013;
    case 7:
    case 8: return 1014;
    case 9: return 1015;
    case 10: return 1016;
    case 11: return hasProperty11 ? 81 : 1015;
    default: return 1017;
    }
}

DateTimeC MnuInfoDlgC::nextServiceDate(const DateTimeC& today)
{
    if (readStatus(status::serviceReminderOff, 0) != 0) {
        return DateTimeC();
    }
    char text[kSysTextBytes] = {};
    DateTimeC date;
    // A failed read counts like an empty stored text. The year is added to a copy, so the caller's
    // date is left alone.
    if (teskGetSysAscii(systemText::serviceDate, text) != 0 || text[0] == '\0') {
        date = today;
        date.addYears(1);
        return date;
    }
    text[sizeof text - 1] = '\0';
    parseDateText(date, text);
    return date;
}

void MnuInfoDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // No field takes the focus: the arrows turn the pages.
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    timer_.start();
    fillFields();
}

void MnuInfoDlgC::onClosing()
{
    timer_.stop();
    UserDialogAdgC::onClosing();
}

void MnuInfoDlgC::fillFields()
{
    texts_[0] = deviceText(systemText::instrumentName);
    if (teskHasProperty(kFroskProperty)) {
        texts_[0] += UIStringC(" Frosk");
    }
    double display = 0.0;
    double number = 0.0;
    // A failed read shows 0, whatever the call left in number.
    if (teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, number) != 0) {
        number = 0.0;
    }
    texts_[1].format("%d", static_cast<int>(number));
    texts_[2] = deviceText(systemText::instrumentTexts);
    texts_[3] = UIStringC();
    texts_[4] = UIStringC(edmTypeTextId(isReflectorlessEdmAvailable(), readStatus(status::edmType, 0),
                                        teskHasProperty(kEdmType11Property)));
    now_ = getInstrumentDateTime();
    // Needs now_ from the line before, as a missing service date is counted from it.
    serviceDate_ = nextServiceDate(now_);
    texts_[9] = UIStringC();
    texts_[11] = UIStringC(kNoteText);
    refreshLiveFields();
}

void MnuInfoDlgC::refreshLiveFields()
{
    // The level counts in tenths: 7 shows as 70%.
    texts_[8].format("%d%%", readStatus(status::batteryLevel, 0) * 10);
    now_ = getInstrumentDateTime();
    double temperature = readStatus(status::instrumentTemperature, 0);
    // Unit 1 is Fahrenheit: a reading of 20 becomes 20 * 1.8 + 32 = 68. With other units the
    // reading is passed on unchanged.
    if (readStatus(status::temperatureUnit, 0) == 1) {
        temperature = temperature * 1.8 + 32.0;
    }
    formatTemperatureValue(temperature, texts_[10], false);
}

void MnuInfoDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (handleRefreshTick(*this, event, command, timer_, [this] { refreshLiveFields(); })) {
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            answerDialog(command, new MnuConfg1DlgC(), DlgCmdC::Replace, this);
        }
    });
}

void MnuInfoDlgC::handleCommand(CommandC** command)
{
    // Commands that did not come from the soft-key bar stay with the base class.
    if (*command == nullptr || (*command)->getType() != CommandC::User || sourceId(*command) != kBarId) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    DialogAdgC* next = nullptr;
    switch (softkeys_.getPressedKey()) {
    case kVersionKey: next = new MnuQa2DlgC(); break;
    case kSettingsKey: next = new MnuConfg1DlgC(); break;
    case kClockKey: next = new MnuCl1DlgC(nullptr); break;
    case kDateKey: next = new MnuCl2DlgC(); break;
    case kServiceDateKey: next = new MnuServDateDlgC(); break;
    // Leaves next null, so the page stays open and the command is answered with nothing.
    case kResetAllKey: resetAll(); break;
    default: break;
    }
    if (next != nullptr) {
        answerDialog(command, next, DlgCmdC::Replace, this);
    } else {
        answerNothing(command, this);
    }
}

void MnuInfoDlgC::resetAll()
{
    MnuResetAllDlgC box;
    if (box.doModal() != 1) {
        return;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    if (UserSettingsC* settings = UserSettingsC::getInstance()) {
        settings->resetToDefaults();
        settings->resetSecondGroupDefaults();
    }
    // Stands outside the check above, so the EDM settings are reset even without a user settings
    // object.
    edmSettings_.resetToDefaults();
}
