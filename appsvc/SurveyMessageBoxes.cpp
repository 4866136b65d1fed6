/*
 * Runs the survey services' modal message boxes and turns measurement results into them.
 * SurveyMsgBoxC::doModal asks one shared presenter first and falls back on the toolkit's loop when
 * none is set. readMeasurementValue sorts the result codes and hands 1292 to showEdmErrorMessage,
 * which picks the box. The two classes that override handleEvent take ESC out of the normal
 * handling, and ErrChangeFaceMsgC ends its own run once a measurement event finds the wanted face.
 */
#include "appsvc/SurveyMessageBoxes.h"

#include <cmath>
#include <utility>

#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kEdmError = 1292;
constexpr std::uint32_t kSoftKeyWithheld = 2;

SurveyBoxPresenterT& presenter()
{
    static SurveyBoxPresenterT current;
    return current;
}

template <class Box>
void show()
{
    Box box;
    box.doModal();
}
} // namespace

SurveyMsgBoxC::SurveyMsgBoxC(std::int16_t dialogId, std::int16_t barId, std::uint16_t keyResult1,
                             std::uint16_t keyResult0, bool alarm, std::uint32_t autoCloseMs,
                             std::uint16_t keyResult2, std::uint16_t keyResult3)
    : UserMsgBoxC(dialogId, barId, keyResult1, keyResult0, nullptr, keyResult2, keyResult3), barId_(barId)
{
    setAutoClosePeriod(autoCloseMs);
    if (alarm) {
        teskBeepAlarm();
    }
}

SystemMsgBoxC::SystemMsgBoxC(std::int16_t dialogId, std::int16_t barId, std::uint16_t keyA, std::uint16_t keyB,
                             BeepT beep, std::uint32_t autoCloseMs)
    : SurveyMsgBoxC(dialogId, barId, keyA, keyB, beep == BeepT::Alarm, autoCloseMs)
{
    // The base constructor has already sounded the alarm where one was asked for, so only the
    // normal beep is left.
    if (beep == BeepT::Normal) {
        teskBeepNormal();
    }
}

std::int32_t SurveyMsgBoxC::doModal()
{
    const SurveyBoxPresenterT& current = presenter();
    return current ? current(*this) : MsgBoxAdgC::doModal();
}

bool savePoolsOrTell()
{
    if (teskSavePools() == 0) {
        return true;
    }
    show<PoolsNotSavedDlgC>();
    return false;
}

std::int32_t showOnceSaved(SurveyMsgBoxC& notice) { return savePoolsOrTell() ? notice.doModal() : -1; }

namespace {
// An ESC that nothing below the box claimed is swallowed; true when the event was such an ESC.
bool consumeEsc(EventHandlerC* next, EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || key->getKeyCode() != ui_keys::kEsc) {
        return false;
    }
    *command = nullptr;
    // The next handler gets the first go; *command was cleared before, so a command found
    // afterwards can only come from there.
    if (next != nullptr) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
    // True also goes back for an ESC that was claimed. Either way *command is not null, which the
    // callers need for getTarget.
    return true;
}
} // namespace

void ErrChangeFaceMsgC::handleEvent(EventC* event, CommandC** command)
{
    if (consumeEsc(getNextHandler(), event, command)) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
        return;
    }
    if (event == nullptr || event->getType() != EventC::Measurement) {
        UserMsgBoxC::handleEvent(event, command);
        return;
    }
    double display = 0.0;
    double value = 0.0;
    readMeasurementValue(systemValue::verticalAngle, kRelationCurrent, display, value);
    short face = 0;
    const bool faceRead = teskGetStatus(status::lastMeasurementFace, face) == 0;
    *command = nullptr;
    // With mode_ 0 a reading of face 1 closes the box and face 0 keeps it open; with another mode_
    // it is the reverse. A failed status read closes it too, which matters because the box has
    // neither keys nor a timer.
    if (!faceRead || (mode_ != 0 && face == 0) || (mode_ == 0 && face == 1)) {
        setResult(kNoResult);
        endModal(command);
        return;
    }
    *command = new NopCmdC(0);
}

