#include "instrument/UserKeyFunctions.h"

#include <cstdint>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/EsuBoxes.h"
#include "instrument/FncMessageBoxes.h"
#include "instrument/IsdCompensatorC.h"
#include "instrument/PinLock.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/SystemStarts.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/adapters/MsgBoxAdgC.h"

namespace {

constexpr int kMessageBoxProgram = program_id::kArea;
constexpr int kRootProgram = 0;

// A user key may run without a command slot: the replacement is then dropped.
void replaceInSlot(CommandC** command, CommandC* replacement)
{
    if (command == nullptr) {
        delete replacement;
        return;
    }
    replaceCommand(command, replacement);
}

void putNop(CommandC** command) { replaceInSlot(command, new NopCmdC(0)); }

void callApplication(CommandC** command, ApplicationC* application)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    replaceInSlot(command, call);
}

void pushDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(dialog, DlgCmdC::Push);
    replaceInSlot(command, push);
}

void refuse(CommandC** command)
{
    teskBeepAlarm();
    putNop(command);
}

// The system's starts; without them the alarm beep and a NopCmdC in the slot.
const SystemStartsT* startsOrRefuse(CommandC** command)
{
    const SystemStartsT* starts = systemStarts();
    if (starts == nullptr) {
        refuse(command);
    }
    return starts;
}

// True when the instrument marks the status fixed; the notice is shown then.
bool refusedAsFixed(unsigned short statusId)
{
    if (!isStatusFixed(statusId)) {
        return false;
    }
    InfoFixDlgC box;
    box.doModal();
    return true;
}

} // namespace

std::int16_t getUserKeyFunction(std::uint32_t uiKey)
{
    if (uiKey != ui_keys::kUser1 && uiKey != ui_keys::kUser2) {
        return kFncNone;
    }
    short function = kFncNone;
    return teskGetStatus(uiKey == 23 ? status::userKeyFunction : status::fncKeyFunction, function) == 0 ? function
                                                                                          : std::int16_t{kFncNone};
}

void runUserKeyIlluminationOnly(std::uint32_t uiKey, CommandC** command)
{
    if (getUserKeyFunction(uiKey) == kFncIllumination) {
        runFncFunction(kFncIllumination, kRootProgram, command);
        return;
    }
    teskBeepAlarm();
    putNop(command);
}

void runFncFunction(int function, EventHandlerC* caller, CommandC** command)
{
    const bool fromBox = dynamic_cast<MsgBoxAdgC*>(caller) != nullptr;
    runFncFunction(function, fromBox ? kMessageBoxProgram : kRootProgram, command);
}

void runFncFunction(int function, int programNumber, CommandC** command)
{
    switch (function) {
    case kFncEdmTarget: switchEdmTarget(programNumber, true, false); break;
    case kFncIllumination:
        toggleIllumination();
        putNop(command);
        break;
    case kFncLevelPlummet:
        runLevelPlummetDialog();
        putNop(command);
        break;
    case kFncLaserPointer:
        toggleLaserPointer();
        putNop(command);
        break;
    case kFncHeightTransfer: fncHeightTransfer(command, 0); break;
    case kFncOffset3D: fncOffset3D(command, programNumber); break;
    case kFncCoding: fncCoding(command, programNumber); break;
    case kFncDistanceUnit:
        fncSwitchDistanceUnit();
        putNop(command);
        break;
    case kFncAngleUnit:
        fncSwitchAngleUnit();
        putNop(command);
        break;
    case kFncHiddenPoint:
        fncHiddenPoint(command, programNumber);
        if (command != nullptr && *command == nullptr) {
            *command = new NopCmdC(0);
        }
        break;
    case kFncDeleteLastRecord:
        fncDeleteLastRecord(programNumber);
        putNop(command);
        break;
    case kFncTracking:
        toggleTracking(programNumber);
        putNop(command);
        break;
    case kFncCheckTie: fncCheckTie(command, programNumber); break;
    case kFncMainMenuProgram: fncMainMenuProgram(command); break;
    case kFncExitToMainMenu: fncExitToMainMenu(command); break;
    case kFncPinLock: fncPinLock(command, DlgCmdC::Push); break;
    case kFncOffsetMeasure: fncOffsetMeasure(command, programNumber); break;
    case kFncNothing: break;
    default: teskBeepAlarm(); break;
    }
}

void toggleIllumination()
{
    if (readStatus(status::displayIllumination, 0) != 0) {
        teskSetStatus(status::displayIllumination, 0);
        return;
    }
    const short last = readStatus(status::illuminationMemory, 0);
    teskSetStatus(status::displayIllumination, last != 0 ? last : 100);
}

bool toggleLaserPointer()
{
    const short on = readStatus(status::laserPointerOn, 0) == 0 ? 1 : 0;
    if (teskSetStatus(status::laserPointerOn, on) != 0) {
        EsuLasrDlgC box;
        box.doModal();
        return false;
    }
    if (on == 1) {
        FncLaserPntOnDlgC box;
        box.doModal();
    } else {
        FncLaserPntOffDlgC box;
        box.doModal();
    }
    return true;
}

