/*
 * Drives a small program whose two states each have a dialog, with at most one of them owned at a
 * time and normally on top of the dialog stack. The dialogs answer with UserDlg commands;
 * handleCommand turns sender and value into the next state, and showState swaps the dialog for a
 * new one. stop() takes the dialog off the stack without deleting it, so that start() can push the
 * same object again.
 */
#include "programs/measure/OffsetMeasureApplC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/Recording.h"
#include "instrument/FncDlgC.h"
#include "programs/measure/CylinderOffsetMeasDlgC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/OstResultsDlgC.h"
#include "shell/TeskWrappers.h"

OffsetMeasureApplC::OffsetMeasureApplC()
{
    resetDistance();
    ensureCurrentJobExists();
}

OffsetMeasureApplC::~OffsetMeasureApplC()
{
    // The current dialog is excepted because it is deleted separately just below.
    deleteDialogsExcept(*this, currentDialog_);
    delete currentDialog_;
    currentDialog_ = nullptr;
    resetDistance();
}

void OffsetMeasureApplC::showState(int state)
{
    dropFncMenu(*this);
    if (currentDialog_ != nullptr) {
        // Popped only when it is on top; otherwise the pop would hit another dialog.
        if (topDialog() == currentDialog_) {
            popDialog();
        }
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
    state_ = state;
    if (state == kMeasuring) {
        currentDialog_ = new CylinderOffsetMeasDlgC(this);
    } else if (state == kResults) {
        currentDialog_ = new OstResultsDlgC(this);
    } else {
        return;
    }
    // A dialog that cannot be pushed is dropped at once; with the pointer null, the next start()
    // builds a new measuring dialog.
    if (!pushDialog(currentDialog_)) {
        delete currentDialog_;
        currentDialog_ = nullptr;
    }
}

bool OffsetMeasureApplC::start()
{
    teskMeasAngle();
    if (currentDialog_ != nullptr) {
        if (topDialog() != currentDialog_ && !pushDialog(currentDialog_)) {
            return false;
        }
    } else {
        showState(kMeasuring);
    }
    return topDialog() != nullptr && UserApplicationC::start();
}

bool OffsetMeasureApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    dropFncMenu(*this);
    if (currentDialog_ != nullptr && topDialog() == currentDialog_) {
        popDialog();
    }
    return stopped;
}

void OffsetMeasureApplC::handleEvent(EventC* event, CommandC** command)
{
    routeProgramKey(*this, event, command, [this, command](std::uint32_t key) {
        if (key != measure_keys::kEsc) {
            return;
        }
        if (state_ == kResults) {
            showState(kMeasuring);
            *command = new NopCmdC(0);
        } else {
            *command = newReturnCommand();
        }
    });
}

void OffsetMeasureApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg) {
        const auto* step = static_cast<UserDlgCmdC*>(*command);
        const AdgetC* sender = AdgetC::castFromHandler(step->getTarget());
        const std::int16_t senderId = sender != nullptr ? sender->getId() : -1;
        const std::uint32_t value = step->getValue();
        // Sender and value are read before this, since the step they come from is replaced here.
        replaceCommand(command, new NopCmdC(0));
        // Values 0 and 1 from the measuring dialog both lead to the results; other steps are
        // swallowed.
        if (senderId == CylinderOffsetMeasDlgC::kDialogId && value <= 1) {
            showState(kResults);
        } else if (senderId == OstResultsDlgC::kDialogId && value == 0) {
            showState(kMeasuring);
        }
        return;
    }
    if ((*command)->getType() == CommandC::User) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    UserApplicationC::handleCommand(command);
}
