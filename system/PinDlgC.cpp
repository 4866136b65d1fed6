#include "system/PinDlgC.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/RememberedValues.h"
#include "instrument/PinLock.h"
#include "serialio/TransferProtocol.h"
#include "services/CTeskInterface.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuToolsDlgC.h"

namespace {

constexpr std::uint32_t kShutdownMessage = 6;
constexpr double kMaxPin = 999999.0;
constexpr double kMaxSerialNumber = 9999999.0;
constexpr std::size_t kPinTextBytes = 16;

bool isLockedKey(std::uint32_t key)
{
    return key == ui_keys::kUser1 || key == ui_keys::kUser2 || key == ui_keys::kFnc || key == ui_keys::kRecord ||
           key == ui_keys::kUnsent30;
}

// A number field of whole, non-negative numbers up to the bound.
void setUpWholeNumberField(NumericAdgC& field, double maximum)
{
    field.setDecimals(0);
    field.setNegativeAllowed(false);
    field.setRange(0.0, maximum);
}

// The PIN as the lock compares it: its digits, or an empty text for an empty field.
void pinText(double pin, char* text, std::size_t size)
{
    if (pin == HUGE_VAL || !(pin >= 0.0 && pin <= kMaxPin)) {
        text[0] = 0;
        return;
    }
    std::snprintf(text, size, "%.0f", pin);
}

std::int32_t saveStatus(unsigned short id, short value)
{
    short old = 0;
    if (teskGetStatus(id, old) != 0) {
        return CheckBaseDlgC::kNotSaved;
    }
    acquireUsageLock(id, old);
    teskSetStatus(id, value);
    return old;
}

} // namespace

// ---- The common part ----

CheckBaseDlgC::CheckBaseDlgC(std::int16_t id, std::int16_t barId) : UserDialogAdgC(id, 0), softkeys_(barId) {}

CheckBaseDlgC::~CheckBaseDlgC() { close(); }

bool CheckBaseDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

bool CheckBaseDlgC::isConfirm(const CommandC* command, std::int16_t keyId) const
{
    const AdgetC* source = command != nullptr ? AdgetC::castFromHandler(command->getTarget()) : nullptr;
    return source == &softkeys_ && softkeys_.getPressedKey() == keyId;
}

void CheckBaseDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // From now on the services refuse every remote line but the lock's own.
    teskNoteAccessLocked();
    // A dialog covered by a box and shown again keeps what it saved first.
    if (saved188_ == kNotSaved) {
        saved188_ = saveStatus(status::interfaceOwned, 1);
    }
    if (saved178_ == kNotSaved) {
        saved178_ = saveStatus(status::secondCorrection, 0);
    }
    if (saved173_ == kNotSaved) {
        saved173_ = saveStatus(status::compensatorOn, 0);
    }
}

void CheckBaseDlgC::onClosing()
{
    const bool compensatorSaved = saved173_ != kNotSaved && saved178_ != kNotSaved;
    teskSetStatus(status::interfaceOwned, static_cast<short>(saved188_ != kNotSaved ? saved188_ : 0));
    teskSetStatus(status::secondCorrection, static_cast<short>(compensatorSaved ? saved178_ : 0));
    teskSetStatus(status::compensatorOn, static_cast<short>(compensatorSaved ? saved173_ : 0));
    releaseUsageLock(status::interfaceOwned);
    releaseUsageLock(status::secondCorrection);
    releaseUsageLock(status::compensatorOn);
    saved173_ = kNotSaved;
    saved178_ = kNotSaved;
    saved188_ = kNotSaved;
    UserDialogAdgC::onClosing();
}

void CheckBaseDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Harl) {
        // The shutdown goes on to the root: the instrument switches off even while it is locked.
        if (static_cast<HarlEvtC*>(event)->getCode() != kShutdownMessage) {
            replaceCommand(command, new NopCmdC(0));
        }
        return;
    }
    if (event != nullptr && event->getType() == EventC::SerialIO) {
        *command = nullptr;
        handleSerialLine(static_cast<SerialIOEvtC*>(event)->getLine(), command);
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command == nullptr) {
            handleKey(key.getKeyCode(), command);
        }
    });
}

void CheckBaseDlgC::handleSerialLine(const char* line, CommandC** command)
{
    if (std::strcmp(line, access_lock::kSerialNumberLine) == 0) {
        double display = 0.0;
        double serialNumber = 0.0;
        teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serialNumber);
        std::snprintf(getTransferLine(), kTransferLineBytes, "12....+%08.0f ", serialNumber);
        sendTransferLine();
    } else {
        sendTransferReply(1);
    }
    replaceCommand(command, new NopCmdC(0));
}

void CheckBaseDlgC::leaveUnlocked(std::uint32_t value, bool report, CommandC** command)
{
    teskNoteAccessUnlocked();
    finish(value, report, command);
}

