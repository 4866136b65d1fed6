/*
 * Runs the calibration program: a main menu dialog, the measuring dialogs started from it and a
 * view of the stored values. Dialogs replace one another by commands, and key events go to the
 * next handler before the program looks at Esc and the blocked keys itself. The dialogs share the
 * program object, which holds the set count, the first face and the saved compensator settings.
 * saveCompensatorSettings must be matched by restoreCompensatorSettings, which Esc and the
 * destructor call, or the usage locks stay taken.
 */
#include "system/CalApplC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/RememberedValues.h"
#include "instrument/ServiceCommands.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/CalBoxes.h"
#include "system/CalMeasDlgs.h"
#include "system/MnuClockPages.h"
#include "ui/widgets/DialogWdgC.h"

using namespace service_commands;

namespace {

// The range check in handleEvent includes both ends, so keys whose codes lie between these two are
// blocked as well.
constexpr std::uint32_t kFirstBlockedKey = ui_keys::kUser1;
constexpr std::uint32_t kLastBlockedKey = ui_keys::kFnc;

} // namespace

// ---- Program ----

CalApplC::CalApplC() = default;

CalApplC::~CalApplC()
{
    // Covers the ways out that did not restore the settings; it does nothing when none are saved.
    restoreCompensatorSettings();
    deleteAllDialogs();
}

