#include "programs/traverse/TrvApplC.h"

#include <cstring>

#include "appsvc/EdmTargetSwitch.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSJobC.h"
#include "programs/traverse/TrvExportDlgC.h"
#include "programs/traverse/TrvStationDlgs.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {
constexpr std::uint32_t kLaserKey = ui_keys::kFnc;
constexpr std::int16_t kFncDialogId = 4000;
// The distance meter's halt, waited for.
constexpr int kHaltProgram = 3;

} // namespace

bool handleTrvCommonKey(std::uint32_t key, bool laserPointer, CommandC** command)
{
    if (key == ui_keys::kUser1 || key == ui_keys::kUser2) {
        if (getUserKeyFunction(key) != kFncEdmTarget) {
            teskBeepAlarm();
        } else {
            switchEdmTarget(TrvApplC::kProgramId, true, true);
        }
        replaceCommand(command, new NopCmdC(0));
        return true;
    }
    if (key == kLaserKey && laserPointer) {
        toggleLaserPointer();
        replaceCommand(command, new NopCmdC(0));
        return true;
    }
    return false;
}

void replaceTrvDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(dialog, DlgCmdC::Replace);
    replaceCommand(command, replace);
}

bool hasTrvJobRecord(const char* name)
{
    return name != nullptr && name[0] != '\0' && FSJobC::loadByName(name) != nullptr;
}

bool moveTrvJobsTo(FSJobIteratorC& jobs, const char* name)
{
    const std::int32_t count = jobs.getCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const char* at = jobs.getJobName();
        if (at != nullptr && std::strcmp(at, name) == 0) {
            return true;
        }
        jobs.next();
    }
    return false;
}

std::string firstTrvJobWithRecord(FSJobIteratorC& jobs)
{
    const std::int32_t count = jobs.getCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const char* name = jobs.getJobName();
        if (hasTrvJobRecord(name)) {
            return name;
        }
        jobs.next();
    }
    return std::string();
}

std::string stepTrvJob(FSJobIteratorC& jobs, bool forward)
{
    if (jobs.getCount() <= 1) {
        return std::string();
    }
    if (forward) {
        jobs.next();
    } else {
        jobs.prev();
    }
    const char* name = jobs.getJobName();
    if (!hasTrvJobRecord(name)) {
        teskBeepAlarm();
        return std::string();
    }
    return name;
}

TrvApplC::TrvApplC() { teskMeasDist(kHaltProgram, true); }

TrvApplC::~TrvApplC()
{
    while (topDialog() != nullptr && topDialog() != heldBack_) {
        delete popDialog();
    }
    if (topDialog() == heldBack_ && heldBack_ != nullptr) {
        popDialog();
    }
    delete heldBack_;
    heldBack_ = nullptr;
}

bool TrvApplC::start()
{
    DialogAdgC* dialog = heldBack_ != nullptr ? heldBack_ : new TrvMenuDlgC(this);
    heldBack_ = nullptr;
    if (!pushDialog(dialog)) {
        delete dialog;
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return topDialog() != nullptr;
}

bool TrvApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    if (topDialog() != nullptr && topDialog()->getId() == kFncDialogId) {
        delete popDialog();
    }
    if (DialogAdgC* top = popDialog()) {
        delete heldBack_;
        heldBack_ = top;
    }
    return stopped;
}

bool TrvApplC::resume() { return UserApplicationC::resume(); }

void TrvApplC::handleEvent(EventC* event, CommandC** command)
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
    if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc) {
        SureToTerminateDlgC box;
        if (box.doModal() != 0) {
            auto* leave = new ApplCmdC(0);
            leave->setRequest(nullptr, ApplCmdC::Return);
            *command = leave;
        } else {
            *command = new NopCmdC(0);
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void TrvApplC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::UserDlg) {
        return;
    }
    UserApplicationC::handleCommand(command);
}

TrvMenuDlgC::TrvMenuDlgC(TrvApplC* program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    softkeys_.addKey(kAdjustKey, &command_);
    softkeys_.addKey(kExportKey, &command_);
}

bool TrvMenuDlgC::isValid()
{
    return UserDialogAdgC::isValid() && adjustLine_.isValid() && exportLine_.isValid() && softkeys_.isValid();
}

void TrvMenuDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr && (code == ui_keys::kUser1 || code == ui_keys::kUser2 || code == kLaserKey)) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void TrvMenuDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* sender = AdgetC::castFromHandler((*command)->getTarget());
    std::int16_t choice = sender != nullptr ? sender->getId() : 0;
    if (choice == kAdjustLine) {
        choice = kAdjustKey;
    } else if (choice == kExportLine) {
        choice = kExportKey;
    } else if (choice == kBarId) {
        choice = softkeys_.getPressedKey();
    }
    if (choice == kAdjustKey) {
        replaceTrvDialog(command, new TrvFirstStDlgC(program_));
    } else if (choice == kExportKey) {
        replaceTrvDialog(command, new TrvExportDlgC(program_));
    }
}