void CheckBaseDlgC::finish(std::uint32_t value, bool report, CommandC** command)
{
    CommandC* replacement = nullptr;
    if (report) {
        replacement = new UserDlgCmdC(0, value);
    } else {
        auto* pop = new DlgCmdC(0);
        pop->setRequest(nullptr, DlgCmdC::Pop);
        replacement = pop;
    }
    replacement->setTarget(this);
    replaceCommand(command, replacement);
}

// ---- PIN entry ----

PinDlgC::PinDlgC(std::uint8_t reportMode) : CheckBaseDlgC(kDialogId, kBarId), pin_(HUGE_VAL), reportMode_(reportMode)
{
    getSoftkeys().addKey(kConfirmKey, &prototype_);
    setUpWholeNumberField(pinField_, kMaxPin);
}

void PinDlgC::onOpened()
{
    CheckBaseDlgC::onOpened();
    pin_ = HUGE_VAL;
    focusField(&pinField_);
}

void PinDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    if (key == ui_keys::kEsc) {
        if (isEscapeAllowedNow()) {
            leaveUnlocked(kReportEscape, reportMode_ == 0, command);
        } else {
            teskBeepAlarm();
            // Consumed, so that no program under the lock takes ESC as a way out.
            replaceCommand(command, new NopCmdC(0));
        }
        return;
    }
    if (isLockedKey(key)) {
        if (!consumesEveryKey()) {
            teskBeepAlarm();
        }
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (consumesEveryKey()) {
        replaceCommand(command, new NopCmdC(0));
    }
}

void PinDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        CheckBaseDlgC::handleCommand(command);
        return;
    }
    if (isConfirm(*command, kConfirmKey)) {
        confirm(command);
        return;
    }
    replaceCommand(command, new NopCmdC(0));
}

void PinDlgC::confirm(CommandC** command)
{
    char text[kPinTextBytes] = {};
    pinText(pin_, text, sizeof text);
    if (checkPin(text)) {
        leaveUnlocked(correctValue(), reportMode_ == 0, command);
        markCorrect();
        return;
    }
    replaceCommand(command, new NopCmdC(0));
    if (!isBlocked()) {
        showAttemptsLeft();
        return;
    }
    leaveWhenBlocked(command);
}

void PinDlgC::leaveWhenBlocked(CommandC** command)
{
    if (reportMode_ == 0) {
        finish(kReportBlocked, true, command);
        return;
    }
    auto* replace = new DlgCmdC(0);
    replace->setRequest(createPukDialog(), DlgCmdC::Replace);
    replace->setTarget(this);
    replaceCommand(command, replace);
}

void PinDlgC::handleSerialLine(const char* line, CommandC** command)
{
    const int state = getPinLockState();
    const std::size_t prefix = std::strlen(access_lock::kPinLinePrefix);
    if (state == 0) {
        leaveUnlocked(kReportCorrect, reportMode_ == 0, command);
        sendTransferReply(0);
        return;
    }
    const bool on = state <= 5;
    if (!on || std::strncmp(line, access_lock::kPinLinePrefix, prefix) != 0) {
        sendTransferReply(1);
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (checkPinCode(line + prefix)) {
        leaveUnlocked(kReportCorrect, reportMode_ == 0, command);
        sendTransferReply(0);
        markCorrect();
        return;
    }
    sendTransferReply(1);
    replaceCommand(command, new NopCmdC(0));
    if (isPukNeeded()) {
        leaveWhenBlocked(command);
    }
}

bool PinDlgC::checkPin(const char* text) { return checkPinCode(text); }

bool PinDlgC::isBlocked() { return isPukNeeded(); }

// A right entry never switches a lock on that is off.
void PinDlgC::markCorrect()
{
    if (getPinLockState() != 0) {
        setPinLockOn(true);
    }
}

void PinDlgC::showAttemptsLeft()
{
    PinEntryInfoDlgC box;
    box.doModal();
}

DialogAdgC* PinDlgC::createPukDialog() { return new PukDlgC(false, true); }

// ---- Tolerance PIN entry ----

void UgtTolerancePinDlgC::handleSerialLine(const char* line, CommandC** command)
{
    CheckBaseDlgC::handleSerialLine(line, command);
}

bool UgtTolerancePinDlgC::checkPin(const char* text) { return checkTolerancePinCode(text); }

bool UgtTolerancePinDlgC::isBlocked() { return isTolerancePinBlocked(); }

void UgtTolerancePinDlgC::markCorrect()
{
    if (getTolerancePinLockState() != 0) {
        setTolerancePinLockOn(true);
    }
}

void UgtTolerancePinDlgC::showAttemptsLeft()
{
    UgtTolerancePinEntryInfoDlgC box;
    box.doModal();
}

DialogAdgC* UgtTolerancePinDlgC::createPukDialog() { return new PukDlgC(true, true); }

// ---- PUK entry ----

PukDlgC::PukDlgC(bool toleranceLock, bool popWhenDone)
    : CheckBaseDlgC(kDialogId, kBarId), popWhenDone_(popWhenDone ? 1 : 0), toleranceLock_(toleranceLock ? 1 : 0)
{
    getSoftkeys().addKey(kConfirmKey, &prototype_);
    setUpWholeNumberField(serialField_, kMaxSerialNumber);
    serialField_.setReadOnly(true);
}

void PukDlgC::onOpened()
{
    CheckBaseDlgC::onOpened();
    double display = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serialNumber_);
    focusField(&pukField_);
}

void PukDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    if (key == ui_keys::kEsc || isLockedKey(key)) {
        replaceCommand(command, new NopCmdC(0));
    }
}

void PukDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        CheckBaseDlgC::handleCommand(command);
        return;
    }
    if (!isConfirm(*command, kConfirmKey)) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (!isValidPuk(puk_)) {
        teskBeepAlarm();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    leaveUnlocked(kReportValid, popWhenDone_ == 0, command);
    if (toleranceLock_ != 0) {
        setTolerancePinLockOn(false);
    } else {
        setPinLockOn(false);
    }
}

// ---- Attempts left ----

PinEntryInfoDlgC::PinEntryInfoDlgC() : PinEntryInfoDlgC(getPinLockState()) {}

PinEntryInfoDlgC::PinEntryInfoDlgC(int state)
    : SystemMsgBoxC(kDialogId, 1777, 1778, kNoKey, BeepT::None, 0)
{
    fieldText_.format("%d", remainingPinAttempts(state));
}

UgtTolerancePinEntryInfoDlgC::UgtTolerancePinEntryInfoDlgC() : PinEntryInfoDlgC(getTolerancePinLockState()) {}

// ---- Menu pages ----

MnuPinDlgC::MnuPinDlgC(std::int16_t id)
    : UserDialogAdgC(id, 0), pin_(HUGE_VAL), choice_(static_cast<std::int16_t>(id + 1)),
      pinField_(static_cast<std::int16_t>(id + 2), &pin_, nullptr), softkeys_(static_cast<std::int16_t>(id + 3)),
      confirmKey_(static_cast<std::int16_t>(id + 4))
{
    choice_.addItemById(kOnText, &prototype_);
    choice_.addItemById(kOffText, &prototype_);
    setUpWholeNumberField(pinField_, kMaxPin);
    softkeys_.addKey(confirmKey_, &prototype_);
}

MnuPinDlgC::~MnuPinDlgC() { close(); }

bool MnuPinDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuPinDlgC::showLock(bool on)
{
    lockOn_ = on ? 1 : 0;
    choice_.selectInitial(on ? 0 : 1);
    pin_ = HUGE_VAL;
}

bool MnuPinDlgC::enteredPin(char* text, std::size_t size) const
{
    pinText(pin_, text, size);
    return text[0] != 0;
}

void MnuPinDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            cancel(command);
        }
    });
}

void MnuPinDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    if (source == &choice_) {
        lockOn_ = choice_.getSelectedTextId() == kOnText ? 1 : 0;
    } else if (source == &softkeys_ && softkeys_.getPressedKey() == confirmKey_) {
        apply(command);
        return;
    }
    delete *command;
    *command = new NopCmdC(0);
}

void MnuPinDlgC::leave(CommandC** command)
{
    auto* leaving = new DlgCmdC(0);
    if (MenuApplC* menu = MenuApplC::topMenu()) {
        leaving->setRequest(createMenuPage(menu), DlgCmdC::Replace);
    } else {
        leaving->setRequest(nullptr, DlgCmdC::Pop);
    }
    leaving->setTarget(this);
    delete *command;
    *command = leaving;
}

void MnuSystemPinDlgC::onOpened()
{
    MnuPinDlgC::onOpened();
    showLock(isPinLockOn());
}

void MnuSystemPinDlgC::apply(CommandC** command)
{
    setPinLockOn(isLockOn());
    char text[kPinTextBytes] = {};
    if (enteredPin(text, sizeof text)) {
        storePinCode(text);
    }
    leave(command);
    countApplicationUse(kUsageId);
}

void MnuSystemPinDlgC::cancel(CommandC** command) { leave(command); }

DialogAdgC* MnuSystemPinDlgC::createMenuPage(MenuApplC* menu) { return new MnuToolsDlgC(menu); }

void MnuUgtTolerancePinDlgC::onOpened()
{
    MnuPinDlgC::onOpened();
    if (getTolerancePinLockState() == 0) {
        char pin[kPinTextBytes] = {};
        if (readDefaultTolerancePin(pin, sizeof pin)) {
            storeTolerancePinCode(pin);
        }
        setTolerancePinLockOn(true);
    }
    showLock(true);
    getChoice().setDisplayState(this, LeafAdgC::kInactive);
    focusField(&getPinField());
}

void MnuUgtTolerancePinDlgC::apply(CommandC** command)
{
    setTolerancePinLockOn(true);
    char text[kPinTextBytes] = {};
    if (enteredPin(text, sizeof text)) {
        storeTolerancePinCode(text);
    }
    leave(command);
}

void MnuUgtTolerancePinDlgC::cancel(CommandC** command) { leave(command); }

DialogAdgC* MnuUgtTolerancePinDlgC::createMenuPage(MenuApplC* menu) { return new MnuConfg1DlgC(menu); }