bool CalApplC::start()
{
    auto* main = new CalMainDlgC(this);
    // A refused dialog still belongs to this function and has to be deleted here.
    if (!pushDialog(main)) {
        delete main;
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return hasDialog();
}

bool CalApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

void CalApplC::rememberFace()
{
    // Later sets keep the face of the first one. startCalibration puts the count back to 0, so the
    // next run records its own.
    if (setCount_ == 0) {
        firstFace_ = readStatus(status::lastMeasurementFace, 0);
    }
}

void CalApplC::readReferenceAngles(double& hz, double& v)
{
    if (teskGetPointSets(true, 0, hz, v) != 0) {
        // HUGE_VAL in both angles marks them as missing, whatever the call left there.
        hz = HUGE_VAL;
        v = HUGE_VAL;
    }
}

void CalApplC::saveCompensatorSettings()
{
    // Both values are read before the locks are taken with them, so the restore goes back to the
    // state found here.
    saved173_ = readStatus(status::compensatorOn, 0);
    saved178_ = readStatus(status::secondCorrection, 0);
    acquireUsageLock(status::secondCorrection, saved178_);
    acquireUsageLock(status::compensatorOn, saved173_);
}

void CalApplC::restoreCompensatorSettings()
{
    if (!hasSavedSettings()) {
        return;
    }
    teskSetStatus(status::secondCorrection, saved178_);
    teskSetStatus(status::compensatorOn, saved173_);
    releaseUsageLock(status::secondCorrection);
    releaseUsageLock(status::compensatorOn);
    // Cleared after use so that old values are not restored again, for example by the destructor
    // after Esc.
    saved173_ = -1;
    saved178_ = -1;
}

void CalApplC::answerMainDialog(CommandC** command)
{
    answerDialog(command, new CalMainDlgC(this), DlgCmdC::Replace, topDialog());
}

void CalApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    // Only a key that the next handler left without a command gets here, so that handler's own use
    // of Esc comes first.
    if (*command == nullptr) {
        if (key->getKeyCode() == ui_keys::kEsc) {
            handleEscape(command);
        } else if (key->getKeyCode() >= kFirstBlockedKey && key->getKeyCode() <= kLastBlockedKey) {
            teskBeepAlarm();
            answerNothing(command, this);
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void CalApplC::handleEscape(CommandC** command)
{
    DialogAdgC* top = topDialog();
    // A dialog without a case here leaves the command null, so handleEvent has nothing to carry
    // out.
    switch (top != nullptr ? top->getId() : -1) {
    case CalViewDlgC::kDialogId: answerMainDialog(command); return;
    case CalMeas1DlgC::kDialogId:
        restoreCompensatorSettings();
        answerMainDialog(command);
        return;
    case CalDsp1DlgC::kDialogId:
    case CalMeas2DlgC::kDialogId:
    case CalResDlgC::kDialogId: {
        CalTMDlgC box;
        // Only the answer 1 leaves the program, with the settings restored first; otherwise the
        // dialog stays.
        if (box.doModal() == 1) {
            restoreCompensatorSettings();
            answerApplication(command, nullptr, ApplCmdC::Return);
        } else {
            answerNothing(command, this);
        }
        return;
    }
    default: return;
    }
}

// ---- Main dialog ----

CalMainDlgC::CalMainDlgC(CalApplC* program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    for (std::int16_t key : {kCollimationKey, kVerticalIndexKey, kClockKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

CalMainDlgC::~CalMainDlgC() { close(); }

bool CalMainDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void CalMainDlgC::startCalibration(int kind, CommandC** command)
{
    // A count of 0 lets rememberFace take the face of the new calibration.
    program_->setSetCount(0);
    answerDialog(command, new CalMeas1DlgC(program_, kind), DlgCmdC::Replace, this);
}

void CalMainDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || program_ == nullptr) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (sourceId(*command)) {
    // The entries 8001 and 8002 start the same kinds as the first two softkeys, but do not call
    // setSoftKeyStarted.
    case 8001: startCalibration(0, command); return;
    case 8002: startCalibration(1, command); return;
    case 8003: startCalibration(2, command); return;
    case 8012: startCalibration(3, command); return;
    case 8004: answerDialog(command, new CalViewDlgC(program_), DlgCmdC::Replace, this); return;
    case kBarId: break;
    default: UserDialogAdgC::handleCommand(command); return;
    }
    // Counts presses on the softkey bar alone, before the key is known, so a key without a case
    // counts too.
    countApplicationUse(CalApplC::kUseCountId);
    switch (softkeys_.getPressedKey()) {
    case kCollimationKey:
        program_->setSoftKeyStarted();
        startCalibration(0, command);
        return;
    case kVerticalIndexKey:
        program_->setSoftKeyStarted();
        startCalibration(1, command);
        return;
    case kClockKey: {
        auto* clock = new MnuCl1DlgC();
        clock->setCalibration(program_);
        answerDialog(command, clock, DlgCmdC::Replace, this);
        return;
    }
    default: answerNothing(command, this); return;
    }
}

// ---- View of the stored values ----

namespace {
// The order must match viewedValue: index 3 ties field 8029 to the longitudinal compensator index,
// index 7 ties 8026 to the middle display value.
constexpr std::int16_t kViewFieldIds[CalViewDlgC::kFieldCount] = {8021, 8022, 8023, 8029, 8030, 8024, 8025, 8026};

// The system value that the view's field at the index shows.
unsigned short viewedValue(int index)
{
    switch (index) {
    case 0: return systemValue::collimationError;
    case 1: return systemValue::verticalIndexError;
    case 2: return systemValue::tiltingAxisError;
    case 3: return systemValue::compensatorIndexLongitudinal;
    case 4: return systemValue::compensatorIndexTransversal;
    case 5: return systemValue::calibrationDisplayValues;
    case 6: return systemValue::calibrationDisplayValuesLast;
    // The middle one of the three display values.
    default: return systemValue::calibrationDisplayValues + 1;
    }
}
} // namespace

CalViewDlgC::CalViewDlgC(CalApplC* program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    for (int i = 0; i < kFieldCount; ++i) {
        // The field is given the address of its entry in values_, which onOpened fills later, so
        // the array must stay in place.
        fields_[i] = std::make_unique<AngleDifferenceAdgC>(kViewFieldIds[i], &values_[i], nullptr,
                                                           AngleBaseAdgC::kNoValueId);
    }
    softkeys_.addKey(kBackKey, &prototype_);
}

CalViewDlgC::~CalViewDlgC() { close(); }

bool CalViewDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void CalViewDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // No field takes the focus: the arrows turn the pages.
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    for (int i = 0; i < kFieldCount; ++i) {
        double display = 0.0;
        const unsigned short valueId = viewedValue(i);
        // A value that cannot be read becomes HUGE_VAL, and the loop goes on with the other
        // fields.
        if (teskGetSysValue(valueId, kRelationCurrent, display, values_[i]) != 0) {
            values_[i] = HUGE_VAL;
        }
    }
}

void CalViewDlgC::handleCommand(CommandC** command)
{
    // The null check must stay first, as the conditions after it read the command.
    if (*command != nullptr && (*command)->getType() == CommandC::User && sourceId(*command) == kBarId &&
        softkeys_.getPressedKey() == kBackKey && program_ != nullptr) {
        answerDialog(command, new CalMainDlgC(program_), DlgCmdC::Replace, this);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