void ToleranceMsgBoxC::handleEvent(EventC* event, CommandC** command)
{
    if (consumeEsc(getNextHandler(), event, command)) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
        return;
    }
    UserMsgBoxC::handleEvent(event, command);
}

void ToleranceMsgBoxC::onOpened()
{
    UserMsgBoxC::onOpened();
    if (timed_) {
        // A timed ErrToleranceExceededMsgC, for example, has its key 6752 withheld, so the 800 ms
        // period ends the box.
        getSoftkeys().setKeyState(static_cast<std::int16_t>(getKeyResult1()), kSoftKeyWithheld);
    }
}

SurveyBoxPresenterT setSurveyBoxPresenter(SurveyBoxPresenterT replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

ErrNoDistDlgC::ErrNoDistDlgC(int errorCode) : SurveyMsgBoxC(kDialogId, 6001, 6002, kNone, true, 0)
{
    fieldText_.format("%d", errorCode);
}

ErrPtNotFoundDlgC::ErrPtNotFoundDlgC() : SurveyMsgBoxC(kDialogId, kNone, kNone, kNone, true, 1600)
{
    field_.setAlignment(StringAdgC::kCentred);
    char jobName[60] = {};
    if (teskGetSysAscii(systemText::currentJob, jobName) == 0) {
        // The last byte is forced to zero so that %s stops inside the 60 bytes even when the name
        // fills them. When the read fails the field gets no text here.
        jobName[sizeof jobName - 1] = '\0';
        fieldText_.format("%s", jobName);
    }
}

void showEdmErrorMessage(int code)
{
    if (code == kEdmError) {
        unsigned short deviceCode = 0;
        // A device code that can be read replaces 1292: 6 then leads to the timeout box, as 54
        // does. Otherwise 1292 itself reaches the default case and is shown as a number.
        if (teskGetDeviceError(static_cast<KLV_SENSOR_DEVICE>(2), deviceCode) == 0) {
            code = deviceCode;
        }
    }
    switch (code) {
    case 50: show<ErrEdmDistRangeExceedDlgC>(); break;
    case 51: show<ErrEdmBoomerangDlgC>(); break;
    case 6:
    case 54: show<ErrEdmTimeoutDlgC>(); break;
    case 55: show<ErrEdmSignalWeakDlgC>(); break;
    case 56: show<ErrEdmMultiTargetDlgC>(); break;
    case 58: show<ErrEdmFluctuationDlgC>(); break;
    case 74: show<ErrEdmNoiseTooStrongDlgC>(); break;
    case 75: show<ErrEdmRatioSignalNoiseDlgC>(); break;
    case 82: show<ErrEdmSignalTooStrongDlgC>(); break;
    default: {
        ErrNoDistDlgC box(code);
        box.doModal();
        break;
    }
    }
}

int readMeasurementValue(unsigned short id, int relation, double& display, double& value)
{
    const short code = teskGetSysValue(id, relation, display, value);
    switch (code) {
    case 0:
    case 1283:
    case 1284:
    case 1285:
    case 1288:
    case 1289: return 1;
    default: break;
    }
    if (code == kEdmError) {
        char* text = nullptr;
        double shownDisplay = 0.0;
        double shown = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        if (teskGetTempPoolData(tempEntry::edmErrorShown, text, shownDisplay, shown, unit, flag) != 0 || shown == 0.0) {
            // A missing entry, or a zero in it, means the box is still due. The entry is set
            // before the modal box opens, so it is already in place while the box runs.
            teskSetTempPoolData(tempEntry::edmErrorShown, nullptr, 1.0, static_cast<SPL_UNIT>(3), 0, false);
            showEdmErrorMessage(kEdmError);
        }
    }
    // Both outputs are overwritten here, so a caller that ignores the result does not work on with
    // a rejected reading.
    display = HUGE_VAL;
    value = HUGE_VAL;
    return 0;
}
