/*
 * Runs the hidden-point sequence as a state machine: step_ names the stage and showStep() swaps in
 * the one dialog that belongs to it. The dialogs answer with a UserDlg command carrying a number,
 * and onDialogCommand() turns sender and number into the next step, while ESC goes through quit().
 * Both prism points live in data_, which the dialogs reach through the application, so a restart
 * calls resetData() before it shows the first dialog again. The static caller number selects the
 * program number of the records and is set back when the program stops.
 */
#include "programs/measure/HiddenPointApplC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/measure/HipDialogs.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

std::uint8_t HiddenPointApplC::callerNumber = 0;

HiddenPointApplC::HiddenPointApplC()
{
    resetData();
    ensureCurrentJobExists();
}

HiddenPointApplC::~HiddenPointApplC()
{
    // With the rod settings shown both pointers are set, but showStep() has already popped the
    // kept dialog. Excepting the current one is therefore enough to keep the deletes below from
    // freeing a dialog twice.
    deleteDialogsExcept(*this, currentDialog_ != nullptr ? currentDialog_ : keptFirstDialog_);
    delete currentDialog_;
    currentDialog_ = nullptr;
    delete keptFirstDialog_;
    keptFirstDialog_ = nullptr;
    callerNumber = kProgramId;
}

void HiddenPointApplC::resetData()
{
    resetDistance();
    HipCoordPointC cleared;
    data_.setPoint(0, cleared);
    data_.setPoint(1, cleared);
}

// The outgoing dialog goes before the new one is built, and that order matters: the destructor of
// a measuring dialog puts the instrument's EDM settings back, and the constructor of the next one
// reads them as the state to restore later.
bool HiddenPointApplC::showStep(int step)
{
    dropFncMenu(*this);
    if (step_ >= kFirstReflector && step_ <= kRodSettings) {
        if (currentDialog_ != nullptr && topDialog() == currentDialog_) {
            popDialog();
        }
        dropFncMenu(*this);
        // Only the way from step 1 to step 5 parks the dialog instead of deleting it, so its point
        // id and its copy of the instrument's EDM settings survive until step 1 is shown again.
        if (step_ == kFirstReflector && step == kRodSettings) {
            keptFirstDialog_ = currentDialog_;
        } else {
            delete currentDialog_;
        }
        currentDialog_ = nullptr;
    }
    step_ = step;
    switch (step) {
    case kFirstReflector:
        if (keptFirstDialog_ != nullptr) {
            currentDialog_ = keptFirstDialog_;
            keptFirstDialog_ = nullptr;
        } else {
            currentDialog_ = new HipMeasDlgC(HipMeasDlgC::kFirstDialogId, this);
        }
        break;
    case kSecondReflector: currentDialog_ = new HipMeasDlgC(HipMeasDlgC::kSecondDialogId, this); break;
    case kOutOfTolerance: currentDialog_ = new HipOutOfToleranceDlgC(this); break;
    case kResult: currentDialog_ = new HipResultDlgC(this); break;
    case kRodSettings: currentDialog_ = new HipSetRodDlgC(); break;
    case kEnded:
        if (readStatus(status::measurementState, 0) == 0) {
            resetDistance();
        }
        return true;
    default: return true;
    }
    // A dialog that cannot be pushed is freed at once. The step stays set, and start() then
    // returns false if the stack is empty.
    if (!pushDialog(currentDialog_)) {
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
    return true;
}

void HiddenPointApplC::quit(CommandC** command, bool ask)
{
    // Empties the slot first, because the code below assigns to *command directly.
    replaceCommand(command, nullptr);
    if (ask && step_ == kRodSettings) {
        // The rod settings are left without saving.
        showStep(stepAfterRod_);
        *command = new NopCmdC(0);
        return;
    }
    // From step 2 on at least the first prism has been taken, so leaving would lose work. An
    // answer other than 1 keeps the dialog and hands back a command that does nothing.
    if (ask && step_ >= kSecondReflector && step_ <= kResult) {
        SureToTerminateDlgC box;
        if (box.doModal() != 1) {
            *command = new NopCmdC(0);
            return;
        }
    }
    showStep(kEnded);
    *command = newReturnCommand();
}

bool HiddenPointApplC::start()
{
    teskMeasAngle();
    // After a stop that did not end the program the dialog still exists and is pushed again with
    // its entries; otherwise the sequence begins at step 1.
    if (currentDialog_ != nullptr) {
        if (topDialog() != currentDialog_ && !pushDialog(currentDialog_)) {
            return false;
        }
    } else {
        showStep(kFirstReflector);
    }
    return topDialog() != nullptr && UserApplicationC::start();
}

bool HiddenPointApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    if (step_ == kEnded) {
        while (topDialog() != nullptr) {
            DialogAdgC* dialog = popDialog();
            // The current dialog is spared here because it is deleted once after the loop, whether
            // or not it was on the stack.
            if (dialog != currentDialog_) {
                delete dialog;
            }
        }
        delete currentDialog_;
        currentDialog_ = nullptr;
    } else {
        dropFncMenu(*this);
        if (currentDialog_ != nullptr && topDialog() == currentDialog_) {
            popDialog();
        }
    }
    callerNumber = kProgramId;
    return stopped;
}

void HiddenPointApplC::handleEvent(EventC* event, CommandC** command)
{
    routeProgramKey(*this, event, command, [this, command](std::uint32_t key) {
        if (key == measure_keys::kEsc) {
            quit(command, true);
            callerNumber = kProgramId;
        }
    });
}

void HiddenPointApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::User) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg) {
        onDialogCommand(command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

void HiddenPointApplC::onDialogCommand(CommandC** command)
{
    const auto* step = static_cast<UserDlgCmdC*>(*command);
    const AdgetC* sender = AdgetC::castFromHandler(step->getTarget());
    // Sender and value are copied out before replaceCommand(), since the step command must not be
    // read afterwards.
    const std::int16_t senderId = sender != nullptr ? sender->getId() : -1;
    const std::uint32_t value = step->getValue();
    replaceCommand(command, new NopCmdC(0));
    switch (senderId) {
    case HipMeasDlgC::kFirstDialogId:
        if (value == 1) {
            stepAfterRod_ = kFirstReflector;
            showStep(kRodSettings);
        } else if (value == 2 || value == 5) {
            quit(command, true);
        } else if (value == 3) {
            showStep(kSecondReflector);
        }
        return;
    case HipMeasDlgC::kSecondDialogId:
        if (value == 1) {
            replaceCommand(command, newCallCommand(new EdmSetupApplC()));
        } else if (value == 2) {
            resetData();
            showStep(kFirstReflector);
        } else if (value == 3) {
            showStep(data_.isWithinTolerance() ? kResult : kOutOfTolerance);
        } else if (value == 5) {
            quit(command, true);
        }
        return;
    case HipOutOfToleranceDlgC::kDialogId:
        if (value == 2) {
            resetData();
            showStep(kFirstReflector);
        } else if (value == 3) {
            showStep(kResult);
        } else if (value == 5) {
            quit(command, true);
        }
        return;
    case HipSetRodDlgC::kDialogId:
        if (value == 1) {
            showStep(kFirstReflector);
        } else if (value == 5) {
            quit(command, false);
        }
        return;
    case HipResultDlgC::kDialogId:
        if (value == 3) {
            resetData();
            showStep(kFirstReflector);
        } else if (value == 5) {
            quit(command, false);
        }
        return;
    default: return;
    }
}
