#include "instrument/SystemMessageBoxes.h"

#include <cstring>

#include "instrument/UserKeyFunctions.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

constexpr std::uint32_t kUploadBusyMessage = 20;
constexpr std::uint32_t kUploadFinishedMessage = 21;
constexpr std::uint32_t kStickRemovedMessage = 18;
constexpr char kSleepSerialAnswer[] = "@W127";

// Hands the event to the fields first; true when one of them made a command.
bool passDown(EventHandlerC* next, EventC* event, CommandC** command)
{
    *command = nullptr;
    if (next != nullptr) {
        next->handleEvent(event, command);
    }
    return *command != nullptr;
}

// The Bluetooth peer's name, a single blank when it is empty or cannot be read.
UIStringC readPeerNameText()
{
    char name[64] = {};
    if (teskGetSysAscii(systemText::bluetoothPeerName, name) != 0) {
        name[0] = '\0';
    }
    name[sizeof name - 1] = '\0';
    return name[0] == '\0' ? UIStringC(' ') : UIStringC(name);
}

} // namespace

void ComSleepDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        *command = nullptr;
        return;
    }
    switch (event->getType()) {
    case EventC::Key: {
        // The key still reaches the fields, but whatever it asked for is dropped: the box just closes.
        passDown(getNextHandler(), event, command);
        delete *command;
        *command = nullptr;
        setResult(0);
        endModal(command);
        const std::uint32_t key = static_cast<KeyEvtC*>(event)->getKeyCode();
        if (key == ui_keys::kUser1 || key == ui_keys::kUser2) {
            const std::int16_t function = getUserKeyFunction(key);
            if (function == kFncIllumination || function == kFncLaserPointer) {
                CommandC* toggled = nullptr;
                runFncFunction(function, this, &toggled);
                delete toggled;
            }
        }
        return;
    }
    case EventC::SerialIO:
        *command = nullptr;
        setResult(0);
        endModal(command);
        teskSendRS232Message(kSleepSerialAnswer);
        return;
    default: UserMsgBoxC::handleEvent(event, command); return;
    }
}

ComServiceDlgC::ComServiceDlgC(std::uint32_t code)
    : SystemMsgBoxC(kDialogId, 6201, 6202, kNoKey, BeepT::Alarm, 0)
{
    fieldText_.format("%u", static_cast<unsigned>(code));
}

MnuBTGetDlgC::MnuBTGetDlgC() : SystemMsgBoxC(kDialogId, 1551, 1552, 1553, BeepT::Normal, 0)
{
    field_.setAlignment(StringAdgC::kCentred);
    readPeerName();
}

MnuBTGetDlgC::~MnuBTGetDlgC()
{
    refreshTimer_.stop();
    close();
}

void MnuBTGetDlgC::readPeerName() { fieldText_ = readPeerNameText(); }

void MnuBTGetDlgC::onOpened()
{
    SystemMsgBoxC::onOpened();
    refreshTimer_.restart(kRefreshMs);
}

void MnuBTGetDlgC::onClosing()
{
    refreshTimer_.stop();
    SystemMsgBoxC::onClosing();
}

void MnuBTGetDlgC::handleEvent(EventC* event, CommandC** command)
{
    const TimerEvtC* timer = TimerEvtC::fromEvent(event);
    if (timer == nullptr || !refreshTimer_.isRunning() || timer->getTimerId() != refreshTimer_.getId()) {
        SystemMsgBoxC::handleEvent(event, command);
        // A box run without an application is not closed by a pop: its timer ends with its result.
        if (isDone()) {
            refreshTimer_.stop();
        }
        return;
    }
    *command = nullptr;
    readPeerName();
    *command = new NopCmdC(0);
    (*command)->setTarget(this);
}

MnuBTLostDlgC::MnuBTLostDlgC() : SystemMsgBoxC(kDialogId, 1571, 1572, kNoKey, BeepT::Alarm, 0)
{
    field_.setAlignment(StringAdgC::kCentred);
    fieldText_ = readPeerNameText();
}

UploadBusyDlgC::UploadBusyDlgC()
    : SystemMsgBoxC(kDialogId, 6771, kNoKey, kNoKey, BeepT::None, 0)
{
    teskSetStatus(status::uploadIdle, 0);
}

UploadBusyDlgC::~UploadBusyDlgC()
{
    closeTimer_.stop();
    close();
    teskSetStatus(status::uploadIdle, 1);
}

void UploadBusyDlgC::onOpened()
{
    // Only the end of the upload starts the timer; the base's auto-close period is 0.
    SystemMsgBoxC::onOpened();
}

void UploadBusyDlgC::onClosing()
{
    closeTimer_.stop();
    SystemMsgBoxC::onClosing();
}

void UploadBusyDlgC::handleCommonEvent(EventC* event, CommandC** command)
{
    SystemMsgBoxC::handleEvent(event, command);
    if (isDone()) {
        closeTimer_.stop();
    }
}

void UploadBusyDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        *command = nullptr;
        return;
    }
    switch (event->getType()) {
    case EventC::Key:
    case EventC::Remote:
    case EventC::Rs232Cmd:
        // The user and the remote side wait for the upload like everyone else.
        passDown(getNextHandler(), event, command);
        delete *command;
        *command = new NopCmdC(0);
        (*command)->setTarget(this);
        return;
    case EventC::Timer: {
        const TimerEvtC* timer = TimerEvtC::fromEvent(event);
        if (closeTimer_.isRunning() && timer != nullptr && timer->getTimerId() == closeTimer_.getId()) {
            *command = nullptr;
            closeTimer_.stop();
            setResult(1);
            endModal(command);
            return;
        }
        handleCommonEvent(event, command);
        return;
    }
    case EventC::Harl: {
        const std::uint32_t code = static_cast<HarlEvtC*>(event)->getCode();
        if (code == kUploadBusyMessage || code == kUploadFinishedMessage) {
            passDown(getNextHandler(), event, command);
            delete *command;
            if (code == kUploadBusyMessage) {
                closeTimer_.stop();
            } else {
                closeTimer_.restart(kFinishedCloseMs);
            }
            *command = new NopCmdC(0);
            (*command)->setTarget(this);
            return;
        }
        handleCommonEvent(event, command);
        return;
    }
    default: handleCommonEvent(event, command); return;
    }
}

void USBNonVeskoDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Harl &&
        static_cast<HarlEvtC*>(event)->getCode() == kStickRemovedMessage) {
        passDown(getNextHandler(), event, command);
        delete *command;
        *command = nullptr;
        setResult(0);
        endModal(command);
        return;
    }
    SystemBoxT::handleEvent(event, command);
}

USBSpaceLeftDlgC::USBSpaceLeftDlgC(unsigned long freeBytes)
    : SystemMsgBoxC(kDialogId, 6642, 6643, kNoKey, BeepT::None, 0)
{
    field_.setAlignment(StringAdgC::kCentred);
    fieldText_.format("%lu KB", freeBytes >> 10);
}

ComDspMsgDlgC::ComDspMsgDlgC(int textId) : SystemMsgBoxC(kDialogId, 6532, 6533, kNoKey, BeepT::Alarm, 0)
{
    field_.setAlignment(StringAdgC::kCentred);
    fieldText_ = UIStringC(textId);
}

FWWrongDlgC::FWWrongDlgC(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6, bool flag7,
                         bool flag8, bool flag9)
    : SystemMsgBoxC(kDialogId, 6146, 6147, kNoKey, BeepT::Alarm, 0)
{
    // Flag 1 names component text 6155 and is listed last; flags 2 to 9 name texts 6147 to 6154.
    const bool flags[kFlagCount] = {flag2, flag3, flag4, flag5, flag6, flag7, flag8, flag9, flag1};
    const int names[kFlagCount] = {6147, 6148, 6149, 6150, 6151, 6152, 6153, 6154, 6155};
    // A full line goes into the first of the three list lines still empty.
    auto place = [this](const UIStringC& line) {
        for (int n = 0; n < 3; ++n) {
            if (lines_[n].isEmpty()) {
                lines_[n] = line;
                return;
            }
        }
    };
    UIStringC current;
    for (int n = 0; n < kFlagCount; ++n) {
        if (flags[n]) {
            continue;
        }
        const UIStringC name(names[n]);
        if (current.getLength() + 1 + name.getLength() > kLineLength) {
            place(current);
            current = UIStringC();
        }
        if (current.isEmpty()) {
            current = name;
        } else {
            current += ", ";
            current += name;
        }
    }
    place(current);
    for (int line = 0; line < 3; ++line) {
        shown_[line] = !lines_[line].isEmpty();
    }
    const bool pairWrong = (!flag2 && !flag3) || (!flag4 && !flag5) || (!flag6 && !flag7) || (!flag8 && !flag9);
    if (pairWrong) {
        lines_[3] = UIStringC(6145);
        lines_[4] = UIStringC(6146);
    }
    shown_[3] = shown_[4] = pairWrong;
    fields_[0].setAlignment(StringAdgC::kCentred);
}

void FWWrongDlgC::onOpened()
{
    SystemMsgBoxC::onOpened();
    for (int line = 0; line < kLineCount; ++line) {
        if (!shown_[line]) {
            fields_[line].setDisplayState(this, LeafAdgC::kHidden);
        }
    }
}

InfoDefStatDlgC::InfoDefStatDlgC() : SystemMsgBoxC(kDialogId, static_cast<std::int16_t>(kNoKey), kNoKey, kNoKey,
                                                   BeepT::None, 800)
{
    double display = 0.0;
    double system = 0.0;
    if (teskGetSysValue(systemValue::instrumentHeight, kRelationCurrent, display, system) == 0) {
        instrumentHeightM_ = system;
    }
    stationHeightField_.setReadOnly(true);
    instrumentHeightField_.setReadOnly(true);
}

DTXDiscDlgC::DTXDiscDlgC() : SystemMsgBoxC(kDialogId, 6681, 6682, 6683, BeepT::None, 0)
{
    field_.setAlignment(StringAdgC::kCentred);
    short battery = 0;
    if (teskGetStatus(status::batteryLevel, battery) != 0) {
        battery = 0;
    }
    fieldText_ = UIStringC(6680);
    fieldText_ += ": ";
    UIStringC level;
    level.format("%d%%", battery * 10);
    fieldText_ += level;
}