bool toggleTracking(int programNumber)
{
    resetDistance();
    const short mode = readStatus(status::edmMode, 0);
    short next = 0;
    bool on = false;
    switch (mode) {
    case 0:
    case 1:
        teskSetStatus(status::modeBeforeTracking, mode);
        next = 5;
        on = true;
        break;
    case 5: {
        const short standard = readStatus(status::modeBeforeTracking, 0);
        next = standard == 0 || standard == 1 ? standard : 0;
        break;
    }
    case 7:
        next = 9;
        on = true;
        break;
    case 9: next = 7; break;
    default: {
        FncTrackToggleWarnDlgC box;
        box.doModal();
        return false;
    }
    }
    if (on) {
        FncTrackToggleOnDlgC box;
        box.doModal();
    } else {
        FncTrackToggleOffDlgC box;
        box.doModal();
    }
    const bool written = teskSetStatus(status::edmMode, next) == 0;
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (storage != nullptr && storage->hasJobs(true)) {
        saveCorrectionsRecord(static_cast<std::uint8_t>(programNumber), 0, false);
    }
    return written;
}

void toggleDataConfirm()
{
    const short on = readStatus(status::allAsDistance, 0) == 0 ? 1 : 0;
    teskSetStatus(status::allAsDistance, on);
    if (on == 1) {
        FncDataConfirmOnDlgC box;
        box.doModal();
    } else {
        FncDataConfirmOffDlgC box;
        box.doModal();
    }
}

int runLevelPlummetDialog()
{
    LvlLplumDlgC box;
    return box.doModal();
}

void fncSwitchAngleUnit()
{
    if (refusedAsFixed(status::angleUnit)) {
        return;
    }
    short unit = 0;
    field_units::getAngleUnitSetting(unit);
    field_units::setAngleUnitSetting(static_cast<short>((unit + 1) % 4));
}

void fncSwitchDistanceUnit()
{
    if (refusedAsFixed(status::distanceUnit)) {
        return;
    }
    short unit = 0;
    field_units::getDistanceUnitSetting(unit);
    short next = 0;
    switch (unit) {
    case 0: next = 1; break;
    case 1: next = 2; break;
    case 2: next = 7; break;
    default: next = 0; break;
    }
    field_units::setDistanceUnitSetting(next);
}

bool isPinLockArmed() { return isPinLockOn(); }

void fncHeightTransfer(CommandC** command, int stopEdmOnExit)
{
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        callApplication(command, starts->heightTransfer(stopEdmOnExit));
    }
}

void fncOffset3D(CommandC** command, int programNumber)
{
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        callApplication(command, starts->offset3D(programNumber));
    }
}

void fncCoding(CommandC** command, int programNumber)
{
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        callApplication(command, starts->coding(programNumber));
    }
}

void fncHiddenPoint(CommandC** command, int programNumber)
{
    if (programNumber == program_id::kHiddenPoint || programNumber == program_id::kFreeStation ||
        programNumber == program_id::kHeightTransfer || programNumber == program_id::kRemoteHeight) {
        HipNotActiveDlgC box;
        box.doModal();
        replaceInSlot(command, nullptr);
        return;
    }
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        callApplication(command, starts->hiddenPoint());
    }
}

void fncCheckTie(CommandC** command, int programNumber)
{
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        callApplication(command, starts->checkTie(programNumber));
    }
}

void fncOffsetMeasure(CommandC** command, int programNumber)
{
    if (programNumber == program_id::kOffsetMethods) {
        replaceInSlot(command, nullptr);
        return;
    }
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        callApplication(command, starts->offsetMeasure());
    }
}

void fncDeleteLastRecord(int programNumber)
{
    if (const SystemStartsT* starts = systemStarts()) {
        starts->deleteLastRecord(programNumber);
        return;
    }
    teskBeepAlarm();
}

void fncPinLock(CommandC** command, std::uint32_t dialogRequest)
{
    if (!isPinLockArmed()) {
        refuse(command);
        return;
    }
    const SystemStartsT* starts = startsOrRefuse(command);
    if (starts == nullptr) {
        return;
    }
    auto* change = new DlgCmdC(0);
    change->setRequest(starts->pinDialog(), dialogRequest);
    replaceInSlot(command, change);
}

void fncMainMenuProgram(CommandC** command)
{
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        starts->mainMenuProgram(command);
    }
}

void fncExitToMainMenu(CommandC** command)
{
    if (const SystemStartsT* starts = startsOrRefuse(command)) {
        starts->exitToMainMenu(command);
    }
}

void fncEdmSettings(CommandC** command) { callApplication(command, new EdmSetupApplC()); }

void pushCompensatorDialogCmd(CommandC** command) { pushDialog(command, new IsdCompensatorC()); }

void pushTargetHeightDialogCmd(CommandC** command) { pushDialog(command, new IsdHrInputDlgC()); }

void pushInstrumentHeightDialogCmd(CommandC** command) { pushDialog(command, new IsdHiInputDlgC()); }
